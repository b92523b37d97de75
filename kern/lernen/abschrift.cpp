// Learning from a transcript (see abschrift.h): the transcript reader, the
// pieces of ink of each line, the pairing of pieces and characters by
// dynamic programming over each word (scored by width and height against
// what each character is expected to measure, first from a table, then from
// the characters of the page itself), the choice of samples, the learn file
// writer and the report.
#include "abschrift.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "bild.h"
#include "dateiname.h"
#include "dateipruefung.h"
#include "lerndatei.h"
#include "seitenleser.h"
#include "zeichenbild.h"
#include "zeilen.h"

// ---- the transcript -----------------------------------------------------------

bool abschriftzeile_machen(const std::string &text, int nummer, Abschriftzeile &z)
{
    z = Abschriftzeile{};
    z.nummer = nummer;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            z.text += ' ';
            continue;
        }
        if (z.fehler.empty() && (c < 32 || c == 127))
            z.fehler = "Steuerzeichen (Byte " + std::to_string(c) + ")";
        else if (z.fehler.empty() && c >= 128)
            z.fehler = "Zeichen ausserhalb ASCII (Byte " + std::to_string(c) + ")";
        z.text += ch;
    }
    const size_t a = z.text.find_first_not_of(' ');
    if (a == std::string::npos)
        return false;
    z.text = z.text.substr(a, z.text.find_last_not_of(' ') + 1 - a);
    if (z.fehler.empty() && static_cast<int>(z.text.size()) > ABSCHRIFT_ZEILE_MAX)
        z.fehler = "laenger als " + std::to_string(ABSCHRIFT_ZEILE_MAX) + " Zeichen";
    return true;
}

bool abschrift_lesen(const char *name, std::vector<Abschriftzeile> &zeilen, std::string &fehler)
{
    zeilen.clear();
    bool kein_regulaer = false;
    std::FILE *f = regulaere_datei_fopen(name, &kein_regulaer);
    if (!f) {
        fehler = kein_regulaer ? "keine regulaere Datei" : std::strerror(errno);
        return false;
    }
    std::string inhalt;
    char stueck[1 << 14];
    size_t n;
    while ((n = std::fread(stueck, 1, sizeof stueck, f)) > 0) {
        inhalt.append(stueck, n);
        if (static_cast<long>(inhalt.size()) > ABSCHRIFT_BYTES_MAX) {
            std::fclose(f);
            fehler = "groesser als " + std::to_string(ABSCHRIFT_BYTES_MAX >> 10) + " KiB";
            return false;
        }
    }
    const bool lesefehler = std::ferror(f);
    std::fclose(f);
    if (lesefehler) {
        fehler = "Lesefehler";
        return false;
    }
    int nummer = 0;
    size_t anfang = 0;
    while (anfang < inhalt.size()) {
        size_t ende = inhalt.find('\n', anfang);
        if (ende == std::string::npos)
            ende = inhalt.size();
        std::string zeile = inhalt.substr(anfang, ende - anfang);
        anfang = ende + 1;
        ++nummer;
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        for (const char ch : zeile) {
            const unsigned char c = static_cast<unsigned char>(ch);
            if ((c < 32 && c != '\t') || c == 127) {
                fehler = "Zeile " + std::to_string(nummer) + ": Steuerzeichen (Byte " + std::to_string(c) +
                         "), keine Textdatei";
                zeilen.clear();
                return false;
            }
        }
        // an empty line parts paragraphs
        Abschriftzeile z;
        if (abschriftzeile_machen(zeile, nummer, z))
            zeilen.push_back(std::move(z));
    }
    if (zeilen.empty()) {
        fehler = "keine Zeile mit Text";
        return false;
    }
    return true;
}

// ---- pieces of ink and what characters measure ----------------------------------

