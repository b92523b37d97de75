// Coordinates and drawing primitives: the clamped world-to-pixel transform,
// the 200-point batch behind the pen calls, direct polylines in 1000-point
// chunks, points, boxes, circles, polygons, images and clearing the picture.
#include "intern.h"
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// ---- point batch and pen ----
XPoint feld[200];
// Number of points in feld; after a batch is drawn it is 1, because feld[0] keeps the pen position
// as the start of the next stroke.
int plo_i = 0;
// Pixel position last computed by q2plot; batch_zeichnen and batch_neu_beginnen start the next
// stroke from it.
int x2 = 0, y2 = 0;

// Colour that leerpuffer was filled with; it stays -1 until screenclear fills leerpuffer with a
// colour of 0 or more.
static int leerpufferfarbe = -1;

// Truncates toward zero into the int range; NaN gives 0.
static int ganz(double v)
{
    // NaN is the only value unequal to itself.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

// XPoint coordinates are shorts, so larger values are clamped: for example, 40000 becomes 32767
// instead of wrapping.
static short kurz(int v)
{
    if (v > SHRT_MAX) return SHRT_MAX;
    if (v < SHRT_MIN) return SHRT_MIN;
    return static_cast<short>(v);
}

// ---- conversions ----
static int spalte(double x)
{
    // Gets the column as offset times scale, rounded half up and clamped to [0, breite-1]; NaN and
    // values at or below 0 give column 0. Example: xmin 0, xs 10, x 2.34 gives 23.4 + 0.5 = 23.9,
    // so column 23.
    double p = (x - korgraf_xmin) * korgraf_xs;
    if (!(p > 0))  // also NaN
        return 0;
    p += 0.5;
    if (p >= breite)
        return breite > 0 ? breite - 1 : 0;
    return static_cast<int>(p);
}

static int zeile(double y)
{
    double p = (y - korgraf_ymin) * korgraf_ys;
    int r;
    if (!(p > 0))
        r = 0;
    else {
        p += 0.5;
        r = p >= hoehe ? (hoehe > 0 ? hoehe - 1 : 0) : static_cast<int>(p);
    }
    // Flips the axis: row r counted from the bottom becomes screen row hoehe + menubalkenhoehe - 1
    // - r. With hoehe 400 and menubalkenhoehe 20, r 0 gives 419 and r 399 gives 20, just below the
    // menu bar.
    return hoehe + menubalkenhoehe - 1 - r;
}

void koorduser2pix(int *px, int *py, double x, double y)
{
    *px = spalte(x);
    *py = zeile(y);
}

// Same formulas as koorduser2pix but without clamping to the drawing area, so points outside it
// keep pixel positions outside it.
void qkoorduser2pix(int *px, int *py, double x, double y)
{
    *px = ganz((x - korgraf_xmin) * korgraf_xs + 0.5);
    *py = menubalkenhoehe + hoehe - 1 - ganz((y - korgraf_ymin) * korgraf_ys + 0.5);
}

// Inverse of the transform with no rounding or clamping; it divides by the scales, so a scale of
// zero gives infinities.
void koordpix2user(int px, int py, double *x, double *y)
{
    *x = px / korgraf_xs + korgraf_xmin;
    int d = menubalkenhoehe + hoehe - 1 - py;
    *y = d / korgraf_ys + korgraf_ymin;
}

long idfix(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 9.2e18)
        return LONG_MAX;
    if (v <= -9.2e18)
        return LONG_MIN;
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3. The ±9.2e18 checks above keep the
    // cast within a 64-bit long.
    return v < 0 ? -static_cast<long>(-v + 0.5) : static_cast<long>(v + 0.5);
}

static int idfix_int(double v)
{
    long l = idfix(v);
    if (l > INT_MAX) return INT_MAX;
    if (l < INT_MIN) return INT_MIN;
    return static_cast<int>(l);
}

// Scales distances only, with no offset and no flip, so dy keeps its sign; it is not turned into
// an upward screen distance.
void deltakoorduser2pix(int *pdx, int *pdy, double dx, double dy)
{
    *pdx = idfix_int(dx * korgraf_xs);
    *pdy = idfix_int(dy * korgraf_ys);
}

