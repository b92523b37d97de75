// Ink of a page region (see tinte.h): threshold, labelling of 8-connected
// components with an explicit stack, and the marking of noise specks.
#include "tinte.h"

#include <algorithm>

#include "bild.h"
#include "parameter.h"

// Grows the box to cover k. An empty k changes nothing, and an empty box takes k whole, so a
// default box never pulls its own corner into the union.
void Kasten::dazu(const Kasten &k)
{
    if (k.leer())
        return;
    if (leer()) {
        *this = k;
        return;
    }
    x0 = std::min(x0, k.x0);
    y0 = std::min(y0, k.y0);
    x1 = std::max(x1, k.x1);
    y1 = std::max(y1, k.y1);
}

// The pixel as a box with exclusive right and bottom edges, one column and one row wide.
void Kasten::dazu(int x, int y)
{
    dazu(Kasten{x, y, x + 1, y + 1});
}

// The threshold comes from the darkest and lightest grey in the region, with pure white (255) left
// out. It is their midpoint plus the contrast scaled by schwelldiff/255; pixels below it are ink.
// Example: mn 20, mx 220 gives schwarz 120 and kontrast 200; with schwelldiff 51 that is 120 + 40
// = 160.
int tinten_schwelle(const Bild &seite, const Kasten &bereich)
{
    int mn = 256, mx = -1;
    for (int y = bereich.y0; y < bereich.y1; ++y)
        for (int x = bereich.x0; x < bereich.x1; ++x) {
            const int v = seite.daten[static_cast<size_t>(y) * seite.breite + x];
            if (v == 255)
                continue;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
    if (mx < 0)
        return 0; // nothing but white: no ink at all
    // When every non-white pixel has one grey, the threshold lies just above it, so those pixels
    // still count as ink.
    const int schwarz = mn == mx ? mn + 1 : (mn + mx) / 2;
    const int kontrast = mn == mx ? 2 : mx - mn;
    return schwarz + kontrast * schwelldiff / 255;
}

void tinte_finden(const Bild &seite, const Kasten &gewuenscht, Tinte &t)
{
    // The region is clamped to the image. An empty region, or an image without pixels, yields an
    // empty region, no marks and no components.
    Kasten b = gewuenscht;
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, seite.breite);
    b.y1 = std::min(b.y1, seite.hoehe);
    if (b.leer() || !seite.daten)
        b = Kasten{};
    t.bereich = b;
    t.komponenten.clear();
    // marke is row-major over the region: 0 means unlabelled, otherwise it holds the component's
    // index + 1.
    t.marke.assign(static_cast<size_t>(std::max(b.breite(), 0)) * std::max(b.hoehe(), 0), 0);
    if (b.leer())
        return;
    t.schwelle = tinten_schwelle(seite, b);
    const int w = b.breite(), h = b.hoehe();
    auto grau = [&](int x, int y) { return static_cast<int>(seite.daten[static_cast<size_t>(y + b.y0) * seite.breite + x + b.x0]); };

    // labelling: every unlabelled ink pixel starts a fill of its component
    std::vector<int> stapel;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (t.marke[static_cast<size_t>(y) * w + x] != 0 || grau(x, y) >= t.schwelle)
                continue;
            // Numbering starts at 1 so that 0 can stay "unlabelled".
            const int nummer = static_cast<int>(t.komponenten.size()) + 1;
            Komponente k;
            // Pixels are marked when pushed, so each one enters the stack only once.
            t.marke[static_cast<size_t>(y) * w + x] = nummer;
            stapel.assign(1, y * w + x);
            while (!stapel.empty()) {
                const int p = stapel.back();
                stapel.pop_back();
                const int px = p % w, py = p / w;
                k.kasten.dazu(px + b.x0, py + b.y0);
                ++k.pixel;
                for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, h - 1); ++ny)
                    for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, w - 1); ++nx) {
                        int &m = t.marke[static_cast<size_t>(ny) * w + nx];
                        if (m == 0 && grau(nx, ny) < t.schwelle) {
                            m = nummer;
                            stapel.push_back(ny * w + nx);
                        }
                    }
            }
            t.komponenten.push_back(k);
        }

    // specks: far smaller than the page's typical component (the median of
    // those that are not tiny themselves)
    std::vector<int> groessen;
    // Components under 8 pixels are kept out of the median, so a page full of specks does not
    // lower the typical size.
    for (const Komponente &k : t.komponenten)
        if (k.pixel >= 8)
            groessen.push_back(k.pixel);
    int typisch = 0;
    if (!groessen.empty()) {
        std::nth_element(groessen.begin(), groessen.begin() + groessen.size() / 2, groessen.end());
        typisch = groessen[groessen.size() / 2];
    }
    // Example: a typical size of 400 pixels gives a limit of 16. With no component of 8 pixels or
    // more, the limit is 3.
    const int mindestens = std::max(3, typisch / 25);
    for (Komponente &k : t.komponenten)
        k.fleck = k.pixel < mindestens;
}
