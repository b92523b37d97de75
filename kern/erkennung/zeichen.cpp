// Single-character recognition, i/j/l and punctuation rules, box fitting
// (see zeichen.h). Works on the page `bild` and the boxes it is given; gives
// back the boxes it finds; reads and narrows gelerntakt, runs the forward pass.
#include "zeichen.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "beobachter.h"
#include "bild.h"
#include "eingabe.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "proben.h"
#include "propagieren.h"
#include "tinte.h"

static bool verbose() { return argflag['V'] != 0; }
static const char satzzeichen[] = ";,:.!?";

int metrik_skaliert(int a, int b, int c)
{
    if (c == 0)
        return b; // no metric to scale by: unscaled
    long long r = static_cast<long long>(a) * b / c;
    if (r > INT_MAX) r = INT_MAX;
    if (r < INT_MIN) r = INT_MIN;
    return static_cast<int>(r);
}

int bestes_zeichen(const Netz &n, const Matrix &Y, double &wert)
{
    const unsigned char *gelerntakt = n.gelerntakt;
    double best = -1.0;
    int code = 0;
    for (int c = 0; c < 127; ++c)
        if (gelerntakt[c] && Y[c] > best) {
            best = Y[c];
            code = c;
        }
    wert = best;
    return code;
}

// ---------------------------------------------------------------------------
// Recognition from a point
// ---------------------------------------------------------------------------

// The box (links, oben, breite, hoehe) kept inside the page (after the
// metric fitting, which may push it out with unusual metrics), at least one
// pixel.
static Kasten box_ins_bild(int x, int y, int breite, int hoehe)
{
    long long links = x, oben = y;
    long long rechts = links + breite, unten = oben + hoehe;
    if (links < 0) links = 0;
    if (oben < 0) oben = 0;
    if (rechts > bild.breite) rechts = bild.breite;
    if (unten > bild.hoehe) unten = bild.hoehe;
    if (links >= bild.breite) links = bild.breite > 0 ? bild.breite - 1 : 0;
    if (oben >= bild.hoehe) oben = bild.hoehe > 0 ? bild.hoehe - 1 : 0;
    if (rechts <= links) rechts = links + 1;
    if (unten <= oben) unten = oben + 1;
    return Kasten{static_cast<int>(links), static_cast<int>(oben), static_cast<int>(rechts), static_cast<int>(unten)};
}

int zeichen_erkennung_von_mitte(Matrix &X, int x, int y, int zflag, Kasten &box, int grundlinie)
{
    if (verbose())
        melden(Stufe::spur, "zeichen_erkennung_von_mitte(%d,%d,%d)\n", x, y, zflag);
    std::fill(hfeld, hfeld + FELD * FELD, 0);

    const int s = g_schwelle_schwarz - schwelldiff;
    if (verbose())
        melden(Stufe::spur, " schwelle=%d (schwelle_schwarz=%d g_schwelle_schwarz=%d\n", s, schwelle_schwarz,
               g_schwelle_schwarz);
    if (s == 0) {
        melden(Stufe::fehler, "Fehler: schwelle_schwarz noch nicht gesetzt\n");
        return 0;
    }
    if (!dunkel_unter(bild, x, y, s)) {
        const int px = x, py = y;
        naechster_dunkler_pixel_suchen(x, y, s);
        if (!dunkel_unter(bild, x, y, s)) {
            melden(Stufe::fehler, "Fehler: kein dunkler Pixel nahe %d %d gefunden\n", px, py);
            return 0;
        }
    }

    hfeld[FELD / 2 + FELD * (FELD / 2)] = 1;
    zusasuche(x, y, FELD / 2, FELD / 2);

    int mxmin = FELD, mxmax = -1, mymin = FELD, mymax = -1;
    for (int my = 0; my < FELD; ++my)
        for (int mx = 0; mx < FELD; ++mx)
            if (hfeld[mx + FELD * my] == 1) {
                if (mx < mxmin) mxmin = mx;
                if (mx > mxmax) mxmax = mx;
                if (my < mymin) mymin = my;
                if (my > mymax) mymax = my;
            }
    int links = x + (mxmin - FELD / 2) - 1, oben = y + (mymin - FELD / 2) - 1;
    int rechts = x + (mxmax - FELD / 2) + 2, unten = y + (mymax - FELD / 2) + 2;
    if (links < 0) links = 0;
    if (oben < 0) oben = 0;
    if (rechts > bild.breite) rechts = bild.breite;
    if (unten > bild.hoehe) unten = bild.hoehe;
    int sx = links, sy = oben, nx = rechts - links, ny = unten - oben;

    if (g_modus == 1) {
        if (verbose())
            melden(Stufe::spur, "anpassen: shifty=%d bild.ny=%d\n", sy, ny);
        if (dru_starty_hoehe_anpassen(sy, ny, grundlinie)) {
            if (verbose())
                melden(Stufe::spur, "angepasst: shifty=%d bild.ny=%d\n", sy, ny);
        } else if (verbose()) {
            melden(Stufe::spur, "nichts veraendert\n");
        }
    } else {
        const double q = static_cast<double>(ny) / nx;
        if (q < 0.9) {
            // a flat stroke: square box extending upwards from its bottom
            int u = sy + ny, o = u - nx;
            if (o < 0) {
                o = 0;
                u = nx;
            }
            sy = o;
            ny = u > bild.hoehe ? bild.hoehe - o : nx;
        } else if (q > 1.5 && sx > 1 && sx + nx < bild.breite - 1) {
            // one column more on each side unless that reaches ink
            const int r = rand_weisstest(bild, Kasten{sx - 1, sy, sx + nx + 1, sy + ny});
            if ((r & 4) && (r & 8)) {
                sx -= 1;
                nx += 2;
            }
        }
    }
    box = box_ins_bild(sx, sy, nx, ny);

    if (zflag != 0) {
        Bild teil, raster;
        teilbild_kopieren(box.x0, box.y0, box.breite(), box.hoehe(), bild, teil);
        beobachter().seitenfeld_zeigen(teil, true);
        umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
        beobachter().seitenfeld_zeigen(raster, false);
    }
    // The input is prepared from the box on the page, exactly as learning
    // prepared each learn sample: a box first reduced to 28 x 28 and then cut
    // and scaled again blurs thin strokes and shifts them against the learned
    // rasters. The region is grown from the point found here, not from a new
    // seed in the box, which may lie on a neighbour's edge.
    int ok = eingabe_an_neuronen(X, bild, box, zflag, x, y);
    if (verbose())
        melden(Stufe::spur, "Ende von zeichen_erkennung_von_mitte()\n");
    return ok;
}

