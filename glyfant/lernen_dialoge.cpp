// The learning dialogs (see lernen_dialoge.h): "Lernen ..." reads the learn
// file and runs first learning or training; the three letter-metrics forms
// of learn mode set the metrics from a sample word in the view.
#include "programmnetz.h"
#include "lernen_dialoge.h"
#include "lauf.h"

#include <cstdio>
#include <cstring>

#include "abschnitt.h"
#include "bild.h"
#include "buchstabenmasse.h"
#include "handler.h"
#include "lerndatei.h"
#include "lernwort.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "ruduvari1.h"
#include "sicht.h"
#include "training.h"
#include "vorlagen.h"
#include "zeichner.h"
#include "zufall.h"

// Values of "Lernen ..." kept between calls.
static int methode = 1;
// Kept for the next call only after a confirmed form passes the value check; the form starts from
// these values.
static int ivarmax = 50000;

// "Lernen ..."
void m_lernen(long)
{
    // The default name is filled in before the form, so an empty learn file name never reaches
    // lerndatei_einlesen.
    if (lerndatei[0] == '\0')
        std::strcpy(lerndatei, "lerndaten2.txt");
    Netz &netz = programmnetz();
    double eps = netz.Epsilon;
    // The start values always begin at 0 on each call, while epsilon starts from the network's
    // current value.
    int startwerte = 0, iterationen = ivarmax, meth = methode;
    char name[4000];
    std::snprintf(name, sizeof name, "%s", lerndatei);
    int ok = requester_input(5,
        "Lerndaten", "%s", "%s", name,
        "Epsilon (0.3 bis 0.9)", "%f", "%lf", &eps,
        "Anzahl Iterationen", "%d", "%d\n", &iterationen,
        "Lernmethode (1=Erstes Lernen, 2=Zufall, 3=Backprop, 4=Abwechseln)", "%d", "%d", &meth,
        "Start-Zufallswerte (0=nein, 1=w1, 2=w2, 3=beide)", "%d", "%d", &startwerte);
    if (ok) {
        // The typed file name is kept on OK even when the numbers then fail the check.
        std::snprintf(lerndatei, sizeof lerndatei, "%s", name);
        if (lernwerte_pruefen(eps, iterationen, meth) && requester_eingabefehler() == 0) {
            ivarmax = iterationen;
            methode = meth;
            lerndatei_einlesen();
            // Method 1 runs first learning and then builds the templates from the samples; the
            // typed epsilon is applied only for methods 2 to 4.
            if (methode == 1) {
                erstes_anlernen(netz);
                vorlagen_aus_proben(netz, Vorlagenart::mittel);
            } else {
                // startwerte works as bits: 1 randomizes w1, 2 randomizes w2, and 3 sets both bits
                // and randomizes both.
                if (startwerte & 1)
                    zufall_w1(netz);
                if (startwerte & 2)
                    zufall_w2(netz);
                netz.Epsilon = eps; // the typed learning rate holds for this run
                trainieren(netz, ivarmax, methode);
            }
            // Drops input that arrived since the last progress report and restores the status line
            // after either kind of run.
            lauf_beenden();
            sicht_ganze_seite();
        }
    }
    // Reached on every path, including a cancelled or rejected form.
    seite_neu_zeichnen();
}

void m_wortscannen_lern()
{
    std::printf("m_wortscannen_lern()\n");
    // Counts the calls; from the second one on, the stored metrics take part in the suggestions
    // and in the measurement.
    ++lernschritt;
    sicht_auf_seite_begrenzen();
    int x0 = shiftx, y0 = shifty, breite = bild.nx, hoehe = bild.ny;
    // Narrows the view's region in place and returns a threshold; maxx0 and maxy0 keep the
    // region's right and bottom edges.
    int schwelle = bereich_eingrenzen(x0, y0, breite, hoehe);
    maxx0 = x0 + breite;
    maxy0 = y0 + hoehe;
    // the word's height is its ink's, not the narrowed region's with the
    // blank row it keeps above the ink
    const Tintenkasten tinte = tinte_messen(bild, x0, y0, breite, hoehe, false);
    if (tinte.gefunden)
        hoehe = tinte.hoehe;
    std::printf("Wort gemessen: Hoehe %d\n", hoehe);

    int worttyp = 0;
    // Suggests "only lowercase" when the word is more than 4 pixels lower than bu_hoehe. For
    // example, bu_hoehe 30 and a height of 25 give 25 < 26, so the suggestion is 1.
    int nurklein = lernschritt > 1 && hoehe < bu_hoehe - 4 ? 1 : 0;
    if (!requester_input(2,
            "Worttyp (0=ohne, 1=mit Unterlaengen, 2=mit Oberlaengen, 3=beides)", "%d", "%d\n", &worttyp,
            "Nur Kleinbuchstaben ohne Unterlaenge? (0=nein, 1=ja)", "%d", "%d", &nurklein)) {
        // A cancelled form leaves every metric and buchstabenmasse_bestaetigt as they were.
        seite_neu_zeichnen();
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

    // The first step passes 0, 255 and 0 in place of the stored gap and widths.
    int g = lernschritt > 1 ? bu_maxabstand : 0;
    int minb = lernschritt > 1 ? bu_minbreite : 255;
    int maxb = lernschritt > 1 ? bu_maxbreite : 0;
    Buchstabenmessung m = buchstaben_messen(x0, y0, maxx0, maxy0, schwelle, minb, maxb, g);
    for (int k = 0; k < m.anzahl; ++k)
        std::printf("Breite %d. Buchstabe: %d  Abstand: %d\n", k + 1, m.breite[k], m.abstand[k]);

    int minbreite = m.minbreite, maxbreite = m.maxbreite, maxabstand = m.maxabstand;
    // The measured values are the defaults; cancelling keeps the earlier bu_minbreite,
    // bu_maxbreite and bu_maxabstand.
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
