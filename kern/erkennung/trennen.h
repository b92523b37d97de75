// Splitting for the page reader: a component too wide for one character
// (touching letters) is cut by recognition: cuts are tried at the thin
// places of its column profile, and the split whose parts the network reads
// best (by their match, weighted by width) is kept.
#pragma once
#include <functional>
#include <vector>

#include "urteilsspeicher.h"
#include "zeichenbild.h"

struct Teilzeichen {
    Zeichenteile teile;
    Urteil urteil;
};

// How well a part reads where it stands (match less misfit of position),
// made of stapel stacked parts (0: a piece cut from a component).
using Bewertung = std::function<double(const Urteil &, int stapel)>;

// A split must read this much better than the whole to replace it.
constexpr double VORSPRUNG = 0.04;
// Every column of a part costs this much match: a split must lead the whole
// by VORSPRUNG and this.
constexpr double STUECKPREIS = 0.02;
// Every part costs this much match over an x-height of columns: of splits
// that read alike the one of fewer parts wins (thin slivers read well as
// ':' ')' '!', and an m is no ")" ":" "n").
constexpr double TEILPREIS = 0.1;

// The stacked parts of a piece of teile (its columns spalte0..spalte1):
// the components wholly inside it, one more for a component it cuts; 0 for
// a piece of a cut component alone (an i's stem without its dot).
int stapel_im_stueck(const Tinte &t, const Zeichenteile &stueck);

// The best reading of the character made of teile (whose whole reading is
// ganz, judged by bewertung) as one or more parts side by side, each judged
// by urteile's network and stueck_bewertung; xhoehe scales the part widths.
std::vector<Teilzeichen> zerlegen(Urteilsspeicher &urteile, const Bild &seite, const Tinte &t, const Zeichenteile &teile,
                                  const Urteil &ganz, double xhoehe, const Bewertung &bewertung,
                                  const Bewertung &stueck_bewertung);
