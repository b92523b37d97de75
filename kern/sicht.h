// The view box: shiftx, shifty with the page's nx, ny are the rectangle of
// the page that the window shows and that recognition and learning work on.
// Owned here; the window program moves it, the recognisers move it onto
// the character they find.
#pragma once

extern int shiftx, shifty; // image column/row of the view's top-left pixel

// A fresh page: the view shows the whole page from its top-left corner.
void sicht_ganze_seite();