namespace {

// A piece of ink of a line: the stacked parts the page reader joins, with
// its extent along the letters' slant and its height against the base line
// (in x-heights, upwards).
struct Stueck {
    Zeichenteile teile;
    double s0 = 0, s1 = 0;        // slanted columns of its ink [s0, s1]
    double oben = 0, unten = 0;   // top and bottom edge above the base line
    double flaeche = 0;           // ink pixels
    double xh = 1;                // the line's x-height, pixels
};

// What a character measures, in x-heights: its ink width, its top and
// bottom above the base line, and how far the page may stray from them.
struct Mass {
    double breite = 0.9, oben = 1.0, unten = 0.0;
    double spiel_breite = 0.35, spiel_hoehe = 0.25; // in log of the width, in x-heights
};
using Modell = std::array<Mass, 128>;

// The gap between two letters of a word, in x-heights: counted when one
// piece holds several characters.
constexpr double BUCHSTABENLUECKE = 0.1;

// The measures of a roman or sans face of ordinary proportions: the start
// from which the page's own characters take over.
Modell grundmodell()
{
    Modell m;
    auto setzen = [&m](const char *zeichen, double breite, double oben, double unten) {
        for (const char *p = zeichen; *p; ++p)
            m[static_cast<unsigned char>(*p)] = Mass{breite, oben, unten};
    };
    setzen("acenosuvxz", 0.85, 1.0, 0.0);
    setzen("mw", 1.4, 1.0, 0.0);
    setzen("r", 0.6, 1.0, 0.0);
    setzen("bdhk", 0.9, 1.45, 0.0);
    setzen("l", 0.3, 1.45, 0.0);
    setzen("f", 0.6, 1.45, 0.0);
    setzen("t", 0.55, 1.25, 0.0);
    setzen("i", 0.3, 1.45, 0.0);
    setzen("j", 0.4, 1.45, -0.42);
    setzen("gpqy", 0.9, 1.0, -0.42);
    setzen("ABCDEFGHKLNOPRSTUVXYZ", 1.2, 1.4, 0.0);
    setzen("MW", 1.6, 1.4, 0.0);
    setzen("IJ", 0.45, 1.4, 0.0);
    setzen("Q", 1.3, 1.4, -0.25);
    setzen("0123456789", 0.85, 1.4, 0.0);
    setzen("1", 0.55, 1.4, 0.0);
    setzen(".", 0.2, 0.22, 0.0);
    setzen(",", 0.2, 0.22, -0.3);
    setzen(":", 0.2, 1.0, 0.0);
    setzen(";", 0.2, 1.0, -0.3);
    setzen("!", 0.2, 1.42, 0.0);
    setzen("?", 0.6, 1.45, 0.0);
    setzen("-", 0.5, 0.55, 0.35);
    setzen("()[]{}", 0.4, 1.5, -0.4);
    setzen("'`", 0.15, 1.45, 1.0);
    setzen("\"", 0.4, 1.45, 1.0);
    setzen("/", 0.6, 1.45, -0.1);
    return m;
}

// How badly pieces measuring (breite, oben, unten) fit the characters text
// (one or several): the misfit of width in log, of top and bottom in
// x-heights, each by its slack.
double abweichung(const Modell &m, const std::string &text, double breite, double oben, double unten)
{
    double eb = 0, eo = -1e9, eu = 1e9, sb = 0, sh = 0;
    for (const char ch : text) {
        const Mass &k = m[static_cast<unsigned char>(ch) & 127];
        eb += k.breite;
        eo = std::max(eo, k.oben);
        eu = std::min(eu, k.unten);
        sb = std::max(sb, k.spiel_breite);
        sh = std::max(sh, k.spiel_hoehe);
    }
    eb += BUCHSTABENLUECKE * static_cast<double>(text.size() - 1);
    const double b = std::log(std::max(breite, 0.02) / std::max(eb, 0.02)) / sb;
    const double o = (oben - eo) / sh, u = (unten - eu) / sh;
    return b * b + o * o + u * u;
}

// The ink pixels of the components of teile inside its columns, each given
// to f(x, y).
template <class F> void tinte_durchgehen(const Tinte &t, const Zeichenteile &teile, F f)
{
    for (const int k : teile.komponenten) {
        const Kasten &b = t.komponenten[static_cast<size_t>(k)].kasten;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (t.marke_bei(x, y) == k + 1 && teile.in_spalten(x, y))
                    f(x, y);
    }
}

Stueck stueck_messen(const Tinte &t, const Zeile &z, Zeichenteile teile)
{
    Kasten ink;
    for (const int k : teile.komponenten)
        ink.dazu(t.komponenten[static_cast<size_t>(k)].kasten);
    teile.zone1 = static_cast<int>(std::lround(z.grundlinie(0.5 * (ink.x0 + ink.x1))));
    teile.neigung = z.neigung;
    Stueck s;
    s.teile = teile;
    s.s0 = 1e9;
    s.s1 = -1e9;
    Kasten k;
    tinte_durchgehen(t, teile, [&](int x, int y) {
        const int sp = teile.spalte_von(x, y);
        s.s0 = std::min<double>(s.s0, sp);
        s.s1 = std::max<double>(s.s1, sp + 1);
        k.dazu(x, y);
        s.flaeche += 1;
    });
    const double xh = std::max(z.xhoehe, 1.0);
    const double grund = z.grundlinie(0.5 * (k.x0 + k.x1));
    s.xh = xh;
    s.oben = (grund - k.y0) / xh;
    s.unten = (grund - k.y1) / xh;
    return s;
}

// ---- pairing pieces and characters ----------------------------------------------

// A step of the pairing: stuecke pieces make zeichen characters (several
// pieces one character, one piece several characters), or a piece of noise
// is passed over (zeichen 0).
struct Gruppe {
    int stueck0 = 0, stuecke = 1;
    int zeichen0 = 0, zeichen = 1;
    double abweichung = 0;
};

// Costs of the steps beyond their misfit: a piece passed over, a piece per
// extra piece of a character, a character per extra character of a piece.
constexpr double UEBERGEHEN = 6.0;
constexpr double VERBINDEN = 2.0;
constexpr double ZERLEGEN = 2.0;
// A character whose pieces misfit by more than this is not accepted: the
// line is skipped rather than guessed.
constexpr double GRENZE = 12.0;
// Where a network is given, its doubt that the ink of a step is the step's
// character counts this much beside the misfit of the measures: pieces that
// measure alike either way (a fragment between two letters of one width)
// go to the letter whose shape the network finds in them.
constexpr double NETZGEWICHT = 5.0;
// At most this many pieces make one character, one piece this many characters.
constexpr int STUECKE_MAX = 3;
constexpr int ZEICHEN_MAX = 3;

// Measures of pieces [a, b) of a word taken together.
void gruppe_messen(const std::vector<Stueck> &w, int a, int b, double xh, double &breite, double &oben, double &unten)
{
    double s0 = 1e9, s1 = -1e9;
    oben = -1e9;
    unten = 1e9;
    for (int i = a; i < b; ++i) {
        s0 = std::min(s0, w[static_cast<size_t>(i)].s0);
        s1 = std::max(s1, w[static_cast<size_t>(i)].s1);
        oben = std::max(oben, w[static_cast<size_t>(i)].oben);
        unten = std::min(unten, w[static_cast<size_t>(i)].unten);
    }
    breite = (s1 - s0) / xh;
}

int schnitt_finden(const Tinte &t, const Modell &m, const Stueck &s, const std::string &text, int i);

// The network's judgement of ink as characters, for the pairing; without a
// network it doubts nothing.
struct Richter {
    const Netz *netz = nullptr;
    const Bild *seite = nullptr;
    const Tinte *t = nullptr;
};

// The network's doubt that the judged ink u is character c: how far its match
// for c stays below a perfect one (0 to 2; 2 when the ink could not be
// judged), 0 when c is not learned. Every pairing of a word holds each of
// its characters once: the cheapest is the one whose ink the network
// matches best.
double zweifel(const Netz &netz, const Urteil &u, bool beurteilt, char c)
{
    const int code = static_cast<unsigned char>(c) & 127;
    if (!netz.gelernt[code])
        return 0.0;
    if (!beurteilt || u.guete[code] <= -2.0)
        return 2.0;
    return std::clamp(1.0 - u.guete[code], 0.0, 2.0);
}

// The pieces [a, b) of a word as the ink of one character.
Zeichenteile teile_von(const std::vector<Stueck> &w, int a, int b)
{
    Zeichenteile teile = w[static_cast<size_t>(a)].teile;
    for (int i = a + 1; i < b; ++i) {
        const Zeichenteile &z = w[static_cast<size_t>(i)].teile;
        teile.komponenten.insert(teile.komponenten.end(), z.komponenten.begin(), z.komponenten.end());
        teile.spalte0 = std::min(teile.spalte0, z.spalte0);
        teile.spalte1 = std::max(teile.spalte1, z.spalte1);
    }
    return teile;
}

// The ink of piece s cut into the characters text: one part per character,
// cut where schnitt_finden cuts.
std::vector<Zeichenteile> zerlegen(const Tinte &t, const Modell &m, const Stueck &s, const std::string &text)
{
    std::vector<Zeichenteile> teile;
    int links = s.teile.spalte0;
    for (size_t i = 0; i < text.size(); ++i) {
        Zeichenteile teil = s.teile;
        teil.spalte0 = links;
        teil.spalte1 = i + 1 < text.size() ? schnitt_finden(t, m, s, text, static_cast<int>(i) + 1) : s.teile.spalte1;
        links = teil.spalte1;
        teile.push_back(teil);
    }
    return teile;
}

// The cheapest pairing of the pieces of a word with its characters; empty
// when there is none. With the network of r its doubt counts beside the
// misfit of the measures, for steps whose measures fit within GRENZE.
std::vector<Gruppe> wort_ausrichten(const Modell &m, const std::vector<Stueck> &w, const std::string &text, double xh,
                                    const Richter &r)
{
    const int n = static_cast<int>(w.size()), k = static_cast<int>(text.size());
    if (n == 0 || k == 0 || n > STUECKE_MAX * k + 2 || k > ZEICHEN_MAX * n)
        return {};
    // the network's judgement of pieces [i, i + p), asked once (index
    // i * STUECKE_MAX + p - 1); pieces joined also with their faint
    // hairlines as stroke (a letter broken by blur), as the page reader
    // judges them, the likelier taken
    struct Gruppenurteil {
        Urteil u[2];
        bool beurteilt[2] = {false, false};
        bool gefragt = false;
    };
    std::vector<Gruppenurteil> urteile(r.netz ? static_cast<size_t>(n * STUECKE_MAX) : 0);
    auto gruppenzweifel = [&](int i, int p, char c) {
        Gruppenurteil &g = urteile[static_cast<size_t>(i * STUECKE_MAX + p - 1)];
        if (!g.gefragt) {
            g.gefragt = true;
            Zeichenteile teile = teile_von(w, i, i + p);
            for (int h = 0; h < (p > 1 ? 2 : 1); ++h) {
                teile.haarlinien = h == 1;
                g.beurteilt[h] = zeichen_beurteilen(*r.netz, *r.seite, *r.t, teile, g.u[h]);
            }
        }
        double z = zweifel(*r.netz, g.u[0], g.beurteilt[0], c);
        if (p > 1)
            z = std::min(z, zweifel(*r.netz, g.u[1], g.beurteilt[1], c));
        return z;
    };
    auto zerlegtzweifel = [&](int i, const std::string &zeichen) {
        double summe = 0;
        const std::vector<Zeichenteile> teile = zerlegen(*r.t, m, w[static_cast<size_t>(i)], zeichen);
        for (size_t z = 0; z < teile.size(); ++z) {
            Urteil u;
            const bool ok = zeichen_beurteilen(*r.netz, *r.seite, *r.t, teile[z], u);
            summe += zweifel(*r.netz, u, ok, zeichen[z]);
        }
        return summe;
    };
    const double UNENDLICH = 1e18;
    std::vector<double> kosten(static_cast<size_t>((n + 1) * (k + 1)), UNENDLICH);
    std::vector<Gruppe> weg(kosten.size());
    auto at = [k](int i, int j) { return static_cast<size_t>(i * (k + 1) + j); };
    kosten[at(0, 0)] = 0;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= k; ++j) {
            const double c0 = kosten[at(i, j)];
            if (c0 >= UNENDLICH)
                continue;
            auto versuchen = [&](const Gruppe &g, double c) {
                const size_t z = at(i + g.stuecke, j + g.zeichen);
                if (c0 + c < kosten[z]) {
                    kosten[z] = c0 + c;
                    weg[z] = g;
                }
            };
            if (i < n && w[static_cast<size_t>(i)].oben - w[static_cast<size_t>(i)].unten < 0.4 &&
                w[static_cast<size_t>(i)].s1 - w[static_cast<size_t>(i)].s0 < 0.4 * xh)
                versuchen(Gruppe{i, 1, j, 0, UEBERGEHEN}, UEBERGEHEN);
            for (int p = 1; p <= STUECKE_MAX && i + p <= n && j < k; ++p) {
                // the pieces of one letter lie close together
                if (p > 1 && w[static_cast<size_t>(i + p - 1)].s0 - w[static_cast<size_t>(i + p - 2)].s1 > 0.3 * xh)
                    break;
                double b, o, u;
                gruppe_messen(w, i, i + p, xh, b, o, u);
                const double a = abweichung(m, text.substr(static_cast<size_t>(j), 1), b, o, u);
                const double netz = r.netz && a <= GRENZE ? NETZGEWICHT * gruppenzweifel(i, p, text[static_cast<size_t>(j)]) : 0.0;
                versuchen(Gruppe{i, p, j, 1, a}, a + VERBINDEN * (p - 1) + netz);
            }
            for (int q = 2; q <= ZEICHEN_MAX && i < n && j + q <= k; ++q) {
                double b, o, u;
                gruppe_messen(w, i, i + 1, xh, b, o, u);
                const std::string zeichen = text.substr(static_cast<size_t>(j), static_cast<size_t>(q));
                const double a = abweichung(m, zeichen, b, o, u);
                const double netz = r.netz && a <= GRENZE ? NETZGEWICHT * zerlegtzweifel(i, zeichen) : 0.0;
                versuchen(Gruppe{i, 1, j, q, a}, a + ZERLEGEN * (q - 1) + netz);
            }
        }
    if (kosten[at(n, k)] >= UNENDLICH)
        return {};
    std::vector<Gruppe> gruppen;
    for (int i = n, j = k; i > 0 || j > 0;) {
        const Gruppe g = weg[at(i, j)];
        gruppen.push_back(g);
        i -= g.stuecke;
        j -= g.zeichen;
    }
    std::reverse(gruppen.begin(), gruppen.end());
    return gruppen;
}

