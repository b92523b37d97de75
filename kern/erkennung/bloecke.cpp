// Text blocks of a page (see bloecke.h): a recursive cut at blank bands over
// the dark pixels of the region, read from the page itself.
#include "bloecke.h"

#include <algorithm>
#include <cstdint>

#include "bild.h"
#include "eingabe.h"
#include "parameter.h"
#include "tinte.h"

namespace {

// Dark pixels of the region: the page's pixels below the threshold, read
// where they are (no copy of the page).
struct Maske {
    int x0, y0, b, h;
    const Bild &seite;
    int schwelle;
    const unsigned char *zeile(int y) const { return seite.daten.get() + static_cast<size_t>(y) * seite.breite; }
    bool an(int x, int y) const { return zeile(y)[x] < schwelle; }
};

bool zeile_tinte(const Maske &m, int y, int x0, int x1)
{
    const unsigned char *z = m.zeile(y);
    int x = x0;
    // the darkest of 64 pixels at a time (a loop the compiler vectorises)
    for (; x + 64 <= x1; x += 64) {
        unsigned char dunkelstes = 255;
        for (int i = 0; i < 64; ++i)
            dunkelstes = std::min(dunkelstes, z[x + i]);
        if (dunkelstes < m.schwelle)
            return true;
    }
    for (; x < x1; ++x)
        if (z[x] < m.schwelle)
            return true;
    return false;
}

bool spalte_tinte(const Maske &m, int x, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        if (m.an(x, y))
            return true;
    return false;
}

// Narrows k to its ink; false when it holds none.
bool auf_tinte(const Maske &m, Kasten &k)
{
    while (k.y0 < k.y1 && !zeile_tinte(m, k.y0, k.x0, k.x1))
        ++k.y0;
    while (k.y1 > k.y0 && !zeile_tinte(m, k.y1 - 1, k.x0, k.x1))
        --k.y1;
    while (k.x0 < k.x1 && !spalte_tinte(m, k.x0, k.y0, k.y1))
        ++k.x0;
    while (k.x1 > k.x0 && !spalte_tinte(m, k.x1 - 1, k.y0, k.y1))
        --k.x1;
    return k.x0 < k.x1 && k.y0 < k.y1;
}

// The parts of k between blank bands of at least `luecke` rows (zeilen) or
// columns; k is narrowed to its ink, so it starts and ends with ink.
std::vector<Kasten> teilen(const Maske &m, const Kasten &k, int luecke, bool zeilen)
{
    std::vector<Kasten> teile;
    const int anfang = zeilen ? k.y0 : k.x0, ende = zeilen ? k.y1 : k.x1;
    auto tinte = [&](int i) { return zeilen ? zeile_tinte(m, i, k.x0, k.x1) : spalte_tinte(m, i, k.y0, k.y1); };
    int start = anfang, leer = 0;
    for (int i = anfang; i < ende; ++i) {
        if (tinte(i)) {
            if (leer >= luecke && i - leer > start) {
                Kasten t = k;
                (zeilen ? t.y0 : t.x0) = start;
                (zeilen ? t.y1 : t.x1) = i - leer;
                teile.push_back(t);
                start = i;
            }
            leer = 0;
        } else {
            ++leer;
        }
    }
    Kasten t = k;
    (zeilen ? t.y0 : t.x0) = start;
    (zeilen ? t.y1 : t.x1) = ende;
    teile.push_back(t);
    return teile;
}

// Rows first: a page's blocks lie above each other; columns split a band
// only where no row-wise cut is left.
void schneiden(const Maske &m, Kasten k, int luecke, std::vector<Kasten> &bloecke, int tiefe)
{
    if (!auf_tinte(m, k))
        return;
    if (tiefe < 64) {
        for (bool zeilen : {true, false}) {
            std::vector<Kasten> teile = teilen(m, k, luecke, zeilen);
            if (teile.size() > 1) {
                for (const Kasten &t : teile)
                    schneiden(m, t, luecke, bloecke, tiefe + 1);
                return;
            }
        }
    }
    bloecke.push_back(k);
}

// Median height of the runs of inked rows: the height of a text line.
int zeilenhoehe(const Maske &m)
{
    std::vector<int> laengen;
    int lauf = 0;
    for (int y = m.y0; y < m.y0 + m.h; ++y) {
        if (zeile_tinte(m, y, m.x0, m.x0 + m.b)) {
            ++lauf;
        } else if (lauf > 0) {
            laengen.push_back(lauf);
            lauf = 0;
        }
    }
    if (lauf > 0)
        laengen.push_back(lauf);
    if (laengen.empty())
        return 0;
    std::nth_element(laengen.begin(), laengen.begin() + laengen.size() / 2, laengen.end());
    return laengen[laengen.size() / 2];
}

} // namespace

std::vector<Textblock> textbloecke_finden(int x, int y, int breite, int hoehe)
{
    std::vector<Textblock> ergebnis;
    // clipped to the page
    const long long x1 = std::min<long long>(static_cast<long long>(x) + breite, bild.breite);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + hoehe, bild.hoehe);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (!bild.daten || x1 <= x || y1 <= y)
        return ergebnis;
    const int schwelle = schwellen_berechnen(x, y, static_cast<int>(x1 - x), static_cast<int>(y1 - y));
    const Maske m{x, y, static_cast<int>(x1 - x), static_cast<int>(y1 - y), bild, schwelle};

    const int zeile = zeilenhoehe(m);
    if (zeile == 0)
        return ergebnis;
    const int luecke = std::max(2, zeile + zeile / 2);
    std::vector<Kasten> bloecke;
    schneiden(m, {m.x0, m.y0, m.x0 + m.b, m.y0 + m.h}, luecke, bloecke, 0);

    // a blank margin as a user leaves it when dragging the box: less than
    // half the smallest gap, so no neighbour's ink comes in
    const int rand = std::max(2, luecke / 4);
    for (const Kasten &k : bloecke) {
        const int a = std::max(k.x0 - rand, m.x0), o = std::max(k.y0 - rand, m.y0);
        const int r = std::min(k.x1 + rand, m.x0 + m.b), u = std::min(k.y1 + rand, m.y0 + m.h);
        ergebnis.push_back({a, o, r - a, u - o});
    }
    return ergebnis;
}
