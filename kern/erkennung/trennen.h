// Splitting for the page reader: a component too wide for one character
// (touching letters) is cut by recognition: cuts are tried at the thin
// places of its column profile, and the split whose parts the network reads
// best (by their match, weighted by width) is kept.
#pragma once
#include <functional>
#include <vector>

#include "zeichenbild.h"

struct Teilzeichen {
    Zeichenteile teile;
    Urteil urteil;
};

// How well a part reads where it stands (match less misfit of position).
using Bewertung = std::function<double(const Urteil &)>;

// Parts a component that joins characters through a faint touch: at the
// darkest threshold below the ink threshold at which it falls apart into
// sizeable pieces, every pixel of it goes to the nearest piece. The pieces
// become components of t (left to right in teile); the old one is emptied.
// false when it does not fall apart.
bool schwelle_zerlegen(const Bild &seite, Tinte &t, int komponente, std::vector<int> &teile);
// Undoes schwelle_zerlegen: the pieces teile go back into the component,
// whose record was alt.
void schwelle_zerlegen_zuruecknehmen(Tinte &t, int komponente, const Komponente &alt, const std::vector<int> &teile);

// A split must read this much better than the whole to replace it.
constexpr double VORSPRUNG = 0.04;
// Every part costs this much match: fewer parts win when equal.
constexpr double STUECKPREIS = 0.02;

// How well parts side by side read: their match where they stand, less the
// price of each part, weighted by width.
double gewichtet(const std::vector<Teilzeichen> &stuecke, const Bewertung &bewertung);

// The best reading of the character made of teile (whose whole reading is
// ganz) as one or more parts side by side; xhoehe scales the part widths.
std::vector<Teilzeichen> zerlegen(const Bild &seite, const Tinte &t, const Zeichenteile &teile,
                                  const Urteil &ganz, double xhoehe, const Bewertung &bewertung);
