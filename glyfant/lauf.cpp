// Long runs in the window (see lauf.h). The window's observer is told of
// every safe point of a long run; lauf_melden looks at the clock first, so that an iteration
// of a few milliseconds costs one clock reading, and only every 200 ms
// takes the window's events and draws the progress.
#include "programmnetz.h"
#include "lauf.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dateipruefung.h"
#include "ergebnisfeld.h"
#include "netz.h"
#include "ruduvari1.h"
#include "training.h"

const char *const RETTUNGSDATEI = "NeuronalesNetz_gerettet.dat";

namespace {

using Uhr = std::chrono::steady_clock;
constexpr auto ABSTAND = std::chrono::milliseconds(200); // at most five reports a second
Uhr::time_point letzter_bericht;

bool halt_verlangt = false; // Escape or a close request since the last question
bool eingerichtet = false;  // the program's window is open and its main loop runs

std::string fortschritt_text(Lauf art, long schritt, long gesamt)
{
    char zeile[200];
    if (art == Lauf::training)
        std::snprintf(zeile, sizeof zeile,
                      "Training: Iteration %ld von %ld   Punkte %.3f   beste %.3f   (Escape: anhalten)", schritt, gesamt,
                      lernstand.summe, lernstand.best);
    else if (art == Lauf::erstes_lernen)
        std::snprintf(zeile, sizeof zeile, "Erstes Lernen: Probe %ld von %ld   (Escape: anhalten)", schritt, gesamt);
    else if (art == Lauf::seite)
        std::snprintf(zeile, sizeof zeile, "Seite lesen: %ld %% gelesen   (Escape: anhalten)",
                      gesamt > 0 ? schritt * 100 / gesamt : 0);
    else
        std::snprintf(zeile, sizeof zeile, "Abschnitt scannen: Zeile %ld   (Escape: anhalten)", schritt);
    return zeile;
}

// The folders a rescue tries in turn: the working directory (the file under
// its plain name), $HOME, $TMPDIR or else /tmp.
std::vector<std::string> rettungsordner()
{
    std::vector<std::string> ordner{""};
    const char *home = std::getenv("HOME");
    if (home && *home)
        ordner.emplace_back(home);
    const char *temp = std::getenv("TMPDIR");
    ordner.emplace_back(temp && *temp ? temp : "/tmp");
    return ordner;
}

constexpr int NAMEN_JE_ORDNER = 1000; // NeuronalesNetz_gerettet.dat, then -1 ... -999

// The i-th name in ordner: RETTUNGSDATEI, then NeuronalesNetz_gerettet-i.dat.
std::string rettungsname(const std::string &ordner, int i)
{
    std::string name = ordner;
    if (!name.empty() && name.back() != '/')
        name += '/';
    const std::string datei = RETTUNGSDATEI;
    if (i == 0)
        return name + datei;
    const size_t punkt = datei.rfind('.');
    return name + datei.substr(0, punkt) + "-" + std::to_string(i) + datei.substr(punkt);
}

// Writes the network under the first free name of ordner; 1 written with
// its name in datei, 0 when the folder refused (errno in fehler, EEXIST when
// every name is taken).
int in_ordner_retten(const std::string &ordner, std::string &datei, int &fehler)
{
    for (int i = 0; i < NAMEN_JE_ORDNER; ++i) {
        datei = rettungsname(ordner, i);
        if (nnw_neu_schreiben(programmnetz(), datei.c_str(), fehler))
            return 1;
        if (fehler != EEXIST)
            return 0;
    }
    return 0;
}

std::string ablehnung_text(int fehler)
{
    if (fehler == EEXIST)
        return ": alle Namen vergeben";
    if (fehler == EDOM)
        return ": Gewichte nicht endlich (nan oder inf)";
    return schreibfehler_text(fehler);
}

int verbindung_verloren() { return netz_retten() < 0 ? STATUS_NICHT_GERETTET : 1; }

} // namespace

int netz_retten()
{
    Netz &netz = programmnetz();
    if (!netz.geaendert)
        return 0;
    if (lernstand.laeuft)
        netz.w2 = lernstand.w2_bak; // the best network of the run
    for (const std::string &ordner : rettungsordner()) {
        std::string datei;
        int fehler = 0;
        if (in_ordner_retten(ordner, datei, fehler)) {
            std::printf("Netz gerettet in \"%s\"\n", datei.c_str());
            std::fprintf(stderr, "Netz gerettet in \"%s\"\n", datei.c_str());
            std::fflush(stdout);
            return 1;
        }
        std::fprintf(stderr, "Netz nicht gerettet in \"%s\"%s\n", ordner.empty() ? "." : ordner.c_str(),
                     ablehnung_text(fehler).c_str());
        if (fehler == EDOM)
            break; // no folder takes it
    }
    std::fprintf(stderr, "Rettung gescheitert: das geaenderte Netz ist verloren\n");
    return -1;
}

void lauf_melden(Lauf art, long schritt, long gesamt)
{
    if (!eingerichtet)
        return; // a test that drives the code with windows of its own
    const auto jetzt = Uhr::now();
    if (jetzt - letzter_bericht < ABSTAND)
        return;
    letzter_bericht = jetzt;
    const int ereignisse = lauf_ereignisse(); // a lost connection ends the program in here
    statuszeile_zeigen(fortschritt_text(art, schritt, gesamt));
    if (halt_verlangt)
        return;
    if (ereignisse & LAUF_ANHALTEN) {
        std::printf("Escape: Lauf angehalten\n");
        halt_verlangt = true;
    } else if (ereignisse & LAUF_SCHLIESSEN) {
        std::printf("Fenster schliessen: Lauf angehalten\n");
        halt_verlangt = true;
    }
}

bool lauf_halt()
{
    const bool halt = halt_verlangt;
    halt_verlangt = false;
    return halt;
}

void lauf_einrichten()
{
    eingerichtet = true;
    set_verbindungsverlust(verbindung_verloren);
}

void lauf_beenden()
{
    lauf_ereignisse();
    letzter_bericht = Uhr::time_point{};
    halt_verlangt = false;
    statuszeile_zeigen("");
}
