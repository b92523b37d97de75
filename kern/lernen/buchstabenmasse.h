// Letter metrics measured from ink: the ink box of one character (its
// connected dark region, or all its ink) and the letter metrics of
// parameter.h derived from the learn samples after first learning.
#pragma once

class Bild;

// Ink box of a character in the box (x, y, nx, ny) of b: dark is below the
// midpoint of the box's darkest and lightest grey (pure white left out; a
// single grey is all dark).
// With zusammenhaengend the 8-connected dark region grown from the lowest
// dark pixel of the first column that has one in the lower half of the box
// (the whole box when none) is measured, else all dark pixels of the box.
struct Tintenkasten {
    bool gefunden = false;
    int links = 0, oben = 0; // first column and row with ink
    int breite = 0, hoehe = 0;
};
Tintenkasten tinte_messen(const Bild &b, int x, int y, int nx, int ny, bool zusammenhaengend);

// The letter metrics of the learn list's page samples (letters and digits):
// bu_hoehe the median ink height of a c e m n o r s u v w x z, bu_oberlaenge
// the median height of b d h k l (else of the capitals) above it,
// bu_unterlaenge the median height of g p q y below it, bu_minbreite and
// bu_maxbreite the narrowest and widest ink. Values confirmed by the user
// this run (buchstabenmasse_bestaetigt) stay. Prints what it set; 1 when it
// set the metrics, 0 when the list has no small letter without ascender.
int buchstabenmasse_aus_lernproben();
