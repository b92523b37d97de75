// Ink of a page region (see tinte.h): threshold, labelling of 8-connected
// components with an explicit stack, and the marking of noise specks.
#include "tinte.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <sys/mman.h>

#include "bild.h"
#include "parameter.h"

void Markenfeld::zeile(int y, int xa, int xe, int *aus) const
{
    const int j = y / KACHEL, r = y % KACHEL;
    for (int x = xa; x < xe;) {
        const int i = x / KACHEL;
        const int ende = std::min(xe, (i + 1) * KACHEL);
        if (const int *k = kachel_[static_cast<std::size_t>(j) * spalten_ + i])
            std::copy(k + r * KACHEL + x % KACHEL, k + r * KACHEL + (ende - 1) % KACHEL + 1, aus + (x - xa));
        else
            std::fill(aus + (x - xa), aus + (ende - xa), 0);
        x = ende;
    }
}

void Tinte::marken_der_zeile(int y, int x0, int x1, int *aus) const
{
    std::fill(aus, aus + (x1 - x0), 0);
    if (y < bereich.y0 || y >= bereich.y1)
        return;
    const int a = std::max(x0, bereich.x0), e = std::min(x1, bereich.x1);
    if (a < e)
        marke.zeile(y - bereich.y0, a - bereich.x0, e - bereich.x0, aus + (a - x0));
}

namespace {
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
}

void Kachelfreigabe::operator()(int *p) const
{
    if (bytes >= HUGE_PAGE)
        munmap(p, bytes);
    else
        std::free(p);
}

