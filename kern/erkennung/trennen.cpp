// Splitting by recognition (see trennen.h): candidate cuts at the minima of
// the column profile (along the letters' slant), dynamic programming over
// the cuts.
#include "trennen.h"

#include <algorithm>
#include <map>

int stapel_im_stueck(const Tinte &t, const Zeichenteile &stueck)
{
    int ganz = 0;
    bool geschnitten = false;
    for (int c : stueck.komponenten) {
        const Kasten &k = t.komponenten[c].kasten;
        const int von = std::min(stueck.spalte_von(k.x0, k.y0), stueck.spalte_von(k.x0, k.y1 - 1));
        const int bis = std::max(stueck.spalte_von(k.x1 - 1, k.y0), stueck.spalte_von(k.x1 - 1, k.y1 - 1)) + 1;
        if (bis <= stueck.spalte0 || von >= stueck.spalte1)
            continue;
        if (von >= stueck.spalte0 && bis <= stueck.spalte1)
            ++ganz;
        else
            geschnitten = true;
    }
    if (!geschnitten)
        return ganz;
    return ganz == 0 ? 0 : ganz + 1;
}

std::vector<Teilzeichen> zerlegen(Urteilsspeicher &urteile, const Bild &seite, const Tinte &t, const Zeichenteile &teile,
                                  const Urteil &ganz, double xhoehe, const Bewertung &bewertung,
                                  const Bewertung &stueck_bewertung)
{
    std::vector<Teilzeichen> ergebnis{{teile, ganz}};
    const Kasten &k = ganz.tinte;
    // columns along the letters' slant: from where the box's left edge meets
    // the base line to where its right edge does
    const int anfang = std::min(teile.spalte_von(k.x0, k.y0), teile.spalte_von(k.x0, k.y1 - 1));
    const int breite = std::max(teile.spalte_von(k.x1 - 1, k.y0), teile.spalte_von(k.x1 - 1, k.y1 - 1)) + 1 - anfang;
    const int minbreite = std::max(3, static_cast<int>(0.2 * xhoehe));
    // the widest letters (the m and W of wide faces) span over two x-heights
    const int maxbreite = std::max(minbreite + 1, static_cast<int>(2.5 * xhoehe));
    if (breite < 2 * minbreite)
        return ergebnis;

    // column profile of the character's own ink
    std::vector<int> profil(breite, 0);
    for (int y = k.y0; y < k.y1; ++y)
        for (int x = k.x0; x < k.x1; ++x) {
            const int m = t.marke_bei(x, y);
            if (m != 0 && teile.in_spalten(x, y) &&
                std::find(teile.komponenten.begin(), teile.komponenten.end(), m - 1) != teile.komponenten.end())
                ++profil[teile.spalte_von(x, y) - anfang];
        }
    // cuts: local minima (plateaus included) away from the edges of the ink,
    // thinnest first; along a steep slant the columns reach past the ink on
    // both sides, and their empty plateaus would crowd out the cuts between
    // the letters (an italic ff)
    int erste = 0, letzte = breite - 1;
    while (erste < letzte && profil[erste] == 0)
        ++erste;
    while (letzte > erste && profil[letzte] == 0)
        --letzte;
    std::vector<std::pair<int, int>> minima;
    for (int i = erste + minbreite; i <= letzte + 1 - minbreite; ++i) {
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
            s.teile.spalte0 = std::max(teile.spalte0, anfang + knoten[j]);
            s.teile.spalte1 = std::min(teile.spalte1, anfang + knoten[i]);
            if (!urteile.beurteilen(seite, t, s.teile, s.urteil))
                continue;
            const double wert = best[j] + (stueck_bewertung(s.urteil, stapel_im_stueck(t, s.teile)) - STUECKPREIS) * w -
                                TEILPREIS * xhoehe;
            stuecke.emplace(std::make_pair(static_cast<int>(j), static_cast<int>(i)), s);
            if (wert > best[i]) {
                best[i] = wert;
                vorher[i] = static_cast<int>(j);
            }
        }
    // the whole is one part too: the split pays for the parts beyond it
    if (vorher[n - 1] < 0 ||
        (best[n - 1] + TEILPREIS * xhoehe) / breite < bewertung(ganz, static_cast<int>(teile.komponenten.size())) + VORSPRUNG)
        return ergebnis;
    ergebnis.clear();
    for (int i = static_cast<int>(n - 1); i > 0; i = vorher[i])
        ergebnis.push_back(stuecke.at({vorher[i], i}));
    std::reverse(ergebnis.begin(), ergebnis.end());
    return ergebnis;
}
