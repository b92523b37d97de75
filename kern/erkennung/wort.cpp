// Word scanning (see wort.h): "Wort scannen" by blank columns, and the
// recognition-driven reader of section scanning. Works on the region it is
// given; each character's box comes back from its recogniser.
#include "wort.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "abschnitt.h"
#include "beobachter.h"
#include "bild.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "proben.h"
#include "propagieren.h"
#include "tinte.h"
#include "zeichen.h"

static bool verbose() { return argflag['V'] != 0; }
static int druckbar(int c) { return (c >= 32 && c < 127) ? c : '?'; }
// Code 0 (no character enabled) would end the word string early: kept as '?'.
static char speicherbar(int c) { return static_cast<char>(c == 0 ? '?' : c); }

int wort_im_kasten_scannen(Netz &netz, const Kasten &k, char *wort)
{
    int x = k.x0, y = k.y0, b = k.breite(), h = k.hoehe();
    const int schwelle = bereich_eingrenzen(x, y, b, h);
    beobachter().box_zeigen(x, y, x + b, y + h, Boxfarbe::wort);
    return wortscannen_neu(netz, 0, wort, x, y, b, h, schwelle, 1);
}

void naechstes_zeichen_eingrenzen(int &x, int &y, int &breite, int &hoehe, int)
{
    // the limit may lie beyond the region and the image; the probes read
    // nothing outside the image
    const long long e_lang = static_cast<long long>(x) + (breite > hoehe ? breite : hoehe);
    const int e = e_lang > INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(e_lang);
    const int y0 = y, y1 = y + hoehe;
    int a = x;
    while (a < e && !hatspalte_dunkle_punkte(a, y0, y1))
        ++a;
    int r;
    if (a >= e) {
        a = e - 1;
        r = e;
    } else {
        r = a + 1;
        while (r < e && hatspalte_dunkle_punkte(r, y0, y1))
            ++r;
    }
    const int links = a - 1;
    int unten = y1 - 1;
    while (unten > y0 + 1 && !hatzeile_dunkle_punkte(unten, links, r))
        --unten;
    if (unten < y0 + 1)
        unten = y0 + 1;
    int oben = unten - 1;
    while (oben > y0 && hatzeile_dunkle_punkte(oben, links, r))
        --oben;
    x = links;
    breite = r - links;
    y = oben;
    hoehe = unten - oben + 1;
}

int wortscannen_neu(Netz &netz, int, char *wort, int x, int y, int breite, int hoehe, int schwelle, int zeichnen)
{
    int n = 0;
    wort[0] = 0;
    if (hoehe / 4 >= breite)
        return 0;
    const int ende = x + breite;
    int start = x;
    while (ende - start > hoehe / 4 && n < WORT_MAX - 1) {
        schwelle_schwarz = schwelle;
        int bx = start, by = y, bb = ende - start, bh = hoehe;
        naechstes_zeichen_eingrenzen(bx, by, bb, bh, 0);
        if (bb <= 3) {
            // a thin part (a broken letter): joined with the next box
            int zx = bx + bb, zy = y, zb = ende - zx, zh = hoehe;
            naechstes_zeichen_eingrenzen(zx, zy, zb, zh, 0);
            bb = zx + zb - bx;
            by = zy;
            bh = zh;
        }
        if (zeichnen)
            beobachter().box_zeigen(bx, by, bx + bb, by + bh, Boxfarbe::zeichen);
        const int c = zeichenscannen(netz, bx, by, bb, bh);
        if (c >= 0)
            wort[n++] = speicherbar(c);
        const int weiter = bx + bb;
        start = weiter > start ? weiter : start + 1;
    }
    wort[n] = 0;
    return n;
}

int ij_ueberstimmt(int ij, int netz)
{
    // A plain stem reads alike as i, j, l, I, 1 or a mark: after a dot was
    // seen (i, j) only a letter of another shape overrules the dot; a single
    // stroke ('l') yields to any reading but i and j, which need a dot, and
    // I, which is the same stroke in many faces.
    if (netz == ij || netz <= 0)
        return 0;
    if (ij == 'i' || ij == 'j')
        return std::strchr("ijlI1|!'", netz) == nullptr;
    return std::strchr("ijI", netz) == nullptr;
}

