// Text lines (see zeilen.h): row profile bands, joining of thin bands, base
// line fit and x-height from the heights of the letters standing on it.
#include "zeilen.h"
#include "gruppen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <immintrin.h>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Base line through the feet of the line's letters: a first guess along
// the region's slope through the median foot, then straight fits through
// the feet near the last line (descenders and marks left out).
void grundlinie_anpassen(const Tinte &t, Zeile &z, double steigung)
{
    std::vector<double> hoehen, fuesse;
    for (int k : z.komponenten) {
        hoehen.push_back(t.komponenten[k].kasten.hoehe());
    }
    const double typisch = median(hoehen);
    std::vector<int> gross;
    for (int k : z.komponenten)
        if (t.komponenten[k].kasten.hoehe() >= 0.5 * typisch)
            gross.push_back(k);
    for (int k : gross) {
        const Kasten &c = t.komponenten[k].kasten;
        fuesse.push_back(c.y1 - steigung * 0.5 * (c.x0 + c.x1));
    }
    z.grund_a = fuesse.empty() ? z.unten : median(fuesse);
    z.grund_b = fuesse.empty() ? 0.0 : steigung;
    const double toleranz = std::max(2.0, 0.12 * typisch);
    for (int runde = 0; runde < 3; ++runde) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        int n = 0;
        for (int k : gross) {
            const Kasten &b = t.komponenten[k].kasten;
            const double x = 0.5 * (b.x0 + b.x1), y = b.y1;
            if (std::fabs(y - z.grundlinie(x)) > toleranz)
                continue;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            ++n;
        }
        if (n < 2)
            break;
        const double nenner = n * sxx - sx * sx;
        if (nenner <= 1e-9)
            break;
        const double b = (n * sxy - sx * sy) / nenner;
        if (std::fabs(b - steigung) > 0.03) // two degrees off the region's lines: not this line
            break;
        z.grund_b = b;
        z.grund_a = (sy - b * sx) / n;
    }
}

// Heights of the line's components that stand on its base line (not the
// small marks, not the descenders).
std::vector<double> stehende_hoehen(const Tinte &t, const Zeile &z)
{
    std::vector<double> hoehen, stehend;
    for (int k : z.komponenten)
        hoehen.push_back(t.komponenten[k].kasten.hoehe());
    const double typisch = median(hoehen);
    for (int k : z.komponenten) {
        const Kasten &c = t.komponenten[k].kasten;
        const double fuss = z.grundlinie(0.5 * (c.x0 + c.x1));
        if (c.hoehe() >= 0.5 * typisch && std::fabs(c.y1 - fuss) <= std::max(2.0, 0.12 * typisch))
            stehend.push_back(c.hoehe());
    }
    return stehend;
}

// The x-height from the heights of standing letters: the median of the lower
// of two groups (small letters below capitals and ascenders).
double xhoehe_aus(std::vector<double> stehend)
{
    std::sort(stehend.begin(), stehend.end());
    double xhoehe = 0.0;
    if (!stehend.empty()) {
        const size_t k = zwei_gruppen(stehend);
        const std::vector<double> klein(stehend.begin(), stehend.begin() + static_cast<long>(k ? k : stehend.size()));
        xhoehe = median(klein);
        // one group only (a line of capitals or of small letters alone):
        // capitals are about 1.4 x-heights, taken as they are
        if (k > 0) {
            const std::vector<double> hoch(stehend.begin() + static_cast<long>(k), stehend.end());
            if (median(hoch) < 1.15 * xhoehe)
                xhoehe = median(stehend);
        }
    }
    return xhoehe;
}

