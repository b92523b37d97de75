// The page reader (see seitenleser.h): finds the ink and the lines, joins
// the stacked parts of characters, judges, splits and chooses each
// character, and assembles words and lines; reports its progress to the
// observer after every line and stops when asked.
#include "seitenleser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "beobachter.h"
#include "bild.h"
#include "bloecke.h"
#include "eingabe.h"
#include "kontext.h"
#include "lerndatei.h"
#include "netz.h"
#include "trennen.h"
#include "urteilsspeicher.h"
#include "zeichenbild.h"
#include "zeilen.h"

long seitenleser_zeichen = 0;

namespace {

// A character that reads at least this well as a whole is not split: a
// character of the trained typeface on a clean page reads 0.75 or better,
// two touching ones below 0.7. On a page whose characters all read worse (a
// blurred or turned scan), only what reads clearly worse than the page's
// usual character is split.
constexpr double ZERLEGEN_UNTER = 0.72;
constexpr double ZERLEGEN_ABSTAND = 0.12; // below the page's median reading
// Characters of the trained typeface on a page read by a network of first
// learning match 0.85 to 0.95 in the median; one whose outputs training has
// carried to its targets matches 0.3 to 0.4 (see kontext.h).
constexpr double GEWOHNT = 0.6;
// The median match of a line of clean print read by a network of first
// learning (within the range above).
constexpr double SAUBER_GETROFFEN = 0.9;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sizes of the learned characters in x-heights of their learn page: per
// code the median ink width and height of its samples (the learn box less
// its margins); 0 where the code has no sample on a page.
struct Lernmasse {
    std::array<double, 128> breite{}, hoehe{};
    // per code width / height of its template's ink (the inputs first
    // learning made dark); 0 where unknown or changed by training
    std::array<double, 128> verhaeltnis{};
};

// The templates' proportions (Lernmasse::verhaeltnis) of netz: known for
// every network, also one read from a file.
void vorlagen_messen(const Netz &netz, const Trainiert &trainiert, Lernmasse &m)
{
    for (int k = 0; k < std::min(127, netz.w2.ny); ++k)
        if (netz.gelernt[k] && !trainiert[k])
            m.verhaeltnis[k] = raster_verhaeltnis(&netz.w2.daten[static_cast<size_t>(k) * netz.w2.nx], 0.5);
}

// Weight of a misfit of proportions (log of the ratio) and the ratio
// within which proportions count as alike.
constexpr double FORM_GEWICHT = 1.0;
constexpr double FORM_SPIEL = 1.3;

// The deductions of a character per code for proportions unlike its
// template's (a t is no l, an f no l or '('): the misfit beyond that of the
// best fitting code that reads nearly as well, beyond the slack. A network
// learned at one size reads other sizes, where the raster of a t may match
// the bar of an l as well as its own template: the t's crossbar makes it
// wider.
Abzuege form_abzuege(const Lernmasse &m, const Urteil &u)
{
    Abzuege fehl{};
    double kleinster = HUGE_VAL;
    for (int k = 0; k < 128; ++k) {
        const double v = u.verhaeltnis[std::isalnum(k) ? 1 : 0];
        if (v > 0 && m.verhaeltnis[k] > 0) {
            fehl[k] = std::fabs(std::log(v / m.verhaeltnis[k]));
            if (u.guete[k] >= u.beste - NAEHE)
                kleinster = std::min(kleinster, fehl[k]);
        }
    }
    Abzuege a{};
    if (std::isinf(kleinster))
        return a;
    for (int k = 0; k < 128; ++k)
        a[k] = FORM_GEWICHT * std::max(0.0, fehl[k] - kleinster - std::log(FORM_SPIEL));
    // l and I are one bar in many faces: their proportions tell them apart no
    // better than the raster does; the word decides between them
    a['l'] = a['I'] = std::min(a['l'], a['I']);
    return a;
}

Lernmasse lernmasse_messen()
{
    Lernmasse m;
    std::array<std::vector<double>, 128> breiten, hoehen;
    std::vector<double> klein;
    for (int j = 0; j < lernliste_jmax; ++j) {
        const Lerneintrag &e = lernliste[j];
        if (e.iname != 0 || e.soll <= 0 || e.soll >= 128)
            continue;
        const double b = e.nx - lernrand.links - lernrand.rechts, h = e.ny - lernrand.oben - lernrand.unten;
        if (b < 1 || h < 1)
            continue;
        breiten[e.soll].push_back(b);
        hoehen[e.soll].push_back(h);
        if (std::string("acemnorsuvwxz").find(static_cast<char>(e.soll)) != std::string::npos)
            klein.push_back(h);
    }
    const double xh = median(klein);
    if (xh < 1)
        return m;
    for (int c = 0; c < 128; ++c)
        if (!breiten[c].empty()) {
            m.breite[c] = median(breiten[c]) / xh;
            m.hoehe[c] = median(hoehen[c]) / xh;
        }
    return m;
}

// How far a piece of a split is from the size its reading was learned at:
// 0 within half again its width and a fifth of its height, growing with the
// logarithm of the ratio beyond (the half of an o is no t, the foot of a u
// no full stop).
double groesse_abweichung(const Lernmasse &m, const Urteil &u, int c, double xh)
{
    if (m.breite[c] <= 0 || m.hoehe[c] <= 0)
        return 0.0;
    const double rb = u.tinte.breite() / (m.breite[c] * xh), rh = u.tinte.hoehe() / (m.hoehe[c] * xh);
    return std::max(0.0, std::fabs(std::log(rb)) - std::log(1.5)) + std::max(0.0, std::fabs(std::log(rh)) - std::log(1.2));
}

// Weight of a piece's misfit of size against its match.
constexpr double GROESSE_GEWICHT = 2.0;

// What a piece of a split pays for reading as a bracket that opens after
// the ink left of it or closes before the ink right of it: an opening
// bracket may touch the letter after it (a tight "(b"), never the one
// before it, while the second f of an italic ff, its crossbar cut off,
// looks like a '('.
constexpr double KLAMMER_IM_STUECK = 0.3;

// The deductions of a piece of the character ganz per code: each code's
// misfit of size, weighted (a piece that reads as a '!' may be an i of the
// width of one), and the price of a bracket facing the wrong way.
Abzuege groessen_abzuege(const Lernmasse &m, const Urteil &u, double xh, const Kasten &ganz)
{
    Abzuege a = form_abzuege(m, u);
    for (int c = 0; c < 128; ++c)
        a[c] += GROESSE_GEWICHT * groesse_abweichung(m, u, c, xh);
    if (u.tinte.x0 > ganz.x0)
        a['('] += KLAMMER_IM_STUECK;
    if (u.tinte.x1 < ganz.x1)
        a[')'] += KLAMMER_IM_STUECK;
    return a;
}

struct Zeilentext {
    std::vector<Gelesen> zeichen; // left to right
    double xhoehe = 0;
};


// A character of a line before it is chosen: its parts, its whole reading,
// the number of its stacked components and how well it reads where it stands.
struct Kandidat {
    Zeichenteile teile;
    Urteil urteil;
    int anzahl = 1;
    double wert = -2.0;
};

// How well a reading fits where it stands in line z: as a whole of stapel
// stacked parts, or (stapel 0) as a piece of a split.
double bewerten(const Zeile &z, const Urteil &u, int stapel, const Lagen &lagen, const Abzuege *zusatz = nullptr)
{
    const double xh = std::max(z.xhoehe, 1.0);
    const double grund = z.grundlinie(0.5 * (u.tinte.x0 + u.tinte.x1));
    return lage_guete(u, (grund - u.oben) / xh, (grund - u.unten) / xh, stapel, lagen, zusatz);
}

// How well a character reads when joining is weighed: a stroke read as i
// or j without its dot, with nothing above it that holds the dot (the hook
// of an f), is rather a piece of a letter a faint hairline parted (an italic
// u as two stems): it reads at best as an unusual character, and worse.
double verbindungswert(const Kandidat &k, const std::vector<Kandidat> &zeile)
{
    constexpr double OHNE_PUNKT = 0.3;
    if (k.anzahl != 1 || (k.urteil.code != 'i' && k.urteil.code != 'j'))
        return k.wert;
    const Kasten &s = k.urteil.tinte;
    for (const Kandidat &n : zeile) {
        const Kasten &o = n.urteil.tinte;
        if (&n != &k && o.y0 < s.y0 && std::min(s.x1, o.x1) - std::max(s.x0, o.x0) >= s.breite() / 2)
            return k.wert;
    }
    return std::min(k.wert, GEWOHNT) - OHNE_PUNKT;
}

// A join as the page shows it whose stroke preparation grew over one of its
// pieces alone (blur lightened the hairline between them past the stroke's
// threshold: the top of an e parted from its bowl) reads its letters as that
// piece does, to the bit: it is no reading of the join, and would let the
// bowl's c stand for the whole e.
bool liest_wie_ein_stueck(const Urteil &verbunden, const std::vector<Kandidat> &kandidaten, size_t von, size_t bis)
{
    if (!std::isalnum(verbunden.code))
        return false;
    for (size_t i = von; i < bis; ++i) {
        const Urteil &s = kandidaten[i].urteil;
        bool gleich = s.verhaeltnis[1] == verbunden.verhaeltnis[1];
        for (int k = 0; k < 128 && gleich; ++k)
            if (std::isalnum(k))
                gleich = s.guete[k] == verbunden.guete[k];
        if (gleich)
            return true;
    }
    return false;
}

// Joining by recognition: neighbouring characters of a line whose ink joins
// at the lighter threshold (the pieces of a letter a faint hairline parted,
// an e as c and its bar) are judged together and taken as one where they
// read better so than apart (by their match weighted by width, as a split
// is judged, with the same lead); up to three pieces, one of which reads
// worse than a usual character.
void gebrochene_verbinden(Urteilsspeicher &urteile, const Bild &seite, const Tinte &t, const Zeile &z, const Lagen &lagen,
                          const Lernmasse &masse, std::vector<Kandidat> &kandidaten)
{
    auto gruppe = [&](const Kandidat &k) {
        int g = -1;
        for (int c : k.teile.komponenten) {
            const int v = t.komponenten[c].verbund;
            if (v < 0 || (g >= 0 && v != g))
                return -1;
            g = v;
        }
        return g;
    };
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const Kandidat &a, const Kandidat &b) { return a.urteil.tinte.x0 < b.urteil.tinte.x0; });
    // a letter parts into at most three pieces (a w: two arcs and a stub)
    constexpr size_t STUECKE = 3;
    // the lead a join needs, in proportion to how well the line's
    // characters match at all where that is below a clean page's: on a
    // blurred page a template has many inputs between the thresholds, and
    // even a joined letter that is its template's very image matches no
    // higher than they allow (a quarter of the lead at least: a page whose
    // characters hardly match at all joins no piece for nothing)
    double noetiger_vorsprung = VORSPRUNG;
    {
        std::vector<double> besten;
        for (const Kandidat &k : kandidaten)
            besten.push_back(k.urteil.beste);
        if (!besten.empty())
            noetiger_vorsprung *= std::clamp(median(besten) / SAUBER_GETROFFEN, 0.25, 1.0);
    }
    for (size_t i = 0; i + 1 < kandidaten.size();) {
        const int g = gruppe(kandidaten[i]);
        Kandidat bester;
        size_t beste_anzahl = 0;
        double bester_vorsprung = noetiger_vorsprung;
        Kandidat u = kandidaten[i];
        auto wie_gewohnt = [&](const Kandidat &k) { return verbindungswert(k, kandidaten); };
        double summe = 0.0, breite = 0.0, schwaechste = wie_gewohnt(kandidaten[i]);
        auto dazu_gewichten = [&](const Kandidat &k) {
            const double w = std::max(1, k.urteil.tinte.breite());
            summe += w * (wie_gewohnt(k) - STUECKPREIS);
            breite += w;
        };
        dazu_gewichten(kandidaten[i]);
        for (size_t n = 1; n < STUECKE && i + n < kandidaten.size() && g >= 0; ++n) {
            const Kandidat &b = kandidaten[i + n];
            if (gruppe(b) != g)
                break;
            dazu_gewichten(b);
            schwaechste = std::min(schwaechste, wie_gewohnt(b));
            u.teile.komponenten.insert(u.teile.komponenten.end(), b.teile.komponenten.begin(), b.teile.komponenten.end());
            u.anzahl = std::max(u.anzahl, b.anzahl);
            // letters that all read as usual stay apart (blur may join a b
            // and an o into something like an h)
            if (schwaechste >= GEWOHNT)
                continue;
            Kasten ink;
            for (int c : u.teile.komponenten)
                ink.dazu(t.komponenten[c].kasten);
            u.teile.zone1 = static_cast<int>(std::lround(z.grundlinie(0.5 * (ink.x0 + ink.x1))));
            // as the page shows them, and with their hairlines as stroke
            for (const bool haarlinien : {false, true}) {
                u.teile.haarlinien = haarlinien;
                if (!urteile.beurteilen(seite, t, u.teile, u.urteil))
                    continue;
                if (!haarlinien && liest_wie_ein_stueck(u.urteil, kandidaten, i, i + n + 1))
                    continue;
                u.wert = bewerten(z, u.urteil, u.anzahl, lagen);
                // no wider than half again its reading's learned width (a
                // b and an o joined by blur are no h)
                const int code = std::clamp(u.urteil.code, 0, 127);
                if (masse.breite[code] > 0 && u.urteil.tinte.breite() > 1.5 * masse.breite[code] * std::max(z.xhoehe, 1.0))
                    continue;
                const double vorsprung = wie_gewohnt(u) - summe / breite;
                if (vorsprung >= bester_vorsprung) {
                    bester_vorsprung = vorsprung;
                    bester = u;
                    beste_anzahl = n + 1;
                }
            }
            u.teile.haarlinien = false;
        }
        if (beste_anzahl == 0) {
            ++i;
            continue;
        }
        kandidaten[i] = bester; // and try the next pieces with the joined one
        kandidaten.erase(kandidaten.begin() + static_cast<long>(i) + 1,
                         kandidaten.begin() + static_cast<long>(i + beste_anzahl));
    }
}

