// The window's view box (see sicht.h).
#include "sicht.h"

#include "bild.h"
#include "zeichner.h"

int shiftx = 0, shifty = 0;

void sicht_ganze_seite()
{
    shiftx = shifty = 0;
    bild.nx = bild.ny = bild.breite > bild.hoehe ? bild.breite : bild.hoehe;
}

Kasten sichtkasten()
{
    return Kasten{shiftx, shifty, shiftx + bild.nx, shifty + bild.ny};
}

void sicht_setzen(const Kasten &k)
{
    shiftx = k.x0;
    shifty = k.y0;
    bild.nx = k.breite();
    bild.ny = k.hoehe();
}

// The extent n from position p cut at the page's edge rand.
static int begrenzt(int p, int n, int rand, bool &beschnitten)
{
    if (static_cast<long long>(p) + n > rand) {
        n = rand - p;
        beschnitten = true;
    }
    return n > 0 ? n : 1;
}

void sicht_auf_seite_begrenzen()
{
    bool beschnitten = false;
    bild.nx = begrenzt(shiftx, bild.nx, bild.breite, beschnitten);
    bild.ny = begrenzt(shifty, bild.ny, bild.hoehe, beschnitten);
    if (beschnitten)
        seite_neu_zeichnen();
}