// The page's slope (rows per column) from the feet of its components: the
// slope at which most feet fall into the fewest rows, tried from -6 to 6
// degrees and refined; level when nothing says otherwise.
double schraege_schaetzen(const Tinte &t, const std::vector<int> &komp)
{
    const Kasten &b = t.bereich;
    if (komp.size() < 3)
        return 0.0;
    const double xm = 0.5 * (b.x0 + b.x1);
    const int rand = static_cast<int>(std::ceil(0.11 * b.breite())) + 2;
    std::vector<int> fuesse(static_cast<size_t>(b.hoehe() + 2 * rand + 2), 0);
    auto guete = [&](double steigung) {
        std::fill(fuesse.begin(), fuesse.end(), 0);
        for (int k : komp) {
            const Kasten &c = t.komponenten[k].kasten;
            const double v = c.y1 - b.y0 - steigung * (0.5 * (c.x0 + c.x1) - xm) + rand;
            const long i = std::lround(v);
            if (i >= 0 && i < static_cast<long>(fuesse.size()))
                ++fuesse[static_cast<size_t>(i)];
        }
        // neighbouring rows together: a foot rounded either way still counts
        double summe = 0.0;
        for (size_t i = 0; i + 1 < fuesse.size(); ++i) {
            const double h = fuesse[i] + fuesse[i + 1];
            summe += h * h;
        }
        return summe;
    };
    double beste = 0.0, beste_guete = guete(0.0);
    // from level outwards: of equal slopes the flatter wins
    for (int i = 1; i <= 42; ++i)
        for (int vz = -1; vz <= 1; vz += 2) {
            const double s = vz * 0.0025 * i;
            const double g = guete(s);
            if (g > beste_guete * 1.02) {
                beste_guete = g;
                beste = s;
            }
        }
    const double grob = beste;
    for (int i = -5; i <= 5; ++i) {
        const double s = grob + 0.0005 * i;
        const double g = guete(s);
        if (g > beste_guete) {
            beste_guete = g;
            beste = s;
        }
    }
    return beste;
}

// Bands of the sheared row profile: rows of ink along the slope, a blank row
// between two bands. A band whose profile has two strong peaks with a deep
// valley between them (lines whose ascenders and descenders touch or
// interleave) is cut at the valley. Positions are sheared rows: row y at
// column x is row y - steigung * (x - xm) - b.y0 + rand.
struct Band {
    int oben, unten;
};
struct Mitte {
    double v, hoehe; // sheared row of a component's middle, its height
};
std::vector<Band> baender_finden(const std::vector<double> &profil, const std::vector<Mitte> &mitten, double typisch_seite)
{
    std::vector<Band> baender;
    const int n = static_cast<int>(profil.size());
    for (int y = 0; y < n;) {
        if (profil[y] <= 0) {
            ++y;
            continue;
        }
        int e = y;
        while (e < n && profil[e] > 0)
            ++e;
        baender.push_back({y, e});
        y = e;
    }
    std::vector<Band> geteilt;
    for (const Band &bd : baender) {
        // the band's own size of type (a heading's is not the text's)
        std::vector<double> hoehen;
        for (const Mitte &m : mitten)
            if (m.v >= bd.oben && m.v < bd.unten)
                hoehen.push_back(m.hoehe);
        const double typisch = hoehen.size() >= 3 ? std::max(median(hoehen), 2.0) : typisch_seite;
        // smoothed over a fifth of the typical height, so that strokes within
        // the x-height band make one peak
        const int halb = std::max(1, static_cast<int>(typisch / 10));
        if (bd.unten - bd.oben < 2.0 * typisch) {
            geteilt.push_back(bd);
            continue;
        }
        std::vector<double> glatt(static_cast<size_t>(bd.unten - bd.oben), 0.0);
        for (int y = bd.oben; y < bd.unten; ++y) {
            double s = 0;
            for (int d = -halb; d <= halb; ++d)
                if (y + d >= bd.oben && y + d < bd.unten)
                    s += profil[y + d];
            glatt[y - bd.oben] = s;
        }
        const double hoechst = *std::max_element(glatt.begin(), glatt.end());
        // strong peaks: local maxima of at least 0.4 of the band's highest
        // (the x-height bands of lines, not their ascenders or descenders)
        std::vector<int> spitzen;
        for (int i = 0; i < static_cast<int>(glatt.size()); ++i) {
            const bool links = i == 0 || glatt[i] >= glatt[i - 1];
            const bool rechts = i + 1 == static_cast<int>(glatt.size()) || glatt[i] > glatt[i + 1];
            if (!links || !rechts || glatt[i] < 0.4 * hoechst)
                continue;
            if (!spitzen.empty()) {
                const int vor = spitzen.back();
                double tal = glatt[vor];
                for (int j = vor; j <= i; ++j)
                    tal = std::min(tal, glatt[j]);
                // near peaks are the top and foot of one x-height band unless
                // a nearly blank row parts them
                const bool nah = i - vor < 1.2 * typisch;
                const bool flach = tal > 0.6 * std::min(glatt[vor], glatt[i]);
                const bool tief = tal < 0.2 * std::min(glatt[vor], glatt[i]);
                if ((nah && !tief) || flach) {
                    if (glatt[i] > glatt[vor])
                        spitzen.back() = i;
                    continue;
                }
            }
            spitzen.push_back(i);
        }
        int anfang = bd.oben;
        for (size_t p = 1; p < spitzen.size(); ++p) {
            int tal = spitzen[p - 1];
            for (int j = spitzen[p - 1]; j <= spitzen[p]; ++j)
                if (glatt[j] < glatt[tal])
                    tal = j;
            geteilt.push_back({anfang, bd.oben + tal});
            anfang = bd.oben + tal;
        }
        geteilt.push_back({anfang, bd.unten});
    }
    return geteilt;
}

