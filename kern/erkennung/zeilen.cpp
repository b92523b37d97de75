// Text lines (see zeilen.h): row profile bands, joining of thin bands, base
// line fit and x-height from the heights of the letters standing on it.
#include "zeilen.h"

#include <algorithm>
#include <cmath>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Split of sorted values into a low and a high group with the least spread
// within the groups; returns the index of the first high value (0: one group).
size_t zwei_gruppen(const std::vector<double> &s)
{
    const size_t n = s.size();
    if (n < 2)
        return 0;
    std::vector<double> summe(n + 1, 0.0), quadrat(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        summe[i + 1] = summe[i] + s[i];
        quadrat[i + 1] = quadrat[i] + s[i] * s[i];
    }
    auto streuung = [&](size_t a, size_t e) {
        const double m = (summe[e] - summe[a]) / static_cast<double>(e - a);
        return quadrat[e] - quadrat[a] - m * m * static_cast<double>(e - a);
    };
    size_t beste = 0;
    double kleinste = streuung(0, n);
    for (size_t k = 1; k < n; ++k) {
        const double v = streuung(0, k) + streuung(k, n);
        if (v < kleinste) {
            kleinste = v;
            beste = k;
        }
    }
    return beste;
}

// Base line through the feet of the line's letters: a first guess at the
// median foot, then straight fits through the feet near the last line
// (descenders and marks left out).
void grundlinie_anpassen(const Tinte &t, Zeile &z)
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
    for (int k : gross)
        fuesse.push_back(t.komponenten[k].kasten.y1);
    z.grund_a = fuesse.empty() ? z.unten : median(fuesse);
    z.grund_b = 0.0;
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
        if (std::fabs(b) > 0.05) // steeper than 3 degrees: not a text line
            break;
        z.grund_b = b;
        z.grund_a = (sy - b * sx) / n;
    }
}

} // namespace

std::vector<Zeile> zeilen_finden(const Tinte &t)
{
    std::vector<Zeile> zeilen;
    const Kasten &b = t.bereich;
    if (b.leer())
        return zeilen;

    // row profile of the components that are not specks
    std::vector<int> profil(b.hoehe(), 0);
    for (const Komponente &k : t.komponenten)
        if (!k.fleck)
            for (int y = k.kasten.y0; y < k.kasten.y1; ++y)
                ++profil[y - b.y0];
    struct Band { int oben, unten; };
    std::vector<Band> baender;
    for (int y = 0; y < b.hoehe();) {
        if (profil[y] == 0) {
            ++y;
            continue;
        }
        int e = y;
        while (e < b.hoehe() && profil[e] > 0)
            ++e;
        baender.push_back({y + b.y0, e + b.y0});
        y = e;
    }
    if (baender.empty())
        return zeilen;

    // thin bands join the nearer neighbour (the one below when equally near:
    // dots and accents stand above their letters)
    int hoechstes = 0;
    for (const Band &bd : baender)
        hoechstes = std::max(hoechstes, bd.unten - bd.oben);
    for (bool geaendert = true; geaendert && baender.size() > 1;) {
        geaendert = false;
        for (size_t i = 0; i < baender.size(); ++i) {
            if (baender[i].unten - baender[i].oben >= 0.45 * hoechstes)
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

    for (const Band &bd : baender) {
        Zeile z;
        z.oben = bd.oben;
        z.unten = bd.unten;
        zeilen.push_back(z);
    }
    for (size_t k = 0; k < t.komponenten.size(); ++k) {
        const Komponente &c = t.komponenten[k];
        if (c.fleck)
            continue;
        const int mitte = (c.kasten.y0 + c.kasten.y1) / 2;
        for (Zeile &z : zeilen)
            if (mitte >= z.oben && mitte < z.unten) {
                z.komponenten.push_back(static_cast<int>(k));
                break;
            }
    }

    // base lines per line; the x-height from the heights of the letters that
    // stand on the base line, over the whole region (one size of type)
    std::vector<double> stehend;
    for (Zeile &z : zeilen) {
        grundlinie_anpassen(t, z);
        std::vector<double> hoehen;
        for (int k : z.komponenten)
            hoehen.push_back(t.komponenten[k].kasten.hoehe());
        const double typisch = median(hoehen);
        for (int k : z.komponenten) {
            const Kasten &c = t.komponenten[k].kasten;
            const double fuss = z.grundlinie(0.5 * (c.x0 + c.x1));
            if (c.hoehe() >= 0.5 * typisch && std::fabs(c.y1 - fuss) <= std::max(2.0, 0.12 * typisch))
                stehend.push_back(c.hoehe());
        }
    }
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
    for (Zeile &z : zeilen)
        z.xhoehe = xhoehe;
    return zeilen;
}