namespace {

// bytes of zeroed memory; from 2 MB on mapped at a huge page boundary and
// advised as huge pages (a page fault per 2 MB instead of one per 4 KB);
// null when there is none.
Kachelblock kachelblock_anlegen(std::size_t bytes)
{
    if (bytes < HUGE_PAGE)
        return Kachelblock(static_cast<int *>(std::calloc(bytes, 1)), Kachelfreigabe{bytes});
    void *p = mmap(nullptr, bytes + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (p == MAP_FAILED)
        return Kachelblock(nullptr, Kachelfreigabe{});
    // the mapping cut to a huge page boundary at both ends
    char *anfang = static_cast<char *>(p);
    const std::size_t vorn = (HUGE_PAGE - reinterpret_cast<std::uintptr_t>(anfang) % HUGE_PAGE) % HUGE_PAGE;
    if (vorn > 0)
        munmap(anfang, vorn);
    munmap(anfang + vorn + bytes, HUGE_PAGE - vorn);
    anfang += vorn;
#ifdef MADV_HUGEPAGE
    madvise(anfang, bytes, MADV_HUGEPAGE);
#endif
    return Kachelblock(reinterpret_cast<int *>(anfang), Kachelfreigabe{bytes});
}

} // namespace

void Markenfeld::anlegen(int breite, int hoehe)
{
    spalten_ = breite > 0 && hoehe > 0 ? (breite + KACHEL - 1) / KACHEL : 0;
    const int zeilen = spalten_ > 0 ? (hoehe + KACHEL - 1) / KACHEL : 0;
    kachel_.assign(static_cast<std::size_t>(spalten_) * zeilen, nullptr);
    bloecke_.clear();
    frei_ = 0;
    gemacht_ = 0;
}

int *Markenfeld::neue_kachel()
{
    constexpr std::size_t KACHELBYTES = sizeof(int) * KACHEL * KACHEL;
    if (frei_ == 0) {
        // blocks double from 16 tiles (64 KB), no larger than the tiles
        // the field can still need
        const std::size_t anzahl =
            std::min(std::max<std::size_t>(16, gemacht_), kachel_.size() - gemacht_);
        Kachelblock b = kachelblock_anlegen(anzahl * KACHELBYTES);
        if (!b)
            throw std::bad_alloc();
        bloecke_.push_back(std::move(b));
        frei_ = anzahl;
    }
    const std::size_t bytes = bloecke_.back().get_deleter().bytes;
    int *k = bloecke_.back().get() + (bytes / KACHELBYTES - frei_) * KACHEL * KACHEL;
    --frei_;
    ++gemacht_;
    return k;
}

void Markenfeld::setzen(int x, int y, int wert)
{
    int *&k = kachel_[static_cast<std::size_t>(y / KACHEL) * spalten_ + x / KACHEL];
    if (!k) {
        if (wert == 0)
            return;
        k = neue_kachel();
    }
    k[(y % KACHEL) * KACHEL + x % KACHEL] = wert;
}

void Markenfeld::setzen_lauf(int y, int xa, int xe, int wert)
{
    const std::size_t zeile = static_cast<std::size_t>(y / KACHEL) * spalten_;
    const int ky = (y % KACHEL) * KACHEL;
    for (int x = xa; x <= xe;) {
        // the part of the run in the tile of column x
        const int ende = std::min(xe, (x / KACHEL) * KACHEL + KACHEL - 1);
        int *&k = kachel_[zeile + x / KACHEL];
        if (!k && wert != 0)
            k = neue_kachel();
        if (k)
            std::fill(k + ky + x % KACHEL, k + ky + ende % KACHEL + 1, wert);
        x = ende + 1;
    }
}

int tinten_schwelle(const Bild &seite, const Kasten &bereich)
{
    int mn = 256, mx = -1;
    // darkest and lightest grey below 255: the smallest byte (255 when all
    // is white) and the largest with 255 read as 0, loops that vectorise
    unsigned char dunkel = 255, hell = 0;
    for (int y = bereich.y0; y < bereich.y1 && bereich.x1 > bereich.x0; ++y)
        grau_spanne(seite.daten.get() + static_cast<size_t>(y) * seite.breite + bereich.x0,
                    static_cast<size_t>(bereich.x1 - bereich.x0), dunkel, hell);
    if (dunkel < 255) {
        mn = dunkel;
        mx = hell;
    }
    if (mx < 0)
        return 0; // nothing but white: no ink at all
    const int schwarz = mn == mx ? mn + 1 : (mn + mx) / 2;
    const int kontrast = mn == mx ? 2 : mx - mn;
    return schwarz + kontrast * schwelldiff / 255;
}

Licht licht_messen(const Bild &seite, const Kasten &b)
{
    Licht l;
    if (b.leer() || !seite.daten)
        return l;
    l.bereich = b;
    l.spalten = (b.breite() + Licht::BLOCK - 1) / Licht::BLOCK;
    l.zeilen = (b.hoehe() + Licht::BLOCK - 1) / Licht::BLOCK;
    std::vector<int> hellste(static_cast<size_t>(l.spalten) * l.zeilen, 0);
    for (int y = b.y0; y < b.y1; ++y) {
        const unsigned char *z = seite.daten.get() + static_cast<size_t>(y) * seite.breite;
        int *reihe = &hellste[static_cast<size_t>((y - b.y0) / Licht::BLOCK) * l.spalten];
        for (int i = 0; i < l.spalten; ++i) {
            const int xa = b.x0 + i * Licht::BLOCK, xe = std::min(xa + Licht::BLOCK, b.x1);
            unsigned char h = 0;
            if (xe - xa == Licht::BLOCK) // a whole block: a loop the compiler vectorises
                for (int k = 0; k < Licht::BLOCK; ++k)
                    h = std::max(h, z[xa + k]);
            else
                for (int x = xa; x < xe; ++x)
                    h = std::max(h, z[x]);
            reihe[i] = std::max(reihe[i], static_cast<int>(h));
        }
    }
    // the brightest of the block and its neighbours: a block all ink (a
    // heading's stroke) takes its paper from beside it
    l.papier.assign(hellste.size(), 0);
    int dunkelstes = 255;
    for (int j = 0; j < l.zeilen; ++j)
        for (int i = 0; i < l.spalten; ++i) {
            int h = 0;
            for (int nj = std::max(j - 1, 0); nj <= std::min(j + 1, l.zeilen - 1); ++nj)
                for (int ni = std::max(i - 1, 0); ni <= std::min(i + 1, l.spalten - 1); ++ni)
                    h = std::max(h, hellste[static_cast<size_t>(nj) * l.spalten + ni]);
            l.papier[static_cast<size_t>(j) * l.spalten + i] = std::max(h, 1);
            dunkelstes = std::min(dunkelstes, h);
        }
    // paper that is nearly white everywhere keeps the one threshold
    if (dunkelstes >= 200)
        l.papier.clear();
    return l;
}

int Licht::schwelle_bei(int schwelle, int x, int y) const
{
    if (papier.empty())
        return schwelle;
    const double fx = std::clamp((x - bereich.x0 + 0.5) / BLOCK - 0.5, 0.0, spalten - 1.0);
    const double fy = std::clamp((y - bereich.y0 + 0.5) / BLOCK - 0.5, 0.0, zeilen - 1.0);
    const int i = std::min(static_cast<int>(fx), spalten - 1), j = std::min(static_cast<int>(fy), zeilen - 1);
    const int i1 = std::min(i + 1, spalten - 1), j1 = std::min(j + 1, zeilen - 1);
    const double ax = fx - i, ay = fy - j;
    auto p = [&](int a, int c) { return static_cast<double>(papier[static_cast<size_t>(c) * spalten + a]); };
    const double hell = (1 - ay) * ((1 - ax) * p(i, j) + ax * p(i1, j)) + ay * ((1 - ax) * p(i, j1) + ax * p(i1, j1));
    return static_cast<int>(std::lround(schwelle * hell / 255.0));
}

namespace {

// Fills the 8-connected region of the pixels frei(x, y) says are open from
// the open pixel (sx, sy) of a w x h field, a run of a row at a time:
// fuellen_lauf(y, xa, xe) takes the run [xa, xe] of row y and must close it.
// The region filled does not depend on the order of the runs.
template <typename Frei, typename Lauf>
void lauffuellen(int w, int h, int sx, int sy, std::vector<std::pair<int, int>> &stapel, const Frei &frei,
                 const Lauf &fuellen_lauf)
{
    stapel.assign(1, {sx, sy});
    while (!stapel.empty()) {
        const auto [x, y] = stapel.back();
        stapel.pop_back();
        if (!frei(x, y))
            continue;
        int xa = x, xe = x;
        while (xa > 0 && frei(xa - 1, y))
            --xa;
        while (xe + 1 < w && frei(xe + 1, y))
            ++xe;
        fuellen_lauf(y, xa, xe);
        // the rows above and below, diagonal neighbours included: one seed
        // per run of open pixels
        for (int ny = y - 1; ny <= y + 1; ny += 2) {
            if (ny < 0 || ny >= h)
                continue;
            bool im_lauf = false;
            for (int nx = std::max(xa - 1, 0); nx <= std::min(xe + 1, w - 1); ++nx) {
                const bool f = frei(nx, ny);
                if (f && !im_lauf)
                    stapel.push_back({nx, ny});
                im_lauf = f;
            }
        }
    }
}

// One bit per pixel of a w x h field, rows padded to whole words: which
// pixels a fill has reached, where their number does not matter.
class Bitfeld {
public:
    Bitfeld(int w, int h) : woerter_((static_cast<std::size_t>(w) + 63) / 64), bits_(woerter_ * h, 0) {}
    bool bei(int x, int y) const { return (bits_[y * woerter_ + x / 64] >> (x % 64)) & 1; }
    // the run x = xa .. xe (both included) of row y
    void setzen_lauf(int y, int xa, int xe)
    {
        std::uint64_t *zeile = bits_.data() + y * woerter_;
        for (int x = xa; x <= xe;) {
            const int ende = std::min(xe, (x / 64) * 64 + 63);
            const int n = ende - x + 1;
            const std::uint64_t maske = n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1) << (x % 64);
            zeile[x / 64] |= maske;
            x = ende + 1;
        }
    }

private:
    std::size_t woerter_;
    std::vector<std::uint64_t> bits_;
};

} // namespace