// A line paired with its transcript: per word the pieces and its pairing.
struct Zeilenpaar {
    std::vector<std::vector<Stueck>> woerter;
    std::vector<std::string> texte;
    std::vector<std::vector<Gruppe>> gruppen;
    std::string grund; // why it could not be paired; empty when it could
};

// The words of the transcript line (blanks part them).
std::vector<std::string> woerter_von(const std::string &zeile)
{
    std::vector<std::string> w;
    size_t a = 0;
    while ((a = zeile.find_first_not_of(' ', a)) != std::string::npos) {
        const size_t e = std::min(zeile.find(' ', a), zeile.size());
        w.push_back(zeile.substr(a, e - a));
        a = e;
    }
    return w;
}

std::string zahl(double v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

// The pieces of line z parted into the words of text at its widest gaps, then
// each word paired by m.
Zeilenpaar zeile_paaren(const Modell &m, const std::vector<Stueck> &stuecke, const Zeile &z, const std::string &text,
                        const Richter &r)
{
    Zeilenpaar p;
    p.texte = woerter_von(text);
    const double xh = std::max(z.xhoehe, 1.0);
    const size_t luecken_soll = p.texte.size() - 1;
    if (stuecke.size() < p.texte.size()) {
        p.grund = std::to_string(p.texte.size()) + " Woerter in der Abschrift, nur " + std::to_string(stuecke.size()) +
                  " Zeichen auf der Seite";
        return p;
    }
    std::vector<std::pair<double, size_t>> luecken; // gap after piece i
    for (size_t i = 0; i + 1 < stuecke.size(); ++i)
        luecken.push_back({stuecke[i + 1].s0 - stuecke[i].s1, i});
    std::sort(luecken.begin(), luecken.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // the words' gaps should stand out from the letters' gaps; where they
    // hardly do, the line is still paired at its widest gaps, and it is
    // skipped for its gaps only when a word then does not fit its ink
    std::string luecken_zweifel;
    if (luecken_soll > 0 && luecken_soll < luecken.size()) {
        const double wort = luecken[luecken_soll - 1].first, buchstabe = luecken[luecken_soll].first;
        if (wort < 1.2 * buchstabe || wort - buchstabe < 0.12 * xh)
            luecken_zweifel = std::to_string(p.texte.size()) +
                              " Woerter in der Abschrift, die Wortluecken der Seite passen nicht dazu (" +
                              zahl(wort / xh) + " gegen " + zahl(buchstabe / xh) + " x-Hoehen)";
        // no gap between the words at all
        if (wort <= buchstabe) {
            p.grund = luecken_zweifel;
            return p;
        }
    }
    std::vector<size_t> grenzen;
    for (size_t i = 0; i < luecken_soll; ++i)
        grenzen.push_back(luecken[i].second);
    std::sort(grenzen.begin(), grenzen.end());
    size_t anfang = 0;
    for (size_t wi = 0; wi < p.texte.size(); ++wi) {
        const size_t ende = wi < grenzen.size() ? grenzen[wi] + 1 : stuecke.size();
        p.woerter.emplace_back(stuecke.begin() + static_cast<long>(anfang), stuecke.begin() + static_cast<long>(ende));
        anfang = ende;
    }
    for (size_t wi = 0; wi < p.texte.size(); ++wi) {
        p.gruppen.push_back(wort_ausrichten(m, p.woerter[wi], p.texte[wi], xh, r));
        if (p.gruppen.back().empty()) {
            p.grund = !luecken_zweifel.empty() ? luecken_zweifel
                                               : "Wort " + std::to_string(wi + 1) + " \"" + p.texte[wi] + "\": " +
                                                     std::to_string(p.woerter[wi].size()) + " Stuecke Tinte fuer " +
                                                     std::to_string(p.texte[wi].size()) + " Zeichen";
            return p;
        }
        for (const Gruppe &g : p.gruppen.back())
            if (g.zeichen > 0 && g.abweichung > GRENZE) {
                double b, o, u;
                gruppe_messen(p.woerter[wi], g.stueck0, g.stueck0 + g.stuecke, xh, b, o, u);
                p.grund = !luecken_zweifel.empty()
                              ? luecken_zweifel
                              : "Wort " + std::to_string(wi + 1) + " \"" + p.texte[wi] + "\": \"" +
                                    p.texte[wi].substr(static_cast<size_t>(g.zeichen0), static_cast<size_t>(g.zeichen)) +
                                    "\" passt nicht zur Tinte (" + zahl(b) + " x-Hoehen breit, " + zahl(o) + " hoch)";
                return p;
            }
    }
    return p;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The page's own measures: per character the medians of its pieces paired
// one to one, with a tighter slack; characters not seen keep the table's,
// their widths scaled as the seen ones are and the tall ones' tops as the
// seen tall ones'.
Modell modell_messen(const Modell &grund, const std::vector<Zeilenpaar> &paare)
{
    std::array<std::vector<double>, 128> breiten, oben, unten;
    for (const Zeilenpaar &p : paare) {
        if (!p.grund.empty())
            continue;
        for (size_t wi = 0; wi < p.gruppen.size(); ++wi)
            for (const Gruppe &g : p.gruppen[wi]) {
                if (g.zeichen != 1 || g.stuecke != 1)
                    continue;
                const Stueck &s = p.woerter[wi][static_cast<size_t>(g.stueck0)];
                const int c = static_cast<unsigned char>(p.texte[wi][static_cast<size_t>(g.zeichen0)]) & 127;
                breiten[c].push_back((s.s1 - s.s0) / s.xh);
                oben[c].push_back(s.oben);
                unten[c].push_back(s.unten);
            }
    }
    std::vector<double> breitenmass, hoehenmass;
    for (int c = 0; c < 128; ++c)
        if (!breiten[c].empty()) {
            breitenmass.push_back(median(breiten[c]) / grund[c].breite);
            if (grund[c].oben >= 1.3)
                hoehenmass.push_back(median(oben[c]) / grund[c].oben);
        }
    Modell m = grund;
    const double fb = breitenmass.empty() ? 1.0 : median(breitenmass);
    const double fh = hoehenmass.empty() ? 1.0 : median(hoehenmass);
    for (int c = 0; c < 128; ++c) {
        if (!breiten[c].empty()) {
            m[c] = Mass{median(breiten[c]), median(oben[c]), median(unten[c]), 0.25, 0.18};
        } else {
            m[c].breite *= fb;
            if (m[c].oben >= 1.3)
                m[c].oben *= fh;
        }
    }
    return m;
}

// The column at which piece s is cut between the characters of text before
// index i and from it: where the expected widths place the cut, moved to the
// column of least ink within a third of an x-height.
int schnitt_finden(const Tinte &t, const Modell &m, const Stueck &s, const std::string &text, int i)
{
    const int s0 = static_cast<int>(s.s0), s1 = static_cast<int>(s.s1);
    std::vector<int> profil(static_cast<size_t>(std::max(1, s1 - s0)), 0);
    tinte_durchgehen(t, s.teile, [&](int x, int y) {
        const int sp = s.teile.spalte_von(x, y) - s0;
        if (sp >= 0 && sp < static_cast<int>(profil.size()))
            ++profil[static_cast<size_t>(sp)];
    });
    double vorher = 0, gesamt = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const double b = m[static_cast<unsigned char>(text[k]) & 127].breite + (k > 0 ? BUCHSTABENLUECKE : 0);
        gesamt += b;
        if (static_cast<int>(k) < i)
            vorher += b;
    }
    const double erwartet = s.s0 + (s.s1 - s.s0) * (vorher + 0.5 * BUCHSTABENLUECKE) / gesamt;
    const int fenster = std::max(1, static_cast<int>(s.xh / 3));
    // a column of ink costs its pixels, and half a pixel per column it lies
    // from where the widths place the cut (the bowl of a u is as thin as
    // the join before it)
    const int mitte = static_cast<int>(std::lround(erwartet));
    int beste = mitte;
    double billigste = HUGE_VAL;
    for (int c = mitte - fenster; c <= mitte + fenster; ++c) {
        if (c <= s0 || c >= s1)
            continue;
        const double kosten = profil[static_cast<size_t>(c - s0)] + 0.5 * std::fabs(c - erwartet);
        if (kosten < billigste) {
            billigste = kosten;
            beste = c;
        }
    }
    return std::clamp(beste, s0 + 1, std::max(s0 + 1, s1 - 1));
}

// The margin of a learn box around its ink (as the learn pages have it), and
// how far the light fringe of anti-aliased or blurred ink is followed.
constexpr int LERNRAND = 2;
constexpr int SAUM_MAX = 3;
constexpr int SAUM_GRAU = 250; // lighter than this is paper
// A sample ranks lower by this per column or row of margin its box lacks
// (a cut side, a neighbour's ink) or shares with a neighbour's fringe: the
// page reader judges a character with its neighbours cleared, as a letter
// standing free shows it, and blur lays fringe into the gaps of running text.
constexpr double ENGE = 1.0;

// The learn box of the ink of teile (the pieces of one character): its ink
// box grown by the fringe around it (never into ink of other pieces) and the
// margin, except on a side where a piece was cut from its neighbour. enge
// counts the columns and rows of margin lacking or holding a neighbour's
// fringe.
Kasten lernkasten(const Bild &seite, const Tinte &t, const std::vector<Zeichenteile> &teile, bool schnitt_links,
                  bool schnitt_rechts, int &enge)
{
    enge = (schnitt_links ? LERNRAND : 0) + (schnitt_rechts ? LERNRAND : 0);
    Kasten k;
    std::vector<int> eigene;
    for (const Zeichenteile &z : teile) {
        tinte_durchgehen(t, z, [&](int x, int y) { k.dazu(x, y); });
        eigene.insert(eigene.end(), z.komponenten.begin(), z.komponenten.end());
    }
    if (k.leer())
        return k;
    const Kasten tinte = k;
    // ink of another component at page pixel (x, y); none off the page
    auto fremd = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= seite.breite || y >= seite.hoehe)
            return false;
        const int marke = t.marke_bei(x, y);
        return marke > 0 && std::find(eigene.begin(), eigene.end(), marke - 1) == eigene.end();
    };
    auto grau = [&](int x, int y) {
        return seite.daten[static_cast<size_t>(y) * static_cast<size_t>(seite.breite) + static_cast<size_t>(x)];
    };
    auto frei = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= seite.breite || y >= seite.hoehe || fremd(x, y))
            return false;
        return grau(x, y) < SAUM_GRAU;
    };
    auto spalte_saum = [&](int x) {
        for (int y = k.y0; y < k.y1; ++y)
            if (fremd(x, y))
                return false;
        for (int y = k.y0; y < k.y1; ++y)
            if (frei(x, y))
                return true;
        return false;
    };
    auto zeile_saum = [&](int y) {
        for (int x = k.x0; x < k.x1; ++x)
            if (frei(x, y))
                return true;
        return false;
    };
    for (int i = 0; i < SAUM_MAX && !schnitt_links && spalte_saum(k.x0 - 1); ++i)
        --k.x0;
    for (int i = 0; i < SAUM_MAX && !schnitt_rechts && spalte_saum(k.x1); ++i)
        ++k.x1;
    for (int i = 0; i < SAUM_MAX && zeile_saum(k.y0 - 1); ++i)
        --k.y0;
    for (int i = 0; i < SAUM_MAX && zeile_saum(k.y1); ++i)
        ++k.y1;
    k.x0 -= schnitt_links ? 0 : LERNRAND;
    k.x1 += schnitt_rechts ? 0 : LERNRAND;
    k.y0 -= LERNRAND;
    k.y1 += LERNRAND;
    k.x0 = std::max(k.x0, 0);
    k.y0 = std::max(k.y0, 0);
    k.x1 = std::min(k.x1, seite.breite);
    k.y1 = std::min(k.y1, seite.hoehe);
    // no ink of a neighbour in the margin: the preparation grows the letter
    // from a seed low in the box, and a neighbour's serif there would become
    // the sample
    auto spalte_fremd = [&](int x) {
        for (int y = k.y0; y < k.y1; ++y)
            if (fremd(x, y))
                return true;
        return false;
    };
    auto zeile_fremd = [&](int y) {
        for (int x = k.x0; x < k.x1; ++x)
            if (fremd(x, y))
                return true;
        return false;
    };
    while (k.x0 < tinte.x0 && spalte_fremd(k.x0))
        ++k.x0, ++enge;
    while (k.x1 > tinte.x1 && spalte_fremd(k.x1 - 1))
        --k.x1, ++enge;
    while (k.y0 < tinte.y0 && zeile_fremd(k.y0))
        ++k.y0, ++enge;
    while (k.y1 > tinte.y1 && zeile_fremd(k.y1 - 1))
        --k.y1, ++enge;
    // the fringe of a neighbour at page pixel (x, y): no ink, not paper, and
    // ink of another character (not a speck) as near as ink of this one or
    // nearer, within the fringe's reach
    auto fremder_saum = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= seite.breite || y >= seite.hoehe || t.marke_bei(x, y) != 0 || grau(x, y) >= SAUM_GRAU)
            return false;
        for (int d = 1; d <= SAUM_MAX; ++d) {
            bool eigen_nah = false;
            for (int ny = y - d; ny <= y + d; ++ny)
                for (int nx = x - d; nx <= x + d; ++nx) {
                    const int marke = t.marke_bei(nx, ny);
                    if (marke == 0 || t.komponenten[static_cast<size_t>(marke - 1)].fleck)
                        continue;
                    if (fremd(nx, ny))
                        return true;
                    eigen_nah = true;
                }
            if (eigen_nah)
                return false;
        }
        return false;
    };
    // margin columns and rows left holding a neighbour's fringe
    for (int x = k.x0; x < k.x1; ++x) {
        if (x >= tinte.x0 && x < tinte.x1)
            continue;
        for (int y = k.y0; y < k.y1; ++y)
            if (fremder_saum(x, y)) {
                ++enge;
                break;
            }
    }
    for (int y = k.y0; y < k.y1; ++y) {
        if (y >= tinte.y0 && y < tinte.y1)
            continue;
        for (int x = k.x0; x < k.x1; ++x)
            if (fremder_saum(x, y)) {
                ++enge;
                break;
            }
    }
    return k;
}