// The height of the tall letters (capitals, ascenders) among standing ones:
// the median of the upper of two groups, or of all when they are one group.
double hoehe_gross(std::vector<double> stehend)
{
    std::sort(stehend.begin(), stehend.end());
    const size_t k = zwei_gruppen(stehend);
    return median(std::vector<double>(stehend.begin() + static_cast<long>(k), stehend.end()));
}

// Thin bands join the nearer neighbour (the one below when equally near:
// dots and accents stand above their letters).
void baender_verbinden(std::vector<Band> &baender, double typisch)
{
    int hoechstes = 0;
    for (const Band &bd : baender)
        hoechstes = std::max(hoechstes, bd.unten - bd.oben);
    for (bool geaendert = true; geaendert && baender.size() > 1;) {
        geaendert = false;
        for (size_t i = 0; i < baender.size(); ++i) {
            if (baender[i].unten - baender[i].oben >= 0.45 * std::min<double>(hoechstes, 1.5 * typisch))
                continue;
            const int luecke_oben = i > 0 ? baender[i].oben - baender[i - 1].unten : 1 << 30;
            const int luecke_unten = i + 1 < baender.size() ? baender[i + 1].oben - baender[i].unten : 1 << 30;
            const size_t ziel = luecke_unten <= luecke_oben ? i + 1 : i - 1;
            baender[ziel].oben = std::min(baender[ziel].oben, baender[i].oben);
            baender[ziel].unten = std::max(baender[ziel].unten, baender[i].unten);
            baender.erase(baender.begin() + static_cast<long>(i));
            geaendert = true;
            break;
        }
    }
}

// The lines of the bands: each component goes to the band that holds its
// middle (sheared by geschert), else to the nearest; empty bands are dropped.
template <typename Scherung>
std::vector<Zeile> komponenten_zuordnen(const Tinte &t, const std::vector<int> &komp, const std::vector<Band> &baender,
                                        const Scherung &geschert)
{
    std::vector<Zeile> zeilen(baender.size());
    for (int k : komp) {
        const Kasten &c = t.komponenten[k].kasten;
        const double mitte = geschert(0.5 * (c.x0 + c.x1), 0.5 * (c.y0 + c.y1));
        // the band that holds the middle, else the nearest
        size_t beste = 0;
        double abstand = HUGE_VAL;
        for (size_t i = 0; i < baender.size(); ++i) {
            const double d = mitte < baender[i].oben ? baender[i].oben - mitte : mitte >= baender[i].unten ? mitte - baender[i].unten + 1 : 0.0;
            if (d < abstand) {
                abstand = d;
                beste = i;
            }
        }
        Zeile &z = zeilen[beste];
        if (z.komponenten.empty()) {
            z.oben = c.y0;
            z.unten = c.y1;
        }
        z.oben = std::min(z.oben, c.y0);
        z.unten = std::max(z.unten, c.y1);
        z.komponenten.push_back(k);
    }
    zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), [](const Zeile &z) { return z.komponenten.empty(); }),
                 zeilen.end());
    return zeilen;
}

