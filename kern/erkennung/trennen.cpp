// Splitting by recognition (see trennen.h): candidate cuts at the minima of
// the column profile, dynamic programming over the cuts.
#include "trennen.h"

#include <algorithm>
#include <map>

#include "bild.h"

double gewichtet(const std::vector<Teilzeichen> &stuecke, const Bewertung &bewertung)
{
    if (stuecke.size() == 1)
        return bewertung(stuecke.front().urteil);
    double summe = 0.0, breite = 0.0;
    for (const Teilzeichen &s : stuecke) {
        const double w = std::max(1, s.urteil.tinte.breite());
        summe += (bewertung(s.urteil) - STUECKPREIS) * w;
        breite += w;
    }
    return breite > 0 ? summe / breite : -2.0;
}

void schwelle_zerlegen_zuruecknehmen(Tinte &t, int komponente, const Komponente &alt, const std::vector<int> &teile)
{
    for (int n : teile) {
        const Kasten k = t.komponenten[n].kasten;
        for (int y = k.y0; y < k.y1; ++y)
            for (int x = k.x0; x < k.x1; ++x) {
                int &m = t.marke[static_cast<size_t>(y - t.bereich.y0) * t.bereich.breite() + (x - t.bereich.x0)];
                if (m == n + 1)
                    m = komponente + 1;
            }
    }
    t.komponenten[komponente] = alt;
    // the pieces were appended last
    t.komponenten.resize(t.komponenten.size() - teile.size());
}

bool schwelle_zerlegen(const Bild &seite, Tinte &t, int komponente, std::vector<int> &teile)
{
    teile.clear();
    const Kasten k = t.komponenten[komponente].kasten;
    const int w = k.breite(), h = k.hoehe(), nummer = komponente + 1;
    auto grau = [&](int x, int y) { return static_cast<int>(seite.daten[static_cast<size_t>(y) * seite.breite + x]); };
    int dunkelste = 255;
    for (int y = k.y0; y < k.y1; ++y)
        for (int x = k.x0; x < k.x1; ++x)
            if (t.marke_bei(x, y) == nummer)
                dunkelste = std::min(dunkelste, grau(x, y));
    const int gross = std::max(6, t.komponenten[komponente].pixel / 12);
    std::vector<int> teil(static_cast<size_t>(w) * h);
    std::vector<int> stapel;
    for (int s = t.schwelle - 16; s > dunkelste + 8; s -= 16) {
        // pieces of the component at the darker threshold s
        std::fill(teil.begin(), teil.end(), 0);
        std::vector<int> groesse{0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (teil[y * w + x] || t.marke_bei(x + k.x0, y + k.y0) != nummer || grau(x + k.x0, y + k.y0) >= s)
                    continue;
                const int nr = static_cast<int>(groesse.size());
                groesse.push_back(0);
                teil[y * w + x] = nr;
                stapel.assign(1, y * w + x);
                while (!stapel.empty()) {
                    const int p = stapel.back();
                    stapel.pop_back();
                    ++groesse[nr];
                    const int px = p % w, py = p / w;
                    for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, h - 1); ++ny)
                        for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, w - 1); ++nx)
                            if (!teil[ny * w + nx] && t.marke_bei(nx + k.x0, ny + k.y0) == nummer &&
                                grau(nx + k.x0, ny + k.y0) < s) {
                                teil[ny * w + nx] = nr;
                                stapel.push_back(ny * w + nx);
                            }
                }
            }
        int sizeable = 0;
        for (size_t i = 1; i < groesse.size(); ++i)
            sizeable += groesse[i] >= gross;
        if (sizeable < 2)
            continue;
        // small pieces are dropped and regrown with the rest: every pixel of
        // the component goes to the nearest sizeable piece (breadth first)
        std::vector<int> neu(groesse.size(), 0);
        std::vector<int> schlange;
        for (int p = 0; p < w * h; ++p) {
            if (teil[p] && groesse[teil[p]] < gross)
                teil[p] = 0;
            if (teil[p])
                schlange.push_back(p);
        }
        for (size_t q = 0; q < schlange.size(); ++q) {
            const int p = schlange[q], px = p % w, py = p / w;
            for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, h - 1); ++ny)
                for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, w - 1); ++nx)
                    if (!teil[ny * w + nx] && t.marke_bei(nx + k.x0, ny + k.y0) == nummer) {
                        teil[ny * w + nx] = teil[p];
                        schlange.push_back(ny * w + nx);
                    }
        }
        // the pieces become components, left to right
        std::vector<std::pair<int, int>> reihe; // (left column, piece)
        std::vector<Kasten> kasten(groesse.size());
        std::vector<int> pixel(groesse.size(), 0);
        for (int p = 0; p < w * h; ++p)
            if (teil[p]) {
                kasten[teil[p]].dazu(p % w + k.x0, p / w + k.y0);
                ++pixel[teil[p]];
            }
        for (size_t i = 1; i < groesse.size(); ++i)
            if (pixel[i] > 0)
                reihe.push_back({kasten[i].x0, static_cast<int>(i)});
        std::sort(reihe.begin(), reihe.end());
        for (const auto &r : reihe) {
            neu[r.second] = static_cast<int>(t.komponenten.size()) + 1;
            Komponente c;
            c.kasten = kasten[r.second];
            c.pixel = pixel[r.second];
            t.komponenten.push_back(c);
            teile.push_back(neu[r.second] - 1);
        }
        for (int p = 0; p < w * h; ++p)
            if (teil[p])
                t.marke[static_cast<size_t>(p / w + k.y0 - t.bereich.y0) * t.bereich.breite() + (p % w + k.x0 - t.bereich.x0)] = neu[teil[p]];
        t.komponenten[komponente].pixel = 0;
        t.komponenten[komponente].kasten = Kasten{};
        return true;
    }
    return false;
}

