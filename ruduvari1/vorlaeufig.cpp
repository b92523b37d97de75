// Temporary bodies of the library's core so that callers link while the real
// window, colour, drawing, text and plot-file code is written. Removed as the
// real files land.
#include "intern.h"
#include <cstdlib>

Display *korgraf_dpy, *dpy, *requester_dpy;
unsigned long korgraf_win, korgraf_rambild;
GC korgraf_gc, gc;
int korgraf_rambildflag, korgraf_refreshflag, korgraf_initalflag;
char korgraf_fenstername[200] = "  RUDUVARI1   Version 2.97";
const char korgraf_version[] = "Version 2.97";
int korgraf_xborder, korgraf_yborder, korgraf_borderflag;
int korgraf_breite, korgraf_hoehe, korgraf_tiefe;
unsigned long korgraf_vordergrundfarbe, korgraf_hintergrundfarbe;
double korgraf_xmin, korgraf_ymin, korgraf_xmax, korgraf_ymax;
double korgraf_xs, korgraf_ys, korgraf_dx, korgraf_dy;
double korgraf_aspect = 1.0;
int kor_farbe = -1;
int korgraf_postflag, korgraf_iffflag;
Screen *korgraf_screen, *screen;
XEvent korgraf_event;
Window win10;
Pixmap dpuffer, leerpuffer;
XSetWindowAttributes xswa;
Atom WM_PROTOCOLS, WM_DELETE_WINDOW;
int modus = 1, debug, xsync_modus;
char displayname[80];
int breite = 1000, hoehe = 700, winbreite = 1001, winhoehe = 701, menubalkenhoehe;
int dept = 1, mydept = 24, border, scxrand = 6, scyrand = 26, fullscreenmodus, hintergrundflag;
const Bildschirm scr[8] = {};
unsigned char rgbtabelle[32][3];
int hintergrundistschwarz = 1, maximaleanzahlfarben = 4096, farbtabelle_groesse;
XColor *colortabelle;
unsigned short pattern = 64;
int pixelwert;
XPoint feld[200];
int plo_i, x2, y2;
int pixprobuchst_x = 6, pixprobuchst_y = 8, zeilenabstand = 12;
int reqpixprobuchst_x = 6, reqpixprobuchst_y = 8;
XFontStruct *menu_fontstruct, *requ_fontstruct, *fontstruct;
int requester_font_flag, zeichenhoehe = 12, zeichenbreite = 8, bpen = -1;
char best_font[80], best_menu_font[80], best_requ_font[80];
int qsaveflag, qsave1flag;
FILE *korgraf_fpbild;

void skalierung_berechnen() {}
int screenfile_suchen(FILE *, int, int, int, Bildschirm *) { return 0; }
int pfad_bauen(char *, int, const char *, const char *, const char *) { return 0; }
int frage_int(const char *, int *) { return 0; }
int frage_wort(const char *, char *, int) { return 0; }
unsigned long farbe_zu_pixel(int) { return 0; }
void farbtabelle_freigeben() {}
void batch_vorher_leeren() {}
int menu_font_anfordern() { return 0; }
int requester_font_anfordern() { return 0; }
void schriften_freigeben() {}
void plot_stroke_beenden() {}
void ps_farbe(double, double, double) {}
void ps_pattern(unsigned short, unsigned short) {}
void ps_schriftgroesse(int, int, int) {}
void ps_text(double, double, const char *, double) {}
void plotdatei_bild_beginn() {}
void plotdatei_bild_ende() {}
void plotdatei_schliessen() {}

int getmaxsize(int *, int *, int *, int *) { return 0; }
int setsize(int, int, int) { return 0; }
int getsize(int *, int *, int *, unsigned *) { return 0; }
void fullscreen_modus(int) {}
int setzehintergrundweiss() { return 0; }
int qinital(int, double, double, double, double) { return 0; }
int inital(float *, float *, float *, float *) { return 0; }
int inital_new(double, double, double, double) { return 0; }
int term_refresh() { return 0; }
int term() { return 0; }
void term_exit() {}
int changebuffer(int, int) { return 0; }
void set_kortitel(const char *) {}
void setaspect(double) {}
double getaspect() { return 0; }
double getraspect() { return 0; }
double get_korgraf_version() { return 0; }
void setxsync(int) {}
void kor_setdebug(int) {}
FILE * screenmode_file_open() { return 0; }
void show_defaultvisual() {}
[[noreturn]] void err_exit(const char *text) { std::fputs(text, stdout); std::exit(1); }
void setzergbtabelle(int, const unsigned char *) {}
void setmaxfarben(int) {}
void farbtabelle_erstellen() {}
int setcolor(int, int, int, int) { return 0; }
int getcolor(int, int *, int *, int *) { return 0; }
int mul257(int) { return 0; }
void color(int) {}
void rgbcolor(int, int, int) {}
void drawmode(int) {}
int setpattern(int) { return 0; }
void kor_pen(const char *) {}
void pen(const char *) {}
void bpencolor(int) {}
void rgbbpencolor(int, int, int) {}
void koorduser2pix(int *, int *, double, double) {}
void qkoorduser2pix(int *, int *, double, double) {}
void koordpix2user(int, int, double *, double *) {}
void deltakoorduser2pix(int *, int *, double, double) {}
void deltakoordpix2user(int, int, double *, double *) {}
long idfix(double) { return 0; }
void q2plot(double, double, int) {}
void plot(float *, float *, short *) {}
void iplot(int, int, int) {}
void moveto(int, int) {}
void lineto(int, int) {}
void line(short *, float *, float *) {}
void kor_line(int, double *, double *) {}
void iline(int, int *, int *) {}
void kor_flush() {}
void Delay(int) {}
void qpunkt(float *, float *) {}
void kor_punkt(int, double, double) {}
void ipunkt(int, int, int) {}
void fillbox(double, double, double, double) {}
void drawbox(double, double, double, double) {}
void fillcircle(double, double, double, double) {}
void drawcircle(double, double, double, double) {}
void fillpolygon(int, double *, double *) {}
void ifillbox(int, int, int, int) {}
void idrawbox(int, int, int, int) {}
void iviereck(int, int, int, int, int) {}
void iplotline(int, int, int, int, int) {}
void idrawcircle(int, int, int, int) {}
void ifillcircle(int, int, int, int) {}
void ifillpolygon(int, int *, int *) {}
struct _XImage * kor_xcreateimage(int, int) { return 0; }
void kor_xputimage(struct _XImage *, int, int, int, int, int, int) {}
void screenclear(int) {}
int set_menu_font(int, const char *) { return 0; }
int set_requ_font(int, const char *) { return 0; }
int nach_font_suchen(int, const char *) { return 0; }
int scanfonthoehe(const char *) { return 0; }
int itextsize(int, int, const char *, int) { return 0; }
double textsize(const char *, int, double, double) { return 0; }
void ischrift(int, int, const char *, double) {}
void schrift(const char *, double, double, double) {}
void ischrift_utf8(int, int, const char *, double) {}
void schrift_utf8(const char *, double, double, double) {}
void utf8_to_isolatin1(char *, const char *, int) {}
void plotsave(const char *) {}
int bildopen(const char *) { return 0; }
void bildplot(double, double, int) {}
void bildclose() {}
double rundezahl(double, double) { return 0; }
int ffwrite(const char *, int, int, FILE *) { return 0; }
void bmhd_speichern() {}
const char * Getenv(const char *) { return 0; }
void Setenv(const char *, const char *) {}
Display * meinXOpenDisplay(const char *) { return 0; }
void setfullscreen(Display *, Window) {}
void ipunkte(XPoint *, int, int) {}