// Base line and x-height of every line.
void vermessen(const Tinte &t, std::vector<Zeile> &zeilen, double steigung)
{
    std::vector<double> stehend;
    std::vector<std::vector<double>> je_zeile;
    for (Zeile &z : zeilen) {
        grundlinie_anpassen(t, z, steigung);
        je_zeile.push_back(stehende_hoehen(t, z));
        stehend.insert(stehend.end(), je_zeile.back().begin(), je_zeile.back().end());
    }
    const double xhoehe = xhoehe_aus(stehend), hoch = hoehe_gross(stehend);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // a line's capitals and ascenders against the region's: the same for
        // a line of capitals alone, much taller for a heading; and its small
        // letters too, so that one component run into from the next line
        // (a descender touching an ascender) does not make a line a heading
        const double eigene = je_zeile[i].size() >= 4 ? hoehe_gross(je_zeile[i]) : 0.0;
        const double eigene_x = je_zeile[i].size() >= 4 ? xhoehe_aus(je_zeile[i]) : 0.0;
        auto anders = [](double a, double b) { return a > 1.4 * b || a * 1.4 < b; };
        const bool andere_groesse = hoch > 0 && eigene > 0 && xhoehe > 0 && anders(eigene, hoch) && anders(eigene_x, xhoehe);
        zeilen[i].xhoehe = andere_groesse ? xhoehe * eigene / hoch : xhoehe;
    }
}