// The characters of one line as found: stacked parts joined, each judged.
std::vector<Kandidat> kandidaten_lesen(Urteilsspeicher &urteile, const Bild &seite, const Tinte &t, const Zeile &z, const Lagen &lagen,
                                       const Lernmasse &masse)
{
    std::vector<Zeichenteile> alle = gestapelt_verbinden(t, z);
    for (Zeichenteile &teile : alle) {
        Kasten ink;
        for (int k : teile.komponenten)
            ink.dazu(t.komponenten[k].kasten);
        teile.zone1 = static_cast<int>(std::lround(z.grundlinie(0.5 * (ink.x0 + ink.x1))));
        teile.neigung = z.neigung;
    }
    // the line's characters judged together
    std::vector<Urteil> beurteilt;
    std::vector<char> ok;
    urteile.beurteilen_alle(seite, t, alle, beurteilt, ok);
    std::vector<Kandidat> kandidaten;
    for (size_t i = 0; i < alle.size(); ++i) {
        if (!ok[i])
            continue;
        Kandidat k;
        k.teile = alle[i];
        k.anzahl = static_cast<int>(alle[i].komponenten.size());
        k.urteil = beurteilt[i];
        k.wert = bewerten(z, k.urteil, k.anzahl, lagen);
        kandidaten.push_back(k);
    }
    gebrochene_verbinden(urteile, seite, t, z, lagen, masse, kandidaten);
    return kandidaten;
}

