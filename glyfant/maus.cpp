// Mouse callbacks of the page view (see maus.h): rubber-band zoom, the click
// that marks a learn position, panning and wheel scrolling (of the page, or
// of the result text when the pointer is over the result panel).
#include "maus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ansicht.h"
#include "bild.h"
#include "ergebnisfeld.h"
#include "handler.h"
#include "programm.h"
#include "ruduvari1.h"

namespace {

// ---- drag state ---------------------------------------------------------------
int mausmodus = 0;                 // 0 none, 1 rectangle (left), 2 pan (right)
double maus_x1 = 0, maus_y1 = 0;   // press point (pan: last applied position)
double maus_x2 = 0, maus_y2 = 0;   // current point; 0, 0: no rectangle drawn yet

constexpr int LINKS = 0x40, RECHTS = 0x400, RAD_HOCH = 0x800, RAD_RUNTER = 0x1000;

void neu_zeichnen()
{
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
}

// drawn in exclusive-or: a second call erases the rectangle again
void gummiband()
{
    drawbox(maus_x1, maus_y1, maus_x2, maus_y2);
    term_refresh();
}

bool gummiband_sichtbar() { return maus_x2 != 0 && maus_y2 != 0; }

} // namespace

// A world-coordinate product rounded (or cut) to whole pixels, held far
// inside long long whatever the mouse reports; the view bounds do the rest.
static long long pixel(double v, bool runden)
{
    if (!(v > -1e12)) // also NaN
        return -1000000000000LL;
    if (v > 1e12)
        return 1000000000000LL;
    return runden ? std::llround(v) : static_cast<long long>(v);
}

// shift + d kept within 0..ANSICHT_MAX
static int verschoben(int shift, long long d)
{
    return static_cast<int>(std::clamp<long long>(shift + d, 0, ANSICHT_MAX));
}

void test_grauwert_pixel(double x, double y)
{
    long long i = pixel((x - g_xmin) * bild.nx, false) + shiftx;
    long long j = pixel((g_ymax - y) * bild.ny, false) + shifty;
    std::printf("Pixel an Position %f %f:\n", x, y);
    std::printf(" i=%lld j=%lld\n", i, j);
    if (i >= 0 && j >= 0 && i < bild.breite && j < bild.hoehe && bild.daten)
        std::printf(" grau=%d\n", bild.getpixel(static_cast<int>(i), static_cast<int>(j)));
    else
        std::printf(" grau: ausserhalb des Bildes\n");
}

void ansicht_auf_rechteck(double x1, double y1, double x2, double y2)
{
    double links = std::min(x1, x2), rechts = std::max(x1, x2);
    double oben = std::max(y1, y2), unten = std::min(y1, y2);
    shiftx = verschoben(shiftx, pixel(links * bild.nx, true));
    shifty = verschoben(shifty, pixel((1 - oben) * bild.ny, true));
    double w = rechts - links, h = oben - unten;
    if (h == 0)
        return;
    if (w == 0)
        w = h;
    // the square shows as many page columns as rows, or the page would be
    // stretched; the selection's longer side decides, so all of it stays in view
    const long long seite = std::max(pixel(bild.nx * w, false), pixel(bild.ny * h, false));
    bild.nx = bild.ny = static_cast<int>(std::clamp<long long>(seite, 16, ANSICHT_MAX));
}

void ansicht_verschieben(double x1, double y1, double x2, double y2)
{
    shiftx = verschoben(shiftx, pixel((x1 - x2) * bild.nx, true));
    shifty = verschoben(shifty, pixel((y2 - y1) * bild.ny, true));
}

void ansicht_rollen(int richtung)
{
    if (richtung < 0)
        shifty = verschoben(shifty, -32);
    else // down to the page's bottom, never back up (a view already past it stays)
        shifty = static_cast<int>(std::max<long long>(
            std::min<long long>(static_cast<long long>(shifty) + 32, static_cast<long long>(bild.hoehe) - bild.ny),
            shifty));
}

void maus_gedrueckt()
{
    double x, y;
    int taste = mausposition(&x, &y);
    if (argflag['V'])
        test_grauwert_pixel(x, y);
    const bool rad = taste == RAD_HOCH || taste == RAD_RUNTER || taste == (RAD_RUNTER | RAD_HOCH);
    if (rad && im_ergebnisfeld(x, y)) {
        const std::string lage = ergebnis_rollen(taste == RAD_HOCH ? -1 : 1);
        if (argflag['V'] && !lage.empty())
            std::printf("Ergebnis: %s\n", lage.c_str());
        return;
    }
    if (taste == LINKS) {
        mausmodus = 1;
        maus_x1 = x;
        maus_y1 = y;
        mydrawmode(3); // magenta, exclusive-or
    } else if (taste == RECHTS) {
        mausmodus = 2;
        maus_x1 = x;
        maus_y1 = y;
    } else if (taste == RAD_HOCH) {
        ansicht_rollen(-1);
        neu_zeichnen();
    } else if (taste == RAD_RUNTER || taste == (RAD_RUNTER | RAD_HOCH)) {
        ansicht_rollen(1);
        neu_zeichnen();
    } else {
        std::printf("maus_gedrueckt() taste=%d x=%lf y=%lf\n", taste, x, y);
    }
}

void maus_bewegung()
{
    double x, y;
    mausposition(&x, &y);
    if (x == maus_x1 || y == maus_y1)
        return;
    if (mausmodus == 1) {
        if (gummiband_sichtbar())
            gummiband();
        maus_x2 = x;
        maus_y2 = y;
        gummiband();
    } else if (mausmodus == 2) {
        maus_x2 = x;
        maus_y2 = y;
        long long dx = pixel((maus_x1 - x) * bild.nx, true);
        long long dy = pixel((y - maus_y1) * bild.ny, true);
        if (dx != 0 || dy != 0) {
            ansicht_verschieben(maus_x1, maus_y1, x, y);
            maus_x1 = x;
            maus_y1 = y;
            neu_zeichnen();
        }
    }
}

void maus_losgelassen()
{
    double x, y;
    mausposition(&x, &y);
    if (mausmodus == 0) {
        if (argflag['V'])
            std::printf("maus_losgelassen() x=%f y=%f\n", x, y);
        return;
    }
    if (mausmodus == 1) {
        if (gummiband_sichtbar())
            gummiband();
        maus_x2 = x;
        maus_y2 = y;
        if (argflag['V'])
            std::printf("x1=%f y1=%f x2=%f y2=%f\n", maus_x1, maus_y1, maus_x2, maus_y2);
        mydrawmode(1); // normal drawing, grey pen
        if (std::fabs(maus_x2 - maus_x1) < 0.001 && std::fabs(maus_y2 - maus_y1) < 0.001) {
            // a click: the 8 x 8 box around the pixel for the learn position
            mausmodus = 0;
            int sx = shiftx, sy = shifty, nx = bild.nx, ny = bild.ny;
            shiftx = verschoben(shiftx, pixel(maus_x1 * nx, true) - 4);
            shifty = verschoben(shifty, pixel((1 - maus_y1) * ny, true) - 4);
            bild.nx = bild.ny = 8;
            m_lernpos(0);
            shiftx = sx;
            shifty = sy;
            bild.nx = nx;
            bild.ny = ny;
        } else {
            ansicht_auf_rechteck(maus_x1, maus_y1, maus_x2, maus_y2);
        }
    } else {
        ansicht_verschieben(maus_x1, maus_y1, x, y);
    }
    mausmodus = 0;
    maus_x1 = maus_y1 = maus_x2 = maus_y2 = 0;
    neu_zeichnen();
}