// Components that run from one line into the next (a descender touching an
// ascender or a capital below it) are cut between the two lines' bodies,
// where the component is thinnest near the middle of the gap, and each piece
// goes to the line on its side. Returns whether anything was cut.
bool verbundene_trennen(Tinte &t, std::vector<Zeile> &zeilen)
{
    bool geschnitten = false;
    for (size_t i = 0; i + 1 < zeilen.size(); ++i) {
        Zeile &a = zeilen[i], &b = zeilen[i + 1];
        if (a.xhoehe <= 0 || b.xhoehe <= 0)
            continue;
        std::vector<int> pruefen = a.komponenten;
        pruefen.insert(pruefen.end(), b.komponenten.begin(), b.komponenten.end());
        for (int k : pruefen) {
            const Kasten c = t.komponenten[k].kasten;
            const double xm = 0.5 * (c.x0 + c.x1);
            const double ga = a.grundlinie(xm), gb = b.grundlinie(xm);
            // the upper line's body above, the lower line's body below
            if (gb - ga < 1.5 * b.xhoehe || c.y0 > ga - 0.5 * a.xhoehe || c.y1 < gb - 0.5 * b.xhoehe)
                continue;
            // rows along the upper line's base line, from it down to the top
            // of the lower line's small letters
            const int oben_d = 1, unten_d = static_cast<int>(std::floor(gb - ga - b.xhoehe));
            if (unten_d <= oben_d)
                continue;
            std::vector<int> anzahl(static_cast<size_t>(unten_d - oben_d + 1), 0);
            auto reihe = [&](int x, int y) { return static_cast<int>(std::floor(y - a.grundlinie(x))); };
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x)
                    if (t.marke_bei(x, y) == k + 1) {
                        const int d = reihe(x, y);
                        if (d >= oben_d && d <= unten_d)
                            ++anzahl[static_cast<size_t>(d - oben_d)];
                    }
            // the thinnest row, of equally thin ones the nearest the middle
            const double mitte = 0.5 * (oben_d + unten_d);
            int schnitt = -1;
            for (int d = oben_d; d <= unten_d; ++d) {
                if (anzahl[static_cast<size_t>(d - oben_d)] == 0)
                    continue;
                if (schnitt < 0 || anzahl[static_cast<size_t>(d - oben_d)] < anzahl[static_cast<size_t>(schnitt - oben_d)] ||
                    (anzahl[static_cast<size_t>(d - oben_d)] == anzahl[static_cast<size_t>(schnitt - oben_d)] &&
                     std::fabs(d - mitte) < std::fabs(schnitt - mitte)))
                    schnitt = d;
            }
            if (schnitt < 0)
                continue;
            // the pieces on either side of the cut, each 8-connected on its side
            const int bw = c.breite();
            std::vector<int> teil(static_cast<size_t>(bw) * c.hoehe(), -1);
            auto index = [&](int x, int y) { return static_cast<size_t>(y - c.y0) * bw + (x - c.x0); };
            std::vector<Komponente> stuecke;
            std::vector<bool> unten_seite;
            std::vector<std::pair<int, int>> stapel;
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) {
                    if (t.marke_bei(x, y) != k + 1 || teil[index(x, y)] >= 0)
                        continue;
                    const bool seite = reihe(x, y) >= schnitt;
                    const int nummer = static_cast<int>(stuecke.size());
                    Komponente s;
                    teil[index(x, y)] = nummer;
                    stapel.assign(1, {x, y});
                    while (!stapel.empty()) {
                        const auto [px, py] = stapel.back();
                        stapel.pop_back();
                        s.kasten.dazu(px, py);
                        ++s.pixel;
                        for (int ny = std::max(py - 1, c.y0); ny <= std::min(py + 1, c.y1 - 1); ++ny)
                            for (int nx = std::max(px - 1, c.x0); nx <= std::min(px + 1, c.x1 - 1); ++nx)
                                if (teil[index(nx, ny)] < 0 && t.marke_bei(nx, ny) == k + 1 && (reihe(nx, ny) >= schnitt) == seite) {
                                    teil[index(nx, ny)] = nummer;
                                    stapel.push_back({nx, ny});
                                }
                    }
                    stuecke.push_back(s);
                    unten_seite.push_back(seite);
                }
            if (std::find(unten_seite.begin(), unten_seite.end(), true) == unten_seite.end() ||
                std::find(unten_seite.begin(), unten_seite.end(), false) == unten_seite.end())
                continue;
            // the first piece keeps the component's number, the others are new
            std::vector<int> nummern(stuecke.size());
            for (size_t s = 0; s < stuecke.size(); ++s) {
                if (s == 0) {
                    nummern[s] = k;
                    t.komponenten[k] = stuecke[s];
                } else {
                    nummern[s] = static_cast<int>(t.komponenten.size());
                    t.komponenten.push_back(stuecke[s]);
                }
            }
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) {
                    const int s = teil[index(x, y)];
                    if (s >= 0)
                        t.marke.setzen(x - t.bereich.x0, y - t.bereich.y0, nummern[static_cast<size_t>(s)] + 1);
                }
            auto weg = [k](std::vector<int> &v) { v.erase(std::remove(v.begin(), v.end(), k), v.end()); };
            weg(a.komponenten);
            weg(b.komponenten);
            for (size_t s = 0; s < stuecke.size(); ++s) {
                Zeile &z = unten_seite[s] ? b : a;
                z.komponenten.push_back(nummern[s]);
            }
            geschnitten = true;
        }
        for (Zeile *z : {&a, &b}) {
            if (z->komponenten.empty())
                continue;
            z->oben = t.komponenten[z->komponenten[0]].kasten.y0;
            z->unten = t.komponenten[z->komponenten[0]].kasten.y1;
            for (int k : z->komponenten) {
                z->oben = std::min(z->oben, t.komponenten[k].kasten.y0);
                z->unten = std::max(z->unten, t.komponenten[k].kasten.y1);
            }
        }
    }
    return geschnitten;
}

// std::lround (halves away from zero) without the library call, for values
// far inside the range of long: the part after the point is exact.
inline long runden(double v)
{
    const long i = static_cast<long>(v);
    const double rest = v - static_cast<double>(i);
    return rest >= 0.5 ? i + 1 : rest <= -0.5 ? i - 1 : i;
}

// One trial slant n: ++spalten[runden(px[p] - n * ueber[p]) + versatz] for
// every pixel p whose column lies in spalten.
void spalten_zaehlen(const double *px, const double *ueber, std::size_t anzahl, double n, long versatz,
                     std::vector<int> &spalten)
{
    const long breite = static_cast<long>(spalten.size());
    for (std::size_t p = 0; p < anzahl; ++p) {
        const long i = runden(px[p] - n * ueber[p]) + versatz;
        if (i >= 0 && i < breite)
            ++spalten[static_cast<size_t>(i)];
    }
}

