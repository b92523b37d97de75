// "Lernen aus Abschrift ...": pairs the page region in view with a transcript
// file, shows the pairing on the page and the report in the result panel,
// and on OK appends the samples to lerndaten_neu.txt and learns from it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "abschrift.h"
#include "ansicht.h"
#include "bild.h"
#include "ergebnisfeld.h"
#include "handler.h"
#include "lauf.h"
#include "lerndatei.h"
#include "programm.h"
#include "programmnetz.h"
#include "ruduvari1.h"
#include "training.h"
#include "vorlagen.h"
#include "zeichner.h"

namespace {

const char *const TITEL = "Lernen aus Abschrift";
const char *const ZIEL = "lerndaten_neu.txt"; // where "Lernposition ..." writes as well
constexpr int PROBEN_JE_ZEICHEN = 5;

char abschriftname[200] = "abschrift.txt"; // the transcript named last, offered again

// A failure: on standard output and in the result panel.
void fehlschlag(const std::string &text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    meldung_zeigen(TITEL, text);
}

// The view cut to the page: the region the transcript is paired with.
Kasten bereich_in_sicht()
{
    const Kasten s = sichtkasten();
    return Kasten{std::max(s.x0, 0), std::max(s.y0, 0), std::min(s.x1, bild.breite), std::min(s.y1, bild.hoehe)};
}

// The pairing on the page: each sample's box and above it its character.
void paarung_zeichnen(const std::vector<Abschriftprobe> &proben)
{
    seite_neu_zeichnen();
    if (bild.nx <= 0 || bild.ny <= 0)
        return;
    const double nx = bild.nx, ny = bild.ny;
    for (const Abschriftprobe &p : proben) {
        rgbcolor(0, 160, 0);
        drawboxi(p.kasten.x0, p.kasten.y0, p.kasten.x1, p.kasten.y1);
        const char text[2] = {p.zeichen, 0};
        rgbcolor(0, 0, 255);
        inital_new(0, 0, 0, 0);
        schrift(text, (p.kasten.x0 - static_cast<double>(shiftx)) / nx,
                1 - (p.kasten.y0 - 1 - static_cast<double>(shifty)) / ny, 0);
        term_refresh();
    }
    rgbcolor(0, 0, 0);
}

// First learning from the whole learn file just written, templates from
// the mean of each character's samples; the view stays where it was.
void aus_lerndatei_lernen()
{
    const Kasten sicht = sichtkasten();
    lernliste_jmax = 0;
    std::snprintf(lerndatei, sizeof lerndatei, "%s", ZIEL);
    if (lerndatei_einlesen() == 0) {
        fehlschlag(std::string("Lerndatei \"") + ZIEL + "\" nicht lesbar, nichts gelernt");
        return;
    }
    Netz &netz = programmnetz();
    erstes_anlernen(netz);
    vorlagen_aus_proben(netz, Vorlagenart::mittel);
    lauf_beenden();
    sicht_setzen(sicht);
}

} // namespace

void m_abschrift(long)
{
    if (bild.breite <= 0 || bild.hoehe <= 0 || seitenpfad.empty()) {
        fehlschlag("Lernen aus Abschrift: keine Seite geladen, nichts gelernt");
        return;
    }
    if (!nachfilenamefragen("Lade Abschrift", abschriftname, sizeof abschriftname, 0, nullptr, nullptr, " CANCEL",
                            " Parent", "  Disks", 0))
        return;
    std::vector<Abschriftzeile> zeilen;
    std::string fehler;
    if (!abschrift_lesen(abschriftname, zeilen, fehler)) {
        fehlschlag(std::string("Abschrift \"") + abschriftname + "\" nicht lesbar: " + fehler + ", nichts gelernt");
        return;
    }
    const Kasten bereich = bereich_in_sicht();
    const Ausrichtung a = abschrift_ausrichten(bild, &bereich, zeilen);
    const Probenwahl w = proben_waehlen(a.proben, PROBEN_JE_ZEICHEN, LERNLISTE_MAX);
    paarung_zeichnen(a.proben);
    const std::string bericht = abschrift_bericht(a, w);
    std::printf("%s", bericht.c_str());
    if (w.proben.empty()) {
        fehlschlag(std::string("Abschrift \"") + abschriftname + "\": keine Zeile gepaart, nichts gelernt\n" + bericht);
        return;
    }
    meldung_zeigen(TITEL, bericht);
    char frage[160];
    std::snprintf(frage, sizeof frage, "%zu Beispiele an %s anhaengen\nund daraus lernen?", w.proben.size(), ZIEL);
    if (!janeinrequester(frage, "OK", "Abbrechen")) {
        std::puts("Lernen aus Abschrift abgebrochen, nichts geschrieben");
        seite_neu_zeichnen();
        return;
    }
    if (!abschrift_lerndatei_anhaengen(ZIEL, seitenzeile(ZIEL), w.proben,
                                       "aus einer Abschrift gelernt: " + std::to_string(w.proben.size()) + " Beispiele",
                                       fehler)) {
        fehlschlag(std::string("Lerndatei \"") + ZIEL + "\" nicht geschrieben: " + fehler);
        seite_neu_zeichnen();
        return;
    }
    std::printf("%zu Beispiele an \"%s\" angehaengt\n", w.proben.size(), ZIEL);
    aus_lerndatei_lernen();
    seite_neu_zeichnen();
    meldung_zeigen(TITEL, std::to_string(w.proben.size()) + " Beispiele an " + ZIEL + " angehaengt, gelernt\n" + bericht);
    statuszeile_zeigen("");
    std::printf("Lernen aus Abschrift beendet: %zu Beispiele gelernt\n", w.proben.size());
    std::fflush(stdout);
}
