// Single characters: recognition from a point (grow the stroke, find its
// box, prepare the input), recognition of a given box ("Zeichen Scannen"),
// the letter groups; and the geometric rules for i, j, small l and
// punctuation with the fitting of a printed box to the letter metrics.
#pragma once

class Matrix;
struct Kasten;
struct Netz;

// a * b / c in 64 bits, clamped to int: a metric b scaled by a / c. With c
// of 0 the factor counts as 1 (result b), so a bad letter metric never
// divides by zero.
int metrik_skaliert(int a, int b, int c);

// Finds the character around page pixel (x, y), gives its box in box and
// fills the input X (no propagation). 1 on success; 0 after "Fehler: ..." (no dark
// pixel near the point, threshold 0, no seed in the box): X is then not to
// be used and box is left as it was unless the box was found. grundlinie is
// the base line row of the text line when it is known (else -1): the box
// fitting cuts only ink below its descender zone.
int zeichen_erkennung_von_mitte(Matrix &X, int x, int y, int zflag, Kasten &box, int grundlinie = -1);
// Recognises the character in the box (x, y, w, h) with n (every learned
// code enabled): the learned code with the largest score; -1 when the input
// could not be prepared.
int zeichenscannen(Netz &n, int x, int y, int w, int h);
// The same for the box k of the page with every learned code enabled, the
// input reported to the observer; prints the outcome under titel.
int zeichen_im_kasten_scannen(Netz &n, const Kasten &k, const char *titel);
// Scores Y of the codes n learned after a forward pass; prints them under
// titel when drucken. Returns the code of the largest (0 when none).
int auswerten(const Netz &n, const Matrix &Y, const char *titel, bool drucken);
// Y[127] when the best score of codes 32..121 for the box k of the page is
// at least 0.8, else 0.0.
double scannen_test(const Netz &n, const Kasten &k);
// One of "gpqy", "bdfhktABCDEFGHIJKLMNOPQRSTUVWXYZ", "acemnorsuvwxz" from the
// ink (value < s) of the cell [x0, x1) below row y0 of height h.
const char *gruppenerkennung(int h, int, int, int x0, int x1, int, int y0, int s);

// Fits a printed character's box (top, hoehe) to the letter metrics; 1 when
// it changed it. A box lower than bu_hoehe - 4 grows upwards to the letter
// height; with the base line row grundlinie known (else -1), a box reaching
// more than 1.5 descender depths below it is cut there. Nothing else is cut:
// letters are learned whole.
int dru_starty_hoehe_anpassen(int &top, int &hoehe, int grundlinie);
int dru_starty_hoehe_anpassen(int &top, int &hoehe); // base line unknown
// 'l', 'i', 'j' or 0 for the character whose lowest ink (value <= s) in
// column x0 is at row y0, inside the line [starty0, endy0) starting at
// column startx0; gives the character's box in box on success (else box
// is left as it was).
int ijerkennung(int buhoehe, int x0, int y0, int startx0, int starty0, int endy0, int s, Kasten &box);
// '-', '.', ',', one of ";,:.!?" or 0 for the ink inside the box.
int satzzeichen_erkennung(Netz &netz, int buhoehe, int startx0, int starty0, int endx0, int endy0);

// Index and value of the largest Y among the enabled codes 0..126, starting
// from -1 (strictly greater replaces); code 0 when none is enabled.
int bestes_zeichen(const Netz &n, const Matrix &Y, double &wert);