// The codes of w2 that training changed, where it has carried the outputs
// to its targets: on a page whose characters match below GEWOHNT in the
// median. A network trained a little still matches as first learning made it
// and is read as such (also on a poor page where nothing is trained).
Trainiert auf_ziel_trainiert(const std::vector<std::vector<Kandidat>> &kandidaten, const Trainiert &trainiert)
{
    std::vector<double> besten;
    for (const std::vector<Kandidat> &zeile : kandidaten)
        for (const Kandidat &k : zeile)
            besten.push_back(k.urteil.beste);
    if (besten.empty() || median(besten) >= GEWOHNT)
        return Trainiert{};
    return trainiert;
}

// The page's median reading: the values of all first candidates (empty
// when the page has none).
std::optional<double> seitenwert(const std::vector<std::vector<Kandidat>> &kandidaten)
{
    std::vector<double> werte;
    for (const std::vector<Kandidat> &zeile : kandidaten)
        for (const Kandidat &k : zeile)
            werte.push_back(k.wert);
    if (werte.empty())
        return std::nullopt;
    return median(werte);
}

// Below which reading a character is tried as a split, per best code: on
// the page's median reading less ZERLEGEN_ABSTAND, at most ZERLEGEN_UNTER.
// A code that training changed reads on a scale of its own (its matches
// spread from 0.15 to 0.7 by code, the median says little of one code):
// such a character is split only where the network does not accept it.
std::array<double, 128> zerlegen_schwellen(std::optional<double> mitte, const Trainiert &trainiert)
{
    const double seite = std::min(ZERLEGEN_UNTER, mitte.value_or(0.0) - ZERLEGEN_ABSTAND);
    std::array<double, 128> schwellen;
    for (int c = 0; c < 128; ++c)
        schwellen[c] = trainiert[c] ? std::min(seite, ANNAHME_TRAINIERT) : seite;
    return schwellen;
}

