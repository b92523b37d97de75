// The window program's observer (see zeichner.h): every report of the core
// becomes the drawing the window has always shown, with its trace lines.
#include "zeichner.h"
#include "lauf.h"

#include <cstdio>

#include "ansicht.h"
#include "bild.h"
#include "eingabe.h"
#include "matrix.h"
#include "programm.h"
#include "ruduvari1.h"

Fensterbeobachter fensterbeobachter;

Fensterbeobachter::Fensterbeobachter() { beobachter_setzen(this); }

Fensterbeobachter::~Fensterbeobachter() { beobachter_setzen(nullptr); }

static bool verbose() { return argflag['V'] != 0; }

// Top edge of square `platz` at the left edge of the page view, squares of a
// quarter of the view's height with a gap of 1/28 of that between them.
static double links_oben(int platz, double ho)
{
    double ypos = g_ymax;
    if (platz > 0)
        ypos -= ho + ho / 28;
    return ypos;
}

static void zeichnen_links(Bild &b, double ypos, double ho)
{
    teilbild_zeichnen(g_xmin, ypos - ho, g_xmin + ho, ypos, b, 0, 0, 0, 0);
}

void Fensterbeobachter::ausschnitt_zeigen(Bild &b, int platz)
{
    const double ho = (g_ymax - g_ymin) * 0.25;
    const double ypos = links_oben(platz, ho);
    if (verbose())
        std::printf("teilbild_zeichnen(.. ypos-ho=%f ..)\n", ypos - ho);
    zeichnen_links(b, ypos, ho);
}

void Fensterbeobachter::raster_zeigen(Bild &b, int platz, int tb, int th)
{
    const double ho = (g_ymax - g_ymin) * 0.25;
    const double ypos = links_oben(platz, ho);
    if (verbose())
        std::printf("%dx%d teilbild_zeichnen(.. ypos-ho=%f ..)\n", tb, th, ypos - ho);
    zeichnen_links(b, ypos, ho);
}

void Fensterbeobachter::eingabe_zeigen(Matrix &x) { neuronen_rechts_zeichnen(x, NBR, NHO); }

void Fensterbeobachter::seitenfeld_zeigen(Bild &b, bool oben)
{
    if (oben)
        teilbild_rechts_zeichnen(b, b.breite, b.hoehe, 0, 0, g_ymax);
    else
        teilbild_rechts_zeichnen(b, NBR, NHO, 0, 0, 0.0);
}

void Fensterbeobachter::box_zeigen(int x1, int y1, int x2, int y2, Boxfarbe farbe)
{
    switch (farbe) {
    case Boxfarbe::wort: rgbcolor(255, 0, 0); break;
    case Boxfarbe::zeichen: rgbcolor(0, 255, 0); break;
    case Boxfarbe::angepasst: rgbcolor(0, 255, 255); break;
    }
    drawboxi(x1, y1, x2, y2);
}

void Fensterbeobachter::seite_geladen() { pixelfeld_zeichnen(); }

void Fensterbeobachter::fortschritt(Lauf art, long schritt, long gesamt) { lauf_melden(art, schritt, gesamt); }

bool Fensterbeobachter::anhalten() { return lauf_halt(); }

void seite_neu_zeichnen()
{
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
}
