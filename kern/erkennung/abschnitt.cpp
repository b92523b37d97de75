// Section scanning and region narrowing (see abschnitt.h). Reads the page
// in the region it is given; changes the adaptive thresholds and
// gelerntakt; prints the text it reads.
#include "abschnitt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "beobachter.h"
#include "bild.h"
#include "eingabe.h"
#include "gruppen.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "proben.h"
#include "wort.h"
#include "zeichen.h"

int bereich_eingrenzen(int &x, int &y, int &breite, int &hoehe)
{
    if (static_cast<long long>(x) + breite > bild.breite)
        breite = bild.breite - x;
    if (static_cast<long long>(y) + hoehe > bild.hoehe)
        hoehe = bild.hoehe - y;
    if (breite < 0) breite = 0;
    if (hoehe < 0) hoehe = 0;
    schwellen_berechnen(x, y, breite, hoehe);

    auto zeile_tinte = [&](int k) { return hatzeile_dunkle_punkte(y + k, x, x + breite) != 0; };
    auto spalte_tinte = [&](int k) { return hatspalte_dunkle_punkte(x + k, y, y + hoehe) != 0; };

    // top: one blank row stays above the first row with ink
    int k = 0;
    while (k < hoehe && !zeile_tinte(k))
        ++k;
    if (k == hoehe) {
        if (hoehe > 0) {
            y += hoehe - 1;
            hoehe = 1;
        }
    } else if (k > 0) {
        y += k - 1;
        hoehe -= k - 1;
    }
    // left, likewise
    k = 0;
    while (k < breite && !spalte_tinte(k))
        ++k;
    if (k == breite) {
        if (breite > 0) {
            x += breite - 1;
            breite = 1;
        }
    } else if (k > 0) {
        x += k - 1;
        breite -= k - 1;
    }
    // bottom: the last row is never examined
    if (hoehe <= 3) {
        hoehe = hoehe > 0 ? hoehe - 1 : 0;
    } else {
        int neu = 2;
        for (k = hoehe - 2; k >= 2; --k)
            if (zeile_tinte(k)) {
                neu = k + 1;
                break;
            }
        hoehe = neu;
    }
    // right, likewise
    if (breite <= 3) {
        breite = breite > 0 ? breite - 1 : 0;
    } else {
        int neu = 2;
        for (k = breite - 2; k >= 2; --k)
            if (spalte_tinte(k)) {
                neu = k + 1;
                break;
            }
        breite = neu;
    }
    return schwellen_berechnen(x, y, breite, hoehe);
}

int buchstabenhoehe_aus_zeile_ermitteln(int x0, int y0, int x1, int y1)
{
    int grundlinie;
    return buchstabenhoehe_aus_zeile_ermitteln(x0, y0, x1, y1, grundlinie);
}

int buchstabenhoehe_aus_zeile_ermitteln(int x0, int y0, int x1, int y1, int &grundlinie)
{
    const int h = y1 - y0 > 0 ? y1 - y0 : 0;
    const long long H = bu_hoehe, U = bu_unterlaenge, O = bu_oberlaenge;
    std::vector<int> profil(h);
    int m = 0;
    for (int k = 0; k < h; ++k) {
        profil[k] = anzdunkle_punkte_in_zeile(y0 + k, x0, x1);
        if (profil[k] > m)
            m = profil[k];
    }
    // from the bottom: rows at most half as full as the fullest are the
    // descender part; the base line row below the last full row counts
    int e = 0;
    for (int k = h - 1; k >= 0; --k)
        if (profil[k] > m / 2) {
            e = k + 1;
            if (e < h)
                ++e;
            break;
        }
    const int unt = h - e;
    // the base line is where the ink mass ends, whatever the metrics say
    grundlinie = y0 + e;
    int obe = 0;
    if (O != 0) {
        int c = 0;
        while (c < h && profil[c] <= m / 4)
            ++c;
        if (c != 0) {
            e -= c - 1;
            obe = c - 1;
        }
    }
    melden(Stufe::hinweis, "hoehe=%d obe=%d unt=%d\n", h, obe, unt);
    const double anteil = h > 0 ? static_cast<double>(e) / h : 0.0;
    const long long n1 = H + U + O, n2 = 2 * H + U + 2 * O; // H + U / 2 + O, doubled
    const bool passt1 = n1 != 0 && std::fabs(static_cast<double>(H) / n1 - anteil) < 0.05;
    const bool passt2 = n2 != 0 && std::fabs(2.0 * H / n2 - anteil) < 0.05;
    if (!passt1) {
        if (passt2)
            melden(Stufe::hinweis, "Zeile vermutlich mit Komma oder Strichpunkt\n");
        else
            melden(Stufe::hinweis, "buhoehe unsicher: %d\n", e);
    }
    return e;
}