// Two ticks side by side, nearer than a word gap, are one double quote: a
// " where the network has learned it, else a reject (never two
// apostrophes).
void doppelte_striche(Zeilentext &zt, double wortgrenze, bool gelernt)
{
    std::vector<Gelesen> &z = zt.zeichen;
    for (size_t i = 0; i + 1 < z.size(); ++i) {
        const Gelesen &a = z[i], &b = z[i + 1];
        const double luecke = (b.urteil.kern0 - a.urteil.kern1) / std::max(zt.xhoehe, 1.0);
        if (a.code != '\'' || b.code != '\'' || !a.nahe.empty() || !b.nahe.empty() || luecke >= wortgrenze)
            continue;
        z[i].urteil.tinte.dazu(b.urteil.tinte);
        z[i].urteil.kern1 = b.urteil.kern1;
        z[i].code = gelernt ? '"' : '?';
        z[i].abgelehnt = !gelernt;
        z.erase(z.begin() + static_cast<long>(i) + 1);
    }
}

// Below which a letter or digit is rejected, where its code was not
// changed by training: far below the page's median reading (a shape the
// network does not know, such as & @ =, matches some letter poorly; a known
// letter, even a touching or broken one, reads near the median).
double ablehnen_schwelle(std::optional<double> mitte)
{
    constexpr double ABLEHNUNG_ABSTAND = 0.4;
    return mitte ? *mitte - ABLEHNUNG_ABSTAND : -HUGE_VAL;
}

