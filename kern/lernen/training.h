// Training: feeding learn-list samples to the network, the score over the
// learn list, first learning with its re-check, random search and
// back-propagation ("trainieren"), each reporting its progress to the
// observer and ending early when it asks. Learning writes the network it
// is given: w2, w1 (first learning), gelernt, gelerntakt, Epsilon, epsilon.
#pragma once

#include "matrix.h"

struct Durchlauf;
struct Kasten;
struct Netz;

// Feeds learn-list entry j to the input d.X and runs the forward pass of n
// into d.Y. Result: the entry's soll. vorbereitet tells whether the input
// could be prepared (when not, its message has been printed and d.Y is left
// as it was).
int lernlistej_eingabe_propagieren(const Netz &n, Durchlauf &d, int j, bool &vorbereitet);
int lernlistej_eingabe_propagieren(const Netz &n, Durchlauf &d, int j);
// The same for the first entry of soll (a page sample's box into *box when
// given). Result: 1 fed, 0 not found or not prepared.
int lernliste_eingabe_propagieren(const Netz &n, Durchlauf &d, int soll, Kasten *box = nullptr);

// Score of the network over the learn list (at most 10000, stored through
// max when it is not null). Samples whose input cannot be prepared are left
// out. An empty list prints "Fehler: lernliste[] leer" and scores 0.
double punkte_berechnen(const Netz &n, double *max);

// First learning: every character's weights become the raster of its first
// sample that can be prepared; then the score and a re-check of every
// sample. When no sample can be prepared (or the list is empty) it says so
// and changes nothing: w1, w2, gelernt and gelerntakt stay as they were.
void erstes_anlernen(Netz &n);
// The checks of the dialog "Lernen ...": Epsilon finite and above 0,
// iterations 0..ITERATIONEN_MAX, method 1..4; each refusal prints its
// "Eingabefehler" line. Result 1 when all hold.
constexpr int ITERATIONEN_MAX = 10000000;
int lernwerte_pruefen(double eps, int iterationen, int meth);

// Random search (methode 2), back-propagation (any other) or their
// alternation (4) of n for at most ivarmax iterations (0: 200000), from the
// learning rate n.Epsilon (back to 0.3 at the end).
void trainieren(Netz &n, int ivarmax, int methode);

// Where a learning loop stands, beside the step the observer is told of: the
// scores a progress display shows. Training asked by the observer to stop
// keeps its best network (w2 = w2_bak) and prints its end lines.
struct Lernstand {
    bool laeuft = false;        // a training run is going on; w2_bak holds its best network
    Matrix w2_bak;              // the best w2 of the run so far
    long schritt = 0, gesamt = 0; // the last iteration done and the limit
    double summe = 0.0, best = 0.0; // score of that iteration and the best so far
};
extern Lernstand lernstand;

// While a training run lasts, the prepared input of each sample is kept:
// the page and every parameter stay as they are during a synchronous run.
// Off: every feed prepares the input anew (the reference for the tests).
extern bool eingabespeicher_an;