// ---------------------------------------------------------------------------
// Recognition of a box
// ---------------------------------------------------------------------------

// Scores of the learned codes 0..126 after a forward pass: largest (lowest
// code among equals), second largest, smallest and mean; prints the outcome
// under the given title. Returns the code of the largest (0 when none).
int auswerten(const Netz &n, const Matrix &Y, const char *titel, bool drucken)
{
    const unsigned char *gelernt = n.gelernt;
    double groesst = -2.0, zweit = -2.0, kleinst = 2.0, summe = 0.0;
    int ig = 0, iz = 0, ik = 0, anzahl = 0;
    for (int c = 0; c < 127; ++c) {
        if (!gelernt[c])
            continue;
        const double v = Y[c];
        summe += v;
        ++anzahl;
        if (v > groesst) {
            zweit = groesst;
            iz = ig;
            groesst = v;
            ig = c;
        } else if (v > zweit) {
            zweit = v;
            iz = c;
        }
        if (v < kleinst) {
            kleinst = v;
            ik = c;
        }
    }
    if (drucken) {
        const double mittel = anzahl ? summe / anzahl : std::numeric_limits<double>::quiet_NaN();
        melden(Stufe::hinweis, "%s\nZeichenerkennung:  Y[%d]=%f\n", titel, 127, Y[127]);
        melden(Stufe::hinweis, "Kleinster Wert: %d: %f\n", ik, kleinst);
        melden(Stufe::hinweis, "Zweitgroesster: %d: %f\n", iz, zweit);
        melden(Stufe::hinweis, "Groesster Wert: %d: %f\n", ig, groesst);
        melden(Stufe::hinweis, "x durchschnitt: %f\n", mittel);
        melden(Stufe::hinweis, "Resultat von Neuronalem Netz: 0x%02X = '%c'\n", ig, (ig >= 32 && ig < 127) ? ig : '?');
    }
    return ig;
}

int zeichenscannen(Netz &n, int x, int y, int w, int h)
{
    gelernt_kopieren(n, n.gelerntakt);
    Durchlauf d;
    int zflag = 0;
    if (verbose()) {
        htestflag = 2;
        zflag = 2;
    }
    const int ok = eingabe_an_neuronen(d.X, bild, Kasten{x, y, x + w, y + h}, zflag);
    if (ok)
        propagieren(n, d.X, d.Y);
    htestflag = 0;
    if (!ok)
        return -1;
    return auswerten(n, d.Y, "zeichenscannen()", verbose());
}

int zeichen_im_kasten_scannen(Netz &n, const Kasten &k, const char *titel)
{
    gelernt_kopieren(n, n.gelerntakt);
    if (verbose())
        htestflag = 2;
    Durchlauf d;
    const int ok = eingabe_an_neuronen(d.X, k);
    if (ok)
        propagieren(n, d.X, d.Y);
    htestflag = 0;
    if (!ok)
        return -1;
    return auswerten(n, d.Y, titel, true);
}

