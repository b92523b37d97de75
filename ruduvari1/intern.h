// ruduvari1: state shared between the library's own files (never included by
// the application). Each variable is defined and written by the file named in
// its block; the others read it. Xlib types are used freely here (a test
// includes <gtest/gtest.h> first: Xlib's None and Bool macros break it).
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <cstdio>
#include "ruduvari1.h"

// ---------------------------------------------------------------------------
// fenster.cpp: display, window, geometry
// ---------------------------------------------------------------------------
extern Display *dpy;                    // same connection as korgraf_dpy
extern Screen *screen;                  // same as korgraf_screen
extern Window win10;                    // the application window
extern Pixmap dpuffer;                  // double buffer, 0 = none
extern Pixmap leerpuffer;               // empty picture for screenclear while double buffering
extern GC gc;                           // same as korgraf_gc
extern XSetWindowAttributes xswa;
extern Atom WM_PROTOCOLS, WM_DELETE_WINDOW;
extern int modus;                       // mode given to qinital
extern int debug;                       // library trace level (2: also ask on stdin)
extern char displayname[80];
extern int xsync_modus;                 // 0/1 buffered; >1 sync after batches; >0 sync screenclear

extern int breite, hoehe;               // drawing area in pixels
extern int winbreite, winhoehe;         // window size including the menu bar
extern int menubalkenhoehe;             // height of the menu bar strip
extern int dept, mydept, border;
extern int scxrand, scyrand;            // screen margins left free
extern int fullscreenmodus, hintergrundflag;

// The drawing target: the double buffer while one exists, else the window.
inline Drawable ziel() { return dpuffer ? dpuffer : win10; }
// A pixmap of w x h (each at least 1) and depth d for the window, or 0 when
// the server cannot make it (BadAlloc for a huge window): the caller goes on
// without it instead of the program ending in Xlib's error handler.
Pixmap pixmap_anlegen(unsigned w, unsigned h, int d);
// The window size as far as the program draws: at most the screen (a window
// resized beyond it shows no more than the screen can).
void fenstergroesse_begrenzen(unsigned &w, unsigned &h);

// Recomputes korgraf_xs/ys/dx/dy from the world window and breite/hoehe.
void skalierung_berechnen();

// One entry of the screen table (built in, or read from the screen file).
struct Bildschirm {
    char name[80];
    short breite, hoehe, tiefe;
    short xborder, yborder;             // window-manager frame
    short xrand, yrand;                 // screen margins
    double aspect;                      // 0 = not given
};
extern const Bildschirm scr[8];
// Reads the screen file from its current position and copies the first entry
// of the given size and depth into *treffer. Returns 1 on a match, else 0;
// malformed input ends the reading without touching memory past a buffer.
int screenfile_suchen(FILE *datei, int w, int h, int d, Bildschirm *treffer);
// Builds "<dir>/<name>" into puffer (size n); 0 when dir is null or the result
// would not fit, so that place is skipped.
int pfad_bauen(char *puffer, int n, const char *format, const char *dir, const char *name);
// Reads one int / one word from stdin for the level-2 questions; at the end of
// input the value is left as it was and 0 is returned.
int frage_int(const char *prompt, int *wert);
int frage_wort(const char *prompt, char *puffer, int n);

// ---------------------------------------------------------------------------
// farben.cpp: colour table, patterns, draw mode
// ---------------------------------------------------------------------------
extern unsigned char rgbtabelle[32][3];
extern int hintergrundistschwarz;       // 1 while colour 0 is black
extern int maximaleanzahlfarben;
extern XColor *colortabelle;            // null until built
extern int farbtabelle_groesse;         // entries in colortabelle
extern unsigned short pattern;          // current line pattern
extern int pixelwert;                   // foreground while drawing exclusive-or, else 0
// Pixel value for a colour as color() takes it (index or 0xRRGGBB).
unsigned long farbe_zu_pixel(int farbe);
void farbtabelle_freigeben();

// ---------------------------------------------------------------------------
// zeichnen.cpp: point batch and pen
// ---------------------------------------------------------------------------
extern XPoint feld[200];
extern int plo_i;                       // points in feld
extern int x2, y2;                      // pen position in pixels
// Flushes the batch when it holds more than one point (before other drawing).
void batch_vorher_leeren();

// ---------------------------------------------------------------------------
// schrift.cpp: fonts and their metrics
// ---------------------------------------------------------------------------
extern int pixprobuchst_x, pixprobuchst_y, zeilenabstand; // menu font
extern int reqpixprobuchst_x, reqpixprobuchst_y;          // requester font
extern XFontStruct *menu_fontstruct;    // the menu font; owned here, freed by term_exit
extern XFontStruct *requ_fontstruct;    // the requester font, loaded on requester_dpy
extern Display *requester_dpy;
extern int requester_font_flag;         // 1 once the requester font is loaded
extern XFontStruct *fontstruct;         // graphics text font
extern int zeichenhoehe, zeichenbreite, bpen;
extern char best_font[80], best_menu_font[80], best_requ_font[80];
extern int menu_fonthoehe, requ_fonthoehe;  // heights asked for, 0 = none

// Loads the menu font for the open display and measures it; 0 when no font
// exists at all.
int menu_font_anfordern();
// Loads the requester font once per opening of the display and sets
// requester_dpy; returns 1 when the font is there, 0 without display or font
// (a requester then answers 0).
int requester_font_anfordern();
void schriften_freigeben();
// Index of the font itextsize takes from a list with these pixel heights in
// the server's order (n >= 1).
int font_waehlen(const int *hoehen, int n, int hoehe);             // called by term_exit before closing the display

// ---------------------------------------------------------------------------
// plotdatei.cpp: recording state used by the drawing hooks
// ---------------------------------------------------------------------------
extern int qsaveflag;                   // a plot file is open for this picture
extern int qsave1flag;                  // the next picture opens one
extern FILE *korgraf_fpbild;
int ps_offen();                         // a PostScript plot file is open
void ps_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void ps_text_schreiben(const char *text); // text between ( ) with ( ) \\ escaped
void ps_koord(double x, double y, double *psx, double *psy); // world -> PostScript
void plot_stroke_beenden();             // ends the current PostScript path
void plotdatei_bild_beginn();           // qinital/inital_new: open when armed
void plotdatei_bild_ende();             // term_refresh: close and arm the next
void plotdatei_schliessen();            // term_exit

// ---------------------------------------------------------------------------
// Defined by the menu code (menue.cpp). qinital calls menuvorhanden() and
// menu_setzen(); term_exit calls menu_clear() and menu_reset(). The menu code uses menu_fontstruct (loaded by
// menu_font_anfordern before menu_setzen) and must not free it.
// ---------------------------------------------------------------------------
extern int menu_debug;
int menuvorhanden();
void menu_setzen();
void menu_clear();
void menu_reset();
