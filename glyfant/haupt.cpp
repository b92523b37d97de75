// Entry point of glyfant: start-up, command line and main loop.
#include "ansicht.h"
#include "bild.h"
#include "dateiname.h"
#include "handler.h"
#include "lerndatei.h"
#include "parameter.h"
#include "pfad.h"
#include "programm.h"
#include "ruduvari1.h"
#include "training.h"
#include <algorithm>
#include <cstdio>

// Start with a learn file (flag L): read it, which also loads the page
// image it names, learn once by first learning, show the whole page.
static void start_mit_lerndatei()
{
    lerndatei_einlesen();
    erstes_anlernen();
    m_zoomtotale(0);
}

int main(int, char **)
{
    // ---- window: screen size capped at 1280 x 1024 and depth 24 ----
    int sbreite = 0, shoehe = 0, stiefe = 0, sklasse = 0;
    getmaxsize(&sbreite, &shoehe, &stiefe, &sklasse);
    setsize(std::min(sbreite, 1280), std::min(shoehe, 1024), std::min(stiefe, 24));

    // ---- menu bar: four columns, seven rows ----
    // (the texts must outlive the build of the menu in qinital)
    static char zoom_raster[32];
    std::snprintf(zoom_raster, sizeof zoom_raster, "Zoom_%dx%d", 28, 28);
    setmenu(4, "File", "Position", "Zoom", "Scannen");
    setmenu(4, "Load ...", "Rechts", "Zoom in", "Werte setzen ...",
            menu_load, m_rechts, m_zoomin, m_wertesetzen);
    setmenu(4, "Save ...", "Unten", "Zoom out", "Lernen ...",
            menu_save, m_unten, m_zoomout, m_lernen);
    setmenu(4, "Exit", "Links", "Zoomfaktor ...", "Werte anzeigen",
            menu_exit, m_links, m_zoomfaktor, m_anzeigen);
    setmenu(4, nullptr, "Oben", "Totale", "Zeichen Scannen",
            nullptr, m_oben, m_zoomtotale, m_zeichenscannen);
    setmenu(4, nullptr, "Position ...", zoom_raster, "Lerndaten scannen",
            nullptr, m_position, m_zoomNBRxNHO, m_scannen2);
    setmenu(4, nullptr, "Lernposition ...", "Refresh", "Wort scannen",
            nullptr, m_lernpos, m_refresh, m_wortscannen);
    setmenu(4, nullptr, nullptr, nullptr, "Abschnitt scannen",
            nullptr, nullptr, nullptr, m_abschnittscannen);
    // ---- mouse callbacks: press, release, no expose, motion ----
    set_funktions(maus_gedrueckt, maus_losgelassen, nullptr, maus_bewegung);
    // ---- open it: white picture, black frame around the unit square ----
    qinital(1, g_xmin, g_ymin, g_xmax, g_ymax);
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    drawbox(0, 0, 1, 1);
    term_refresh();

    // ---- start variant: learn file ----
    if (argflag['L'])
        start_mit_lerndatei();

    // ---- main loop: until "Exit" or the window manager's close request ----
    while (exitflag == 0) {
        if (waitmenu(0) != 0)
            break;
        waitBOF();
    }

    // ---- close the window and the display ----
    term_exit();
    return 0;
}