// The characters of one line: a candidate that reads below zerlegen_unter
// of its best code, or is far wider than its template, and is wide enough
// for two is split by recognition; each
// is placed against the base line and chosen; a letter or digit reading
// below ablehnen_unter is rejected.
Zeilentext zeile_lesen(Urteilsspeicher &urteile, const Bild &seite, const Tinte &t, const Zeile &z, const std::vector<Kandidat> &kandidaten,
                       const std::array<double, 128> &zerlegen_unter, const Trainiert &trainiert, const Lernmasse &masse,
                       const Lagen &lagen, double ablehnen_unter)
{
    Zeilentext ergebnis;
    ergebnis.xhoehe = z.xhoehe;
    const double xh = std::max(z.xhoehe, 1.0);
    for (const Kandidat &k : kandidaten) {
        auto ganz_bewertung = [&](const Urteil &u, int) { return bewerten(z, u, k.anzahl, lagen); };
        auto stueck_bewertung = [&](const Urteil &u, int stapel) {
            const Abzuege abzuege = groessen_abzuege(masse, u, xh, k.urteil.tinte);
            return bewerten(z, u, k.anzahl > 1 ? stapel : 0, lagen, &abzuege);
        };
        std::vector<Teilzeichen> stuecke{{k.teile, k.urteil}};
        const int code = std::clamp(k.urteil.code, 0, 127);
        // far wider than its reading's template: two letters joined (the f of
        // italics and the i or l after it), however well the whole reads
        const bool zu_breit =
            masse.verhaeltnis[code] > 0 && k.urteil.verhaeltnis[1] > FORM_SPIEL * masse.verhaeltnis[code];
        if (k.urteil.tinte.breite() >= 0.7 * xh && (k.wert < zerlegen_unter[code] || zu_breit))
            stuecke = zerlegen(urteile, seite, t, k.teile, k.urteil, xh, ganz_bewertung, stueck_bewertung);
        for (const Teilzeichen &s : stuecke) {
            Gelesen g;
            g.urteil = s.urteil;
            const double grund = z.grundlinie(0.5 * (s.urteil.tinte.x0 + s.urteil.tinte.x1));
            g.oben = (grund - s.urteil.oben) / xh;
            g.unten = (grund - s.urteil.unten) / xh;
            g.teile = stuecke.size() == 1 ? k.anzahl : k.anzahl > 1 ? stapel_im_stueck(t, s.teile) : 0;
            const Abzuege abzuege = stuecke.size() > 1 ? groessen_abzuege(masse, s.urteil, xh, k.urteil.tinte) : form_abzuege(masse, s.urteil);
            zeichen_waehlen(g, trainiert, lagen, &abzuege);
            if (!g.abgelehnt && std::isalnum(g.code) && !trainiert[g.code] && g.wert < ablehnen_unter) {
                g.abgelehnt = true;
                g.code = '?';
                g.nahe.clear();
            }
            ergebnis.zeichen.push_back(g);
        }
    }
    std::sort(ergebnis.zeichen.begin(), ergebnis.zeichen.end(), [](const Gelesen &a, const Gelesen &b) {
        return a.urteil.tinte.x0 + a.urteil.tinte.x1 < b.urteil.tinte.x0 + b.urteil.tinte.x1;
    });
    return ergebnis;
}

