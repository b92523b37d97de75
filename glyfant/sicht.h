// The window's view box: shiftx, shifty with the page's nx, ny are the
// rectangle of the page that the window shows and that its menus hand to
// recognition and learning as a Kasten. Owned here: the menus and the mouse
// move it, and put it on the box a recogniser gives back.
#pragma once

#include "tinte.h" // Kasten

extern int shiftx, shifty; // image column/row of the view's top-left pixel

// A fresh page: the view shows the whole page from its top-left corner.
void sicht_ganze_seite();
// The view's box on the page.
Kasten sichtkasten();
// The view on box k.
void sicht_setzen(const Kasten &k);
// The view's extent cut at the page's right and bottom edge (at least one
// pixel), as the region scanners read it; the page is drawn again when it
// was cut.
void sicht_auf_seite_begrenzen();
