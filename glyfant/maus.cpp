// Mouse callbacks of the page view (see maus.h): rubber-band zoom, the click
// that marks a learn position, panning and wheel scrolling.
#include "maus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ansicht.h"
#include "bild.h"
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

void test_grauwert_pixel(double x, double y)
{
    int i = static_cast<int>((x - g_xmin) * bild.nx) + shiftx;
    int j = static_cast<int>((g_ymax - y) * bild.ny) + shifty;
    std::printf("Pixel an Position %f %f:\n", x, y);
    std::printf(" i=%d j=%d\n", i, j);
    if (i >= 0 && j >= 0 && i < bild.breite && j < bild.hoehe && bild.daten)
        std::printf(" grau=%d\n", bild.getpixel(i, j));
    else
        std::printf(" grau: ausserhalb des Bildes\n");
}

void ansicht_auf_rechteck(double x1, double y1, double x2, double y2)
{
    double links = std::min(x1, x2), rechts = std::max(x1, x2);
    double oben = std::max(y1, y2), unten = std::min(y1, y2);
    shiftx += static_cast<int>(std::lround(links * bild.nx));
    shifty += static_cast<int>(std::lround((1 - oben) * bild.ny));
    double w = rechts - links, h = oben - unten;
    if (h == 0)
        return;
    if (w == 0)
        w = h;
    double verhaeltnis = w / h;
    if (verhaeltnis > 0.75 && verhaeltnis < 1.5)
        w = h = (w + h) / 2;
    bild.nx = std::max(static_cast<int>(bild.nx * w), 16);
    bild.ny = std::max(static_cast<int>(bild.ny * h), 16);
}

void ansicht_verschieben(double x1, double y1, double x2, double y2)
{
    shiftx = std::max(shiftx + static_cast<int>(std::lround((x1 - x2) * bild.nx)), 0);
    shifty = std::max(shifty + static_cast<int>(std::lround((y2 - y1) * bild.ny)), 0);
}

void ansicht_rollen(int richtung)
{
    if (richtung < 0)
        shifty = std::max(shifty - 32, 0);
    else
        shifty = std::max(std::min(shifty + 32, bild.hoehe - bild.ny), 0);
}

void maus_gedrueckt()
{
    double x, y;
    int taste = mausposition(&x, &y);
    if (argflag['V'])
        test_grauwert_pixel(x, y);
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
        int dx = static_cast<int>(std::lround((maus_x1 - x) * bild.nx));
        int dy = static_cast<int>(std::lround((y - maus_y1) * bild.ny));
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
            shiftx = std::max(shiftx + static_cast<int>(std::lround(maus_x1 * nx)) - 4, 0);
            shifty = std::max(shifty + static_cast<int>(std::lround((1 - maus_y1) * ny)) - 4, 0);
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
