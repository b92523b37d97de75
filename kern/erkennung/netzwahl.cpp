// Judging candidate networks on a sample of a page's characters (see
// netzwahl.h).
#include "netzwahl.h"

#include <algorithm>
#include <cmath>

#include "bild.h"
#include "netz.h"
#include "seitenleser.h"
#include "zeichenbild.h"
#include "zeilen.h"

namespace {

// The characters of the region the page reader would judge whole, in
// reading order; punctuation and specks (lower than half the line's
// x-height) left out: they tell typefaces apart least.
std::vector<Zeichenteile> zeichen_der_seite(const Bild &seite, const Kasten &bereich, Tinte &t)
{
    std::vector<Zeichenteile> alle;
    tinte_finden(seite, bereich, t);
    for (const Zeile &z : zeilen_finden(t)) {
        for (Zeichenteile teile : gestapelt_verbinden(t, z)) {
            Kasten ink;
            for (int k : teile.komponenten)
                ink.dazu(t.komponenten[k].kasten);
            if (ink.hoehe() < 0.5 * z.xhoehe)
                continue;
            teile.zone1 = static_cast<int>(z.grundlinie(0.5 * (ink.x0 + ink.x1)) + 0.5);
            teile.neigung = z.neigung;
            alle.push_back(teile);
        }
    }
    return alle;
}

// anzahl of the characters, spread evenly (every k-th), in order.
std::vector<int> auswahl(std::size_t gesamt, std::size_t anzahl)
{
    std::vector<int> nummern;
    anzahl = std::min(anzahl, gesamt);
    for (std::size_t i = 0; i < anzahl; ++i)
        nummern.push_back(static_cast<int>(i * gesamt / anzahl));
    return nummern;
}

// How often a code stands in running text (Latin-script languages alike: e
// the most frequent letter, then t a o i n s r h ...), per thousand
// letters; capitals a tenth of their small letter, each digit 4.
double haeufigkeit(int c)
{
    static const double klein[26] = {78, 15, 30, 42, 125, 22, 22, 50, 70, 3, 10, 40, 26,
                                     70, 70, 18, 2,  60, 60, 85, 28, 10, 18, 3, 17, 4};
    if (c >= 'a' && c <= 'z')
        return klein[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return 0.1 * klein[c - 'A'];
    if (c >= '0' && c <= '9')
        return 4.0;
    return 1.0;
}

// Network n judged on the prepared characters nummern (letters and digits
// only: the sample holds no punctuation).
Netzwertung bewerten(const std::vector<Vorbereitet> &zeichen, const std::vector<int> &nummern, const Netz &n,
                     int index)
{
    Netzwertung w;
    w.netz = index;
    double passung = 0, abstand = 0, sprache = 0;
    for (int i : nummern) {
        Urteil u;
        if (!zeichen_urteilen(n, zeichen[i], u, true))
            continue;
        double zweite = -2.0;
        for (int k = 0; k < GANZES_ZEICHEN; ++k)
            if (k != u.code && u.guete[k] > zweite)
                zweite = u.guete[k];
        passung += u.beste;
        sprache += std::log(haeufigkeit(u.code) / 1000.0);
        abstand += zweite > -2.0 ? u.beste - zweite : 0.0;
        ++w.proben;
    }
    if (w.proben > 0) {
        w.passung = passung / w.proben;
        w.abstand = abstand / w.proben;
        w.sprache = sprache / w.proben;
        w.wert = w.passung + w.abstand + SPRACHGEWICHT * w.sprache;
    }
    return w;
}

void sortieren(std::vector<Netzwertung> &w)
{
    std::stable_sort(w.begin(), w.end(), [](const Netzwertung &a, const Netzwertung &b) { return a.wert > b.wert; });
}

} // namespace

Wahlproben wahlproben_nehmen(const Bild &seite, const Kasten &bereich)
{
    Wahlproben p;
    if (!seite.daten || bereich.leer())
        return p;
    Tinte t;
    const std::vector<Zeichenteile> teile = zeichen_der_seite(seite, bereich, t);
    // each character of the sample prepared once, for every network
    for (int i : auswahl(teile.size(), WAHL_PROBEN)) {
        Vorbereitet v;
        if (zeichen_vorbereiten(seite, t, teile[i], v) && v.vorbereitet[1])
            p.zeichen.push_back(std::move(v));
    }
    return p;
}

std::vector<Netzwertung> netze_bewerten(const Wahlproben &proben, const std::vector<const Netz *> &netze)
{
    std::vector<Netzwertung> wertungen;
    const std::vector<Vorbereitet> &zeichen = proben.zeichen;
    if (netze.empty() || zeichen.empty())
        return wertungen;
    const std::vector<int> vorn = auswahl(zeichen.size(), WAHL_VORPROBEN);
    for (std::size_t i = 0; i < netze.size(); ++i)
        wertungen.push_back(bewerten(zeichen, vorn, *netze[i], static_cast<int>(i)));
    sortieren(wertungen);
    if (zeichen.size() > vorn.size()) {
        const std::vector<int> jedes = auswahl(zeichen.size(), zeichen.size());
        const std::size_t endrunde = std::min<std::size_t>(WAHL_ENDRUNDE, wertungen.size());
        for (std::size_t r = 0; r < endrunde; ++r)
            wertungen[r] = bewerten(zeichen, jedes, *netze[wertungen[r].netz], wertungen[r].netz);
        std::stable_sort(wertungen.begin(), wertungen.begin() + endrunde,
                         [](const Netzwertung &a, const Netzwertung &b) {
                             return a.wert > b.wert || (a.wert == b.wert && a.netz < b.netz);
                         });
    }
    return wertungen;
}

std::vector<Netzwertung> netze_bewerten(const Bild &seite, const Kasten &bereich, const std::vector<const Netz *> &netze)
{
    if (netze.empty())
        return {};
    return netze_bewerten(wahlproben_nehmen(seite, bereich), netze);
}
