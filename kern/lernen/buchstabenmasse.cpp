// Ink measurement of single characters and the letter metrics derived from
// the learn samples (see buchstabenmasse.h). Reads the page and the learn
// list; writes the letter metrics of parameter.h.
#include "buchstabenmasse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bild.h"
#include "lerndatei.h"
#include "meldung.h"
#include "parameter.h"

// Scans the clipped box first for the darkest and lightest non-white grey to set the threshold,
// then marks the ink pixels, then takes the bounding box of the marks and returns it in page
// coordinates.
Tintenkasten tinte_messen(const Bild &b, int x, int y, int nx, int ny, bool zusammenhaengend)
{
    Tintenkasten t;
    // the box clipped to the image
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sum is formed in 64 bits so that a large x + nx cannot overflow int before it is clipped
    // to the image.
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + nx, b.breite));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + ny, b.hoehe));
    if (!b.daten || x1 <= x0 || y1 <= y0)
        return t;
    int min = 255, max = -1;
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            const int v = b.getpixel(i, j);
            if (v == 255)
                continue;
            min = std::min(min, v);
            max = std::max(max, v);
        }
    if (max < 0)
        return t; // white paper
    // as the input preparation: one grey beside white counts as ink
    const int schwelle = min == max ? min + 1 : (min + max) / 2;
    const int w = x1 - x0, h = y1 - y0;
    auto dunkel = [&](int i, int j) { return b.getpixel(i, j) < schwelle; };

    // marks of the measured pixels, box-relative
    std::vector<unsigned char> tinte(static_cast<size_t>(w) * h, 0);
    if (!zusammenhaengend) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                tinte[static_cast<size_t>(j) * w + i] = dunkel(x0 + i, y0 + j);
    } else {
        // seed as the input preparation takes it: the lowest dark pixel of
        // the first column that has one in the lower half
        int sx = -1, sy = -1;
        // The first pass looks only at rows h/2 to h-1 and the second at the whole box. The inner
        // break leaves only the row loop, and the column loop stops through its sx < 0 test.
        for (int band : {h / 2, 0}) {
            for (int i = 0; i < w && sx < 0; ++i)
                for (int j = h - 1; j >= band; --j)
                    if (dunkel(x0 + i, y0 + j)) {
                        sx = i;
                        sy = j;
                        break;
                    }
            if (sx >= 0)
                break;
        }
        if (sx < 0)
            return t;
        // 8-connected fill with an explicit stack: a large dark region must
        // not run the call stack out
        std::vector<int> stapel{sy * w + sx};
        tinte[static_cast<size_t>(sy) * w + sx] = 1;
        while (!stapel.empty()) {
            const int p = stapel.back();
            stapel.pop_back();
            const int px = p % w, py = p / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h)
                        continue;
                    unsigned char &m = tinte[static_cast<size_t>(qy) * w + qx];
                    if (m || !dunkel(x0 + qx, y0 + qy))
                        continue;
                    m = 1;
                    stapel.push_back(qy * w + qx);
                }
        }
    }
    // The bounds start outside the box so that any mark narrows them; re still below 0 afterwards
    // means nothing was marked.
    int li = w, re = -1, ob = h, un = -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (tinte[static_cast<size_t>(j) * w + i]) {
                li = std::min(li, i);
                re = std::max(re, i);
                ob = std::min(ob, j);
                un = std::max(un, j);
            }
    if (re < 0)
        return t;
    t.gefunden = true;
    t.links = x0 + li;
    t.oben = y0 + ob;
    t.breite = re - li + 1;
    t.hoehe = un - ob + 1;
    return t;
}

namespace {

// v is taken by value, so sorting leaves the caller's vector unchanged. An even count gives the
// upper middle value: {3,5,7,9} gives 7. An empty vector gives -1.
int median(std::vector<int> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// c = 0 is excluded because strchr would find the string's terminating null.
bool in(const char *menge, int c) { return c > 0 && c < 128 && std::strchr(menge, c) != nullptr; }

} // namespace

int buchstabenmasse_aus_lernproben()
{
    std::vector<int> klein, ober, gross, unter;
    int minbreite = -1, maxbreite = -1;
    for (int j = 0; j < lernliste_jmax; ++j) {
        const Lerneintrag &e = lernliste[j];
        const bool buchstabe = (e.soll >= 'a' && e.soll <= 'z') || (e.soll >= 'A' && e.soll <= 'Z');
        const bool ziffer = e.soll >= '0' && e.soll <= '9';
        // Only page samples (iname 0) of ASCII letters and digits are measured; samples from learn
        // images are skipped.
        if (e.iname != 0 || !(buchstabe || ziffer))
            continue;
        const Tintenkasten t = tinte_messen(probenseite(e), e.x, e.y, e.nx, e.ny, true);
        if (!t.gefunden)
            continue;
        // Digits and letters outside the four sets (such as i, j, f, t, C, O) add only to the
        // width range.
        if (in("acemnorsuvwxz", e.soll))
            klein.push_back(t.hoehe);
        else if (in("bdhkl", e.soll))
            ober.push_back(t.hoehe);
        else if (in("gpqy", e.soll))
            unter.push_back(t.hoehe);
        else if (in("ABDEFHIKLMNPRTUVWXYZ", e.soll))
            gross.push_back(t.hoehe);
        if (minbreite < 0 || t.breite < minbreite)
            minbreite = t.breite;
        maxbreite = std::max(maxbreite, t.breite);
    }
    const int hoehe = median(klein);
    // Without any x-height sample nothing is set or printed, even when the metrics were confirmed.
    if (hoehe <= 0)
        return 0;
    if (buchstabenmasse_bestaetigt) {
        melden(Stufe::hinweis, "Buchstabenmasse bleiben wie eingestellt\n");
        return 0;
    }
    // Example: hoehe 20 and an ascender median of 28 give an Oberlaenge of 8. A descender median
    // of 18, or none at all (median -1), gives 0.
    const int o = median(ober.empty() ? gross : ober), u = median(unter);
    bu_hoehe = hoehe;
    bu_oberlaenge = o > hoehe ? o - hoehe : 0;
    bu_unterlaenge = u > hoehe ? u - hoehe : 0;
    bu_minbreite = minbreite;
    bu_maxbreite = maxbreite;
    melden(Stufe::hinweis, "Buchstabenmasse aus den Lernproben: Buchstabenhoehe=%d Oberlaenge=%d Unterlaenge=%d "
           "Breite %d bis %d\n",
           bu_hoehe, bu_oberlaenge, bu_unterlaenge, bu_minbreite, bu_maxbreite);
    return 1;
}
