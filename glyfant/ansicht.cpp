// Page view: the page (the view box of sicht.h) drawn into the unit square, the side panels on the right, and the handlers
// of the "Position" and "Zoom" menus (the two dialogs live in
// ansicht_dialoge.cpp).
#include "ansicht.h"
#include "bild.h"
#include "handler.h"
#include "matrix.h"
#include "ruduvari1.h"
#include "graubild.h"

#include <algorithm>
#include <climits>
#include <cstdio>

double g_xmin = 0.0, g_ymin = 0.0, g_xmax = 1.25, g_ymax = 1.0;
double g_ypos = 1.0;

bool ansicht_gueltig(long long x, long long y, long long nx, long long ny)
{
    return x >= 0 && y >= 0 && x <= ANSICHT_MAX && y <= ANSICHT_MAX && nx >= 1 && ny >= 1 && nx <= ANSICHT_MAX &&
           ny <= ANSICHT_MAX;
}

// Above this many cells a field drawn one cell at a time (while a plot file
// records the picture) fills the area white and draws only the cells that
// show image pixels, so that no view size can make it loop for hours.
static constexpr long long ZELLEN_EINZELN_MAX = 16LL * 1024 * 1024;

static int grau_an(const unsigned char *daten, long breite, long hoehe, long x, long y, const Bild *b)
{
    if (x < 0 || y < 0 || x >= breite || y >= hoehe)
        return 255;
    if (!daten)
        return b ? b->getpixel(static_cast<int>(x), static_cast<int>(y)) : 0; // reports "Fehler2"
    return daten[y * breite + x];
}

// The field of nx x ny cells, cell (i, j) showing pixel (x0 + i, y0 + j) of
// b, drawn in one image transfer where the library can, else cell by cell.
static void zellen_zeichnen(long nx, long ny, const Zellkanten &xk, const Zellkanten &yk, const Bild &b, long x0,
                            long y0)
{
    const unsigned char *daten = b.daten.get();
    if (graubild_zeichnen(nx, ny, xk, yk, daten, b.breite, b.hoehe, x0, y0))
        return;
    long i0 = 0, i1 = nx, j0 = 0, j1 = ny;
    if (static_cast<long long>(nx) * ny > ZELLEN_EINZELN_MAX) {
        double xa, xe, ya, ye, d;
        xk(0, xa, d);
        xk(nx - 1, d, xe);
        yk(ny - 1, ya, d);
        yk(0, d, ye);
        rgbcolor(255, 255, 255);
        fillbox(xa, ya, xe, ye);
        i0 = std::clamp<long>(-x0, 0, nx);
        i1 = std::clamp<long>(b.breite - x0, 0, nx);
        j0 = std::clamp<long>(-y0, 0, ny);
        j1 = std::clamp<long>(b.hoehe - y0, 0, ny);
    }
    for (long j = j0; j < j1; ++j) {
        double ya, ye;
        yk(j, ya, ye);
        for (long i = i0; i < i1; ++i) {
            double xa, xe;
            xk(i, xa, xe);
            int g = grau_an(daten, b.breite, b.hoehe, x0 + i, y0 + j, &b);
            rgbcolor(g, g, g);
            fillbox(xa, ya, xe, ye);
        }
    }
}

void pixelfeld_zeichnen()
{
    inital_new(0, 0, 0, 0);
    const long nx = bild.nx, ny = bild.ny;
    if (nx > 0 && ny > 0) {
        // cell k spans k / n .. k / n + 1 / n; row shifty at the top
        Zellkanten xk = [nx](long k, double &a, double &e) {
            a = static_cast<double>(k) / nx;
            e = a + 1.0 / nx;
        };
        Zellkanten yk = [ny](long k, double &a, double &e) {
            a = static_cast<double>(ny - k - 1) / ny;
            e = a + 1.0 / ny;
        };
        zellen_zeichnen(nx, ny, xk, yk, bild, shiftx, shifty);
    } else {
        rgbcolor(255, 255, 255);
        fillbox(0, 0, 1, 1);
    }
    rgbcolor(0, 255, 255);
    drawbox(0, 0, 1, 1);
    term_refresh();
}

void teilbild_zeichnen(double x1, double y1, double x2, double y2, Bild &b, int nx, int ny, int x0, int y0)
{
    if (nx == 0 || ny == 0) {
        nx = b.breite;
        ny = b.hoehe;
    }
    inital_new(0, 0, 0, 0);
    if (nx > 0 && ny > 0) {
        const long n = nx, m = ny;
        Zellkanten xk = [=](long k, double &a, double &e) {
            a = x1 + k * (x2 - x1) / n;
            e = x1 + (k + 1) * (x2 - x1) / n;
        };
        Zellkanten yk = [=](long k, double &a, double &e) {
            a = y2 - (k + 1) * (y2 - y1) / m;
            e = y2 - k * (y2 - y1) / m;
        };
        zellen_zeichnen(n, m, xk, yk, b, x0, y0);
    }
    term_refresh();
}

// moves g_ypos down by one panel, back to the top when it reaches the bottom
static void naechstes_feld(double e)
{
    g_ypos -= e;
    if (g_ypos <= g_ymin)
        g_ypos = g_ymax;
}

