// Letter metrics from a sample word (see lernwort.h): the measurement of the
// word in the view and the three dialogs that set the metrics from it.
#include "lernwort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "abschnitt.h"
#include "ansicht.h"
#include "bild.h"
#include "buchstabenmasse.h"
#include "parameter.h"
#include "ruduvari1.h"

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
        std::printf("Eingabefehler: %s=%d, jetzt %d\n", name, wert, minimum);
        wert = minimum;
    }
}

void neu_zeichnen()
{
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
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

void m_wortscannen_lern()
{
    std::printf("m_wortscannen_lern()\n");
    ++lernschritt;
    int x0 = shiftx, y0 = shifty, breite = bild.nx, hoehe = bild.ny;
    int schwelle = bereich_eingrenzen(x0, y0, breite, hoehe);
    maxx0 = x0 + breite;
    maxy0 = y0 + hoehe;
    // the word's height is its ink's, not the narrowed region's with the
    // blank row it keeps above the ink
    const Tinte tinte = tinte_messen(bild, x0, y0, breite, hoehe, false);
    if (tinte.gefunden)
        hoehe = tinte.hoehe;
    std::printf("Wort gemessen: Hoehe %d\n", hoehe);

    int worttyp = 0;
    int nurklein = lernschritt > 1 && hoehe < bu_hoehe - 4 ? 1 : 0;
    if (!requester_input(2,
            "Worttyp (0=ohne, 1=mit Unterlaengen, 2=mit Oberlaengen, 3=beides)", "%d", "%d\n", &worttyp,
            "Nur Kleinbuchstaben ohne Unterlaenge? (0=nein, 1=ja)", "%d", "%d", &nurklein)) {
        neu_zeichnen();
        return;
    }
    int h = hoehe;
    if (nurklein != 0) {
        int aktuell = h;
        requester_input(4,
            "bu_hoehe", "%d", "%d", &bu_hoehe,
            "bu_unterlaenge", "%d", "%d", &bu_unterlaenge,
            "bu_oberlaenge", "%d", "%d\n", &bu_oberlaenge,
            "Hoehe aktuelles Wort", "%d", "%d", &aktuell);
        metriken_begrenzen();
    } else if (worttyp >= 0 && worttyp <= 2) {
        hoehe_nach_worttyp(worttyp, h);
        std::printf("Buchstabenhoehe=%d Unterlaenge=%d Oberlaenge=%d\n", bu_hoehe, bu_unterlaenge, bu_oberlaenge);
    } else {
        char vergleich[100];
        std::snprintf(vergleich, sizeof vergleich, "%s", hoehenvergleich(h));
        int alles = h;
        requester_input(5,
            "Vergleich mit bisherigen Werten", "%s", "%s\n", vergleich,
            "Hoehe", "%d", "%d", &bu_hoehe,
            "Unterlaenge", "%d", "%d", &bu_unterlaenge,
            "Oberlaenge", "%d", "%d\n", &bu_oberlaenge,
            "Alles zusammen", "%d", "%d", &alles);
        metriken_begrenzen();
    }

    int g = lernschritt > 1 ? bu_maxabstand : 0;
    int minb = lernschritt > 1 ? bu_minbreite : 255;
    int maxb = lernschritt > 1 ? bu_maxbreite : 0;
    Buchstabenmessung m = buchstaben_messen(x0, y0, maxx0, maxy0, schwelle, minb, maxb, g);
    for (int k = 0; k < m.anzahl; ++k)
        std::printf("Breite %d. Buchstabe: %d  Abstand: %d\n", k + 1, m.breite[k], m.abstand[k]);

    int minbreite = m.minbreite, maxbreite = m.maxbreite, maxabstand = m.maxabstand;
    if (requester_input(3,
            "minbreite", "%d", "%d", &minbreite,
            "maxbreite", "%d", "%d", &maxbreite,
            "maxabstand", "%d", "%d", &maxabstand)) {
        bu_minbreite = minbreite;
        bu_maxbreite = maxbreite;
        bu_maxabstand = maxabstand;
        metriken_begrenzen();
    }
    // the user has set the metrics for this run: measured values give way
    buchstabenmasse_bestaetigt = 1;
}