int zeichen_suchen(const Netz &n, int buhoehe, int x, int y, int breite, int hoehe, int schwelle, double &bestwert,
                   Kasten &box)
{
    Durchlauf d;
    const Matrix &Y = d.Y;
    if (verbose())
        melden(Stufe::spur, "zeichen_suchen(startx0=%d, starty0=%d, breite=%d, hoehe=%d, schwelle=%d ...)\n", x, y,
               breite, hoehe, schwelle);
    if (buhoehe == 0) {
        // letter height from the line height: bu_hoehe doubled while it fits
        long long b = bu_hoehe > 0 ? bu_hoehe : 1;
        while (2 * b <= hoehe)
            b *= 2;
        buhoehe = static_cast<int>(3 * b / 2 < hoehe ? 3 * b / 2 : b);
    }
    bestwert = 0.0;
    long long a = x;
    while (a < static_cast<long long>(x) + breite - 2) {
        const int spalte = static_cast<int>(a);
        const int zeile = dunkler_pixel_in_linie(bild, spalte, y + hoehe, y, schwelle);
        if (zeile < 0) {
            ++a;
            continue;
        }
        Kasten ijbox;
        const int ij = ijerkennung(buhoehe, spalte, zeile, x, y, y + hoehe, schwelle, ijbox);
        if (ij) {
            if (verbose())
                melden(Stufe::spur, "Zeichen erkannt von ijerkennung() '%c'\n", ij);
            // the network reads the same stroke; where it reads another
            // letter well, the geometry misfired (t, r, J, u, 1 as l, i, j)
            Kasten netzbox;
            if (zeichen_erkennung_von_mitte(d.X, spalte, zeile, 0, netzbox, y + hoehe)) {
                propagieren(n, d.X, d.Y);
                double wert;
                const int code = bestes_zeichen(n, d.Y, wert);
                if (wert > 0.65 && Y[GANZES_ZEICHEN] > 0.65 && ij_ueberstimmt(ij, code)) {
                    if (verbose())
                        melden(Stufe::spur, "Netz liest '%c' statt '%c'\n", druckbar(code), ij);
                    bestwert = wert;
                    box = netzbox;
                    return code;
                }
            }
            box = ijbox;
            bestwert = 1.0;
            return ij;
        }
        // the region's bottom is the base line of the line being read
        if (!zeichen_erkennung_von_mitte(d.X, spalte, zeile, 0, box, y + hoehe)) {
            ++a; // nothing usable from this point: next column
            continue;
        }
        propagieren(n, d.X, d.Y);
        double wert;
        const int code = bestes_zeichen(n, d.Y, wert);
        if (wert > 0.65 && Y[127] > 0.65) {
            bestwert = wert;
            return code;
        }
        if (Y[127] > 0.5) {
            melden(Stufe::hinweis, "unsicheres Zeichen bei %d %d\n", spalte, zeile);
            bestwert = wert;
            return code;
        }
        a += box.breite() > 0 ? box.breite() : 1;
    }
    return 0;
}

int wortscannen(const Netz &netz, int buhoehe, char *wort, int x, int y, int breite, int hoehe, int schwelle, int *links,
                int *rechts)
{
    // the columns [links, rechts) of character i's box, for callers that place
    // further characters by position
    auto merken = [&](int i, int l, int b) {
        if (links)
            links[i] = l;
        if (rechts)
            rechts[i] = l + b;
    };
    if (g_modus == 1 && dru_starty_hoehe_anpassen(y, hoehe, y + hoehe))
        beobachter().box_zeigen(x, y, x + breite, y + hoehe, Boxfarbe::angepasst);
    maxx0 = x + breite;
    maxy0 = y + hoehe;
    if (verbose())
        melden(Stufe::spur, "maxx0=%d maxy0=%d\n", maxx0, maxy0);

    int n = 0;
    double bestwert;
    Kasten box;
    int c = zeichen_suchen(netz, buhoehe, x, y, breite, hoehe, schwelle, bestwert, box);
    if (bestwert == 0.0) {
        melden(Stufe::hinweis, "keine Zeichen gefunden\n");
        wort[0] = 0;
        return 0;
    }
    int bl = box.x0, bt = box.y0, bb = box.breite(), bh = box.hoehe();
    merken(n, bl, bb);
    wort[n++] = speicherbar(c);
    if (verbose()) {
        melden(Stufe::spur, "Erstes gefundenes Zeichen bei x=%d y=%d %dx%d: '%c'\n", bl, bt, bb, bh, druckbar(c));
        melden(Stufe::spur, "bestwert=%f\n", bestwert);
        melden(Stufe::spur, "nachfolgende Zeichen:\n");
    }
    int start = x;
    while (n < WORT_MAX) {
        int naechst = bl + bb;
        if (bl < start - 2 && bl + bb <= start + 3) {
            // the box lies left of the search start: no progress from here
            melden(Stufe::fehler, "Fehler x0<startx0: x0=%d, startx0=%d, nx=%d\n", bl, start, bb);
            naechst = start + 4;
        }
        if (maxx0 - naechst < 3)
            break;
        start = naechst;
        c = zeichen_suchen(netz, buhoehe, start, y, maxx0 - start, hoehe, schwelle, bestwert, box);
        if (bestwert == 0.0)
            break;
        bl = box.x0;
        bt = box.y0;
        bb = box.breite();
        bh = box.hoehe();
        merken(n, bl, bb);
        wort[n++] = speicherbar(c);
        if (c < 32 || c >= 127)
            melden(Stufe::hinweis, "zeichen=%d\n", c);
        if (verbose()) {
            melden(Stufe::spur, " Zeichen bei x=%d y=%d %dx%d: '%c'\n", bl, bt, bb, bh, druckbar(c));
            melden(Stufe::spur, " bestwert=%f\n", bestwert);
        }
    }
    wort[n] = 0;
    if (verbose())
        melden(Stufe::spur, "Total %d Zeichen in Wort gefunden\n", n);
    return n;
}
