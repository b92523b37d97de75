// Network input preparation: a box of an image that holds one character
// becomes the 784 raster values of the input vector X. Adaptive thresholds,
// the border test, the flood fill of the connected dark region, cut-out,
// enlargement, padding to a square, area averaging to 28 x 28 and the
// mapping of grey values to +1, 0 and -1; cut-out, raster and input are
// reported to the observer; two debug printers.
#pragma once

class Bild;
class Matrix;
struct Kasten;
struct Netz;

constexpr int NBR = 28;            // network raster width
constexpr int NHO = 28;            // network raster height
constexpr int FELD = 128;          // side of the flood fill's marker field

// Marker field of the flood fill on the page: cell (mx, my) is
// hfeld[mx + FELD * my]; 0 not visited, 1 dark, 2 light rim, 3 outside.
extern unsigned char hfeld[FELD * FELD];

// Adaptive thresholds (schwelle_schwarz, schwelle_weiss) over the columns
// [x0, x0 + w) and rows [y0, y0 + h) of the page, clipped to the image;
// returns schwelle_schwarz (127 for an empty or all-white region).
int schwellen_berechnen(int x0, int y0, int w, int h);
// The same over the box k of the page, widened to at least mindestgroesse
// pixels in each direction.
void schwelle_weiss_setzen(const Kasten &k, int mindestgroesse);
// Border test of the box k on b: starts from 15; bit 4 is cleared when the
// left column holds a pixel below schwelle_weiss, 8 the right column, 1 the
// top row, 2 the bottom row. Without a threshold yet, schwelle_weiss is
// first set over k (at least 16 pixels each way).
int rand_weisstest(Bild &b, const Kasten &k);

// Flood fill of the connected dark region (pixels below schwelle_weiss,
// 8-connected) into hfeld, from page pixel (x, y) standing at cell (mx, my).
void zusasuche(int x, int y, int mx, int my);
// The same on any image into a 128 x 128 marker image.
void zusasuche(Bild &b, Bild &marker, int x, int y, int mx, int my);
// Cells of the box (mx0, my0, w, h) of marker become grey values: unvisited
// 255, visited the image pixel (x0 + mx - mx0, y0 + my - my0), 255 outside.
void abbildung(Bild &marker, int mx0, int my0, int w, int h, Bild &b, int x0, int y0);
// ziel becomes the w x h pixels of quelle from (x0, y0) (255 outside).
void teilbild_kopieren(int x0, int y0, int w, int h, Bild &quelle, Bild &ziel);
// Doubles the resolution in place: w x h -> (2w - 1) x (2h - 1), the new
// pixels interpolated (rows first, then columns). An image 1 pixel wide or
// high prints "Error: vergroessern_mit_interpolation()" on stderr and is
// padded with white to 2 pixels before doubling.
void vergroessern_mit_interpolation(Bild &b);
// Area averaging of quelle (enlarged first to at least 28 x 28) into a
// fresh 28 x 28 ziel.
void umrechnung_nxm_nach_NBRxNHO(Bild &quelle, Bild &ziel);
// The same after padding quelle with white to a square, unless it is within
// 10 % of square.
void umrechnung_nxm_nach_NBRxNHO_randweiss(Bild &quelle, Bild &ziel);
// Cuts the box k out of quelle and makes the 28 x 28 ziel of it; zflag 1
// reports the raster, 2 or more the cut-out and the raster to the observer.
void nach_NBRxNHO_umwandeln(const Kasten &k, Bild &quelle, Bild &ziel, int zflag);

// Fills X[0..783] (X made 1 x 785 with the bias input X[784] = 1.0 when it
// is not) from the box k of b. With zusaflag the connected region grown from a seed
// in the lower part of the box is used alone. Returns 1 on success, 0 when
// no seed was found ("Fehler in eingabe.._neu(): ..."); X is then unchanged
// and must not be used. zflag not 0 reports the input to the observer.
// A seed pixel (saat_x, saat_y) given by the caller (saat_y >= 0) replaces
// the search: the region is then the one the caller found. *wie_kasten, when
// given, tells whether the connected region's cut-out was the whole of b
// (k covering b), pixel for pixel: the box preparation of b then fills X
// with the same values.
int eingabe_an_neuronen(Matrix &X, Bild &b, const Kasten &k, int zflag, int saat_x = -1, int saat_y = -1,
                        bool *wie_kasten = nullptr);
// The same on the page image with zflag 2.
int eingabe_an_neuronen(Matrix &X, const Kasten &k);
// eingabe_an_neuronen(X, b, k, 0) and, when it succeeded, the forward pass
// of n into Y; mitzusa 0 switches zusaflag off for this call. Returns 1 or 0.
int eingabe_und_propagieren(const Netz &n, Matrix &X, Matrix &Y, int mitzusa, Bild &b, const Kasten &k);

// Debug printers: grey values of a box (at most 32 x 32) as "%4d"; and an
// image stretch ("%d ") beside the same stretch of a marker divided by 10.
void test_bild_als_text(Bild &b, int x0, int y0, int w, int h);
void test_bilder_als_text(Bild &b, int x0, int y0, Bild &marker, int mx0, int my0, int w, int h);
