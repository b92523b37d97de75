// Plot-file recording is switched off until its writer lands: these bodies
// keep the drawing hooks linked and never open a file.
#include "intern.h"

int korgraf_postflag = 0, korgraf_iffflag = 0;
int qsaveflag = 0, qsave1flag = 0;
FILE *korgraf_fpbild = nullptr;

int ps_offen() { return 0; }
void ps_printf(const char *, ...) {}
void ps_text_schreiben(const char *) {}
void ps_koord(double x, double y, double *psx, double *psy) { *psx = x; *psy = y; }
void plot_stroke_beenden() {}
void plotdatei_bild_beginn() {}
void plotdatei_bild_ende() {}
void plotdatei_schliessen() {}
void plotsave(const char *) {}
int bildopen(const char *) { return 0; }
void bildplot(double, double, int) {}
void bildclose() {}
double rundezahl(double a, double) { return a; }
int ffwrite(const char *, int, int, FILE *) { return 0; }
void bmhd_speichern() {}
const char *Getenv(const char *) { return nullptr; }
void Setenv(const char *, const char *) {}