void deltakoordpix2user(int pdx, int pdy, double *dx, double *dy)
{
    *dx = pdx / korgraf_xs;
    *dy = pdy / korgraf_ys;
}

// ---- the batch ----
static void batch_zeichnen()
{
    // The warning does not stop the drawing.
    if (!korgraf_initalflag)
        std::printf("WARNING in plot(): zuerst inital() aufrufen\n");
    if (dpy) {
        // Two points are drawn as one XDrawLine.
        if (plo_i == 2)
            XDrawLine(dpy, ziel(), gc, feld[0].x, feld[0].y, feld[1].x, feld[1].y);
        else
            XDrawLines(dpy, ziel(), gc, feld, plo_i, CoordModeOrigin);
        if (xsync_modus > 1) {
            XSync(dpy, False);
            XFlush(dpy);
        }
    }
    // The last added point stays as feld[0], so a stroke cut at 200 points goes on without a gap.
    feld[0].x = kurz(x2);
    feld[0].y = kurz(y2);
    plo_i = 1;
}

static void batch_neu_beginnen()
{
    // A single pending point is dropped, not drawn.
    if (plo_i >= 2)
        batch_zeichnen();
    else if (xsync_modus > 1 && dpy)
        XFlush(dpy);
    feld[0].x = kurz(x2);
    feld[0].y = kurz(y2);
    plo_i = 1;
}

void batch_vorher_leeren()
{
    if (plo_i > 1)
        batch_zeichnen();
}

void kor_flush()
{
    if (plo_i >= 2)
        batch_zeichnen();
    else if (dpy)
        XFlush(dpy);
}

// Pen code 2 adds (x, y) to the stroke. Code 3 moves there and starts a new stroke. Codes above 3
// start a new stroke at the old position, and codes below 2 are ignored. For example, (0,0,3),
// (1,1,2), (2,0,2) leave three points in feld until a flush.
void q2plot(double x, double y, int stift)
{
    if (stift < 2)
        return;
    if (stift == 2) {
        koorduser2pix(&x2, &y2, x, y);
        if (qsaveflag)
            bildplot(x, y, 2);
        feld[plo_i].x = kurz(x2);
        feld[plo_i].y = kurz(y2);
        if (++plo_i >= 200)
            batch_zeichnen();
    } else if (stift == 3) {
        koorduser2pix(&x2, &y2, x, y);
        if (qsaveflag)
            bildplot(x, y, 3);
        batch_neu_beginnen();
    } else
        batch_neu_beginnen();
}

// Values come through pointers; the floats widen to double.
void plot(float *x, float *y, short *stift) { q2plot(*x, *y, *stift); }

// Pixels are turned back into world coordinates, so both paths share q2plot and bildplot always
// gets world values.
void iplot(int px, int py, int stift)
{
    double x, y;
    koordpix2user(px, py, &x, &y);
    q2plot(x, y, stift);
}

void moveto(int px, int py) { iplot(px, py, 3); }
void lineto(int px, int py) { iplot(px, py, 2); }

void line(short *n, float *x, float *y)
{
    // A null count pointer or a count below 1 draws nothing.
    if (!n || *n < 1)
        return;
    // The first point uses pen up, so the line does not join the previous stroke.
    q2plot(x[0], y[0], 3);
    for (int i = 1; i < *n; ++i)
        q2plot(x[i], y[i], 2);
}

// Draws n points in chunks of at most 1000; each chunk after the first starts
// with the last point of the one before, so the polyline has no gap.
template <class Punkt>
static void polylinie_in_stuecken(int n, Punkt punkt)
{
    XPoint stueck[1000];
    int anfang = 0;
    for (;;) {
        int anzahl = n - anfang < 1000 ? n - anfang : 1000;
        for (int i = 0; i < anzahl; ++i)
            stueck[i] = punkt(anfang + i);
        XDrawLines(dpy, ziel(), gc, stueck, anzahl, CoordModeOrigin);
        if (anfang + anzahl >= n)
            break;
        // Each later chunk repeats the last point of the one before. For n 2500 the chunks are
        // 0-999, 999-1998 and 1998-2499 (502 points).
        anfang += anzahl - 1;
    }
    if (xsync_modus > 1)
        XSync(dpy, False);
}

