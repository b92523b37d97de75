// ruduvari1: the graphics library's one public header. The application
// includes only this file; it names no Xlib type (X handles are unsigned long,
// the display and graphics context are opaque pointers). Calls that take Xlib
// types appear only when <X11/Xlib.h> was included first (inside the library).
// Each library file owns one section; add yours under its own heading.
#pragma once
#include <cstdio>

struct _XDisplay;
struct _XGC;
struct _XImage;

// ---------------------------------------------------------------------------
// Display, window and screen table (fenster.cpp)
// ---------------------------------------------------------------------------
extern struct _XDisplay *korgraf_dpy;   // open display, null while closed
extern unsigned long korgraf_win;       // drawing target: double buffer if any, else the window
extern struct _XGC *korgraf_gc;         // the library's graphics context
extern unsigned long korgraf_rambild;   // backing copy of the whole window (pixmap)
extern int korgraf_rambildflag;         // 1 once korgraf_rambild holds a picture
extern int korgraf_refreshflag;         // set by term_refresh, cleared by screenclear
extern int korgraf_initalflag;          // 1 while a picture is being drawn
extern char korgraf_fenstername[200];   // window title
extern const char korgraf_version[];    // "Version 2.97"
extern int korgraf_xborder, korgraf_yborder; // window-manager frame widths
extern int korgraf_borderflag;          // 1 once getmaxsize set the borders
extern int korgraf_breite, korgraf_hoehe, korgraf_tiefe; // drawing area and depth after qinital
extern unsigned long korgraf_vordergrundfarbe, korgraf_hintergrundfarbe; // pixel values
extern double korgraf_xmin, korgraf_ymin, korgraf_xmax, korgraf_ymax; // world window
extern double korgraf_xs, korgraf_ys, korgraf_dx, korgraf_dy;         // scales and inverses
extern double korgraf_aspect;           // pixel aspect factor
extern int korgraf_displayfrage;        // 1 (start): ask on standard input for a display name when none opens
extern int korgraf_hinweise;            // 1 (start): print notes (unknown screen, term_refresh without inital)

// 1 when the display of $DISPLAY (or :0.0) opens; asks nothing, prints nothing.
int display_vorhanden();
int getmaxsize(int *breite, int *hoehe, int *tiefe, int *visualklasse);
int setsize(int breite, int hoehe, int tiefe);
int getsize(int *breite, int *hoehe, int *tiefe, unsigned *visualklasse);
void fullscreen_modus(int an);
int setzehintergrundweiss();
int qinital(int modus, double xmin, double ymin, double xmax, double ymax);
int inital(float *xmin, float *ymin, float *xmax, float *ymax);
int inital_new(double xmin, double ymin, double xmax, double ymax);
int term_refresh();
int term();
void term_exit();
int changebuffer(int a, int b);
void set_kortitel(const char *titel);
void setaspect(double a);
double getaspect();
double getraspect();
double get_korgraf_version();
void setxsync(int modus);
void kor_setdebug(int n);
FILE *screenmode_file_open();
void show_defaultvisual();
[[noreturn]] void err_exit(const char *text);

// ---------------------------------------------------------------------------
// Colours, patterns and draw mode (farben.cpp)
// ---------------------------------------------------------------------------
extern int kor_farbe;                   // current drawing colour (index or 0xRRGGBB), -1 none

void setzergbtabelle(int anzahl, const unsigned char *rgb);
void setmaxfarben(int n);
void farbtabelle_erstellen();
int setcolor(int index, int r, int g, int b);
int getcolor(int index, int *r, int *g, int *b);
int mul257(int v);
void color(int farbe);
void rgbcolor(int r, int g, int b);
void drawmode(int modus);
int setpattern(int muster);
void kor_pen(const char *name);
void pen(const char *name);
void bpencolor(int farbe);
void rgbbpencolor(int r, int g, int b);