// The progress of one reading, reported to the observer after every line of
// both passes in thousandths of the page: a region read alone is the whole
// of it, a block of the page its share by area.
struct Fortschritt {
    double anfang = 0.0; // share of the page read before this region
    double anteil = 1.0; // this region's share
    bool angehalten = false;

    // Step schritt of gesamt of this region done; true when the reading is to stop.
    bool melden(long schritt, long gesamt)
    {
        const double erreicht = anfang + anteil * static_cast<double>(schritt) / static_cast<double>(gesamt);
        beobachter().fortschritt(Lauf::seite, std::lround(1000.0 * std::min(erreicht, 1.0)), 1000);
        angehalten = beobachter().anhalten();
        return angehalten;
    }
};

// How sure the reader is of character g (0 to 100) by the network's
// acceptance: 0 for a reject; else the chosen code's match from where the
// network accepts it (ANNAHME, for a code that training changed the sigmoid's
// midpoint) up to a perfect match (a template matched exactly, an output of
// 1), at least 1; halved where another code reads nearly as well at its place.
int zeichen_sicherheit(const Gelesen &g, const Trainiert &trainiert, double ks)
{
    if (g.abgelehnt || g.code < 0 || g.code >= 128)
        return 0;
    const double guete = g.urteil.guete[g.code] > -2.0 ? g.urteil.guete[g.code] : g.urteil.beste;
    double anteil;
    if (trainiert[g.code]) {
        const double ausgabe = 1.0 / (1.0 + std::exp(-guete * ks * NBR * NHO));
        anteil = (ausgabe - 0.5) / 0.5;
    } else {
        anteil = (guete - ANNAHME) / (1.0 - ANNAHME);
    }
    anteil = std::clamp(anteil, 0.0, 1.0);
    if (!g.nahe.empty())
        anteil *= 0.5;
    return std::max(1, static_cast<int>(std::lround(100.0 * anteil)));
}

// The word made of the characters wort, each with its box and sureness.
LeseWort lesewort(const std::vector<Gelesen *> &wort, const Trainiert &trainiert, double ks)
{
    LeseWort w;
    w.sicherheit = 100;
    for (const Gelesen *g : wort) {
        LeseZeichen z;
        z.code = static_cast<char>(g->code);
        z.kasten = g->urteil.tinte;
        z.sicherheit = zeichen_sicherheit(*g, trainiert, ks);
        w.kasten.dazu(z.kasten);
        w.sicherheit = std::min(w.sicherheit, z.sicherheit);
        w.zeichen.push_back(z);
    }
    return w;
}

// What a reading takes from the network and the learn list alone: the codes
// training changed, the learned sizes and where learned characters reach
// below the line. Measured once for all blocks of a page.
struct Netzmasse {
    Trainiert trainierte{};
    Lernmasse masse;
    Lagen lagen;
};

Netzmasse netzmasse_messen(const Netz &netz)
{
    Netzmasse n;
    n.trainierte = trainierte_codes(netz.w2);
    n.masse = lernmasse_messen();
    vorlagen_messen(netz, n.trainierte, n.masse);
    n.lagen = lagen_aus(n.masse.hoehe);
    return n;
}