double scannen_test(const Netz &n, const Kasten &k)
{
    Durchlauf d;
    const Matrix &Y = d.Y;
    if (!eingabe_an_neuronen(d.X, bild, k, 0))
        return 0.0;
    propagieren(n, d.X, d.Y);
    double best = -1.0;
    for (int c = 32; c <= 121; ++c)
        if (Y[c] > best)
            best = Y[c];
    return best >= 0.8 ? Y[127] : 0.0;
}

const char *gruppenerkennung(int h, int, int, int x0, int x1, int, int y0, int s)
{
    static const char unter[] = "gpqy";
    static const char ober[] = "bdfhktABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char mitte[] = "acemnorsuvwxz";
    if (x0 > x1)
        return unter;
    if (x0 == x1)
        return mitte;
    auto zeile_dunkel = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (dunkel_unter(bild, x, y, s))
                return true;
        return false;
    };
    if (zeile_dunkel(y0 + 1))
        return unter;
    if (zeile_dunkel(y0 + metrik_skaliert(3, h, 4)))
        return ober;
    return mitte;
}

// ---------------------------------------------------------------------------
// Box fitting, i/j/l, punctuation
// ---------------------------------------------------------------------------

int dru_starty_hoehe_anpassen(int &top, int &hoehe, int grundlinie)
{
    long long H = bu_hoehe, O = bu_oberlaenge, U = bu_unterlaenge;
    const long long h = hoehe;
    if (H <= 0)
        return 0; // no letter height to fit to
    if (h > 3 * H / 2) {
        // larger type: scale the metrics to the box
        O = h * O / H;
        U = h * U / H;
        H = h;
        if (O == 0)
            return 0;
    }
    if (h < H - 4) {
        const long long unten = static_cast<long long>(top) + h;
        if (unten - H < 0) {
            top = 0;
            hoehe = static_cast<int>(unten);
        } else {
            top = static_cast<int>(unten - H);
            hoehe = static_cast<int>(H);
        }
        return 1;
    }
    // Capitals, digits and ascender letters were learned whole and g, j, p,
    // q, y with their descenders: only ink below the descender zone under the
    // base line (with half a descender of room) is no part of the letter.
    // Without a known base line nothing is cut.
    if (grundlinie >= 0) {
        const long long grenze = static_cast<long long>(grundlinie) + U + U / 2;
        if (top + h > grenze && grenze > top) {
            hoehe = static_cast<int>(grenze - top);
            return 1;
        }
    }
    return 0;
}

int dru_starty_hoehe_anpassen(int &top, int &hoehe) { return dru_starty_hoehe_anpassen(top, hoehe, -1); }

int ijerkennung(int buhoehe, int x0, int y0, int startx0, int starty0, int endy0, int s, Kasten &box)
{
    if (verbose())
        melden(Stufe::spur, "ijerkennung(buhoehe=%d,x0=%d,y0=%d,startx0=%d,starty0=%d,endy0=%d,schwelle=%d)\n",
               buhoehe, x0, y0, startx0, starty0, endy0, s);
    auto tinte = [&](int x) { return dunkler_pixel_in_linie(x, starty0, endy0, s) != 0; };
    int L = x0;
    while (L > startx0 && tinte(L))
        --L;
    // the right edge search ends at the last column of the image
    int R = x0 + 2;
    while (R < bild.breite - 1 && tinte(R))
        ++R;
    const int w = R - L + 1;
    const long long b = 2LL * metrik_skaliert(buhoehe, bu_minbreite, bu_hoehe);
    if (verbose())
        melden(Stufe::spur, "ijerkennung() breite=%d\n", w);
    if (w > b) {
        if (verbose())
            melden(Stufe::spur, "zu breit\n");
        return 0;
    }
    const int m = L + (R - L) / 2, c = starty0 + (endy0 - starty0) / 2;
    const int y1 = nexty_dunkel_unten(m, starty0, endy0, s);
    if (y1 > c) {
        if (verbose())
            melden(Stufe::spur, "1.Pixel unterhalb Mitte\n");
        return 0;
    }
    const int y2 = nexty_weiss_unten(m, y1 + 1, endy0, s);
    if (y2 > c) {
        if (y2 >= endy0 - 3 && w < b) {
            box = Kasten{L, starty0, L + w, endy0};
            if (verbose())
                melden(Stufe::spur, "kleines L erkannt: breite=%d y1=%d y2=%d\n", w, y1, y2);
            return 'l';
        }
        if (verbose())
            melden(Stufe::spur, "letzter Pixel von i-Punkt unterhalb Mitte, zu breite fuer kleines L\n");
        return 0;
    }
    const int y3 = nexty_dunkel_unten(m, y2 + 1, endy0, s);
    if (y3 == endy0) {
        if (verbose())
            melden(Stufe::spur, "kein unterer Teil gefunden\n");
        return 0;
    }
    const int y4 = nexty_weiss_unten(m, y3 + 1, endy0, s);
    if (y4 <= c) {
        if (verbose())
            melden(Stufe::spur, "ende von unterer Teil zu weit oben\n");
        return 0;
    }
    box = Kasten{L, starty0, R, endy0};
    const long long g = static_cast<long long>(endy0) + metrik_skaliert(buhoehe, bu_unterlaenge, bu_hoehe);
    const int grenze = g > INT_MAX ? INT_MAX : (g < endy0 ? endy0 : static_cast<int>(g));
    const int i = nexty_weiss_unten(m, endy0, grenze, s);
    if (i <= endy0 + 2)
        return 'i';
    box.y1 = i;
    return 'j';
}