void kor_line(int n, double *x, double *y)
{
    // Pending pen points are drawn first, so drawing order is kept.
    batch_vorher_leeren();
    if (n < 1)
        return;
    // While pictures are recorded, the points go through q2plot so bildplot sees each one; they
    // then wait in the batch instead of being drawn at once.
    if (qsaveflag) {
        q2plot(x[0], y[0], 3);
        for (int i = 1; i < n; ++i)
            q2plot(x[i], y[i], 2);
        return;
    }
    if (!dpy)
        return;
    polylinie_in_stuecken(n, [&](int i) {
        XPoint p;
        p.x = kurz(spalte(x[i]));
        p.y = kurz(zeile(y[i]));
        return p;
    });
}

void iline(int n, int *x, int *y)
{
    batch_vorher_leeren();
    if (n < 1)
        return;
    if (qsaveflag) {
        for (int i = 0; i < n; ++i) {
            double wx, wy;
            // The round trip through world coordinates ends in koorduser2pix, which clamps to the
            // drawing area.
            koordpix2user(x[i], y[i], &wx, &wy);
            q2plot(wx, wy, i ? 2 : 3);
        }
        return;
    }
    // drawn at once even outside a picture: waiting for one could never end
    if (!dpy)
        return;
    polylinie_in_stuecken(n, [&](int i) {
        XPoint p;
        p.x = kurz(x[i]);
        p.y = kurz(y[i]);
        return p;
    });
}

// n counts 20 ms steps; values below 2 give one step. Only delays above 11 steps flush pending
// drawing: n 12 flushes and then sleeps 240 ms.
void Delay(int n)
{
    if (n < 2) {
        usleep(20000);
        return;
    }
    if (n > 11 && korgraf_initalflag)
        kor_flush();
    usleep(static_cast<useconds_t>(n) * 20000);
}

// ---- points ----
static void punkt_zeichnen(double x, double y, bool sync)
{
    if (qsaveflag) {
        // A point is recorded as a move plus a draw to the same place.
        q2plot(x, y, 3);
        q2plot(x, y, 2);
        return;
    }
    if (!dpy)
        return;
    // spalte and zeile clamp, so points outside the area land on its edge.
    XDrawPoint(dpy, ziel(), gc, spalte(x), zeile(y));
    if (sync && xsync_modus > 1)
        XSync(dpy, False);
}

void qpunkt(float *x, float *y)
{
    batch_vorher_leeren();
    punkt_zeichnen(*x, *y, true);
}

void kor_punkt(int farbe, double x, double y)
{
    if (farbe != kor_farbe)
        color(farbe);
    else
        batch_vorher_leeren();
    punkt_zeichnen(x, y, false);
}

// Pixel coordinates are drawn directly; the pen batch is not flushed first.
void ipunkt(int px, int py, int farbe)
{
    if (farbe != kor_farbe)
        color(farbe);
    if (dpy)
        XDrawPoint(dpy, ziel(), gc, px, py);
}

void ipunkte(XPoint *punkte, int n, int farbe)
{
    color(farbe);
    if (dpy && punkte && n > 0)
        XDrawPoints(dpy, ziel(), gc, punkte, n, CoordModeOrigin);
}

// ---- boxes, circles, polygons ----
void ifillbox(int px1, int py1, int px2, int py2)
{
    if (!dpy)
        return;
    int x = px1 < px2 ? px1 : px2, y = py1 < py2 ? py1 : py2;
    // Both corners are included: (10,5)-(12,8) fills 3 x 4 pixels. idrawbox below passes the bare
    // differences because XDrawRectangle outlines w+1 by h+1 pixels.
    XFillRectangle(dpy, ziel(), gc, x, y, static_cast<unsigned>(std::abs(px2 - px1)) + 1,
                   static_cast<unsigned>(std::abs(py2 - py1)) + 1);
}

