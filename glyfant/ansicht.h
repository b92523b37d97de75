// Page view: which rectangle of the page image the window shows (shiftx,
// shifty and bild.nx, bild.ny), the drawing of the page and of the side
// panels, and the handlers of the "Position" and "Zoom" menus.
#pragma once

#include "sicht.h"

class Bild;
class Matrix;

extern double g_xmin, g_ymin, g_xmax, g_ymax; // world window: 0, 0, 1.25, 1.0
extern double g_ypos;                       // top edge of the next side panel

// Bounds of the view: positions 0..ANSICHT_MAX, extents 1..ANSICHT_MAX
// (beyond the page the cells are white). With both bounded, sums and
// differences of view values stay far inside int.
constexpr int ANSICHT_MAX = 65535;
// 1 when (x, y, nx, ny) lies within those bounds.
bool ansicht_gueltig(long long x, long long y, long long nx, long long ny);

void pixelfeld_zeichnen();
void teilbild_zeichnen(double x1, double y1, double x2, double y2, Bild &b, int nx, int ny, int x0, int y0);
void teilbild_rechts_zeichnen(Bild &b, int nx, int ny, int x0, int y0, double ypos);
void neuronen_rechts_zeichnen(Matrix &z, int imax, int jmax);
void drawboxi(int x1, int y1, int x2, int y2);
void mydrawmode(int mode);