// seitenleser_zeilen with urteile's network, reporting to f. Stopped while
// the lines are judged, the lines judged so far are read without splitting
// (at once); stopped while they are read, the lines read so far are the text.
std::vector<LeseZeile> zeilen_lesen(Urteilsspeicher &urteile, const Netzmasse &nm, const Bild &seite,
                                    const Kasten *bereich, Fortschritt &f)
{
    const Netz &netz = urteile.netz();
    seitenleser_zeichen = 0;
    std::vector<LeseZeile> text;
    if (!seite.daten)
        return text;
    bool etwas_gelernt = false;
    for (int k = 0; k < 127; ++k)
        etwas_gelernt = etwas_gelernt || netz.gelernt[k];
    if (!etwas_gelernt)
        return text;
    // a region asked for is never widened to the page: empty, it holds no text
    if (bereich && bereich->leer())
        return text;
    Kasten b{0, 0, seite.breite, seite.hoehe};
    if (bereich)
        b = *bereich;
    Tinte t;
    tinte_finden(seite, b, t);
    const std::vector<Zeile> zeilen = zeilen_finden(t);

    const Trainiert &trainierte = nm.trainierte;
    const Lernmasse &masse = nm.masse;
    const Lagen &lagen = nm.lagen;
    const long schritte = 2 * static_cast<long>(zeilen.size()); // each line judged, then read
    long schritt = 0;
    std::vector<std::vector<Kandidat>> kandidaten;
    for (const Zeile &z : zeilen) {
        kandidaten.push_back(kandidaten_lesen(urteile, seite, t, z, lagen, masse));
        if (f.melden(++schritt, schritte))
            break;
    }
    const Trainiert trainiert = auf_ziel_trainiert(kandidaten, trainierte);
    const std::optional<double> mitte = seitenwert(kandidaten);
    std::array<double, 128> zerlegen_unter = zerlegen_schwellen(mitte, trainiert);
    const double ablehnen_unter = ablehnen_schwelle(mitte);
    if (f.angehalten)
        zerlegen_unter.fill(-HUGE_VAL);

    std::vector<Zeilentext> gelesen;
    std::vector<double> luecken;
    for (size_t zi = 0; zi < kandidaten.size(); ++zi) {
        gelesen.push_back(zeile_lesen(urteile, seite, t, zeilen[zi], kandidaten[zi], zerlegen_unter, trainiert, masse, lagen,
                                      ablehnen_unter));
        const Zeilentext &zt = gelesen.back();
        for (size_t i = 1; i < zt.zeichen.size(); ++i)
            luecken.push_back((zt.zeichen[i].urteil.kern0 - zt.zeichen[i - 1].urteil.kern1) / std::max(zt.xhoehe, 1.0));
        if (!f.angehalten && f.melden(++schritt, schritte))
            break;
    }
    const double wortgrenze = wortluecke(luecken);
    bool satzanfang = true; // the region's first word begins a sentence

    for (size_t zi = 0; zi < gelesen.size(); ++zi) {
        Zeilentext &zt = gelesen[zi];
        doppelte_striche(zt, wortgrenze, netz.gelernt['"']);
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
        LeseZeile zeile;
        std::vector<Gelesen *> wort;
        auto wort_schreiben = [&]() {
            if (wort.empty())
                return;
            wort_entscheiden(wort, og, ol, satzanfang);
            zeile.woerter.push_back(lesewort(wort, trainiert, netz.ks));
            zeile.kasten.dazu(zeile.woerter.back().kasten);
            satzanfang = satzende(zeile.woerter.back().text());
            seitenleser_zeichen += static_cast<long>(wort.size());
            wort.clear();
        };
        for (size_t i = 0; i < zt.zeichen.size(); ++i) {
            if (i > 0) {
                const double luecke = (zt.zeichen[i].urteil.kern0 - zt.zeichen[i - 1].urteil.kern1) / std::max(zt.xhoehe, 1.0);
                // by the codes not in doubt (an i read as ! does not cling)
                auto sicher = [](const Gelesen &g) { return g.nahe.empty() ? g.code : -1; };
                // the gap after character j (none after the last)
                auto luecke_nach = [&](size_t j) {
                    return j + 1 < zt.zeichen.size()
                               ? (zt.zeichen[j + 1].urteil.kern0 - zt.zeichen[j].urteil.kern1) / std::max(zt.xhoehe, 1.0)
                               : HUGE_VAL;
                };
                const bool schliesst_wort = luecke_nach(i) >= wortgrenze && (i < 2 || luecke_nach(i - 2) < wortgrenze);
                if (wortgrenze_zwischen(sicher(zt.zeichen[i - 1]), sicher(zt.zeichen[i]), luecke, wortgrenze,
                                        schliesst_wort))
                    wort_schreiben();
            }
            wort.push_back(&zt.zeichen[i]);
        }
        wort_schreiben();
        text.push_back(zeile);
    }
    return text;
}

} // namespace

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
    // how far a box's middle lies to the right of where the slant through it
    // meets the base line
    auto versatz = [&z](const Kasten &k) {
        const double xm = 0.5 * (k.x0 + k.x1), ym = 0.5 * (k.y0 + k.y1);
        return z.neigung * (z.grundlinie(xm) - ym);
    };
    for (size_t i = 0; i < n; ++i) {
        const Kasten &a = t.komponenten[komp[i]].kasten;
        // the partner that overlaps most, above or below
        int bester = -1, umgebend = -1;
        double beste = 0.5;
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const Kasten &b = t.komponenten[komp[j]].kasten;
            if (a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1) {
                if (umgebend < 0)
                    umgebend = static_cast<int>(j); // inside the other (the dot of a zero)
                continue;
            }
            if (std::min(a.y1, b.y1) > std::max(a.y0, b.y0))
                continue; // side by side, not stacked
            // overlap of the columns along the letters' slant
            const double ab = versatz(a), bb = versatz(b);
            const double ueber = std::min(a.x1 - ab, b.x1 - bb) - std::max(a.x0 - ab, b.x0 - bb);
            const double anteil = ueber / std::max(1, std::min(a.breite(), b.breite()));
            if (anteil > beste) {
                beste = anteil;
                bester = static_cast<int>(j);
            }
        }
        // a part stacked over or under another belongs to it rather than to
        // a box it merely lies in (the dot of an i under an italic f's hook)
        if (bester < 0)
            bester = umgebend;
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

