// One character of the page reader as the network sees it: its own ink
// (the ink of neighbours that reach into its box cleared) in a box like a
// learn box, prepared by the input preparation that learning uses, and the
// network's judgement of every learned character. Also the margin of the
// learn boxes, measured from the learn list.
#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "lernrand.h"
#include "netz.h"
#include "tinte.h"

class Bild;
struct Netz;

// The ink of a character: some components, optionally only the columns
// [spalte0, spalte1) of them (a piece of a split component).
// The columns lean with the letters: a pixel's column is where a line of
// slant neigung through it meets the base line row zone1.
struct Zeichenteile {
    std::vector<int> komponenten;
    int spalte0 = -(1 << 30), spalte1 = 1 << 30;
    // rows above the line's base line, where the character's core is measured
    int zone0 = -(1 << 30), zone1 = 1 << 30;
    double neigung = 0; // columns to the right per row up (italics > 0)
    // pieces joined at the lighter threshold: their faint hairlines (fringe
    // darker than that threshold) count as stroke in the preparation
    bool haarlinien = false;

    int spalte_von(int x, int y) const
    {
        return neigung == 0 ? x : x - static_cast<int>(std::lround(neigung * (zone1 - y)));
    }
    bool in_spalten(int x, int y) const
    {
        const int s = spalte_von(x, y);
        return s >= spalte0 && s < spalte1;
    }
};

// Result of judging a character: for every code its match in about -1..1
// (the forward pass's sum w2 . X per raster input; -2 when not learned),
// the best code and its match; the ink box with fringe.
struct Urteil {
    std::array<double, 128> guete{};
    int code = 0;
    double beste = -2.0;
    Kasten tinte; // ink and its anti-aliased fringe
    double oben = 0, unten = 0; // top and bottom edge of the ink, subpixel
    int kern0 = 0, kern1 = 0;   // columns of the ink above the base line along the slant (else of all ink)
    // width / height of the dark inputs of each preparation (index as in
    // Vorbereitet::X; 0 where not made)
    std::array<double, 2> verhaeltnis{};
};

// Width / height of the inputs above schwelle among the raster values
// werte (NBR x NHO, row by row): of a prepared character (its dark inputs)
// or of a learned template (a row of w2); 0 when none.
double raster_verhaeltnis(const double *werte, double schwelle);


// Judges with netz the character made of teile: isolates its ink, prepares it as a
// learn sample of a letter or digit (connected stroke) and as one of
// punctuation (the box), and runs the network on each. false when there is
// no ink or the preparation found nothing.
bool zeichen_beurteilen(const Netz &netz, const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u);

// The two steps of zeichen_beurteilen apart, so that one character is
// prepared once and judged by several networks: the ink box and edges (in
// urteil, no code judged yet) and the input vectors of the two kinds of
// preparation (X[1] letter or digit, X[0] punctuation; vorbereitet says
// which were made).
struct Vorbereitet {
    Urteil urteil;
    Matrix X[2] = {eingabevektor(), eingabevektor()};
    bool vorbereitet[2] = {false, false};
};
// false when there is no ink or neither preparation found anything.
bool zeichen_vorbereiten(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Vorbereitet &v);
// The two steps of zeichen_vorbereiten. The cut-out: the character's ink
// and fringe on white in a box like a learn box (teil), its ink box, edges
// and core in u (every code unjudged); false when there is no ink, u as far
// as it was measured. Then the two preparations of teil (read, not changed)
// into v, its proportions in v.urteil; what they make depends on teil's
// size and pixels and on the recognition parameters alone.
bool zeichen_ausschneiden(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u, Bild &teil);
bool ausschnitt_vorbereiten(Bild &teil, Vorbereitet &v);
// Judges the prepared character with netz into u (as zeichen_beurteilen
// does); nur_buchstaben: the letter-and-digit kind alone. false when no
// learned code was judged.
bool zeichen_urteilen(const Netz &netz, const Vorbereitet &v, Urteil &u, bool nur_buchstaben = false);
// zeichen_urteilen(netz, *v[i], u[i]) for every i < anzahl, ok[i] its
// result, the network's passes of all of them run together.
void zeichen_urteilen_mehrfach(const Netz &netz, const Vorbereitet *const *v, int anzahl, Urteil *u, bool *ok);
