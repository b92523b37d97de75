// Page view state and drawing (see ansicht.h). Drawing bodies land with the
// window code; until then they do nothing.
#include "ansicht.h"
#include "handler.h"

int shiftx = 0, shifty = 0;
double g_xmin = 0.0, g_ymin = 0.0, g_xmax = 1.25, g_ymax = 1.0;
double g_ypos = 1.0;

void pixelfeld_zeichnen() {}
void teilbild_zeichnen(double, double, double, double, Bild &, int, int, int, int) {}
void teilbild_rechts_zeichnen(Bild &, int, int, int, int, double) {}
void neuronen_rechts_zeichnen(Matrix &, int, int) {}
void drawboxi(int, int, int, int) {}
void mydrawmode(int) {}

void m_rechts(long) {}
void m_unten(long) {}
void m_links(long) {}
void m_oben(long) {}
void m_zoomin(long) {}
void m_zoomout(long) {}
void m_zoomtotale(long) {}
void m_zoomNBRxNHO(long) {}
void m_refresh(long) {}
