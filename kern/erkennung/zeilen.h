// Text lines of a region for the page reader: the region's slope from the
// feet of its components, bands of the row profile along that slope (specks
// left out), a band holding two lines whose ascenders and descenders touch
// cut at the valley between their x-height bands, thin bands (i-dots,
// accents, marks above a line without ascenders) joined to their line, and
// per line the base line (a straight fit through the feet of the letters)
// and the x-height (the region's, or the line's own for a line of another
// size such as a heading).
#pragma once
#include <cstddef>
#include <vector>

#include "tinte.h"

struct Zeile {
    int oben = 0, unten = 0;         // rows [oben, unten) of the line's band
    std::vector<int> komponenten;    // indices into Tinte::komponenten, no specks
    double grund_a = 0, grund_b = 0; // base line: y = grund_a + grund_b * x (edge below the ink)
    double xhoehe = 0;               // height of the small letters, pixels
    double neigung = 0;              // slant of the letters: columns to the right per row up (italics > 0)
    double grundlinie(double x) const { return grund_a + grund_b * x; }
};

// The lines of the region, top to bottom, with base lines and x-heights.
std::vector<Zeile> zeilen_finden(Tinte &t);

// The column counts of one trial slant n of the slant estimate: for every
// pixel p, ++spalten[r + versatz] where r is px[p] - n * ueber[p] rounded
// (halves away from zero), when that column lies in spalten. vektor: four
// pixels at a time in AVX2 lanes, the same counts; the caller has checked
// the processor and keeps |px| + |n ueber| + |versatz| below 2^30.
void neigung_spalten(const double *px, const double *ueber, std::size_t anzahl, double n, long versatz,
                     std::vector<int> &spalten, bool vektor);
