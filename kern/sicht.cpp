// The view box (see sicht.h).
#include "sicht.h"
#include "bild.h"

int shiftx = 0, shifty = 0;

void sicht_ganze_seite()
{
    shiftx = shifty = 0;
    bild.nx = bild.ny = bild.breite > bild.hoehe ? bild.breite : bild.hoehe;
}
