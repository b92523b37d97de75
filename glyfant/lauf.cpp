// Long runs in the window (see lauf.h). The learning loops call the hook at
// every safe point; the hook looks at the clock first, so that an iteration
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

std::string fortschritt_text()
{
    char zeile[200];
    if (lernstand.laeuft)
        std::snprintf(zeile, sizeof zeile,
                      "Training: Iteration %ld von %ld   Punkte %.3f   beste %.3f   (Escape: anhalten)", lernstand.schritt,
                      lernstand.gesamt, lernstand.summe, lernstand.best);
    else
        std::snprintf(zeile, sizeof zeile, "Erstes Lernen: Probe %ld von %ld   (Escape: anhalten)", lernstand.schritt,
                      lernstand.gesamt);
    return zeile;
}

bool fortschritt_melden()
{
    const auto jetzt = Uhr::now();
    if (jetzt - letzter_bericht < ABSTAND)
        return false;
    letzter_bericht = jetzt;
    const int ereignisse = lauf_ereignisse(); // a lost connection ends the program in here
    statuszeile_zeigen(fortschritt_text());
    if (ereignisse & LAUF_ANHALTEN) {
        std::printf("Escape: Lauf angehalten\n");
        return true;
    }
    if (ereignisse & LAUF_SCHLIESSEN) {
        std::printf("Fenster schliessen: Lauf angehalten\n");
        return true;
    }
    return false;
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

void lauf_einrichten()
{
    lernen_fortschritt = fortschritt_melden;
    set_verbindungsverlust(verbindung_verloren);
}

void lauf_beenden()
{
    lauf_ereignisse();
    letzter_bericht = Uhr::time_point{};
    statuszeile_zeigen("");
}
