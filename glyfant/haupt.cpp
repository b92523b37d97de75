// Entry point of glyfant: start-up, command line and main loop.
#include "ansicht.h"
#include "bild.h"
#include "dateiname.h"
#include "parameter.h"
#include "pfad.h"
#include "programm.h"
#include "ruduvari1.h"
#include <algorithm>

int main(int, char **)
{
    // ---- window: screen size capped at 1280 x 1024 and depth 24 ----
    int sbreite = 0, shoehe = 0, stiefe = 0, sklasse = 0;
    getmaxsize(&sbreite, &shoehe, &stiefe, &sklasse);
    setsize(std::min(sbreite, 1280), std::min(shoehe, 1024), std::min(stiefe, 24));
    // ---- open it: white picture, black frame around the unit square ----
    qinital(1, g_xmin, g_ymin, g_xmax, g_ymax);
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    drawbox(0, 0, 1, 1);
    term_refresh();

    // ---- close the window and the display ----
    term_exit();
    return 0;
}
