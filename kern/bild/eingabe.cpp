// Network input preparation (see eingabe.h): adaptive thresholds, border
// test, flood fill, cut-out, enlargement, padding, area averaging and the
// mapping into the input vector X given. Owns hfeld. Pixels outside an image read as white.
#include "eingabe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "beobachter.h"
#include "bild.h"
#include "matrix.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "proben.h"
#include "propagieren.h"
#include "tinte.h"

unsigned char hfeld[FELD * FELD];

static bool verbose() { return argflag['V'] != 0; }

// ---------------------------------------------------------------------------
// Adaptive thresholds and border test
// ---------------------------------------------------------------------------

// Thresholds over [x0, x0 + w) x [y0, y0 + h) of b, clipped to the image.
static int schwellen_ueber(const Bild &b, int x0, int y0, int w, int h)
{
    int xa = x0 < 0 ? 0 : x0, ya = y0 < 0 ? 0 : y0;
    long long xe = static_cast<long long>(x0) + w, ye = static_cast<long long>(y0) + h;
    if (xe > b.breite) xe = b.breite;
    if (ye > b.hoehe) ye = b.hoehe;
    int mn = 256, mx = -1;
    if (b.daten && xa < xe) {
        // darkest and lightest grey below 255: over a row, the smallest byte
        // (255 when the row is all white) and the largest with 255 read as 0
        unsigned char dunkel = 255, hell = 0;
        for (int y = ya; y < ye; ++y)
            grau_spanne(b.daten.get() + static_cast<std::size_t>(y) * b.breite + xa, static_cast<std::size_t>(xe - xa),
                        dunkel, hell);
        if (dunkel < 255) {
            mn = dunkel;
            mx = hell;
        }
    }
    int kontrast;
    if (mx < 0) {
        schwelle_schwarz = 127;
        kontrast = -255;
    } else if (mn == mx) {
        schwelle_schwarz = mn + 1;
        kontrast = 2;
    } else {
        schwelle_schwarz = (mn + mx) / 2;
        kontrast = mx - mn;
    }
    schwelle_weiss = schwelle_schwarz + static_cast<int>(static_cast<long long>(kontrast) * schwelldiff / 255);
    return schwelle_schwarz;
}

int schwellen_berechnen(int x0, int y0, int w, int h)
{
    return schwellen_ueber(bild, x0, y0, w, h);
}

void schwelle_weiss_setzen(const Kasten &k, int mindestgroesse)
{
    int x0 = k.x0, y0 = k.y0, w = k.breite(), h = k.hoehe();
    if (w < mindestgroesse) {
        x0 -= (mindestgroesse - w) / 2;
        w = mindestgroesse;
    }
    if (h < mindestgroesse) {
        y0 -= (mindestgroesse - h) / 2;
        h = mindestgroesse;
    }
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    schwellen_ueber(bild, x0, y0, w, h);
}