// The same four pixels at a time: the same products, differences,
// truncation and rounding in vector lanes (no fused multiply-add), for
// columns whose magnitude stays below 2^30 (the caller checks).
__attribute__((target("avx2"))) void spalten_zaehlen_avx2(const double *px, const double *ueber, std::size_t anzahl,
                                                            double n, long versatz, std::vector<int> &spalten)
{
    const int breite = static_cast<int>(spalten.size());
    const __m256d nv = _mm256_set1_pd(n), eins = _mm256_set1_pd(1.0);
    const __m256d halb = _mm256_set1_pd(0.5), minus_halb = _mm256_set1_pd(-0.5);
    const __m128i verschoben = _mm_set1_epi32(static_cast<int>(versatz));
    std::size_t p = 0;
    for (; p + 4 <= anzahl; p += 4) {
        const __m256d v = _mm256_sub_pd(_mm256_loadu_pd(px + p), _mm256_mul_pd(nv, _mm256_loadu_pd(ueber + p)));
        const __m256d ganz = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(v)); // towards zero, as the cast to long
        const __m256d rest = _mm256_sub_pd(v, ganz);
        const __m256d auf = _mm256_and_pd(_mm256_cmp_pd(rest, halb, _CMP_GE_OQ), eins);
        const __m256d ab = _mm256_and_pd(_mm256_cmp_pd(rest, minus_halb, _CMP_LE_OQ), eins);
        const __m128i i = _mm_add_epi32(_mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(ganz, auf), ab)), verschoben);
        alignas(16) int spalte[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(spalte), i);
        for (int k = 0; k < 4; ++k)
            if (spalte[k] >= 0 && spalte[k] < breite)
                ++spalten[static_cast<size_t>(spalte[k])];
    }
    spalten_zaehlen(px + p, ueber + p, anzahl - p, n, versatz, spalten);
}

// The slant of the region's letters (columns per row upwards, positive when
// they lean right as italics do): the shear at which the column profiles of
// the lines' ink are sharpest (the largest sum of squares), tried from -0.1
// to 0.5; upright unless a slant is clearly sharper (by 8 %: an upright
// page, also one turned by 3 degrees, gains at most 2 %, the italics of
// small or bold faces 11 % and more).
double neigung_schaetzen(const Tinte &t, const std::vector<Zeile> &zeilen)
{
    constexpr int STUFEN = 25;
    constexpr double ERSTE = -0.1, SCHRITT = 0.025;
    std::array<double, STUFEN> guete{};
    static const bool avx2 = __builtin_cpu_supports("avx2");
    std::vector<int> spalten;
    std::vector<double> px, ueber;
    for (const Zeile &z : zeilen) {
        if (z.komponenten.empty() || z.xhoehe <= 0)
            continue;
        Kasten k;
        for (int c : z.komponenten)
            k.dazu(t.komponenten[c].kasten);
        const int rand = static_cast<int>(std::ceil(0.5 * k.hoehe())) + 2;
        const int breite = k.breite() + 2 * rand;
        // the line's ink pixels: column, and height above the base line
        px.clear();
        ueber.clear();
        for (int c : z.komponenten) {
            const Kasten &b = t.komponenten[c].kasten;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    if (t.marke_bei(x, y) == c + 1) {
                        px.push_back(x);
                        ueber.push_back(z.grundlinie(x) - y);
                    }
        }
        // (the column counts do not depend on the pixels' order); in vector
        // lanes where the columns fit 32 bits by far (|n| <= 0.5)
        double groesste = 0;
        for (size_t p = 0; p < px.size(); ++p)
            groesste = std::max(groesste, std::fabs(px[p]) + 0.5 * std::fabs(ueber[p]));
        const bool vektor = avx2 && groesste < 1e9 && std::abs(static_cast<long>(rand) - k.x0) < 1000000000L;
        for (int stufe = 0; stufe < STUFEN; ++stufe) {
            const double n = ERSTE + SCHRITT * stufe;
            spalten.assign(static_cast<size_t>(breite), 0);
            neigung_spalten(px.data(), ueber.data(), px.size(), n, static_cast<long>(rand) - k.x0, spalten, vektor);
            for (int v : spalten)
                guete[stufe] += static_cast<double>(v) * v;
        }
    }
    const int null = static_cast<int>(std::lround(-ERSTE / SCHRITT));
    int beste = null;
    for (int stufe = 0; stufe < STUFEN; ++stufe)
        if (guete[stufe] > guete[beste])
            beste = stufe;
    constexpr double DEUTLICH = 1.08;
    if (guete[beste] < DEUTLICH * guete[null])
        return 0.0;
    return ERSTE + SCHRITT * beste;
}

} // namespace