// How badly the part teil cut from piece s fits character c by its own
// measures: its columns' width and its ink's top and bottom (the piece's
// misfit as a whole says nothing of how the cut went).
double teil_abweichung(const Tinte &t, const Modell &m, const Stueck &s, const Zeichenteile &teil, char c)
{
    Kasten stueck, k;
    tinte_durchgehen(t, s.teile, [&](int x, int y) { stueck.dazu(x, y); });
    double s0 = 1e9, s1 = -1e9;
    tinte_durchgehen(t, teil, [&](int x, int y) {
        const int sp = teil.spalte_von(x, y);
        s0 = std::min<double>(s0, sp);
        s1 = std::max<double>(s1, sp + 1);
        k.dazu(x, y);
    });
    if (k.leer())
        return GRENZE;
    // the base line where the piece's bottom edge stands s.unten x-heights above it
    const double grund = stueck.y1 + s.unten * s.xh;
    return abweichung(m, std::string(1, c), (s1 - s0) / s.xh, (grund - k.y0) / s.xh, (grund - k.y1) / s.xh);
}

// The samples of a paired line.
void proben_sammeln(const Bild &seite, const Tinte &t, const Modell &m, const Zeilenpaar &p, int nummer,
                    Ausrichtung &a, Zeilenbefund &befund)
{
    for (size_t wi = 0; wi < p.gruppen.size(); ++wi) {
        const std::vector<Stueck> &w = p.woerter[wi];
        const std::string &text = p.texte[wi];
        for (const Gruppe &g : p.gruppen[wi]) {
            if (g.zeichen == 0)
                continue;
            if (g.zeichen == 1) {
                std::vector<Zeichenteile> teile;
                for (int i = g.stueck0; i < g.stueck0 + g.stuecke; ++i)
                    teile.push_back(w[static_cast<size_t>(i)].teile);
                befund.verbunden += g.stuecke > 1;
                int enge = 0;
                const Kasten k = lernkasten(seite, t, teile, false, false, enge);
                // a letter put together from pieces ranks as the pairing costs it
                if (!k.leer())
                    a.proben.push_back({text[static_cast<size_t>(g.zeichen0)], k,
                                        g.abweichung + VERBINDEN * (g.stuecke - 1) + ENGE * enge, nummer});
                continue;
            }
            // one piece, several characters: cut where the ink is thinnest
            ++befund.zerlegt;
            const Stueck &s = w[static_cast<size_t>(g.stueck0)];
            const std::string zeichen = text.substr(static_cast<size_t>(g.zeichen0), static_cast<size_t>(g.zeichen));
            const std::vector<Zeichenteile> teile = zerlegen(t, m, s, zeichen);
            for (int i = 0; i < g.zeichen; ++i) {
                const Zeichenteile &teil = teile[static_cast<size_t>(i)];
                int enge = 0;
                const Kasten k = lernkasten(seite, t, {teil}, i > 0, i + 1 < g.zeichen, enge);
                if (!k.leer())
                    a.proben.push_back({zeichen[static_cast<size_t>(i)], k,
                                        teil_abweichung(t, m, s, teil, zeichen[static_cast<size_t>(i)]) +
                                            ZERLEGEN * (g.zeichen - 1) + ENGE * enge,
                                        nummer});
            }
        }
    }
}

} // namespace

