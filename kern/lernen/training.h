// Training: feeding learn-list samples to the network, the score over the
// learn list, first learning with its re-check, random search and
// back-propagation ("trainieren"), each reporting its progress to the
// observer and ending early when it asks. Writes w2,
// w2_bak, w1 (first learning), gelernt, gelerntakt, Epsilon and netz.epsilon.
#pragma once

// Feeds learn-list entry j to the input X and runs the forward pass. Result:
// the entry's soll. vorbereitet tells whether the input could be prepared
// (when not, its message has been printed and Y is left as it was).
int lernlistej_eingabe_propagieren(int j, bool &vorbereitet);
int lernlistej_eingabe_propagieren(int j);
// The same for the first entry of soll (the view moves onto a page sample).
// Result: 1 fed, 0 not found or not prepared.
int lernliste_eingabe_propagieren(int soll);

// Score of the network over the learn list (at most 10000, stored through
// max when it is not null). Samples whose input cannot be prepared are left
// out. An empty list prints "Fehler: lernliste[] leer" and scores 0.
double punkte_berechnen(double *max);

// First learning: every character's weights become the raster of its first
// sample that can be prepared; then the score and a re-check of every
// sample. When no sample can be prepared (or the list is empty) it says so
// and changes nothing: w1, w2, gelernt and gelerntakt stay as they were.
void erstes_anlernen();
// The checks of the dialog "Lernen ...": Epsilon finite and above 0,
// iterations 0..ITERATIONEN_MAX, method 1..4; each refusal prints its
// "Eingabefehler" line. Result 1 when all hold.
constexpr int ITERATIONEN_MAX = 10000000;
int lernwerte_pruefen(double eps, int iterationen, int meth);

// Random search (methode 2), back-propagation (any other) or their
// alternation (4) for at most ivarmax iterations (0: 200000).
void trainieren(int ivarmax, int methode);

// While a training run lasts, the prepared input of each sample is kept:
// the page and every parameter stay as they are during a synchronous run.
// Off: every feed prepares the input anew (the reference for the tests).
extern bool eingabespeicher_an;