// The blank-column gaps between the ink runs of every line of the region
// [x, xr) x [y, yu), the lines cut as the section scan cuts them.
static std::vector<int> luecken_sammeln(int x, int y, int xr, int yu)
{
    std::vector<int> luecken;
    int zeile = y;
    for (int zeilen = 0; zeile < yu && zeilen < ABSCHNITT_ZEILEN_MAX; ++zeilen) {
        int top = zeile;
        while (top < yu && !hatzeile_dunkle_punkte(top, x, xr))
            ++top;
        if (top >= yu)
            break;
        int y2 = top + 1;
        while (y2 < yu && hatzeile_dunkle_punkte(y2, x, xr))
            ++y2;
        int ende = -1;
        for (int c = x + 1; c < xr;) {
            if (!hatspalte_dunkle_punkte(c, top, y2)) {
                ++c;
                continue;
            }
            if (ende >= 0)
                luecken.push_back(c - ende);
            while (c < xr && hatspalte_dunkle_punkte(c, top, y2))
                ++c;
            ende = c;
        }
        zeile = y2;
    }
    return luecken;
}

int wortabstand_aus_luecken(std::vector<int> luecken)
{
    // two classes of gaps split where the between-class variance is largest
    // (letter gaps below, word gaps above); the split must be plain: the word
    // gaps at least twice as wide as the letter gaps on average
    if (luecken.size() < 3)
        return -1;
    std::sort(luecken.begin(), luecken.end());
    const size_t n = luecken.size();
    const std::vector<double> werte(luecken.begin(), luecken.end());
    const size_t teilung = zwei_gruppen(werte);
    if (teilung == 0)
        return -1;
    std::vector<double> summe(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        summe[i + 1] = summe[i] + luecken[i];
    const double m0 = summe[teilung] / teilung, m1 = (summe[n] - summe[teilung]) / (n - teilung);
    if (m1 < 2.0 * m0)
        return -1;
    // a gap of more than maxabstand + 1 blank columns ends a word: the limit
    // lies midway between the widest letter gap and the narrowest word gap
    const int buchstabe = luecken[teilung - 1], wort = luecken[teilung];
    const int maxabstand = (buchstabe + wort) / 2 - 1;
    melden(Stufe::hinweis, "Wortabstand aus der Seite: Buchstabenluecken bis %d, Wortluecken ab %d: maxabstand=%d\n",
           buchstabe, wort, maxabstand);
    return maxabstand;
}

// Places the punctuation marks found in the letter boxes of a word among the
// n characters the word reader read (character i from the columns [links[i],
// rechts[i])), by position: a character whose middle lies inside a mark's
// box was the mark itself, read as a letter, and gives way to it; every
// other character stays, and the mark goes where its column belongs. Returns
// the new length (at most WORT_MAX), wort terminated.
static int satzzeichen_einordnen(char *wort, int n, const int *links, const int *rechts, const int *anfang,
                                 const int *ende, const int *satz, int bj)
{
    struct Stelle {
        long long spalte2; // twice the middle column
        char zeichen;
    };
    std::vector<Stelle> stellen;
    bool marke = false;
    for (int j = 0; j < bj; ++j)
        marke = marke || satz[j] != 0;
    if (!marke)
        return n;
    for (int i = 0; i < n; ++i) {
        const long long m2 = static_cast<long long>(links[i]) + rechts[i];
        bool ist_marke = false;
        for (int j = 0; j < bj && !ist_marke; ++j)
            ist_marke = satz[j] != 0 && m2 >= 2LL * anfang[j] && m2 < 2LL * ende[j];
        if (!ist_marke)
            stellen.push_back({m2, wort[i]});
    }
    for (int j = 0; j < bj; ++j)
        if (satz[j] != 0)
            stellen.push_back({static_cast<long long>(anfang[j]) + ende[j], static_cast<char>(satz[j])});
    std::stable_sort(stellen.begin(), stellen.end(),
                     [](const Stelle &a, const Stelle &b) { return a.spalte2 < b.spalte2; });
    int m = 0;
    for (const Stelle &s : stellen) {
        if (m == WORT_MAX)
            break;
        wort[m++] = s.zeichen;
    }
    wort[m] = 0;
    return m;
}

int abschnitt_scannen(Netz &netz, int x, int y, int b, int h, std::string &text, Abschnittsrest *rest)
{
    Abschnittsrest stopp;
    const int schwelle = bereich_eingrenzen(x, y, b, h);
    if (schwelle != schwelle_schwarz)
        melden(Stufe::fehler, "Fehler: schwelle ungleich schwelle_schwarz\n");
    melden(Stufe::hinweis, "schwelle = schwelle_schwarz = %d\n", schwelle_schwarz);
    const int xr = x + b, yu = y + h;
    melden(Stufe::hinweis, "x0=%d y0=%d maxx0=%d maxy0=%d\n", x, y, xr, yu);

    // the split between letter gaps and word gaps comes from the page, unless
    // the user set the metrics for this run
    int maxabstand = bu_maxabstand;
    if (!buchstabenmasse_bestaetigt) {
        const int m = wortabstand_aus_luecken(luecken_sammeln(x, y, xr, yu));
        if (m >= 0)
            maxabstand = m;
    }
    int len = 0;
    text.clear();
    bool voll = false;
    std::vector<int> anfang(WORT_MAX), ende(WORT_MAX), satz(WORT_MAX);
    std::vector<int> links(WORT_MAX), rechts(WORT_MAX);

    int zeile = y;
    for (int zeilen = 0; !voll;) {
        // where a later scan goes on should the text fill up in this line
        stopp.zeile = zeile;
        stopp.laenge_vorher = len;
        if (zeilen > 0 && len > 0) {
            if (len >= ABSCHNITT_TEXT_MAX) {
                melden(Stufe::hinweis, "zu viele Buchstaben in Zeile\n");
                voll = true;
                break;
            }
            text += '\n';
            ++len;
        }
        // the line: rows with ink from the current row down
        int top = zeile;
        while (top < yu && !hatzeile_dunkle_punkte(top, x, xr))
            ++top;
        int y2 = top + 1;
        while (y2 < yu && hatzeile_dunkle_punkte(y2, x, xr))
            ++y2;
        if (y2 > yu)
            y2 = yu;
        int basis;
        const int buhoehe = buchstabenhoehe_aus_zeile_ermitteln(x, top, xr, y2, basis);
        melden(Stufe::hinweis, "buhoehe=%d\n", buhoehe);

        int spalte = x + 1;
        for (;;) {
            if (len > ABSCHNITT_TEXT_MAX) {
                melden(Stufe::hinweis, "zu viele Buchstaben in Zeile\n");
                voll = true;
                break;
            }
            // reading a word sets the thresholds of each box it examines:
            // ink is the section's again, or the faint edge of the previous
            // word's last letter became a letter (and a period) of its own
            schwelle_schwarz = schwelle;
            // letters of one word: runs of inked columns, a gap wider than
            // maxabstand + 1 blank columns ends the word
            int bj = 0;
            bool rand = false;
            for (;;) {
                int c = spalte;
                while (c < xr && !hatspalte_dunkle_punkte(c, top, y2))
                    ++c;
                if (c >= xr) {
                    rand = true;
                    break;
                }
                if (bj > 0 && static_cast<long long>(c) - ende[bj - 1] > maxabstand + 1LL)
                    break;
                int e = c + 1;
                while (e < xr && hatspalte_dunkle_punkte(e, top, y2))
                    ++e;
                anfang[bj] = c;
                ende[bj] = e;
                ++bj;
                spalte = e + 1;
                if (bj == WORT_MAX) {
                    melden(Stufe::fehler, "Fehler: zu viele Buchstaben in Wort\n");
                    break;
                }
            }
            if (bj == 0) {
                melden(Stufe::hinweis, "bj=0\n");
                break;
            }
            for (int j = 0; j < bj; ++j) {
                beobachter().box_zeigen(anfang[j], top, ende[j], basis, Boxfarbe::zeichen);
                satz[j] = satzzeichen_erkennung(netz, buhoehe, anfang[j], top, ende[j], basis);
            }
            set_gelerntakt_ohne(netz, ";,:.!?");
            char wort[WORT_MAX + 1];
            int n = wortscannen(netz, buhoehe, wort, anfang[0], top, ende[bj - 1] - anfang[0], basis - top, schwelle,
                                links.data(), rechts.data());
            n = satzzeichen_einordnen(wort, n, links.data(), rechts.data(), anfang.data(), ende.data(),
                                      satz.data(), bj);
            text.append(wort, static_cast<size_t>(n));
            len += n;
            melden(Stufe::hinweis, "gefundenes Wort:\"%s\"\n", wort);
            if (rand || ende[bj - 1] + 1 >= xr)
                break;
            if (len + 1 > ABSCHNITT_TEXT_MAX) {
                // the text is full: the scan ends with what it has
                melden(Stufe::hinweis, "zu viele Buchstaben in Zeile\n");
                voll = true;
                break;
            }
            text += ' ';
            ++len;
            spalte = ende[bj - 1];
        }
        ++zeilen;
        melden(Stufe::hinweis, "y2=%d maxy0=%d\n", y2, yu);
        beobachter().fortschritt(Lauf::abschnitt, zeilen, 0);
        if (y2 >= yu)
            break;
        zeile = y2;
        if (zeilen >= ABSCHNITT_ZEILEN_MAX || beobachter().anhalten()) {
            // stopped between two lines: the rest can be read from here
            stopp.zeile = zeile;
            stopp.laenge_vorher = len;
            voll = true;
            break;
        }
    }
    stopp.voll = voll;
    if (rest)
        *rest = stopp;
    return len;
}
