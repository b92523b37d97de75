// Templates from several samples (see vorlagen.h): the prepared inputs of
// all samples of a character summed per input and made its w2 row.
#include "vorlagen.h"

#include <cstdio>
#include <vector>

#include "lerndatei.h"
#include "meldung.h"
#include "netz.h"
#include "training.h"

int vorlagen_aus_proben(Netz &netz, Vorlagenart art)
{
    if (art == Vorlagenart::erste)
        return 0;
    constexpr int RASTER = NNW_NX - 1; // raster inputs; the bias input stays as first learning set it
    std::vector<double> summe(static_cast<size_t>(GANZES_ZEICHEN) * RASTER, 0.0);
    std::vector<int> anzahl(GANZES_ZEICHEN, 0);
    Durchlauf d;
    for (int j = 0; j < lernliste_jmax; ++j) {
        const int s = lernliste[j].soll;
        if (s < 0 || s >= GANZES_ZEICHEN || !netz.gelernt[s])
            continue;
        bool vorbereitet;
        lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
        if (!vorbereitet)
            continue;
        ++anzahl[s];
        double *z = &summe[static_cast<size_t>(s) * RASTER];
        for (int k = 0; k < RASTER; ++k)
            z[k] += d.X[k];
    }
    int geaendert = 0;
    for (int s = 0; s < GANZES_ZEICHEN; ++s) {
        if (anzahl[s] < 2)
            continue;
        const double *z = &summe[static_cast<size_t>(s) * RASTER];
        // inputs are -1 (white), 0 (between the thresholds) or 1 (black)
        for (int k = 0; k < RASTER; ++k)
            netz.w2(s, k) = art == Vorlagenart::mittel ? z[k] / anzahl[s] : (z[k] > 0.0) - (z[k] < 0.0);
        ++geaendert;
    }
    if (geaendert > 0) {
        netz.geaendert = true;
        melden(Stufe::hinweis, "Vorlagen aus mehreren Beispielen: %d Zeichen\n", geaendert);
    }
    return geaendert;
}