std::vector<Teilzeichen> zerlegen(const Bild &seite, const Tinte &t, const Zeichenteile &teile,
                                  const Urteil &ganz, double xhoehe, const Bewertung &bewertung)
{
    std::vector<Teilzeichen> ergebnis{{teile, ganz}};
    const Kasten &k = ganz.tinte;
    const int breite = k.breite();
    const int minbreite = std::max(3, static_cast<int>(0.2 * xhoehe));
    const int maxbreite = std::max(minbreite + 1, static_cast<int>(1.9 * xhoehe));
    if (breite < 2 * minbreite)
        return ergebnis;

    // column profile of the character's own ink
    std::vector<int> profil(breite, 0);
    for (int y = k.y0; y < k.y1; ++y)
        for (int x = k.x0; x < k.x1; ++x) {
            const int m = t.marke_bei(x, y);
            if (m != 0 && x >= teile.spalte0 && x < teile.spalte1 &&
                std::find(teile.komponenten.begin(), teile.komponenten.end(), m - 1) != teile.komponenten.end())
                ++profil[x - k.x0];
        }
    // cuts: local minima (plateaus included) away from the edges, thinnest first
    std::vector<std::pair<int, int>> minima;
    for (int i = minbreite; i <= breite - minbreite; ++i) {
        const int links = profil[i - 1], hier = profil[i], rechts = i + 1 < breite ? profil[i + 1] : 1 << 30;
        if (hier <= links && hier <= rechts && hier <= 0.6 * xhoehe)
            minima.push_back({hier, i});
    }
    std::sort(minima.begin(), minima.end());
    if (minima.size() > 14)
        minima.resize(14);
    if (minima.empty())
        return ergebnis;
    std::vector<int> knoten{0};
    for (const auto &m : minima)
        knoten.push_back(m.second);
    knoten.push_back(breite);
    std::sort(knoten.begin(), knoten.end());
    knoten.erase(std::unique(knoten.begin(), knoten.end()), knoten.end());

    // best[i]: the best sum of match x width over the columns [0, knoten[i])
    const size_t n = knoten.size();
    std::vector<double> best(n, -1e18);
    std::vector<int> vorher(n, -1);
    std::map<std::pair<int, int>, Teilzeichen> stuecke;
    best[0] = 0.0;
    for (size_t i = 1; i < n; ++i)
        for (size_t j = 0; j < i; ++j) {
            const int w = knoten[i] - knoten[j];
            if (best[j] <= -1e17 || w < minbreite || w > maxbreite || (j == 0 && i == n - 1))
                continue;
            Teilzeichen s{teile, Urteil{}};
            s.teile.spalte0 = std::max(teile.spalte0, k.x0 + knoten[j]);
            s.teile.spalte1 = std::min(teile.spalte1, k.x0 + knoten[i]);
            if (!zeichen_beurteilen(seite, t, s.teile, s.urteil))
                continue;
            const double wert = best[j] + (bewertung(s.urteil) - STUECKPREIS) * w;
            stuecke.emplace(std::make_pair(static_cast<int>(j), static_cast<int>(i)), s);
            if (wert > best[i]) {
                best[i] = wert;
                vorher[i] = static_cast<int>(j);
            }
        }
    if (vorher[n - 1] < 0 || best[n - 1] / breite < bewertung(ganz) + VORSPRUNG)
        return ergebnis;
    ergebnis.clear();
    for (int i = static_cast<int>(n - 1); i > 0; i = vorher[i])
        ergebnis.push_back(stuecke.at({vorher[i], i}));
    std::reverse(ergebnis.begin(), ergebnis.end());
    return ergebnis;
}
