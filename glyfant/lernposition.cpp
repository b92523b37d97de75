// "Lernposition ..." (also the single click on the page) and "Lerndaten
// scannen": the dialogs that fix a sample box and append its line to a learn
// file, and the check of the first sample of every learned character.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "programmnetz.h"
#include "ansicht.h"
#include "bild.h"
#include "eingabe.h"
#include "ergebnisfeld.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "ruduvari1.h"
#include "training.h"
#include "zeichen.h"

// ---- "Lernposition ..." ------------------------------------------------------

namespace {

constexpr int FELD_MAX = 200; // text fields of the dialogs (typed text: at most 80)
char ausgabename[FELD_MAX];   // output learn file, kept between calls

// Appends the sample and says in the result panel what was written where.
void probe_schreiben(const char *zeichen)
{
    const Kasten k = sichtkasten();
    const unsigned char c = static_cast<unsigned char>(zeichen[0]);
    char text[FELD_MAX + 120];
    if (lernzeile_anhaengen(ausgabename, c, k))
        std::snprintf(text, sizeof text, "Beispiel '%c' geschrieben: Box %d %d %d x %d in \"%s\"", c, k.x0, k.y0,
                      k.breite(), k.hoehe(), ausgabename);
    else
        std::snprintf(text, sizeof text, "Beispiel '%c' nicht geschrieben (\"%s\")", c, ausgabename);
    std::printf("%s\n", text);
    std::fflush(stdout);
    meldung_zeigen("Lernposition", text);
}

// Six-field fine tuning of the box. Result: 1 write the sample, 0 cancel.
int lernpos_feinabstimmung(char *zeichen)
{
    for (;;) {
        int nx = bild.nx, ny = bild.ny, sx = shiftx, sy = shifty;
        if (!requester_input(6,
                "Dateiname (Textdatei)", "%s", "%s", ausgabename,
                "Zeichen", "%s", "%s\n", zeichen,
                "bild.nx", "%d", "%d", &nx,
                "bild.ny", "%d", "%d\n", &ny,
                "shiftx", "%d", "%d", &sx,
                "shifty", "%d", "%d", &sy))
            return 0;
        if (requester_eingabefehler() != 0)
            continue; // a field was not a number: ask again, nothing written
        if (nx == bild.nx && ny == bild.ny && sx == shiftx && sy == shifty) {
            if (zeichen[0])
                return 1;
            continue;
        }
        if (!lernbox_gueltig(sx, sy, nx, ny)) {
            std::printf("Eingabefehler: bild.nx, bild.ny zwischen %d und %d, shiftx, shifty zwischen 0 und %d\n",
                        LERN_RAHMEN_MIN, LERN_RAHMEN_MAX, LERN_POS_MAX);
            continue;
        }
        bild.nx = nx;
        bild.ny = ny;
        shiftx = sx;
        shifty = sy;
        std::printf("starte teilbild_rechts_zeichnen()\n");
        teilbild_rechts_zeichnen(bild, bild.nx, bild.ny, shiftx, shifty, g_ymax);
        int zusa_vorher = zusaflag;
        unsigned char c = static_cast<unsigned char>(zeichen[0]);
        if (c && !(c < 128 && std::isalnum(c)))
            zusaflag = 0;
        Matrix X = eingabevektor(); // shown to the observer
        eingabe_an_neuronen(X, sichtkasten());
        zusaflag = zusa_vorher;
    }
}

} // namespace

// "Lernposition ..." and the single click on the page
void m_lernpos(long)
{
    if (ausgabename[0] == '\0')
        std::strcpy(ausgabename, "lerndaten_neu.txt");
    char zeichen[FELD_MAX] = "";
    if (bild.nx <= 27 && bild.ny <= 27) {
        std::printf("Testpunkt klicklern: bild.nx=%d bild.ny=%d\n", bild.nx, bild.ny);
        if (schwelle_weiss == 0 || schwelle_schwarz == 0)
            schwelle_weiss_setzen(sichtkasten(), 64);
        std::printf("schwelle_weiss=%d schwelle_schwarz=%d\n", schwelle_weiss, schwelle_schwarz);
        Matrix X = eingabevektor(); // shown to the observer
        // the view moves onto the character found
        Kasten zeichen;
        if (!zeichen_erkennung_von_mitte(X, shiftx, shifty, 2, zeichen) || zeichen.leer()) {
            // blank paper would become a sample of nothing
            const char *text = "keine Tinte an der Klickstelle, nichts geschrieben";
            std::printf("Lernposition: %s\n", text);
            std::fflush(stdout);
            meldung_zeigen("Lernposition", text);
            return;
        }
        sicht_setzen(zeichen);
    } else {
        for (;;) {
            char rahmen[FELD_MAX] = "nein";
            if (!requester_input(3,
                    "Dateiname (Textdatei)", "%s", "%s", ausgabename,
                    "Zeichen", "%s", "%s", zeichen,
                    "Rahmen groesser", "%s", "%s", rahmen))
                return;
            if (rahmen[0] != 'n' && rahmen[0] != 'N') {
                if (shiftx > 0) {
                    --shiftx;
                    ++bild.nx;
                }
                if (shifty > 0) {
                    --shifty;
                    ++bild.ny;
                }
                if (shiftx + bild.nx < bild.breite)
                    ++bild.nx;
                if (shifty + bild.ny < bild.hoehe)
                    ++bild.ny;
                zeichen[0] = '\0';
                break;
            }
            if (zeichen[0]) {
                probe_schreiben(zeichen);
                return;
            }
        }
    }
    if (lernpos_feinabstimmung(zeichen))
        probe_schreiben(zeichen);
}

// "Lerndaten scannen": runs the network over the first sample of every
// learned character
void m_scannen2(long)
{
    if (argflag['V'])
        std::printf("m_scannen2()\n");
    Netz &netz = programmnetz();
    const unsigned char *gelernt = netz.gelernt;
    gelernt_kopieren(netz, netz.gelerntakt);
    Durchlauf d;
    const Matrix &Y = d.Y;
    for (int soll = 1; soll < 128; ++soll) {
        if (!gelernt[soll])
            continue;
        Kasten box;
        const int gefuettert = lernliste_eingabe_propagieren(netz, d, soll, &box);
        if (!box.leer())
            sicht_setzen(box); // the view on the sample's box
        if (!gefuettert)
            continue; // its message is out; the outputs would be another sample's
        std::printf("soll=%c\nZeichenerkennung:  Y[%d]=%f\n", soll, 127, Y[127]);
        int j = 0;
        double bestwert = -2.0;
        for (int k = 0; k < 127; ++k)
            if (gelernt[k] && Y[k] > bestwert) {
                bestwert = Y[k];
                j = k;
            }
        std::printf("Sollwert: 0x%02X '%c'\n", soll, soll);
        std::printf("Resultat von Neuronalem Netz: Y[j]=%f 0x%02X = '%c'\n", Y[j], j,
                    std::isprint(j) ? j : '?');
    }
}