int rand_weisstest(Bild &b, const Kasten &k)
{
    if (schwelle_weiss == 0)
        schwelle_weiss_setzen(k, 16);
    int ergebnis = 15;
    int links = k.x0, rechts = k.x1 - 1, oben = k.y0, unten = k.y1 - 1;
    for (int y = oben; y <= unten; ++y) {
        if (dunkel_unter(b, links, y, schwelle_weiss)) ergebnis &= ~4;
        if (dunkel_unter(b, rechts, y, schwelle_weiss)) ergebnis &= ~8;
    }
    for (int x = links; x <= rechts; ++x) {
        if (dunkel_unter(b, x, oben, schwelle_weiss)) ergebnis &= ~1;
        if (dunkel_unter(b, x, unten, schwelle_weiss)) ergebnis &= ~2;
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------
// Flood fill
// ---------------------------------------------------------------------------

// The mark of a cell the fill reaches at page pixel (px, py) of b: 1 dark
// (below schwelle_weiss: filled on from there), 2 light, 3 outside b.
static inline unsigned char feldmarke(const Bild &b, int px, int py)
{
    if (px < 0 || py < 0 || px >= b.breite || py >= b.hoehe)
        return 3;
    return b.daten[static_cast<std::size_t>(py) * b.breite + px] < schwelle_weiss ? 1 : 2;
}

// Marks the 8-connected region of pixels below schwelle_weiss around cell
// (mx, my) (pixel (x, y)) in feld; each cell is visited once. An explicit
// stack replaces the recursion: the marks do not depend on the order.
static void fuellen(const Bild &b, unsigned char *feld, int x, int y, int mx, int my)
{
    const int ox = x - mx, oy = y - my; // pixel of cell (cx, cy) is (ox + cx, oy + cy)
    std::vector<int> stapel;
    stapel.reserve(256);
    stapel.push_back(mx + FELD * my);
    while (!stapel.empty()) {
        int zelle = stapel.back();
        stapel.pop_back();
        int cx = zelle % FELD, cy = zelle / FELD;
        for (int nx = cx - 1; nx <= cx + 1; ++nx) {
            if (nx < 0 || nx >= FELD)
                continue;
            for (int ny = cy - 1; ny <= cy + 1; ++ny) {
                if (ny < 0 || ny >= FELD)
                    continue;
                unsigned char &c = feld[nx + FELD * ny];
                if (c != 0)
                    continue;
                c = feldmarke(b, ox + nx, oy + ny);
                if (c == 1)
                    stapel.push_back(nx + FELD * ny);
            }
        }
    }
}

// The stroke cut-out: the region fuellen marks from the seed (sx, sy) of b
// at the centre cell of a FELD x FELD field, as grey values over the box of
// the cells visited (its light and outside rim included): visited cells
// their pixel (255 outside b), the others 255. The marks live in a field
// over b and a one-pixel rim only, cut to the FELD x FELD window around the
// seed: a dark pixel is inside b, so no visited cell lies further out, and
// the work follows b, not FELD x FELD. Outside the window and the field a
// guard ring (4) stops the fill without counting as visited.
static void strich_ausschnitt(const Bild &b, int sx, int sy, Bild &aus)
{
    // page pixels [lx, hx] x [ly, hy] are marked, plus the guard ring
    const int lx = std::max(-1, sx - FELD / 2), hx = std::min(b.breite, sx + FELD / 2 - 1);
    const int ly = std::max(-1, sy - FELD / 2), hy = std::min(b.hoehe, sy + FELD / 2 - 1);
    const int fb = hx - lx + 3, fh = hy - ly + 3;
    std::vector<unsigned char> feld(static_cast<std::size_t>(fb) * fh, 0);
    for (int x = 0; x < fb; ++x)
        feld[x] = feld[static_cast<std::size_t>(fh - 1) * fb + x] = 4;
    for (int y = 0; y < fh; ++y)
        feld[static_cast<std::size_t>(y) * fb] = feld[static_cast<std::size_t>(y) * fb + fb - 1] = 4;
    // cell (fx, fy) of feld is page pixel (fx + ox, fy + oy)
    const int ox = lx - 1, oy = ly - 1;
    int kx0 = sx, ky0 = sy, kx1 = sx, ky1 = sy;
    // cells to visit as column and row (no division per cell)
    struct Zelle {
        int x, y;
    };
    std::vector<Zelle> stapel;
    stapel.reserve(256);
    feld[static_cast<std::size_t>(sx - ox) + static_cast<std::size_t>(fb) * (sy - oy)] = 1;
    stapel.push_back({sx - ox, sy - oy});
    while (!stapel.empty()) {
        const int cx = stapel.back().x, cy = stapel.back().y;
        stapel.pop_back();
        for (int ny = cy - 1; ny <= cy + 1; ++ny) {
            unsigned char *zeile = feld.data() + static_cast<std::size_t>(ny) * fb;
            const int py = oy + ny;
            for (int nx = cx - 1; nx <= cx + 1; ++nx) {
                unsigned char &c = zeile[nx];
                if (c != 0)
                    continue;
                const int px = ox + nx;
                kx0 = std::min(kx0, px);
                kx1 = std::max(kx1, px);
                ky0 = std::min(ky0, py);
                ky1 = std::max(ky1, py);
                c = feldmarke(b, px, py);
                if (c == 1)
                    stapel.push_back({nx, ny});
            }
        }
    }
    aus.anlegen(kx1 - kx0 + 1, ky1 - ky0 + 1);
    for (int py = ky0; py <= ky1; ++py) {
        const unsigned char *m = feld.data() + static_cast<std::size_t>(py - oy) * fb;
        unsigned char *z = aus.daten.get() + static_cast<std::size_t>(py - ky0) * aus.breite;
        const bool zeile_innen = py >= 0 && py < b.hoehe;
        for (int px = kx0; px <= kx1; ++px)
            z[px - kx0] = (m[px - ox] != 0 && zeile_innen && px >= 0 && px < b.breite)
                              ? b.daten[static_cast<std::size_t>(py) * b.breite + px]
                              : 255;
    }
}

void zusasuche(int x, int y, int mx, int my)
{
    if (mx < 0 || my < 0 || mx >= FELD || my >= FELD)
        return;
    fuellen(bild, hfeld, x, y, mx, my);
}

void zusasuche(Bild &b, Bild &marker, int x, int y, int mx, int my)
{
    if (mx < 0 || my < 0 || mx >= FELD || my >= FELD || marker.breite < FELD || marker.hoehe < FELD)
        return;
    if (marker.breite == FELD && b.daten) {
        fuellen(b, marker.daten.get(), x, y, mx, my);
        return;
    }
    std::vector<unsigned char> feld(FELD * FELD);
    for (int j = 0; j < FELD; ++j)
        for (int i = 0; i < FELD; ++i)
            feld[i + FELD * j] = static_cast<unsigned char>(marker.getpixel(i, j));
    fuellen(b, feld.data(), x, y, mx, my);
    for (int j = 0; j < FELD; ++j)
        for (int i = 0; i < FELD; ++i)
            marker.putpixel(i, j, feld[i + FELD * j]);
}

void abbildung(Bild &marker, int mx0, int my0, int w, int h, Bild &b, int x0, int y0)
{
    for (int my = my0; my < my0 + h; ++my)
        for (int mx = mx0; mx < mx0 + w; ++mx) {
            if (mx < 0 || my < 0 || mx >= marker.breite || my >= marker.hoehe)
                continue;
            int wert = marker.getpixel(mx, my) == 0 ? 255 : grau_sicher(b, x0 + mx - mx0, y0 + my - my0);
            marker.putpixel(mx, my, wert);
        }
}

// ---------------------------------------------------------------------------
// Cut-out, enlargement, padding, averaging
// ---------------------------------------------------------------------------

void teilbild_kopieren(int x0, int y0, int w, int h, Bild &quelle, Bild &ziel)
{
    ziel.anlegen(w, h);
    if (!ziel.daten)
        return;
    unsigned char *z = ziel.daten.get();
    const long long w_ = ziel.breite;
    std::fill(z, z + ziel.groesse(), static_cast<unsigned char>(255));
    if (!quelle.daten)
        return;
    // the columns of the cut-out that lie inside quelle, the same for every row
    const long long xa = std::max<long long>(0, -static_cast<long long>(x0));
    const long long xe = std::min<long long>(w_, static_cast<long long>(quelle.breite) - x0);
    if (xa >= xe)
        return;
    for (int y = 0; y < ziel.hoehe; ++y) {
        const long long qy = static_cast<long long>(y0) + y;
        if (qy < 0 || qy >= quelle.hoehe)
            continue;
        const unsigned char *q = quelle.daten.get() + static_cast<std::size_t>(qy) * quelle.breite + (x0 + xa);
        std::copy(q, q + (xe - xa), z + static_cast<std::size_t>(y) * w_ + xa);
    }
}

void vergroessern_mit_interpolation(Bild &b)
{
    int w = b.breite, h = b.hoehe;
    std::vector<unsigned char> gepolstert;
    std::unique_ptr<unsigned char[]> alte_daten;
    const unsigned char *alt;
    if (w < 2 || h < 2 || !b.daten) {
        // One pixel wide or high cannot be interpolated: pad with white to
        // two pixels and go on instead of ending the program.
        melden(Stufe::intern, "Error: vergroessern_mit_interpolation()\n");
        int w2 = w < 2 ? 2 : w, h2 = h < 2 ? 2 : h;
        gepolstert.assign(static_cast<size_t>(w2) * h2, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                gepolstert[x + static_cast<size_t>(y) * w2] = static_cast<unsigned char>(grau_sicher(b, x, y));
        w = w2;
        h = h2;
        alt = gepolstert.data();
    } else {
        // the old pixels stay alive in alte_daten while the new image is written
        alte_daten = std::move(b.daten);
        alt = alte_daten.get();
    }
    const int nw = 2 * w - 1, nh = 2 * h - 1;
    b.anlegen(nw, nh);
    unsigned char *n = b.daten.get();
    // even rows: the old pixels at even columns, their means between; then
    // each odd row the mean of the even rows above and below (the odd rows
    // read even rows only, so doing them row by row gives the same bytes as
    // column by column)
    for (int y = 0; y < h; ++y) {
        const unsigned char *a = alt + static_cast<size_t>(y) * w;
        unsigned char *z = n + static_cast<size_t>(2 * y) * nw;
        z[0] = a[0];
        for (int x = 1; x < w; ++x) {
            z[2 * x] = a[x];
            z[2 * x - 1] = static_cast<unsigned char>((a[x - 1] + a[x]) / 2);
        }
    }
    for (int y = 1; y < nh; y += 2) {
        const unsigned char *o = n + static_cast<size_t>(y - 1) * nw, *u = o + 2 * static_cast<size_t>(nw);
        unsigned char *z = n + static_cast<size_t>(y) * nw;
        // blocks of 16 through local copies, which the compiler averages as
        // vectors (the rows are parts of one buffer)
        constexpr int BLOCK = 16;
        int x = 0;
        for (; x + BLOCK <= nw; x += BLOCK) {
            unsigned char ob[BLOCK], ub[BLOCK], zb[BLOCK];
            std::copy(o + x, o + x + BLOCK, ob);
            std::copy(u + x, u + x + BLOCK, ub);
            for (int i = 0; i < BLOCK; ++i)
                zb[i] = static_cast<unsigned char>((ob[i] + ub[i]) / 2);
            std::copy(zb, zb + BLOCK, z + x);
        }
        for (; x < nw; ++x)
            z[x] = static_cast<unsigned char>((o[x] + u[x]) / 2);
    }
}

static void mindestens_28(Bild &b)
{
    while (b.breite < NBR || b.hoehe < NHO)
        vergroessern_mit_interpolation(b);
}

// sp[x] (x < q.breite) becomes the sum of column x of q over rows [y0, y1).
// Blocks of 16 pixels go through a local copy, so that the compiler may add
// them as vectors (the row cannot alias the sums).
template <class T>
static void spalten_summieren(const Bild &q, int y0, int y1, T *sp)
{
    constexpr int BLOCK = 16;
    const int w = q.breite;
    std::fill(sp, sp + w, T(0));
    for (int y = y0; y < y1; ++y) {
        const unsigned char *z = q.daten.get() + static_cast<std::size_t>(y) * w;
        int x = 0;
        for (; x + BLOCK <= w; x += BLOCK) {
            unsigned char block[BLOCK];
            std::copy(z + x, z + x + BLOCK, block);
            T summen[BLOCK];
            std::copy(sp + x, sp + x + BLOCK, summen);
            for (int i = 0; i < BLOCK; ++i)
                summen[i] = static_cast<T>(summen[i] + block[i]);
            std::copy(summen, summen + BLOCK, sp + x);
        }
        for (; x < w; ++x)
            sp[x] = static_cast<T>(sp[x] + z[x]);
    }
}

// summe[i] becomes the sum of sp over the columns [x0[i], x1[i]) of cell i.
template <class T>
static void zellen_summieren(const T *sp, const int *x0, const int *x1, long long *summe)
{
    for (int i = 0; i < NBR; ++i) {
        long long s = 0;
        for (int x = x0[i]; x < x1[i]; ++x)
            s += sp[x];
        summe[i] = s;
    }
}

// Division by d as a multiplication: floor(n / d) = (n * m) >> s for every
// n < 2^28 when m = ceil(2^s / d) and s = 28 + ceil(log2 d) (Granlund and
// Montgomery's round-up multiplier); n * m stays below 2^58. m is 0 (not
// usable) for d = 0 and for d >= 2^20, whose sums of up to 255 d can reach
// 2^28.
struct Kehrwert {
    std::uint64_t m = 0;
    int s = 0;
};

static Kehrwert kehrwert(long long d)
{
    if (d <= 0 || d >= (1LL << 20))
        return {};
    int l = 0;
    while ((1LL << l) < d)
        ++l;
    const int s = 28 + l;
    return {((std::uint64_t{1} << s) + static_cast<std::uint64_t>(d) - 1) / static_cast<std::uint64_t>(d), s};
}

// Area averaging of the w x h pixels of q into the 28 x 28 ziel, q standing
// at (links, oben) in a white seite_b x seite_h field: cell (i, j) is the
// integer mean over the field's columns [i * seite_b / 28, (i + 1) * seite_b
// / 28) and rows likewise, pixels outside q counted as 255. The sums are
// exact integers, so the order of adding does not matter.
static void mitteln(const Bild &q, int links, int oben, int seite_b, int seite_h, Bild &ziel)
{
    const int w = q.breite, h = q.hoehe;
    ziel.anlegen(NBR, NHO);
    int xa[NBR + 1], ya[NHO + 1];
    for (int i = 0; i <= NBR; ++i)
        xa[i] = static_cast<int>(static_cast<long long>(i) * seite_b / NBR);
    for (int j = 0; j <= NHO; ++j)
        ya[j] = static_cast<int>(static_cast<long long>(j) * seite_h / NHO);
    // per cell its columns inside q, and 1 / its number of columns
    int x0[NBR], x1[NBR];
    double kehr_spalten[NBR];
    for (int i = 0; i < NBR; ++i) {
        x0[i] = std::max(xa[i] - links, 0);
        x1[i] = std::max(std::min(xa[i + 1] - links, w), x0[i]);
        kehr_spalten[i] = 1.0 / std::max(xa[i + 1] - xa[i], 1);
    }
    // A band has seite_h / 28 rows or one more: per cell the divisors of its
    // mean for both, as multipliers (a division per cell is slow)
    const long long zeilen_wenig = seite_h / NHO;
    Kehrwert kehr_wenig[NBR], kehr_mehr[NBR];
    for (int i = 0; i < NBR; ++i) {
        kehr_wenig[i] = kehrwert(zeilen_wenig * (xa[i + 1] - xa[i]));
        kehr_mehr[i] = kehrwert((zeilen_wenig + 1) * (xa[i + 1] - xa[i]));
    }
    // per band of rows the sum of each column of q over the band's rows
    // inside q, then per cell the sum of its columns: each pixel is added
    // once. 16 bits hold a column's sum over at most 257 rows (all but
    // images thousands of rows high); taller bands add in 64 bits.
    std::vector<std::uint16_t> spalte16(static_cast<std::size_t>(w));
    std::vector<long long> spalte64;
    long long summe[NBR];
    // per cell the white padding's part of its sum, 255 * (its pixels - its
    // pixels inside q); it depends on the band only through its rows and
    // its rows inside q, which take few values: each made once
    struct Weissanteil {
        long long zeilen = -1, drin = -1;
        long long wert[NBR];
    };
    Weissanteil anteile[4];
    int anteile_n = 0;
    auto weissanteil = [&](long long zeilen, long long drin) -> const long long * {
        for (int a = 0; a < anteile_n; ++a)
            if (anteile[a].zeilen == zeilen && anteile[a].drin == drin)
                return anteile[a].wert;
        Weissanteil &neu = anteile[anteile_n < 4 ? anteile_n++ : 3];
        neu.zeilen = zeilen;
        neu.drin = drin;
        for (int i = 0; i < NBR; ++i)
            neu.wert[i] = 255 * (zeilen * (xa[i + 1] - xa[i]) - drin * (x1[i] - x0[i]));
        return neu.wert;
    };
    for (int j = 0; j < NHO; ++j) {
        const int y0 = std::max(ya[j] - oben, 0), y1 = std::min(ya[j + 1] - oben, h);
        if (y1 - y0 <= 257) {
            spalten_summieren(q, y0, y1, spalte16.data());
            zellen_summieren(spalte16.data(), x0, x1, summe);
        } else {
            spalte64.resize(static_cast<std::size_t>(w));
            spalten_summieren(q, y0, y1, spalte64.data());
            zellen_summieren(spalte64.data(), x0, x1, summe);
        }
        const long long zeilen = ya[j + 1] - ya[j], drin_zeilen = std::max(y1 - y0, 0);
        const double kehr_zeilen = 1.0 / std::max(zeilen, 1LL);
        const Kehrwert *kw = zeilen == zeilen_wenig ? kehr_wenig : zeilen == zeilen_wenig + 1 ? kehr_mehr : nullptr;
        const long long *weiss255 = weissanteil(zeilen, drin_zeilen);
        for (int i = 0; i < NBR; ++i) {
            const long long gesamt = summe[i] + weiss255[i];
            if (kw && kw[i].m != 0) {
                ziel.daten[static_cast<std::size_t>(j) * NBR + i] =
                    static_cast<unsigned char>((static_cast<std::uint64_t>(gesamt) * kw[i].m) >> kw[i].s);
                continue;
            }
            // the integer quotient: estimated by multiplying with the
            // reciprocals, then made exact (a division per cell is slow)
            const long long anzahl = zeilen * (xa[i + 1] - xa[i]);
            long long mittel = static_cast<long long>(static_cast<double>(gesamt) * kehr_zeilen * kehr_spalten[i]);
            while (mittel > 0 && mittel * anzahl > gesamt)
                --mittel;
            while (anzahl > 0 && (mittel + 1) * anzahl <= gesamt)
                ++mittel;
            ziel.daten[static_cast<std::size_t>(j) * NBR + i] = static_cast<unsigned char>(mittel);
        }
    }
}

void umrechnung_nxm_nach_NBRxNHO(Bild &quelle, Bild &ziel)
{
    mindestens_28(quelle);
    mitteln(quelle, 0, 0, quelle.breite, quelle.hoehe, ziel);
}

void umrechnung_nxm_nach_NBRxNHO_randweiss(Bild &quelle, Bild &ziel)
{
    mindestens_28(quelle);
    const int w = quelle.breite, h = quelle.hoehe;
    if (std::fabs(1.0 - static_cast<double>(h) / w) < 0.1) {
        mitteln(quelle, 0, 0, w, h, ziel);
        return;
    }
    // centred in a white square
    const int seite = w > h ? w : h;
    const int links = h > w ? (h - w) / 2 : 0;
    const int oben = w > h ? (w - h) / 2 : 0;
    mitteln(quelle, links, oben, seite, seite, ziel);
}

// The 28 x 28 ziel of a cut-out teil (enlarged in place when small); zflag as
// in nach_NBRxNHO_umwandeln.
static void raster_aus_ausschnitt(Bild &teil, Bild &ziel, int zflag)
{
    if (teil.breite == NBR && teil.hoehe == NHO) {
        teilbild_kopieren(0, 0, NBR, NHO, teil, ziel);
        if (zflag > 1)
            beobachter().ausschnitt_zeigen(ziel, 0);
        return;
    }
    int platz = 0;
    if (zflag >= 2) {
        beobachter().ausschnitt_zeigen(teil, platz);
        platz = 1;
    }
    const int tb = teil.breite, th = teil.hoehe;
    umrechnung_nxm_nach_NBRxNHO_randweiss(teil, ziel);
    if (zflag >= 1)
        beobachter().raster_zeigen(ziel, platz, tb, th);
}

void nach_NBRxNHO_umwandeln(const Kasten &k, Bild &quelle, Bild &ziel, int zflag)
{
    Bild teil;
    teilbild_kopieren(k.x0, k.y0, k.breite(), k.hoehe(), quelle, teil);
    raster_aus_ausschnitt(teil, ziel, zflag);
}

// ---------------------------------------------------------------------------
// Filling the input vector
// ---------------------------------------------------------------------------

int eingabe_an_neuronen(Matrix &X, Bild &b, const Kasten &k, int zflag, int saat_x, int saat_y, bool *wie_kasten)
{
    if (wie_kasten)
        *wie_kasten = false;
    const int i0 = k.x0, j0 = k.y0;
    if (zflag != 0 && verbose())
        melden(Stufe::spur, "eingabe_an_neuronen(Bild& bil, j0=%d, i0=%d, zflag=%d)\n", j0, i0, zflag);
    Bild raster;
    if (zusaflag == 0) {
        nach_NBRxNHO_umwandeln(k, b, raster, zflag);
    } else {
        const int nx = k.breite(), ny = k.hoehe();
        schwellen_ueber(b, i0 < 0 ? 0 : i0, j0 < 0 ? 0 : j0, nx, ny);

        // seed: lowest dark pixel of the first column that has one in the
        // lower half of the box (the whole box when that half is lower than
        // half a letter)
        const int band = (ny - ny / 2 < bu_hoehe / 2) ? j0 : j0 + ny / 2;
        // columns and rows outside the image hold no seed: the search runs
        // over the box clipped to the image (any view size, no overflow)
        const long long rechts = std::min<long long>(static_cast<long long>(i0) + nx, b.breite);
        const int unten = static_cast<int>(std::min<long long>(static_cast<long long>(j0) + ny, b.hoehe));
        int sx = 0, sy = -1;
        if (saat_y >= 0 && saat_y < b.hoehe && saat_x >= 0 && saat_x < b.breite) {
            sx = saat_x;
            sy = saat_y;
        }
        for (int a = i0 < 0 ? 0 : i0; a < rechts && sy < 0; ++a) {
            int y = dunkler_pixel_in_linie(b, a, unten, band, schwelle_schwarz);
            if (y >= 0) {
                sx = a;
                sy = y;
            }
        }
        if (sy < 0) {
            melden(Stufe::fehler, "Fehler in eingabe.._neu(): kein dunkler Pixel in unterm Teil gefunden\n");
            return 0;
        }

        Bild ausschnitt;
        if (b.daten) {
            strich_ausschnitt(b, sx, sy, ausschnitt);
        } else {
            ausschnitt.anlegen(1, 1);
            ausschnitt.daten[0] = 255;
        }
        // the box preparation of the whole of b would cut out the same pixels
        // (it would also complain about a cut-out one pixel wide or high)
        if (wie_kasten)
            *wie_kasten = i0 == 0 && j0 == 0 && nx == b.breite && ny == b.hoehe && ausschnitt.breite == nx &&
                          ausschnitt.hoehe == ny && nx >= 2 && ny >= 2 &&
                          std::equal(ausschnitt.daten.get(), ausschnitt.daten.get() + ausschnitt.groesse(),
                                     b.daten.get());
        raster_aus_ausschnitt(ausschnitt, raster, zflag);
    }

    if (X.anzahl() != NNW_NX)
        X = eingabevektor();
    X[NNW_NX - 1] = 1.0;
    for (int j = 0; j < NHO; ++j)
        for (int i = 0; i < NBR; ++i) {
            const int v = raster.daten[static_cast<std::size_t>(j) * NBR + i];
            double e = 0.0;
            if (v < g_schwelle_schwarz)
                e = 1.0;
            else if (v > g_schwelle_weiss)
                e = -1.0;
            X.daten[j * NBR + i] = e;
        }
    if (zflag != 0)
        beobachter().eingabe_zeigen(X);
    return 1;
}

int eingabe_an_neuronen(Matrix &X, const Kasten &k)
{
    return eingabe_an_neuronen(X, bild, k, 2);
}

int eingabe_und_propagieren(const Netz &n, Matrix &X, Matrix &Y, int mitzusa, Bild &b, const Kasten &k)
{
    const int alt = zusaflag;
    if (mitzusa == 0)
        zusaflag = 0;
    int ok = eingabe_an_neuronen(X, b, k, 0);
    zusaflag = alt;
    if (ok)
        propagieren(n, X, Y);
    return ok;
}

// ---------------------------------------------------------------------------
// Debug printers
// ---------------------------------------------------------------------------

void test_bild_als_text(Bild &b, int x0, int y0, int w, int h)
{
    if (w > 32) w = 32;
    if (h > 32) h = 32;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x)
            melden(Stufe::spur, "%4d", grau_sicher(b, x, y));
        melden(Stufe::spur, "\n");
    }
}

void test_bilder_als_text(Bild &b, int x0, int y0, Bild &marker, int mx0, int my0, int w, int h)
{
    if (w > 32) w = 32;
    if (h > 32) h = 32;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i)
            melden(Stufe::spur, "%d ", grau_sicher(b, x0 + i, y0 + j));
        melden(Stufe::spur, "  ");
        for (int i = 0; i < w; ++i)
            melden(Stufe::spur, "%3d", grau_sicher(marker, mx0 + i, my0 + j) / 10);
        melden(Stufe::spur, "\n");
    }
}
