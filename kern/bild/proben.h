// Pixel probes: small questions along single rows and columns of an image
// (is there a dark pixel here, where is the next light one, how many dark
// pixels does this row hold). They read the page `bild` unless an image is
// passed; they allocate nothing and never read outside the image: a pixel
// outside the image is white and never dark, whatever the threshold.
#pragma once

class Bild;

// Grey value of (x, y) of b; 255 outside the image.
int grau_sicher(const Bild &b, int x, int y);
// Dark against an explicit threshold (value <= s), false outside the image.
bool dunkel_bis(const Bild &b, int x, int y, int s);
// Dark against a strict threshold (value < s), false outside the image.
bool dunkel_unter(const Bild &b, int x, int y, int s);

// Column x of b. y0 < y1: first y in [y0, y1) with value <= s. y1 < y0:
// upwards, the first y from y0 - 1 down to y1 (both included). -1 when none.
int dunkler_pixel_in_linie(const Bild &b, int x, int y0, int y1, int s);
// 1 when column x of the page holds a pixel <= s in [y0, y1).
int dunkler_pixel_in_linie(int x, int y0, int y1, int s);
// 1 when row y of the page holds a pixel <= s in [x0, x1).
int dunkler_pixel_in_zeile(int y, int x0, int x1, int s);
// y when (x, y) is light (> s) or y >= ymax; else the first light row from
// y + 1 to ymax (included); ymax when there is none.
int nexty_weiss_unten(int x, int y, int ymax, int s);
// y when (x, y) is dark (<= s) or y >= ymax; else the first dark row from
// y + 1 to ymax (included); ymax when there is none.
int nexty_dunkel_unten(int x, int y, int ymax, int s);

// The following use the adaptive threshold: dark means < schwelle_schwarz.
// x + 1 for the first dark x in [x0, x1) of row y, 0 when none.
int hatzeile_dunkle_punkte(int y, int x0, int x1);
// First x in [x0, x1) of row y that is not dark; 0 when none.
int naechst_heller_in_zeile(int y, int x0, int x1);
// 1 when column x holds a dark pixel in [y0, y1).
int hatspalte_dunkle_punkte(int x, int y0, int y1);
int anzdunkle_punkte_in_zeile(int y, int x0, int x1);
int anzdunkle_punkte_in_spalte(int x, int y0, int y1);

// Looks for a pixel below s near (x, y): squares of offsets -e .. e - 1 for
// e = 1 .. 7, dx outer, dy inner, (0, 0) skipped, column and row 0 never
// considered. On success x, y move there and its value is returned; else
// they stay and the value of (x, y) is returned (255 outside the image).
int naechster_dunkler_pixel_suchen(int &x, int &y, int s);

// Debug aid: one line of v + 1 asterisks per value (scaled to 80 columns
// when max is above 80).
void test_tabelle_asciart(const int *werte, int n, int max);
