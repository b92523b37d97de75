// The view dialogs "Zoomfaktor ..." and "Position ...": forms that set the
// view extent and position, refusing values that make no view.
#include "ansicht.h"
#include "bild.h"
#include "handler.h"
#include "ruduvari1.h"

#include <cstdio>

// Redraw used by both dialogs after every answer, also after a cancel or a refused value: a white
// picture, a black pen, then the page at the current shiftx, shifty and extent.
static void neu_zeichnen()
{
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
}

void m_zoomfaktor(long)
{
    // The fields start at the current extent, so confirming unchanged values keeps the view as it
    // is.
    int nx = bild.nx, ny = bild.ny;
    if (requester_input(2, "Zoomfaktor NX", "%d", "%d", &nx, "Zoomfaktor NY", "%d", "%d", &ny) &&
        requester_eingabefehler() == 0) {
        if (nx <= 0 || ny <= 0) {
            std::printf("Eingabefehler: NX und NY muessen groesser 1 sein\n");
        } else if (nx > ANSICHT_MAX || ny > ANSICHT_MAX) {
            std::printf("Eingabefehler: NX und NY hoechstens %d\n", ANSICHT_MAX);
        } else {
            bild.nx = nx;
            bild.ny = ny;
        }
    }
    std::fflush(stdout);
    neu_zeichnen();
}

void m_position(long)
{
    int x = shiftx, y = shifty, nx = bild.nx, ny = bild.ny;
    if (requester_input(4, "Position X", "%d", "%d", &x, "Position Y", "%d", "%d\n", &y, "Zoomfaktor NX", "%d", "%d",
                        &nx, "Zoomfaktor NY", "%d", "%d", &ny) &&
        requester_eingabefehler() == 0) {
        // The sign test runs first, so ansicht_gueltig sees only non-negative values and then
        // bounds them, e.g. x = 70000 is refused. Either all four values are taken together or
        // none is.
        if (x < 0 || y < 0 || nx <= 0 || ny <= 0) {
            std::printf("Eingabefehler: alle Parameter sollten groesser 0 sein\n");
        } else if (!ansicht_gueltig(x, y, nx, ny)) {
            std::printf("Eingabefehler: Position und Zoomfaktor hoechstens %d\n", ANSICHT_MAX);
        } else {
            shiftx = x;
            shifty = y;
            bild.nx = nx;
            bild.ny = ny;
        }
    }
    std::fflush(stdout);
    neu_zeichnen();
}