void tinte_finden(const Bild &seite, const Kasten &gewuenscht, Tinte &t)
{
    Kasten b = gewuenscht;
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, seite.breite);
    b.y1 = std::min(b.y1, seite.hoehe);
    if (b.leer() || !seite.daten)
        b = Kasten{};
    t.bereich = b;
    t.komponenten.clear();
    t.marke.anlegen(b.breite(), b.hoehe());
    if (b.leer())
        return;
    t.schwelle = tinten_schwelle(seite, b);
    t.licht = licht_messen(seite, b);
    const int w = b.breite(), h = b.hoehe();
    // with uneven light every pixel is compared with its own threshold
    std::vector<int> schwellen;
    if (!t.licht.leer()) {
        schwellen.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                schwellen[static_cast<size_t>(y) * w + x] = t.licht.schwelle_bei(t.schwelle, x + b.x0, y + b.y0);
    }
    auto dunkel = [&](int x, int y) {
        const int v = seite.daten[static_cast<size_t>(y + b.y0) * seite.breite + x + b.x0];
        return v < (schwellen.empty() ? t.schwelle : schwellen[static_cast<size_t>(y) * w + x]);
    };

    // labelling: every unlabelled ink pixel starts a fill of its component
    std::vector<std::pair<int, int>> stapel;
    std::vector<int> erste; // first pixel of each component (y * w + x)
    // the row is looked at in runs of 32 pixels: paper with one threshold
    // is passed over at once (a loop the compiler vectorises); in a run with
    // ink, of each stretch of dark pixels only the first: the stretch is
    // 8-connected, so one component holds all of it
    constexpr int LAUF = 32;
    auto papier = [&](const unsigned char *p) {
        unsigned char m = 255;
        for (int i = 0; i < LAUF; ++i)
            m = std::min(m, p[i]);
        return m >= t.schwelle;
    };
    for (int y = 0; y < h; ++y) {
        const unsigned char *zeile = seite.daten.get() + static_cast<size_t>(y + b.y0) * seite.breite + b.x0;
        const int *zeilenschwellen = schwellen.empty() ? nullptr : schwellen.data() + static_cast<size_t>(y) * w;
        for (int x0 = 0; x0 < w; x0 += LAUF) {
            const int n = std::min(LAUF, w - x0);
            if (!zeilenschwellen && n == LAUF && papier(zeile + x0))
                continue;
            std::uint64_t dunkle = 0; // bit i: pixel x0 + i is ink
            for (int i = 0; i < n; ++i)
                dunkle |= static_cast<std::uint64_t>(zeile[x0 + i] < (zeilenschwellen ? zeilenschwellen[x0 + i] : t.schwelle))
                          << i;
            while (dunkle != 0) {
                const int i = std::countr_zero(dunkle);
                const int x = x0 + i;
                if (t.marke.bei(x, y) == 0) {
                    const int nummer = static_cast<int>(t.komponenten.size()) + 1;
                    Komponente k;
                    erste.push_back(y * w + x);
                    lauffuellen(
                        w, h, x, y, stapel, [&](int px, int py) { return t.marke.bei(px, py) == 0 && dunkel(px, py); },
                        [&](int py, int xa, int xe) {
                            t.marke.setzen_lauf(py, xa, xe, nummer);
                            k.kasten.dazu(Kasten{xa + b.x0, py + b.y0, xe + 1 + b.x0, py + 1 + b.y0});
                            k.pixel += xe - xa + 1;
                        });
                    t.komponenten.push_back(k);
                }
                const int strecke = std::countr_one(dunkle >> i);
                dunkle &= ~(((std::uint64_t{1} << strecke) - 1) << i);
            }
        }
    }

    // groups at a lighter threshold (a quarter of the way from the ink's
    // threshold to white): the hairlines of a blurred letter are lighter
    // than its stems and may part it into pieces
    auto hell_dunkel = [&](int x, int y) {
        const int v = seite.daten[static_cast<size_t>(y + b.y0) * seite.breite + x + b.x0];
        const int s = schwellen.empty() ? t.schwelle : schwellen[static_cast<size_t>(y) * w + x];
        return v < s + (255 - s) / 4; // as hell_schwelle_bei
    };
    {
        // gruppiert marks the pixels some group holds (a component's
        // group is told through its label). Every ink pixel lies in the
        // group of its component, so the raster scan for an ungrouped ink
        // pixel meets exactly the components' first pixels, in their order.
        Bitfeld gruppiert(erste.empty() ? 0 : w, erste.empty() ? 0 : h);
        int gruppen = 0;
        for (const int start : erste) {
            const int sx = start % w, sy = start / w;
            if (gruppiert.bei(sx, sy))
                continue;
            const int nummer = gruppen++;
            lauffuellen(
                w, h, sx, sy, stapel, [&](int px, int py) { return !gruppiert.bei(px, py) && hell_dunkel(px, py); },
                [&](int py, int xa, int xe) {
                    gruppiert.setzen_lauf(py, xa, xe);
                    for (int px = xa; px <= xe; ++px)
                        if (const int m = t.marke.bei(px, py); m != 0)
                            t.komponenten[static_cast<size_t>(m - 1)].verbund = nummer;
                });
        }
    }

    // specks: far smaller than the page's typical component (the median of
    // those that are not tiny themselves)
    std::vector<int> groessen;
    for (const Komponente &k : t.komponenten)
        if (k.pixel >= 8)
            groessen.push_back(k.pixel);
    int typisch = 0;
    if (!groessen.empty()) {
        std::nth_element(groessen.begin(), groessen.begin() + groessen.size() / 2, groessen.end());
        typisch = groessen[groessen.size() / 2];
    }
    const int mindestens = std::max(3, typisch / 25);
    for (Komponente &k : t.komponenten)
        k.fleck = k.pixel < mindestens;
}
