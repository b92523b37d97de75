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

// A split must read this much better than the whole to replace it.
constexpr double VORSPRUNG = 0.04;
// Every part costs this much match: fewer parts win when equal.
constexpr double STUECKPREIS = 0.02;

// The best reading of the character made of teile (whose whole reading is
// ganz, judged by bewertung) as one or more parts side by side, each judged
// by stueck_bewertung; xhoehe scales the part widths.
std::vector<Teilzeichen> zerlegen(const Netz &netz, const Bild &seite, const Tinte &t, const Zeichenteile &teile,
                                  const Urteil &ganz, double xhoehe, const Bewertung &bewertung,
                                  const Bewertung &stueck_bewertung);
