// The recognition entries of the "Scannen" menu: "Zeichen Scannen",
// "Wort scannen" and "Abschnitt scannen" on the view box, with the lines
// that frame their results on standard output.
#include <cstdio>

#include "abschnitt.h"
#include "handler.h"
#include "bild.h"
#include "lernen_dialoge.h"
#include "parameter.h"
#include "sicht.h"
#include "wort.h"
#include "zeichen.h"

void m_zeichenscannen(long)
{
    sicht_zeichen_scannen("m_zeichenscannen()");
}

void m_wortscannen(long)
{
    if (lernmodus == 1)
        m_wortscannen_lern(); // learn mode: the letter metrics first
    std::puts("m_wortscannen()");
    char wort[WORT_MAX];
    sicht_wort_scannen(wort);
    std::printf("gefundenes Wort:\"%s\"\n", wort);
}

void m_abschnittscannen(long)
{
    std::puts("m_abschnittscannen()");
    char text[ABSCHNITT_PUFFER];
    abschnitt_scannen(shiftx, shifty, bild.nx, bild.ny, text);
    std::puts("gefundener Text in Abschnitt:");
    std::printf("%s\n", text);
}
