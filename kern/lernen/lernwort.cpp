// Letter metrics from a sample word (see lernwort.h): the measurement of the
// word and the rules that set the metrics from its height (the dialogs
// that ask for them belong to the window program).
#include "lernwort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bild.h"
#include "meldung.h"
#include "parameter.h"

int lernschritt = 0;

namespace {

bool spalte_dunkel(int x, int y0, int maxy0, int schwelle)
{
    if (x < 0 || x >= bild.breite || !bild.daten)
        return false;
    for (int y = std::max(y0, 0); y < maxy0 && y < bild.hoehe; ++y)
        if (bild.getpixel(x, y) < schwelle)
            return true;
    return false;
}

void begrenzen(int &wert, int minimum, const char *name)
{
    if (wert < minimum) {
        melden(Stufe::fehler, "Eingabefehler: %s=%d, jetzt %d\n", name, wert, minimum);
        wert = minimum;
    } else if (wert > METRIK_MAX) {
        melden(Stufe::fehler, "Eingabefehler: %s=%d, jetzt %d\n", name, wert, METRIK_MAX);
        wert = METRIK_MAX;
    }
}

} // namespace

Buchstabenmessung buchstaben_messen(int x0, int y0, int maxx0, int maxy0, int schwelle,
                                    int minbreite, int maxbreite, int maxabstand)
{
    Buchstabenmessung m;
    m.minbreite = minbreite;
    m.maxbreite = maxbreite;
    m.maxabstand = maxabstand;
    int x = x0 + 1;
    for (int k = 0; k < LERNWORT_BUCHSTABEN && x < maxx0; ++k) {
        int luecke = 0;
        while (x < maxx0 && !spalte_dunkel(x, y0, maxy0, schwelle)) {
            ++x;
            ++luecke;
        }
        if (x >= maxx0)
            break; // no further letter
        m.abstand[k] = luecke;
        m.maxabstand = std::max(m.maxabstand, luecke);
        const int anfang = x;
        ++x;
        while (x < maxx0 && spalte_dunkel(x, y0, maxy0, schwelle))
            ++x;
        m.ende[k] = x;
        // the letter's ink, not its pitch: the gap before it is its own value
        m.breite[k] = x - anfang;
        m.minbreite = std::min(m.minbreite, m.breite[k]);
        m.maxbreite = std::max(m.maxbreite, m.breite[k]);
        m.anzahl = k + 1;
        ++x; // the next letter is searched from one past this end
    }
    return m;
}

void hoehe_nach_worttyp(int worttyp, int h)
{
    if (worttyp == 0)
        bu_hoehe = h;
    else if (worttyp == 1)
        bu_unterlaenge = h - bu_hoehe;
    else if (worttyp == 2)
        bu_oberlaenge = h - bu_hoehe;
    metriken_begrenzen();
}

const char *hoehenvergleich(int h)
{
    int s = bu_oberlaenge + bu_unterlaenge + bu_hoehe;
    if (h == s)
        return "stimmtperfekt";
    if (std::abs(h - s) == 1)
        return "stimmtgut";
    return "unterschiedlich";
}

void metriken_begrenzen()
{
    begrenzen(bu_hoehe, 1, "bu_hoehe");
    begrenzen(bu_unterlaenge, 0, "bu_unterlaenge");
    begrenzen(bu_oberlaenge, 0, "bu_oberlaenge");
    begrenzen(bu_minbreite, 0, "bu_minbreite");
    begrenzen(bu_maxbreite, 0, "bu_maxbreite");
    begrenzen(bu_maxabstand, 0, "bu_maxabstand");
}
