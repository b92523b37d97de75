// Long runs in the window (see lauf.h). The window's observer is told of
// every safe point of a long run; lauf_melden looks at the clock first, so that an iteration
// of a few milliseconds costs one clock reading, and only every 200 ms
// takes the window's events and draws the progress.
#include "lauf.h"

#include <chrono>
#include <cstdio>
#include <string>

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
    else
        std::snprintf(zeile, sizeof zeile, "Abschnitt scannen: Zeile %ld   (Escape: anhalten)", schritt);
    return zeile;
}

void verbindung_verloren() { netz_retten(); }

} // namespace

int netz_retten()
{
    if (!netz_geaendert)
        return 0;
    if (lernstand.laeuft)
        w2 = w2_bak; // the best network of the run
    if (!nnw_schreiben(RETTUNGSDATEI))
        return 0;
    std::printf("Netz gerettet in \"%s\"\n", RETTUNGSDATEI);
    std::fprintf(stderr, "Netz gerettet in \"%s\"\n", RETTUNGSDATEI);
    std::fflush(stdout);
    return 1;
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