std::string LeseWort::text() const
{
    std::string t;
    for (const LeseZeichen &z : zeichen)
        t += z.code;
    return t;
}

std::string zeilen_text(const std::vector<LeseZeile> &zeilen)
{
    std::string text;
    for (size_t zi = 0; zi < zeilen.size(); ++zi) {
        if (zi > 0)
            text += '\n';
        for (size_t wi = 0; wi < zeilen[zi].woerter.size(); ++wi) {
            if (wi > 0)
                text += ' ';
            text += zeilen[zi].woerter[wi].text();
        }
    }
    return text;
}

std::string bloecke_text(const std::vector<LeseBlock> &bloecke)
{
    std::string text;
    for (const LeseBlock &b : bloecke) {
        if (!text.empty())
            text += "\n\n";
        text += zeilen_text(b.zeilen);
    }
    return text;
}

std::vector<LeseZeile> seitenleser_zeilen(const Netz &netz, const Bild &seite, const Kasten *bereich)
{
    Fortschritt f;
    Urteilsspeicher urteile(netz);
    return zeilen_lesen(urteile, netzmasse_messen(netz), seite, bereich, f);
}

std::string seitenleser_text(const Netz &netz, const Bild &seite, const Kasten *bereich)
{
    return zeilen_text(seitenleser_zeilen(netz, seite, bereich));
}

std::string seitenleser_seite(const Netz &netz) { return bloecke_text(seitenleser_bloecke(netz)); }

std::vector<LeseBlock> seitenleser_bloecke(const Netz &netz)
{
    std::vector<LeseBlock> ergebnis;
    long zeichen = 0;
    const std::vector<Textblock> bloecke = textbloecke_finden(0, 0, bild.breite, bild.hoehe);
    double flaeche = 0.0;
    for (const Textblock &b : bloecke)
        flaeche += static_cast<double>(b.breite) * b.hoehe;
    Fortschritt f;
    const Netzmasse nm = netzmasse_messen(netz);
    // one store for all blocks: a page of many small blocks repeats its characters across them
    Urteilsspeicher urteile(netz);
    for (const Textblock &b : bloecke) {
        const Kasten k{b.x, b.y, b.x + b.breite, b.y + b.hoehe};
        f.anteil = static_cast<double>(b.breite) * b.hoehe / std::max(flaeche, 1.0);
        std::vector<LeseZeile> zeilen = zeilen_lesen(urteile, nm, bild, &k, f);
        f.anfang += f.anteil;
        zeichen += seitenleser_zeichen;
        if (!zeilen_text(zeilen).empty())
            ergebnis.push_back(LeseBlock{k, std::move(zeilen)});
        if (f.angehalten)
            break; // the blocks read so far
    }
    seitenleser_zeichen = zeichen;
    return ergebnis;
}
