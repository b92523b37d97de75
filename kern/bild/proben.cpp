// Pixel probes along rows and columns of the page image (see proben.h).
// Every probe checks the image bounds itself, so callers may pass rows and
// columns beyond the page (a view partly outside it, an empty image).
#include "proben.h"

#include <cstdio>

#include "bild.h"
#include "meldung.h"
#include "parameter.h"

// The single bounds test behind grau_sicher, dunkel_bis and dunkel_unter, so every caller may pass
// coordinates beyond the page.
static inline bool innen(const Bild &b, int x, int y)
{
    return x >= 0 && y >= 0 && x < b.breite && y < b.hoehe;
}

int grau_sicher(const Bild &b, int x, int y)
{
    return innen(b, x, y) ? b.getpixel(x, y) : 255;
}

bool dunkel_bis(const Bild &b, int x, int y, int s)
{
    return innen(b, x, y) && b.getpixel(x, y) <= s;
}

bool dunkel_unter(const Bild &b, int x, int y, int s)
{
    return innen(b, x, y) && b.getpixel(x, y) < s;
}

// A column outside the image gives -1 at once; rows outside it are passed over because dunkel_bis
// is false there. Equal y0 and y1 scan nothing. Upwards, y0 = 10 and y1 = 4 look at rows 9 down to
// 4.
int dunkler_pixel_in_linie(const Bild &b, int x, int y0, int y1, int s)
{
    if (x < 0 || x >= b.breite)
        return -1;
    if (y0 < y1) {
        for (int y = y0; y < y1; ++y)
            if (dunkel_bis(b, x, y, s))
                return y;
    } else if (y1 < y0) {
        for (int y = y0 - 1; y >= y1; --y)
            if (dunkel_bis(b, x, y, s))
                return y;
    }
    return -1;
}

int dunkler_pixel_in_linie(int x, int y0, int y1, int s)
{
    if (x < 0 || x >= bild.breite)
        return 0;
    // Clamping the start to 0 and stopping at bild.hoehe keeps every getpixel inside the image
    // without a test per pixel.
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < bild.hoehe; ++y)
        if (bild.getpixel(x, y) <= s)
            return 1;
    return 0;
}

int dunkler_pixel_in_zeile(int y, int x0, int x1, int s)
{
    if (y < 0 || y >= bild.hoehe)
        return 0;
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < bild.breite; ++x)
        if (bild.getpixel(x, y) <= s)
            return 1;
    return 0;
}

int nexty_weiss_unten(int x, int y, int ymax, int s)
{
    if (!dunkel_bis(bild, x, y, s) || y >= ymax)
        return y;
    // A row below the image is never dark, so a dark stretch reaching the page's bottom returns
    // bild.hoehe when ymax is at least that.
    for (int yy = y + 1; yy <= ymax; ++yy)
        if (!dunkel_bis(bild, x, yy, s))
            return yy;
    return ymax;
}

int nexty_dunkel_unten(int x, int y, int ymax, int s)
{
    if (dunkel_bis(bild, x, y, s) || y >= ymax)
        return y;
    // below the image nothing is dark: the answer is ymax
    int ende = ymax < bild.hoehe ? ymax : bild.hoehe - 1;
    for (int yy = y + 1; yy <= ende; ++yy)
        if (dunkel_bis(bild, x, yy, s))
            return yy;
    return ymax;
}

int hatzeile_dunkle_punkte(int y, int x0, int x1)
{
    if (y < 0 || y >= bild.hoehe)
        return 0;
    // x + 1 rather than x, so that a dark pixel at column 0 is told apart from none (0).
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < bild.breite; ++x)
        if (bild.getpixel(x, y) < schwelle_schwarz)
            return x + 1;
    return 0;
}

int naechst_heller_in_zeile(int y, int x0, int x1)
{
    // A pixel outside the image counts as light, so a negative x0 is returned at once.
    for (int x = x0; x < x1; ++x)
        if (!dunkel_unter(bild, x, y, schwelle_schwarz))
            return x;
    return 0;
}

int hatspalte_dunkle_punkte(int x, int y0, int y1)
{
    if (x < 0 || x >= bild.breite)
        return 0;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < bild.hoehe; ++y)
        if (bild.getpixel(x, y) < schwelle_schwarz)
            return 1;
    return 0;
}

int anzdunkle_punkte_in_zeile(int y, int x0, int x1)
{
    int n = 0;
    if (y < 0 || y >= bild.hoehe)
        return 0;
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < bild.breite; ++x)
        if (bild.getpixel(x, y) < schwelle_schwarz)
            ++n;
    return n;
}

int anzdunkle_punkte_in_spalte(int x, int y0, int y1)
{
    int n = 0;
    if (x < 0 || x >= bild.breite)
        return 0;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < bild.hoehe; ++y)
        if (bild.getpixel(x, y) < schwelle_schwarz)
            ++n;
    return n;
}

int naechster_dunkler_pixel_suchen(int &x, int &y, int s)
{
    // The first hit in scan order wins, not the closest by distance: for e = 1 the offsets tried
    // are (-1, -1), (-1, 0) and (0, -1). Larger squares repeat the inner offsets before reaching
    // new ones.
    for (int e = 1; e <= 7; ++e) {
        for (int dx = -e; dx < e; ++dx) {
            for (int dy = -e; dy < e; ++dy) {
                if (dx == 0 && dy == 0)
                    continue;
                int px = x + dx, py = y + dy;
                if (px < 1 || px >= bild.breite || py < 1 || py >= bild.hoehe)
                    continue;
                int wert = bild.getpixel(px, py);
                if (wert < s) {
                    x = px;
                    y = py;
                    return wert;
                }
            }
        }
    }
    // Nothing below s was found, so x and y are left unchanged.
    return grau_sicher(bild, x, y);
}

void test_tabelle_asciart(const int *werte, int n, int max)
{
    for (int i = 0; i < n; ++i) {
        // long long keeps v * 80 from overflowing int for large values; with max = 160, a value of
        // 160 becomes 80 and prints 81 asterisks.
        long long v = werte[i];
        if (max > 80)
            v = v * 80 / max;
        for (long long k = 0; k <= v; ++k)
            melden(Stufe::spur, "*");
        melden(Stufe::spur, "\n");
    }
}
