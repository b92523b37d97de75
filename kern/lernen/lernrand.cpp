// The margins of the learn boxes (see lernrand.h).
#include "lernrand.h"

#include <algorithm>
#include <vector>

#include "bild.h"
#include "lerndatei.h"
#include "tinte.h"

Lernrand lernrand;

namespace {

int median(std::vector<int> v)
{
    if (v.empty())
        return 1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace

void lernrand_messen()
{
    std::vector<int> l, o, r, u;
    // the ink as the page reader sees it: dark by the page's threshold, and
    // its fringe (not white, at most three pixels from it), so that on a
    // blurred page the margin is measured from what reading boxes; each
    // sample on its own page, whose threshold and light are measured once
    const Bild *gemessen = nullptr;
    int schwelle = 0;
    Licht licht;
    for (int j = 0; j < lernliste_jmax; ++j) {
        const Lerneintrag &e = lernliste[j];
        if (e.iname != 0)
            continue;
        const Bild &b = probenseite(e);
        if (!b.daten)
            continue;
        if (&b != gemessen) {
            const Kasten ganz{0, 0, b.breite, b.hoehe};
            schwelle = tinten_schwelle(b, ganz);
            licht = licht_messen(b, ganz);
            gemessen = &b;
        }
        auto grau = [&b](int x, int y) { return static_cast<int>(b.daten[static_cast<size_t>(y) * b.breite + x]); };
        const Kasten box{std::max(e.x, 0), std::max(e.y, 0), std::min(e.x + e.nx, b.breite), std::min(e.y + e.ny, b.hoehe)};
        Kasten k;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                if (grau(x, y) == 255)
                    continue;
                bool nah = grau(x, y) < licht.schwelle_bei(schwelle, x, y);
                for (int ny = std::max(y - 3, box.y0); !nah && ny <= std::min(y + 3, box.y1 - 1); ++ny)
                    for (int nx = std::max(x - 3, box.x0); !nah && nx <= std::min(x + 3, box.x1 - 1); ++nx)
                        nah = grau(nx, ny) < licht.schwelle_bei(schwelle, nx, ny);
                if (nah)
                    k.dazu(x, y);
            }
        if (k.leer())
            continue;
        l.push_back(k.x0 - e.x);
        o.push_back(k.y0 - e.y);
        r.push_back(e.x + e.nx - k.x1);
        u.push_back(e.y + e.ny - k.y1);
    }
    if (l.empty()) {
        lernrand = Lernrand{};
        return;
    }
    auto begrenzt = [](int v) { return std::clamp(v, 0, 8); };
    lernrand.links = begrenzt(median(l));
    lernrand.oben = begrenzt(median(o));
    lernrand.rechts = begrenzt(median(r));
    lernrand.unten = begrenzt(median(u));
}