void teilbild_rechts_zeichnen(Bild &b, int nx, int ny, int x0, int y0, double ypos)
{
    if (ypos != 0)
        g_ypos = ypos;
    else
        ypos = g_ypos;
    const double e = 0.25;
    // the panel keeps the rectangle's aspect ratio (the whole image when a size is 0)
    double sx = (nx == 0 || ny == 0) ? b.breite : nx;
    double sy = (nx == 0 || ny == 0) ? b.hoehe : ny;
    double breite_feld = (sx > 0 && sy > 0) ? sx * e / sy : e;
    double xa = g_xmax - breite_feld;
    teilbild_zeichnen(xa, ypos - e, g_xmax, ypos, b, nx, ny, x0, y0);
    inital_new(0, 0, 0, 0);
    rgbcolor(0, 255, 0);
    drawbox(xa, ypos - e, g_xmax, ypos);
    term_refresh();
    naechstes_feld(e);
}

void neuronen_rechts_zeichnen(Matrix &z, int imax, int jmax)
{
    std::printf("neuronen_rechts_zeichnen(z, imax=%d, jmax=%d)  g_ypos=%f\n", imax, jmax, g_ypos);
    const double a = 0.25;
    const double links = g_xmax - a;
    inital_new(0, 0, 0, 0);
    const long anzahl = z.anzahl();
    for (int i = 0; i < jmax && imax > 0; ++i)
        for (int j = 0; j < imax; ++j) {
            long k = static_cast<long>(i) * imax + j;
            if (!z.daten || k >= anzahl)
                continue;
            double d = (1.0 - z.daten[k]) * 255.0;
            if (!(d < 256.0)) {       // above 255, or not a number
                rgbcolor(255, 255, 255);
            } else {
                int e = d < 0 ? 0 : static_cast<int>(d);
                if (e == 255)
                    rgbcolor(180, 200, 255); // input 0: neutral
                else
                    rgbcolor(e, e, e);
            }
            fillbox(links + j * a / imax, g_ypos - (i + 1) * a / jmax, links + j * a / imax + a / imax,
                    g_ypos - i * a / jmax);
        }
    rgbcolor(0, 0, 255);
    drawbox(links, g_ypos - a, g_xmax, g_ypos);
    term_refresh();
    naechstes_feld(a);
}

void drawboxi(int x1, int y1, int x2, int y2)
{
    if (bild.nx <= 0 || bild.ny <= 0)
        return;
    const double nx = bild.nx, ny = bild.ny;
    inital_new(0, 0, 0, 0);
    drawbox((x1 - static_cast<double>(shiftx)) / nx, 1 - (y1 - static_cast<double>(shifty)) / ny,
            (x2 - static_cast<double>(shiftx)) / nx, 1 - (y2 - static_cast<double>(shifty)) / ny);
    term_refresh();
}

void mydrawmode(int mode)
{
    if (mode == 3) {
        drawmode(3);
        rgbcolor(255, 0, 255);
    } else {
        drawmode(mode);
        rgbcolor(128, 128, 128);
    }
}

// -- Position and Zoom --

static int begrenzt(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }

static void neu_zeichnen(bool loeschen)
{
    if (loeschen)
        screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
}

static void blaettern_fertig()
{
    neu_zeichnen(false);
    std::printf("shiftx=%d shifty=%d\n", shiftx, shifty);
    std::fflush(stdout); // the position is read while the program runs
}

// one view further along an axis: below the image size, else its last view
static int weiter(int shift, int n, int groesse)
{
    long long s = static_cast<long long>(shift) + n;
    if (s >= groesse)
        s = static_cast<long long>(groesse) - n;
    return begrenzt(s);
}

static int zurueck(int shift, int n)
{
    if (shift < n)
        return 0;
    return begrenzt(static_cast<long long>(shift) - n);
}

void m_rechts(long)
{
    shiftx = weiter(shiftx, bild.nx, bild.breite);
    blaettern_fertig();
}

void m_unten(long)
{
    shifty = weiter(shifty, bild.ny, bild.hoehe);
    blaettern_fertig();
}

void m_links(long)
{
    shiftx = zurueck(shiftx, bild.nx);
    blaettern_fertig();
}

void m_oben(long)
{
    shifty = zurueck(shifty, bild.ny);
    blaettern_fertig();
}

void m_refresh(long) { neu_zeichnen(true); }

void m_zoomin(long)
{
    bild.nx = bild.nx < 32 ? 16 : bild.nx / 2;
    bild.ny = bild.ny < 32 ? 16 : bild.ny / 2;
    neu_zeichnen(true);
}

void m_zoomout(long)
{
    bild.nx = static_cast<int>(std::min<long long>(2LL * bild.nx, 1024));
    bild.ny = static_cast<int>(std::min<long long>(2LL * bild.ny, 1024));
    if (bild.nx <= 0 || bild.ny <= 0)
        bild.nx = bild.ny = 28;
    neu_zeichnen(true);
}

void m_zoomtotale(long)
{
    shiftx = shifty = 0;
    int n = std::max(bild.breite, bild.hoehe);
    if (n > 0)
        bild.nx = bild.ny = n;
    else if (bild.nx <= 0 || bild.ny <= 0)
        bild.nx = bild.ny = 28; // no image: keep a usable view
    neu_zeichnen(true);
}

void m_zoomNBRxNHO(long)
{
    bild.nx = bild.ny = 28;
    neu_zeichnen(true);
}
