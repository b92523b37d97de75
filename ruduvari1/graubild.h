// Grey rasters drawn in one image transfer: a field of nx x ny grey cells,
// each a world rectangle, with exactly the pixels that filling the cells one
// by one (fillbox in the cell's grey, row 0 first, column 0 first within a
// row, later cells over earlier ones) leaves on the screen.
#pragma once
#include <functional>

// World edges of cell k along one axis: from a to e (a <= e).
using Zellkanten = std::function<void(long k, double &a, double &e)>;

// Draws the cells (i, j), i < nx columns left to right, j < ny rows top to
// bottom. Cell (i, j) has the grey daten[(y0 + j) * breite + x0 + i] when
// x0 + i and y0 + j lie inside the breite x hoehe raster, else white (255).
// Leaves the drawing colour at the grey of the last cell, as cell-by-cell
// drawing does. Returns 1 when drawn; 0 when the cells must be drawn one by
// one: a plot file records the picture, the draw mode is not a plain copy,
// the raster has no pixel memory, or the cells do not run left to right and
// top to bottom.
int graubild_zeichnen(long nx, long ny, const Zellkanten &xkanten, const Zellkanten &ykanten,
                      const unsigned char *daten, long breite, long hoehe, long x0, long y0);