void idrawbox(int px1, int py1, int px2, int py2)
{
    if (!dpy)
        return;
    int x = px1 < px2 ? px1 : px2, y = py1 < py2 ? py1 : py2;
    XDrawRectangle(dpy, ziel(), gc, x, y, static_cast<unsigned>(std::abs(px2 - px1)),
                   static_cast<unsigned>(std::abs(py2 - py1)));
}

// The corners are x2w and y2w, because x2 and y2 are the global pen position.
void fillbox(double x1, double y1, double x2w, double y2w)
{
    batch_vorher_leeren();
    ifillbox(spalte(x1), zeile(y1), spalte(x2w), zeile(y2w));
}

void drawbox(double x1, double y1, double x2w, double y2w)
{
    batch_vorher_leeren();
    idrawbox(spalte(x1), zeile(y1), spalte(x2w), zeile(y2w));
}

static void ellipse(int px, int py, int rx, int ry, bool gefuellt)
{
    if (!dpy)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // The bounding box is 2rx by 2ry around (px, py). Arc angles are in 1/64 degree, so 360*64 is
    // the full turn.
    unsigned w = 2u * static_cast<unsigned>(rx), h = 2u * static_cast<unsigned>(ry);
    if (gefuellt)
        XFillArc(dpy, ziel(), gc, px - rx, py - ry, w, h, 0, 360 * 64);
    else
        XDrawArc(dpy, ziel(), gc, px - rx, py - ry, w, h, 0, 360 * 64);
}

void idrawcircle(int px, int py, int rx, int ry) { ellipse(px, py, rx, ry, false); }
void ifillcircle(int px, int py, int rx, int ry) { ellipse(px, py, rx, ry, true); }

void fillcircle(double x, double y, double rx, double ry)
{
    batch_vorher_leeren();
    // The radii are scaled by xs and ys separately, so a world circle becomes an ellipse when the
    // scales differ.
    ellipse(spalte(x), zeile(y), idfix_int(rx * korgraf_xs), idfix_int(ry * korgraf_ys), true);
}

void drawcircle(double x, double y, double rx, double ry)
{
    batch_vorher_leeren();
    ellipse(spalte(x), zeile(y), idfix_int(rx * korgraf_xs), idfix_int(ry * korgraf_ys), false);
}

void fillpolygon(int n, double *x, double *y)
{
    batch_vorher_leeren();
    if (n < 1 || !dpy)
        return;
    std::vector<XPoint> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        p[i].x = kurz(spalte(x[i]));
        p[i].y = kurz(zeile(y[i]));
    }
    // Complex lets the outline cross itself.
    XFillPolygon(dpy, ziel(), gc, p.data(), n, Complex, CoordModeOrigin);
}

void ifillpolygon(int n, int *x, int *y)
{
    if (n < 1 || !dpy)
        return;
    std::vector<XPoint> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        p[i].x = kurz(x[i]);
        p[i].y = kurz(y[i]);
    }
    XFillPolygon(dpy, ziel(), gc, p.data(), n, Complex, CoordModeOrigin);
}

void iviereck(int px1, int py1, int px2, int py2, int farbe)
{
    if (farbe != kor_farbe)
        color(farbe);
    ifillbox(px1, py1, px2, py2);
}

void iplotline(int px1, int py1, int px2, int py2, int farbe)
{
    if (farbe != kor_farbe)
        color(farbe);
    if (dpy)
        XDrawLine(dpy, ziel(), gc, px1, py1, px2, py2);
}

// ---- images ----
XImage *kor_xcreateimage(int w, int h)
{
    // Returns null when there is no display, the size is not positive, or allocation fails; the
    // caller owns the image.
    if (!dpy || w < 1 || h < 1)
        return nullptr;
    // the image must match the window it is put into, so it takes the window's depth
    int tiefe = dept;
    // The scanline pad is 32 for depths above 16, 8 for depths up to 8, and 16 otherwise.
    int pad = tiefe > 16 ? 32 : (tiefe <= 8 ? 8 : 16);
    XImage *bild = XCreateImage(dpy, DefaultVisualOfScreen(screen), static_cast<unsigned>(tiefe), ZPixmap, 0,
                                nullptr, static_cast<unsigned>(w), static_cast<unsigned>(h), pad, 0);
    if (!bild)
        return nullptr;
    // A zeroed buffer of h rows of the bytes_per_line worked out by XCreateImage.
    bild->data = static_cast<char *>(std::calloc(static_cast<size_t>(h), static_cast<size_t>(bild->bytes_per_line)));
    if (!bild->data) {
        XDestroyImage(bild);
        return nullptr;
    }
    return bild;
}

