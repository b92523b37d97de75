// Mouse on the page view: the left button drags a rectangle that becomes the
// view or, released where it was pressed, marks a learn position; the right
// button pans; the wheel scrolls by 32 rows. Owns the drag state.
#pragma once

// The callbacks (declared for main in handler.h): maus_gedrueckt,
// maus_losgelassen, maus_bewegung.

// Verbose aid: prints the grey value of the page pixel under world (x, y).
void test_grauwert_pixel(double x, double y);

// The view changes behind the callbacks, in world coordinates of the page
// square (x 0..1, y 0..1 upwards):
// the rectangle (x1, y1)-(x2, y2) becomes the view: its top-left corner the
// view's, its longer side the view's side (the view stays as many pixels
// wide as high, so the page keeps its proportions; at least 16 x 16)
void ansicht_auf_rechteck(double x1, double y1, double x2, double y2);
// the page follows the pointer from (x1, y1) to (x2, y2), never beyond the
// top-left corner of the image
void ansicht_verschieben(double x1, double y1, double x2, double y2);
// the wheel: richtung < 0 up by 32 rows, > 0 down, within the image
void ansicht_rollen(int richtung);