// ---------------------------------------------------------------------------
// Coordinates and drawing primitives (zeichnen.cpp)
// ---------------------------------------------------------------------------
void koorduser2pix(int *px, int *py, double x, double y);
void qkoorduser2pix(int *px, int *py, double x, double y);
void koordpix2user(int px, int py, double *x, double *y);
void deltakoorduser2pix(int *pdx, int *pdy, double dx, double dy);
void deltakoordpix2user(int pdx, int pdy, double *dx, double *dy);
long idfix(double v);

void q2plot(double x, double y, int pen);
void plot(float *x, float *y, short *pen);
void iplot(int px, int py, int pen);
void moveto(int px, int py);
void lineto(int px, int py);
void line(short *n, float *x, float *y);
void kor_line(int n, double *x, double *y);
void iline(int n, int *x, int *y);
void kor_flush();
void Delay(int n);

void qpunkt(float *x, float *y);
void kor_punkt(int farbe, double x, double y);
void ipunkt(int px, int py, int farbe);

void fillbox(double x1, double y1, double x2, double y2);
void drawbox(double x1, double y1, double x2, double y2);
void fillcircle(double x, double y, double rx, double ry);
void drawcircle(double x, double y, double rx, double ry);
void fillpolygon(int n, double *x, double *y);
void ifillbox(int px1, int py1, int px2, int py2);
void idrawbox(int px1, int py1, int px2, int py2);
void iviereck(int px1, int py1, int px2, int py2, int farbe);
void iplotline(int px1, int py1, int px2, int py2, int farbe);
void idrawcircle(int px, int py, int rx, int ry);
void ifillcircle(int px, int py, int rx, int ry);
void ifillpolygon(int n, int *x, int *y);

struct _XImage *kor_xcreateimage(int w, int h);
void kor_xputimage(struct _XImage *bild, int sx, int sy, int dx, int dy, int w, int h);
void screenclear(int farbe);

// ---------------------------------------------------------------------------
// Text and fonts (schrift.cpp)
// ---------------------------------------------------------------------------
int set_menu_font(int hoehe, const char *name);
int set_requ_font(int hoehe, const char *name);
int nach_font_suchen(int hoehe, const char *name);
int scanfonthoehe(const char *name);
int itextsize(int breite, int hoehe, const char *muster, int style);
double textsize(const char *muster, int style, double breite, double hoehe);
void ischrift(int px, int py, const char *text, double winkel);
void schrift(const char *text, double x, double y, double winkel);
void ischrift_utf8(int px, int py, const char *text, double winkel);
void schrift_utf8(const char *text, double x, double y, double winkel);
void utf8_to_isolatin1(char *ziel, const char *text, int n);

// ---------------------------------------------------------------------------
// Plot files: EPS, IFF "VECT" and plot-command files (plotdatei.cpp)
// ---------------------------------------------------------------------------
extern int korgraf_postflag, korgraf_iffflag; // chosen format (both 0: command file)

void plotsave(const char *modus);
int bildopen(const char *name);
void bildplot(double x, double y, int pen);
void bildclose();
double rundezahl(double a, double b);
int ffwrite(const char *daten, int groesse, int anzahl, FILE *datei);
void bmhd_speichern();
const char *Getenv(const char *name);
void Setenv(const char *name, const char *wert);

// ---------------------------------------------------------------------------
// Requesters: yes/no, forms, file dialog (requester.h)
// ---------------------------------------------------------------------------
#include "requester.h"

// ---------------------------------------------------------------------------
// Calls that take Xlib types: only for files that include <X11/Xlib.h> first.
// ---------------------------------------------------------------------------
#ifdef X_PROTOCOL
extern Screen *korgraf_screen;
extern XEvent korgraf_event;            // last event taken by the event poll
Display *meinXOpenDisplay(const char *name);
void setfullscreen(Display *display, Window fenster);
void ipunkte(XPoint *punkte, int n, int farbe);
#endif

// ---------------------------------------------------------------------------
// Menu bar, event loop and input (menue.h, ereignisse.h, menue_tastatur.h)
// ---------------------------------------------------------------------------
#include "menue.h"
#include "ereignisse.h"
#include "menue_tastatur.h"