void kor_xputimage(XImage *bild, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!dpy || !bild || w < 1 || h < 1)
        return;
    XPutImage(dpy, ziel(), gc, bild, sx, sy, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// ---- clearing ----
static void ganz_fuellen(int farbe)
{
    int alt = kor_farbe;
    color(farbe);
    // Covers the whole window including the menu bar: breite+1 is winbreite and
    // hoehe+menubalkenhoehe+1 is winhoehe. Afterwards the old colour returns, or colour 1 when
    // none was set.
    XFillRectangle(dpy, ziel(), gc, 0, 0, static_cast<unsigned>(breite + 1),
                   static_cast<unsigned>(hoehe + menubalkenhoehe + 1));
    color(alt < 0 ? 1 : alt);
}

void screenclear(int farbe)
{
    if (!dpy || !win10)
        return;
    // Without a double buffer, the window is cleared, its geometry is read again, the sizes are
    // derived anew and the stored pixmap is dropped.
    if (!dpuffer) {
        if (debug)
            std::printf("screenclear()\n");
        batch_vorher_leeren();
        korgraf_refreshflag = 0;
        XClearWindow(dpy, win10);
        Window wurzel;
        int x, y;
        unsigned w, h, bw, d;
        XGetGeometry(dpy, win10, &wurzel, &x, &y, &w, &h, &bw, &d);
        fenstergroesse_begrenzen(w, h);
        winbreite = static_cast<int>(w);
        winhoehe = static_cast<int>(h);
        border = static_cast<int>(bw);
        dept = static_cast<int>(d);
        // breite and hoehe are the last column and row of the area below the menu bar: a 640 x 480
        // window with a 20-pixel bar gives 639 and 459.
        breite = winbreite - 1;
        hoehe = winhoehe - menubalkenhoehe - 1;
        korgraf_breite = breite;
        korgraf_hoehe = hoehe;
        if (korgraf_rambild)
            XFreePixmap(dpy, korgraf_rambild);
        korgraf_rambild = 0;
        korgraf_rambildflag = 0;
        if (xsync_modus > 0)
            XSync(dpy, False);
        // A negative colour leaves the window's cleared background.
        if (farbe >= 0)
            ganz_fuellen(farbe);
        return;
    }
    batch_vorher_leeren();
    unsigned wb = static_cast<unsigned>(winbreite > 0 ? winbreite : 1);
    unsigned wh = static_cast<unsigned>(winhoehe > 0 ? winhoehe : 1);
    // The first clear saves a filled copy of dpuffer in leerpuffer. Later clears copy it back when
    // the colour is negative or equal to leerpufferfarbe; any other colour is filled directly.
    if (!leerpuffer) {
        leerpuffer = pixmap_anlegen(wb, wh, dept);
        // When no pixmap can be made, the window is filled (colour 0 for a negative one), and the
        // next clear tries again.
        if (!leerpuffer) {
            ganz_fuellen(farbe < 0 ? 0 : farbe);
            return;
        }
        // With a negative colour, leerpufferfarbe is unchanged and the copy holds whatever dpuffer
        // held.
        if (farbe >= 0) {
            leerpufferfarbe = farbe;
            ganz_fuellen(farbe);
        }
        XCopyArea(dpy, dpuffer, leerpuffer, gc, 0, 0, wb, wh, 0, 0);
    } else if (farbe < 0 || farbe == leerpufferfarbe)
        XCopyArea(dpy, leerpuffer, dpuffer, gc, 0, 0, wb, wh, 0, 0);
    else
        ganz_fuellen(farbe);
}