Ausrichtung abschrift_ausrichten(const Bild &seite, const Kasten *bereich, const std::vector<Abschriftzeile> &abschrift,
                                 const Netz *netz)
{
    Ausrichtung a;
    if (!seite.daten || seite.breite <= 0 || seite.hoehe <= 0)
        return a;
    Kasten b{0, 0, seite.breite, seite.hoehe};
    if (bereich) {
        b = Kasten{std::max(bereich->x0, 0), std::max(bereich->y0, 0), std::min(bereich->x1, seite.breite),
                   std::min(bereich->y1, seite.hoehe)};
    }
    std::vector<Zeile> zeilen;
    Tinte t;
    if (!b.leer()) {
        tinte_finden(seite, b, t);
        zeilen = zeilen_finden(t);
    }
    a.seitenzeilen = static_cast<int>(zeilen.size());
    std::vector<std::vector<Stueck>> stuecke;
    for (const Zeile &z : zeilen) {
        std::vector<Stueck> s;
        for (const Zeichenteile &teile : gestapelt_verbinden(t, z))
            s.push_back(stueck_messen(t, z, teile));
        std::sort(s.begin(), s.end(), [](const Stueck &x, const Stueck &y) { return x.s0 + x.s1 < y.s0 + y.s1; });
        stuecke.push_back(std::move(s));
    }
    // first paired by the table, then again by what the lines paired so far
    // measure on this page
    const Richter richter{netz, &seite, &t};
    const Modell grund = grundmodell();
    std::vector<Zeilenpaar> paare(abschrift.size());
    for (size_t i = 0; i < abschrift.size() && i < zeilen.size(); ++i)
        if (abschrift[i].fehler.empty())
            paare[i] = zeile_paaren(grund, stuecke[i], zeilen[i], abschrift[i].text, richter);
    const Modell m = modell_messen(grund, paare);
    for (size_t i = 0; i < abschrift.size(); ++i) {
        Zeilenbefund befund;
        befund.nummer = abschrift[i].nummer;
        if (!abschrift[i].fehler.empty()) {
            befund.grund = abschrift[i].fehler;
        } else if (i >= zeilen.size()) {
            befund.grund = "keine Zeile " + std::to_string(i + 1) + " auf der Seite (" + std::to_string(zeilen.size()) +
                           " Zeilen gefunden)";
        } else {
            paare[i] = zeile_paaren(m, stuecke[i], zeilen[i], abschrift[i].text, richter);
            befund.grund = paare[i].grund;
            if (befund.grund.empty()) {
                befund.gelernt = true;
                proben_sammeln(seite, t, m, paare[i], abschrift[i].nummer, a, befund);
            }
        }
        a.zeilen.push_back(befund);
    }
    return a;
}

