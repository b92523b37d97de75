// Word scanning: "Wort scannen" cuts a word into character boxes by blank
// columns and recognises each box; section scanning reads a word by
// recognition-driven cutting (zeichen_suchen walks the columns and accepts a
// character only when the network is confident).
#pragma once

struct Kasten;
struct Netz;

constexpr int WORT_MAX = 200; // characters of one word read by wortscannen

// Cuts [x, x + breite) x [y, y + hoehe) into boxes by blank columns and
// recognises each; wort must hold WORT_MAX bytes: at most WORT_MAX - 1
// characters and the terminator are stored. Returns their number. zeichnen
// not 0 reports each box. A box whose input cannot be prepared is skipped.
int wortscannen_neu(Netz &n, int, char *wort, int x, int y, int breite, int hoehe, int schwelle, int zeichnen);
// The same for the box k of the page narrowed to its ink (reported as a
// box first).
int wort_im_kasten_scannen(Netz &n, const Kasten &k, char *wort);
// The next character box at or right of column x (ink: value below
// schwelle_schwarz); x, y, breite, hoehe become its left column, top row,
// width and height.
void naechstes_zeichen_eingrenzen(int &x, int &y, int &breite, int &hoehe, int);
// Reads a word by recognition-driven cutting into wort (WORT_MAX + 1 bytes);
// returns the number of characters (0: "keine Zeichen gefunden"). When given,
// links and rechts (WORT_MAX entries each) receive the columns [links,
// rechts) of each character's box.
int wortscannen(const Netz &n, int buhoehe, char *wort, int x, int y, int breite, int hoehe, int schwelle,
                int *links = nullptr, int *rechts = nullptr);
// The next character at or right of column x: its code (0 when none) and
// its score in bestwert (1.0 for i, j and l; 0 when none). box becomes the
// character's box (when none, the last box examined; left as it was when
// there was none).
int zeichen_suchen(const Netz &n, int buhoehe, int x, int y, int breite, int hoehe, int schwelle, double &bestwert,
                   Kasten &box);
// Whether the network's reading netz of a stroke overrules the i/j/l rule's
// letter ij: after a dot (i, j) only a letter that is no plain stem does; a
// single stroke (l) yields to any reading but i, j and I.
int ij_ueberstimmt(int ij, int netz);
