// Choosing a network for a page: every candidate judged on a sample of the
// page's characters as the page reader finds them (ink components, stacked
// parts joined), the one whose templates the characters match best and most
// clearly taken. Values in, values out: page, region and networks are
// parameters, nothing global is written.
#pragma once
#include <vector>

#include "tinte.h"
#include "zeichenbild.h"

class Bild;
struct Netz;

// How well one network fits the page's characters.
struct Netzwertung {
    int netz = -1;        // index into the list of networks
    double wert = -9.0;   // passung + abstand + SPRACHGEWICHT * sprache (higher is better)
    double passung = 0.0; // mean match of each character's best code (about -1..1)
    double abstand = 0.0; // mean margin of the best code over the second
    int proben = 0;       // characters judged
    double sprache = 0.0; // mean log frequency of the codes read in running text
};

// How much the codes a network reads weigh by how common they are in
// running text: between networks that match alike, the one that reads e
// where another reads c (a face whose e the other's c resembles) is taken.
constexpr double SPRACHGEWICHT = 0.02;

// Characters judged by every network, then by the best few of them.
constexpr int WAHL_VORPROBEN = 12;
constexpr int WAHL_PROBEN = 60;
constexpr int WAHL_ENDRUNDE = 3;

// The networks judged on the letters and digits of bereich of seite (up to
// WAHL_PROBEN spread evenly over it, each prepared once): all of them on
// WAHL_VORPROBEN characters spread evenly over the region, the best
// WAHL_ENDRUNDE on up to WAHL_PROBEN. Sorted best first (ties: the earlier
// network); the finalists' figures come from the larger sample. Empty when
// the region holds no character or no network is given.
std::vector<Netzwertung> netze_bewerten(const Bild &seite, const Kasten &bereich, const std::vector<const Netz *> &netze);

// The characters netze_bewerten judges every network on, prepared by no
// network: taken once, they tell whether there is anything to choose by
// before the networks are at hand.
struct Wahlproben {
    std::vector<Vorbereitet> zeichen;
    bool leer() const { return zeichen.empty(); }
};
Wahlproben wahlproben_nehmen(const Bild &seite, const Kasten &bereich);
// netze_bewerten on proben taken before.
std::vector<Netzwertung> netze_bewerten(const Wahlproben &proben, const std::vector<const Netz *> &netze);
