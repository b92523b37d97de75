// The recognition entries of the "Scannen" menu: "Zeichen Scannen",
// "Wort scannen" and "Abschnitt scannen" on the view box, with the lines
// that frame their results on standard output; and "Seite lesen", the page
// reader on the view's region or the whole page. Each result also goes to
// the panel under the page.
#include <cstdio>
#include <string>

#include "abschnitt.h"
#include "handler.h"
#include "bild.h"
#include "ergebnisfeld.h"
#include "lauf.h"
#include "lernen_dialoge.h"
#include "programmnetz.h"
#include "parameter.h"
#include "seitenleser.h"
#include "sicht.h"
#include "wort.h"
#include "zeichen.h"

void m_zeichenscannen(long)
{
    const int c = zeichen_im_kasten_scannen(programmnetz(), sichtkasten(), "m_zeichenscannen()");
    if (c >= 0)
        ergebnis_zeigen("Zeichen Scannen", std::string(1, (c >= 32 && c < 127) ? static_cast<char>(c) : '?'));
}

void m_wortscannen(long)
{
    if (lernmodus == 1)
        m_wortscannen_lern(); // learn mode: the letter metrics first
    std::puts("m_wortscannen()");
    char wort[WORT_MAX];
    sicht_auf_seite_begrenzen();
    wort_im_kasten_scannen(programmnetz(), sichtkasten(), wort);
    std::printf("gefundenes Wort:\"%s\"\n", wort);
    ergebnis_zeigen("Wort scannen", wort);
}

void m_abschnittscannen(long)
{
    std::puts("m_abschnittscannen()");
    std::string text;
    sicht_auf_seite_begrenzen();
    abschnitt_scannen(programmnetz(), shiftx, shifty, bild.nx, bild.ny, text);
    lauf_beenden(); // a long block reports its lines; input meanwhile is dropped
    std::puts("gefundener Text in Abschnitt:");
    std::printf("%s\n", text.c_str());
    ergebnis_zeigen("Abschnitt scannen", text.c_str());
}

void m_seitelesen(long)
{
    std::puts("m_seitelesen()");
    const bool ganz = shiftx <= 0 && shifty <= 0 && static_cast<long>(shiftx) + bild.nx >= bild.breite &&
                      static_cast<long>(shifty) + bild.ny >= bild.hoehe;
    std::string text;
    if (ganz) {
        text = seitenleser_seite(programmnetz());
    } else {
        const Kasten k = sichtkasten();
        text = seitenleser_text(programmnetz(), bild, &k);
    }
    lauf_beenden(); // a large page reports its progress; input meanwhile is dropped
    std::puts("gefundener Text in Abschnitt:");
    std::printf("%s\n", text.c_str());
    ergebnis_zeigen("Seite lesen", text.c_str());
}