int satzzeichen_erkennung(Netz &netz, int buhoehe, int startx0, int starty0, int endx0, int endy0)
{
    melden(Stufe::hinweis, "satzzeichen_erkennung(buhoehe=%d, startx0=%d, starty0=%d, endx0=%d, endy0=%d)\n", buhoehe,
           startx0, starty0, endx0, endy0);
    const int h = endy0 - starty0;
    if (buhoehe == 0 || std::fabs(1.0 - static_cast<double>(h) / buhoehe) >= 0.05)
        melden(Stufe::hinweis, "hoehe und buhoehe verschieden: %d %d\n", h, buhoehe);
    if (h <= 0 || endx0 <= startx0)
        return 0;
    auto tinte = [&](int y) { return hatzeile_dunkle_punkte(y, startx0, endx0) != 0; };

    bool unten_tinte = false;
    for (int y = endy0 - h / 3; y < endy0; ++y)
        if (tinte(y)) {
            unten_tinte = true;
            break;
        }
    if (!unten_tinte) {
        // nothing in the lower third: a hyphen or nothing
        melden(Stufe::hinweis, "keine dunkle Punkte in unterm Bereich\n");
        int y_unten = starty0 - 1;
        for (int y = endy0 - 1; y >= starty0; --y)
            if (tinte(y)) {
                y_unten = y;
                break;
            }
        if (y_unten >= starty0 + 3 * h / 4 || y_unten <= starty0 + h / 8)
            return 0;
        int y_oben = starty0;
        while (y_oben < y_unten && !tinte(y_oben))
            ++y_oben;
        return (y_unten - y_oben <= h / 4) ? '-' : 0;
    }

    int y1 = starty0;
    while (y1 < endy0 - 1 && !tinte(y1))
        ++y1;
    int y2 = y1 + 1;
    while (y2 < endy0 && tinte(y2))
        ++y2;
    int y3;
    if (y2 + 1 < endy0) {
        y3 = y2 + 1;
        while (y3 < endy0 && !tinte(y3))
            ++y3;
    } else {
        y3 = y2 + 1;
    }
    int y4 = y3 + 1;
    while (y4 <= endy0 + 7 && tinte(y4))
        ++y4;
    if (y4 > endy0 + 7)
        y4 = endy0 + 8;

    if (y3 >= endy0) {
        melden(Stufe::hinweis, "nur 1 dunkler Bereich, endy0=%d y3=%d\n", endy0, y3);
        if (y1 < starty0 + 3 * h / 4)
            return 0;
        int y5 = y2 + 1;
        while (y5 < endy0 + 8 && tinte(y5))
            ++y5;
        if (y5 > endy0 + 8)
            y5 = endy0 + 8;
        return y5 <= endy0 + 2 ? '.' : ',';
    }

    melden(Stufe::hinweis, "y1=%d dyoben=%d dyunten=%d\n", y1, y2 - y1, y4 - y3);
    if (y1 < starty0 + (h + 7) / 8 && y2 - y1 < y4 - y3) {
        melden(Stufe::hinweis, "vermutlich i oder j oder umlaut\n");
        return 0;
    }
    // The network decides among the learned punctuation characters. It sees
    // the mark as its learn sample showed it, the ink with two white pixels
    // around (the rows from the upper band's top to the lower band's end):
    // the whole letter zone scaled down made ':' and '!' alike.
    set_gelerntakt(netz, satzzeichen);
    const int altzusa = zusaflag;
    zusaflag = 0;
    const Kasten marke{startx0 - 2, y1 - 2, endx0 + 2, y4 + 2};
    int code = 0;
    double wert = -1.0;
    Durchlauf d;
    if (eingabe_an_neuronen(d.X, bild, marke, 0)) {
        propagieren(netz, d.X, d.Y);
        code = bestes_zeichen(netz, d.Y, wert);
    }
    set_gelerntakt_ohne(netz, satzzeichen);
    zusaflag = altzusa;
    return wert >= 0.9 ? code : 0;
}
