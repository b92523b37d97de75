// "Lernen aus Abschrift ...": pairs the page region in view with a transcript
// typed in a dialog or read from a file, shows the pairing on the page and
// the report in the result panel, and on OK appends the samples to
// lerndaten_neu.txt and learns from it.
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

// The transcript named last and the lines typed last, offered again.
char abschriftname[200] = "abschrift.txt";
constexpr int TIPPZEILEN = 8;      // fields of the typing dialog, one line each
char getippt[TIPPZEILEN][1024] = {}; // a field holds what its gadget can (1023 characters)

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

// The typed lines as the transcript reader gives the lines of a file,
// empty ones left out; a line's number is its field's.
std::vector<Abschriftzeile> abschrift_aus_feldern(const std::vector<std::string> &felder)
{
    std::vector<Abschriftzeile> zeilen;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        Abschriftzeile z;
        if (abschriftzeile_machen(felder[i], static_cast<int>(i) + 1, z))
            zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// The transcript typed line by line into the fields of a form. false when
// cancelled or nothing was typed (said).
bool abschrift_tippen(std::vector<Abschriftzeile> &zeilen)
{
    // every field as wide as the first, whose label says how to fill them
    std::string etikett[TIPPZEILEN];
    etikett[0] = "Zeile 1 der Abschrift (je Feld eine Zeile der Seite, von oben)";
    for (int i = 1; i < TIPPZEILEN; ++i) {
        etikett[i] = "Zeile " + std::to_string(i + 1);
        etikett[i].resize(etikett[0].size(), ' ');
    }
    static_assert(TIPPZEILEN == 8, "one group of arguments per field");
    if (!requester_input(TIPPZEILEN, etikett[0].c_str(), "%s", "%s\n", getippt[0], etikett[1].c_str(), "%s", "%s\n",
                         getippt[1], etikett[2].c_str(), "%s", "%s\n", getippt[2], etikett[3].c_str(), "%s", "%s\n",
                         getippt[3], etikett[4].c_str(), "%s", "%s\n", getippt[4], etikett[5].c_str(), "%s", "%s\n",
                         getippt[5], etikett[6].c_str(), "%s", "%s\n", getippt[6], etikett[7].c_str(), "%s", "%s\n",
                         getippt[7]))
        return false;
    zeilen = abschrift_aus_feldern(std::vector<std::string>(std::begin(getippt), std::end(getippt)));
    if (zeilen.empty()) {
        fehlschlag("getippte Abschrift: keine Zeile mit Text, nichts gelernt");
        return false;
    }
    return true;
}

// The transcript from a file chosen in the file requester. false when
// cancelled or the file cannot be read (said).
bool abschrift_laden(std::vector<Abschriftzeile> &zeilen)
{
    if (!nachfilenamefragen("Lade Abschrift", abschriftname, sizeof abschriftname, 0, nullptr, nullptr, " CANCEL",
                            " Parent", "  Disks", 0))
        return false;
    std::string fehler;
    if (!abschrift_lesen(abschriftname, zeilen, fehler)) {
        fehlschlag(std::string("Abschrift \"") + abschriftname + "\" nicht lesbar: " + fehler + ", nichts gelernt");
        return false;
    }
    return true;
}

// The transcript, typed or from a file as the user chooses; quelle names it
// in the messages. false when cancelled or there is none (said).
bool abschrift_erfragen(std::vector<Abschriftzeile> &zeilen, std::string &quelle)
{
    const int wahl = frage_requester("Abschrift des Bereichs in Sicht:\n"
                                     "Zeile fuer Zeile tippen oder aus einer Datei laden?",
                                     "tippen", "datei", "abbrechen");
    if (wahl == 1) {
        quelle = "getippte Abschrift";
        return abschrift_tippen(zeilen);
    }
    if (wahl != 0 || !abschrift_laden(zeilen))
        return false;
    quelle = std::string("Abschrift \"") + abschriftname + "\"";
    return true;
}

} // namespace

void m_abschrift(long)
{
    if (bild.breite <= 0 || bild.hoehe <= 0 || seitenpfad.empty()) {
        fehlschlag("Lernen aus Abschrift: keine Seite geladen, nichts gelernt");
        return;
    }
    std::vector<Abschriftzeile> zeilen;
    std::string quelle;
    if (!abschrift_erfragen(zeilen, quelle))
        return;
    const Kasten bereich = bereich_in_sicht();
    const Ausrichtung a = abschrift_ausrichten(bild, &bereich, zeilen);
    const Probenwahl w = proben_waehlen(a.proben, PROBEN_JE_ZEICHEN, LERNLISTE_MAX);
    paarung_zeichnen(a.proben);
    const std::string bericht = abschrift_bericht(a, w);
    std::printf("%s", bericht.c_str());
    if (w.proben.empty()) {
        fehlschlag(quelle + ": keine Zeile gepaart, nichts gelernt\n" + bericht);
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
    std::string fehler;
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