Probenwahl proben_waehlen(const std::vector<Abschriftprobe> &proben, int je_zeichen, int hoechstens)
{
    Probenwahl w;
    std::array<std::vector<Abschriftprobe>, 128> nach_zeichen;
    for (const Abschriftprobe &p : proben)
        nach_zeichen[static_cast<unsigned char>(p.zeichen) & 127].push_back(p);
    // the best of every character first: when the list is full, a character
    // keeps one sample before another gets its second
    std::vector<std::vector<Abschriftprobe>> gewaehlt(128);
    for (int c = 0; c < 128; ++c) {
        std::stable_sort(nach_zeichen[c].begin(), nach_zeichen[c].end(),
                         [](const Abschriftprobe &a, const Abschriftprobe &b) { return a.abweichung < b.abweichung; });
        if (static_cast<int>(nach_zeichen[c].size()) > je_zeichen)
            nach_zeichen[c].resize(static_cast<size_t>(std::max(je_zeichen, 0)));
    }
    int anzahl = 0;
    for (size_t rang = 0; rang < static_cast<size_t>(std::max(je_zeichen, 0)); ++rang)
        for (int c = 0; c < 128; ++c) {
            if (rang >= nach_zeichen[c].size())
                continue;
            if (anzahl < hoechstens) {
                gewaehlt[static_cast<size_t>(c)].push_back(nach_zeichen[c][rang]);
                ++anzahl;
            } else {
                ++w.weggelassen[c];
                ++w.ueber_grenze;
            }
        }
    for (int c = 0; c < 128; ++c)
        w.proben.insert(w.proben.end(), gewaehlt[static_cast<size_t>(c)].begin(), gewaehlt[static_cast<size_t>(c)].end());
    return w;
}

