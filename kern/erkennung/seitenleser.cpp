// The page reader (see seitenleser.h): finds the ink and the lines, joins
// the stacked parts of characters, judges, splits and chooses each
// character, and assembles words and lines.
#include "seitenleser.h"

#include <algorithm>
#include <cmath>

#include "bild.h"
#include "kontext.h"
#include "netz.h"
#include "trennen.h"
#include "zeichenbild.h"
#include "zeilen.h"

long seitenleser_zeichen = 0;

namespace {

// A character that reads at least this well as a whole is not split: a
// character of the trained typeface reads 0.75 or better, two touching ones
// below 0.7.
constexpr double ZERLEGEN_UNTER = 0.72;

// Parts of one character stacked above each other (i, j, ; : ! ? =):
// components of a line that overlap in columns by half of the narrower one
// and not in rows.
std::vector<Zeichenteile> gestapelt_verbinden(const Tinte &t, const Zeile &z)
{
    std::vector<int> komp = z.komponenten;
    std::sort(komp.begin(), komp.end(), [&](int a, int b) { return t.komponenten[a].kasten.x0 < t.komponenten[b].kasten.x0; });
    const size_t n = komp.size();
    std::vector<int> gruppe(n);
    for (size_t i = 0; i < n; ++i)
        gruppe[i] = static_cast<int>(i);
    auto wurzel = [&](int i) {
        while (gruppe[i] != i)
            i = gruppe[i] = gruppe[gruppe[i]];
        return i;
    };
    for (size_t i = 0; i < n; ++i) {
        const Kasten &a = t.komponenten[komp[i]].kasten;
        // the partner that overlaps most, above or below
        int bester = -1;
        double beste = 0.5;
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const Kasten &b = t.komponenten[komp[j]].kasten;
            if (a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1) {
                bester = static_cast<int>(j); // inside the other (the dot of a zero)
                break;
            }
            if (std::min(a.y1, b.y1) > std::max(a.y0, b.y0))
                continue; // side by side, not stacked
            const int ueber = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double anteil = static_cast<double>(ueber) / std::max(1, std::min(a.breite(), b.breite()));
            if (anteil > beste) {
                beste = anteil;
                bester = static_cast<int>(j);
            }
        }
        if (bester >= 0)
            gruppe[wurzel(static_cast<int>(i))] = wurzel(bester);
    }
    std::vector<Zeichenteile> zeichen;
    std::vector<int> platz(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const int w = wurzel(static_cast<int>(i));
        if (platz[w] < 0) {
            platz[w] = static_cast<int>(zeichen.size());
            zeichen.emplace_back();
        }
        zeichen[platz[w]].komponenten.push_back(komp[i]);
    }
    return zeichen;
}

struct Zeilentext {
    std::vector<Gelesen> zeichen; // left to right
    double xhoehe = 0;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reads the characters of one line: judged, split when too wide, placed
// against the base line and chosen.
Zeilentext zeile_lesen(const Bild &seite, const Tinte &t, const Zeile &z)
{
    Zeilentext ergebnis;
    ergebnis.xhoehe = z.xhoehe;
    const double xh = std::max(z.xhoehe, 1.0);
    for (Zeichenteile teile : gestapelt_verbinden(t, z)) {
        Kasten ink;
        for (int k : teile.komponenten)
            ink.dazu(t.komponenten[k].kasten);
        const double fuss = z.grundlinie(0.5 * (ink.x0 + ink.x1));
        teile.zone1 = static_cast<int>(std::lround(fuss));
        const int anzahl = static_cast<int>(teile.komponenten.size());
        auto bewertung_als = [&](const Urteil &u, int stapel) {
            const double grund = z.grundlinie(0.5 * (u.tinte.x0 + u.tinte.x1));
            return lage_guete(u, (grund - u.oben) / xh, (grund - u.unten) / xh, stapel);
        };
        // the whole as the parts it has; a piece of a split as a piece (0)
        auto bewertung = [&](const Urteil &u) { return bewertung_als(u, anzahl); };
        auto stueck_bewertung = [&](const Urteil &u) { return bewertung_als(u, 0); };
        Urteil ganz;
        if (!zeichen_beurteilen(seite, t, teile, ganz))
            continue;
        std::vector<Teilzeichen> stuecke{{teile, ganz}};
        if (ganz.tinte.breite() >= 0.7 * xh && bewertung(ganz) < ZERLEGEN_UNTER)
            stuecke = zerlegen(seite, t, teile, ganz, xh, bewertung, stueck_bewertung);
        for (const Teilzeichen &s : stuecke) {
            Gelesen g;
            g.urteil = s.urteil;
            const double grund = z.grundlinie(0.5 * (s.urteil.tinte.x0 + s.urteil.tinte.x1));
            g.oben = (grund - s.urteil.oben) / xh;
            g.unten = (grund - s.urteil.unten) / xh;
            g.teile = stuecke.size() > 1 ? 0 : anzahl;
            zeichen_waehlen(g);
            ergebnis.zeichen.push_back(g);
        }
    }
    std::sort(ergebnis.zeichen.begin(), ergebnis.zeichen.end(), [](const Gelesen &a, const Gelesen &b) {
        return a.urteil.tinte.x0 + a.urteil.tinte.x1 < b.urteil.tinte.x0 + b.urteil.tinte.x1;
    });
    return ergebnis;
}

} // namespace

