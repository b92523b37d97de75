// Reading a page without a window (see seite_lesen.h).
#include "seite_lesen.h"

#include "abschnitt.h"
#include "bild.h"
#include "bloecke.h"
#include "netz.h"
#include "parameter.h"

void seite_zuruecksetzen(Netz &netz)
{
    gelernt_kopieren(netz, netz.gelerntakt);
    schwelle_schwarz = 0;
    schwelle_weiss = 0;
    maxx0 = maxy0 = 0;
    htestflag = 0;
}

std::string bereich_lesen(Netz &netz, int x, int y, int breite, int hoehe)
{
    std::string ergebnis;
    // Computed in long long so that y plus hoehe cannot overflow int near INT_MAX.
    const long long unten = static_cast<long long>(y) + hoehe;
    int oben = y;
    std::string text;
    while (oben < unten) {
        Abschnittsrest rest;
        const int len = abschnitt_scannen(netz, x, oben, breite, static_cast<int>(unten - oben), text, &rest);
        // The check on rest.zeile also ends the loop when the next start would not move down, so a
        // region whose first line does not fit cannot loop forever.
        if (!rest.voll || rest.zeile <= oben) {
            // read to the end (or not even one line fits: kept as read)
            ergebnis.append(text, 0, static_cast<size_t>(len));
            break;
        }
        // Only the lines finished before the cut are kept; the unfinished line is read again from
        // rest.zeile in the next pass.
        ergebnis.append(text, 0, static_cast<size_t>(rest.laenge_vorher));
        if (rest.laenge_vorher > 0)
            ergebnis += '\n';
        oben = rest.zeile;
    }
    while (!ergebnis.empty() && ergebnis.back() == '\n')
        ergebnis.pop_back();
    return ergebnis;
}

std::string seite_lesen(Netz &netz)
{
    std::string ergebnis;
    // Blocks that read as empty are skipped, so they add no separators.
    for (const Textblock &b : textbloecke_finden(0, 0, bild.breite, bild.hoehe)) {
        std::string text = bereich_lesen(netz, b.x, b.y, b.breite, b.hoehe);
        if (text.empty())
            continue;
        if (!ergebnis.empty())
            ergebnis += "\n\n";
        ergebnis += text;
    }
    return ergebnis;
}