namespace {

// The sample lines of proben as the learn file reader takes them; boxes it
// would refuse are left out.
std::string probenzeilen(const std::vector<Abschriftprobe> &proben)
{
    std::string text;
    char zeile[96];
    for (const Abschriftprobe &p : proben) {
        const Kasten &k = p.kasten;
        if (!lernbox_gueltig(k.x0, k.y0, k.breite(), k.hoehe()))
            continue;
        // the quote is written as its code, as the learn pages have it
        if (p.zeichen == '\'')
            std::snprintf(zeile, sizeof zeile, "%d %d 39 %d %d\n", k.x0, k.y0, k.breite(), k.hoehe());
        else
            std::snprintf(zeile, sizeof zeile, "%d %d '%c' %d %d\n", k.x0, k.y0, p.zeichen, k.breite(), k.hoehe());
        text += zeile;
    }
    return text;
}

// Replaces the file name by inhalt (datei_atomar_ersetzen); false with the
// reason in fehler, the old file then untouched.
bool datei_ersetzen(const char *name, const std::string &inhalt, std::string &fehler)
{
    int fehlernr = 0;
    switch (datei_atomar_ersetzen(name, inhalt, &fehlernr)) {
    case Ersetzt::ja:
        return true;
    case Ersetzt::kein_ziel:
        fehler = "zu viele symbolische Links";
        return false;
    case Ersetzt::nicht_regulaer:
        fehler = "keine regulaere Datei";
        return false;
    case Ersetzt::nicht_angelegt:
    case Ersetzt::nicht_geschrieben:
        break;
    }
    fehler = schreibfehler_text(fehlernr);
    if (!fehler.empty() && fehler[0] == ':')
        fehler = fehler.substr(2);
    return false;
}

} // namespace

