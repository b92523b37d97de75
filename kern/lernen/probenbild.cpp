// A page sample cleared of its neighbours (see probenbild.h): the ink
// around the box labelled, each component judged the sample's or not by
// how much of it the box holds, each pixel of the box and its rim kept or
// made white as the page reader keeps or clears it.
#include "probenbild.h"

#include <algorithm>
#include <vector>

#include "bild.h"

namespace {

// A component counts as the sample's when this share of its ink lies in the
// box; the one with the most ink in it is taken whole from GANZ_ANTEIL on,
// below that it is cut at the box's sides when its part inside spans half
// the box.
constexpr double EIGEN_ANTEIL = 0.5;
constexpr double GANZ_ANTEIL = 0.75;

// What a pixel of the rimmed box is for the sample.
enum class Art : signed char { weiss, eigen, fremd };

// Which components of t are the sample's of box (innen: the box clipped to
// the page): per component 1 or 0; geschnitten when one of them is cut at
// the box's left and right edges; gefunden false when the box holds no ink
// but specks.
struct Zugehoerigkeit {
    std::vector<char> eigen;
    bool geschnitten = false;
    bool gefunden = false;
};

Zugehoerigkeit zugehoerigkeit(const Tinte &t, const Kasten &box, const Kasten &innen)
{
    Zugehoerigkeit z;
    // ink of each component inside the box, and the columns it spans there
    const size_t n = t.komponenten.size();
    std::vector<int> drin(n, 0), links(n, innen.x1), rechts(n, innen.x0);
    for (int y = innen.y0; y < innen.y1; ++y)
        for (int x = innen.x0; x < innen.x1; ++x)
            if (const int m = t.marke_bei(x, y); m != 0) {
                const size_t k = static_cast<size_t>(m - 1);
                ++drin[k];
                links[k] = std::min(links[k], x);
                rechts[k] = std::max(rechts[k], x + 1);
            }
    int zeichen = -1;
    for (size_t k = 0; k < n; ++k)
        if (!t.komponenten[k].fleck && drin[k] > 0 && (zeichen < 0 || drin[k] > drin[static_cast<size_t>(zeichen)]))
            zeichen = static_cast<int>(k);
    if (zeichen < 0)
        return z;
    auto anteil = [&](size_t k) { return static_cast<double>(drin[k]) / t.komponenten[k].pixel; };
    // the sample's components; a cut one counts in the box's columns only.
    // The most ink in the box is the cut part of a touching pair when it
    // spans half the box or more; a neighbour reaching in from a side
    // (larger than a full stop in the box) spans a few columns.
    z.eigen.assign(n, 0);
    z.gefunden = true;
    for (size_t k = 0; k < n; ++k) {
        if (t.komponenten[k].fleck || drin[k] == 0)
            continue;
        if (static_cast<int>(k) == zeichen && anteil(k) < GANZ_ANTEIL && 2 * (rechts[k] - links[k]) >= box.breite()) {
            z.eigen[k] = 1;
            z.geschnitten = true;
        } else {
            z.eigen[k] = anteil(k) >= EIGEN_ANTEIL;
        }
    }
    return z;
}

} // namespace

bool probe_freistellen(const Bild &seite, const Kasten &box, Bild &teil, Kasten &im_teil)
{
    if (!seite.daten || box.leer())
        return false;
    // the ink around the box, far enough that a neighbour reaching in and
    // the other half of a touching pair are seen whole
    const int weit = std::max(box.breite(), box.hoehe()) + PROBENRAND;
    Tinte t;
    tinte_finden(seite, Kasten{box.x0 - weit, box.y0 - weit, box.x1 + weit, box.y1 + weit}, t);
    if (t.komponenten.empty())
        return false;
    const Kasten innen{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, seite.breite),
                       std::min(box.y1, seite.hoehe)};
    if (innen.leer())
        return false;

    const Zugehoerigkeit z = zugehoerigkeit(t, box, innen);
    if (!z.gefunden)
        return false;
    const std::vector<char> &eigen = z.eigen;
    const bool geschnitten = z.geschnitten;
    // ink at page pixel (x, y): 0 none or a speck, 1 the sample's, -1 another character's
    auto tinte_von = [&](int x, int y) {
        const int m = t.marke_bei(x, y);
        if (m == 0 || t.komponenten[static_cast<size_t>(m - 1)].fleck)
            return 0;
        if (eigen[static_cast<size_t>(m - 1)] && (!geschnitten || (x >= box.x0 && x < box.x1)))
            return 1;
        return -1;
    };
    auto grau = [&](int x, int y) { return seite.daten[static_cast<size_t>(y) * seite.breite + x]; };
    // as the page reader has it: ink is its component's; a pixel neither ink
    // nor paper is fringe of the nearest ink within PROBENRAND (a tie goes to
    // the neighbour); specks are nobody's. Unlike the reader, the light
    // fringe out of that reach stays as the page shows it (clearing it as
    // well read blurred pages worse)
    auto art = [&](int x, int y) {
        const int m = t.marke_bei(x, y);
        if (m != 0)
            return tinte_von(x, y) > 0 ? Art::eigen : (t.komponenten[static_cast<size_t>(m - 1)].fleck ? Art::weiss : Art::fremd);
        if (grau(x, y) == 255 || (geschnitten && (x < box.x0 || x >= box.x1)))
            return Art::weiss;
        for (int d = 1; d <= PROBENRAND; ++d) {
            bool eigen_nah = false, fremd_nah = false;
            for (int ny = y - d; ny <= y + d; ++ny)
                for (int nx = x - d; nx <= x + d; ++nx) {
                    const int v = tinte_von(nx, ny);
                    eigen_nah |= v > 0;
                    fremd_nah |= v < 0;
                }
            if (fremd_nah)
                return Art::fremd;
            if (eigen_nah)
                return Art::eigen;
        }
        return Art::eigen; // fringe of no ink near, not cleared
    };

    // a sample without a neighbour in its box is prepared as it always was
    bool frei = !geschnitten;
    for (int y = innen.y0; y < innen.y1 && frei; ++y)
        for (int x = innen.x0; x < innen.x1 && frei; ++x)
            frei = art(x, y) != Art::fremd;
    if (frei)
        return false;

    const Kasten mit_rand{std::max(box.x0 - PROBENRAND, 0), std::max(box.y0 - PROBENRAND, 0),
                          std::min(box.x1 + PROBENRAND, seite.breite), std::min(box.y1 + PROBENRAND, seite.hoehe)};
    teil.anlegen(mit_rand.breite(), mit_rand.hoehe());
    for (int y = mit_rand.y0; y < mit_rand.y1; ++y)
        for (int x = mit_rand.x0; x < mit_rand.x1; ++x)
            teil.putpixel(x - mit_rand.x0, y - mit_rand.y0, art(x, y) == Art::eigen ? grau(x, y) : 255);
    im_teil = Kasten{box.x0 - mit_rand.x0, box.y0 - mit_rand.y0, box.x1 - mit_rand.x0, box.y1 - mit_rand.y0};
    return true;
}