void neigung_spalten(const double *px, const double *ueber, std::size_t anzahl, double n, long versatz,
                     std::vector<int> &spalten, bool vektor)
{
    if (vektor)
        spalten_zaehlen_avx2(px, ueber, anzahl, n, versatz, spalten);
    else
        spalten_zaehlen(px, ueber, anzahl, n, versatz, spalten);
}

std::vector<Zeile> zeilen_finden(Tinte &t)
{
    std::vector<Zeile> zeilen;
    const Kasten &b = t.bereich;
    if (b.leer())
        return zeilen;

    std::vector<int> komp;
    std::vector<double> hoehen;
    for (size_t k = 0; k < t.komponenten.size(); ++k)
        if (!t.komponenten[k].fleck) {
            komp.push_back(static_cast<int>(k));
            hoehen.push_back(t.komponenten[k].kasten.hoehe());
        }
    if (komp.empty())
        return zeilen;
    const double typisch = std::max(median(hoehen), 2.0);
    const double steigung = schraege_schaetzen(t, komp);
    const double xm = 0.5 * (b.x0 + b.x1);
    const int rand = static_cast<int>(std::ceil(std::fabs(steigung) * b.breite())) + 2;
    auto geschert = [&](double x, double y) { return y - b.y0 - steigung * (x - xm) + rand; };

    // row profile along the slope of the components that are not specks
    // (row by row, left to right, as the sums' order is part of the result;
    // tiles of the label map without ink are skipped whole)
    std::vector<double> profil(static_cast<size_t>(b.hoehe() + 2 * rand + 2), 0.0);
    constexpr int K = Markenfeld::KACHEL;
    for (int y = b.y0; y < b.y1; ++y) {
        const int ry = y - b.y0;
        for (int ki = 0; ki < t.marke.kachelspalten(); ++ki) {
            const int *kachel = t.marke.kachel(ki, ry / K);
            if (!kachel)
                continue;
            const int *reihe = kachel + (ry % K) * K;
            const int xa = b.x0 + ki * K, xe = std::min(xa + K, b.x1);
            for (int x = xa; x < xe; ++x) {
                const int m = reihe[x - xa];
                if (m == 0 || t.komponenten[m - 1].fleck)
                    continue;
                // the pixel covers one sheared row's height, split between the
                // two rows it straddles, so that the shear leaves no gaps
                const double v = geschert(x, y);
                const long i = static_cast<long>(std::floor(v));
                const double anteil = v - static_cast<double>(i);
                if (i >= 0 && i + 1 < static_cast<long>(profil.size())) {
                    profil[static_cast<size_t>(i)] += 1.0 - anteil;
                    profil[static_cast<size_t>(i) + 1] += anteil;
                }
            }
        }
    }
    std::vector<Mitte> mitten;
    for (int k : komp) {
        const Kasten &c = t.komponenten[k].kasten;
        mitten.push_back({geschert(0.5 * (c.x0 + c.x1), 0.5 * (c.y0 + c.y1)), static_cast<double>(c.hoehe())});
    }
    std::vector<Band> baender = baender_finden(profil, mitten, typisch);
    if (baender.empty())
        return zeilen;

    baender_verbinden(baender, typisch);

    zeilen = komponenten_zuordnen(t, komp, baender, geschert);

    // base lines per line; the x-height from the heights of the letters that
    // stand on the base line, over the whole region, unless a line's own
    // letters say it is of another size (a heading); again when components
    // that ran from one line into the next were cut
    vermessen(t, zeilen, steigung);
    if (verbundene_trennen(t, zeilen))
        vermessen(t, zeilen, steigung);
    const double neigung = neigung_schaetzen(t, zeilen);
    for (Zeile &z : zeilen)
        z.neigung = neigung;
    return zeilen;
}