bool abschrift_lerndatei_schreiben(const char *name, const std::string &seitenzeile,
                                   const std::vector<Abschriftprobe> &proben, std::string &fehler)
{
    char kommentar[80];
    std::snprintf(kommentar, sizeof kommentar, "; aus einer Abschrift gelernt: %zu Beispiele\n", proben.size());
    return datei_ersetzen(name, seitenzeile + "\n" + kommentar + probenzeilen(proben), fehler);
}

bool abschrift_lerndatei_anhaengen(const char *name, const std::string &seitenzeile,
                                   const std::vector<Abschriftprobe> &proben, const std::string &kommentar,
                                   std::string &fehler)
{
    std::string alt;
    int fehlernr = 0;
    switch (lerndatei_text_lesen(name, alt, &fehlernr)) {
    case Alttext::gelesen:
        break;
    case Alttext::nicht_offen:
        fehler = std::strerror(fehlernr);
        return false;
    case Alttext::nicht_regulaer:
        fehler = "keine regulaere Datei";
        return false;
    case Alttext::nicht_lesbar:
        fehler = "nicht lesbar";
        return false;
    case Alttext::zu_gross:
        fehler = "groesser als " + std::to_string(LERNDATEI_TEXT_MAX) + " Bytes";
        return false;
    }
    std::string neu = alt;
    if (!neu.empty() && neu.back() != '\n')
        neu += '\n';
    if (letzte_seitenzeile(alt) != seitenzeile)
        neu += seitenzeile + "\n";
    if (!kommentar.empty())
        neu += "; " + kommentar + "\n";
    return datei_ersetzen(name, neu + probenzeilen(proben), fehler);
}

namespace {

// A character as the report names it.
std::string genannt(int c)
{
    return std::string(1, static_cast<char>(c));
}

} // namespace

std::string abschrift_bericht(const Ausrichtung &a, const Probenwahl &w)
{
    std::string text;
    int gelernt = 0;
    for (const Zeilenbefund &z : a.zeilen)
        gelernt += z.gelernt;
    std::array<int, 128> anzahl{};
    for (const Abschriftprobe &p : w.proben)
        ++anzahl[static_cast<unsigned char>(p.zeichen) & 127];
    int zeichen = 0;
    std::string liste;
    for (int c = 33; c < 127; ++c)
        if (anzahl[c] > 0) {
            ++zeichen;
            liste += (liste.empty() ? "" : " ") + genannt(c) + " " + std::to_string(anzahl[c]);
        }
    text += std::to_string(gelernt) + " von " + std::to_string(a.zeilen.size()) + " Zeilen der Abschrift gepaart (" +
            std::to_string(a.seitenzeilen) + " Zeilen auf der Seite)\n";
    text += "gelernt: " + std::to_string(zeichen) + " Zeichen, " + std::to_string(w.proben.size()) + " Beispiele\n";
    if (!liste.empty())
        text += "  " + liste + "\n";
    if (w.ueber_grenze > 0) {
        std::string weg;
        for (int c = 0; c < 128; ++c)
            if (w.weggelassen[c] > 0)
                weg += " " + genannt(c) + " " + std::to_string(w.weggelassen[c]);
        text += "Lernliste voll (" + std::to_string(LERNLISTE_MAX) + " Eintraege): " + std::to_string(w.ueber_grenze) +
                " Beispiele nicht aufgenommen:" + weg + "\n";
    }
    for (const Zeilenbefund &z : a.zeilen)
        if (!z.gelernt)
            text += "Zeile " + std::to_string(z.nummer) + " der Abschrift uebersprungen: " + z.grund + "\n";
    std::string nie;
    for (const char c : std::string(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?-()'\""))
        if (anzahl[static_cast<unsigned char>(c)] == 0)
            nie += std::string(nie.empty() ? "" : " ") + c;
    if (!nie.empty())
        text += "nie vorgekommen: " + nie + "\n";
    return text;
}