std::string seite_lesen(const Bild &seite, const Kasten *bereich)
{
    seitenleser_zeichen = 0;
    std::string text;
    if (!seite.daten)
        return text;
    bool etwas_gelernt = false;
    for (int k = 0; k < 127; ++k)
        etwas_gelernt = etwas_gelernt || gelernt[k];
    if (!etwas_gelernt)
        return text;
    Kasten b{0, 0, seite.breite, seite.hoehe};
    if (bereich && !bereich->leer())
        b = *bereich;
    Tinte t;
    tinte_finden(seite, b, t);
    const std::vector<Zeile> zeilen = zeilen_finden(t);

    std::vector<Zeilentext> gelesen;
    std::vector<double> luecken;
    for (const Zeile &z : zeilen) {
        gelesen.push_back(zeile_lesen(seite, t, z));
        const Zeilentext &zt = gelesen.back();
        for (size_t i = 1; i < zt.zeichen.size(); ++i)
            luecken.push_back((zt.zeichen[i].urteil.kern0 - zt.zeichen[i - 1].urteil.kern1) / std::max(zt.xhoehe, 1.0));
    }
    const double wortgrenze = wortluecke(luecken);

    for (size_t zi = 0; zi < gelesen.size(); ++zi) {
        Zeilentext &zt = gelesen[zi];
        // the line's capital and ascender heights from characters not in doubt
        std::vector<double> gross, lang;
        for (const Gelesen &g : zt.zeichen)
            if (g.nahe.empty() && !g.abgelehnt) {
                if (std::string("ABCDEFGHKLMNPRTUVWXYZ").find(static_cast<char>(g.code)) != std::string::npos)
                    gross.push_back(g.oben);
                else if (std::string("bdhk").find(static_cast<char>(g.code)) != std::string::npos)
                    lang.push_back(g.oben);
            }
        const double og = median(gross), ol = median(lang);
        std::string zeile;
        std::vector<Gelesen *> wort;
        auto wort_schreiben = [&]() {
            if (wort.empty())
                return;
            wort_entscheiden(wort, og, ol);
            if (!zeile.empty())
                zeile += ' ';
            for (const Gelesen *g : wort)
                zeile += static_cast<char>(g->code);
            seitenleser_zeichen += static_cast<long>(wort.size());
            wort.clear();
        };
        for (size_t i = 0; i < zt.zeichen.size(); ++i) {
            if (i > 0) {
                const double luecke = (zt.zeichen[i].urteil.kern0 - zt.zeichen[i - 1].urteil.kern1) / std::max(zt.xhoehe, 1.0);
                if (luecke >= wortgrenze)
                    wort_schreiben();
            }
            wort.push_back(&zt.zeichen[i]);
        }
        wort_schreiben();
        if (zi > 0)
            text += '\n';
        text += zeile;
    }
    return text;
}
