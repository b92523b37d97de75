// Learning from a transcript, end to end: from a page of the test set and
// the transcript of its lines to a saved network (transcript read, page
// loaded, lines paired, learn file written, first learning, network saved);
// and the pairing alone, without and with a network of the face helping it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "abschrift.h"
#include "bild.h"
#include "lerndatei.h"
#include "meldung.h"
#include "netz.h"
#include "programm.h"
#include "training.h"

namespace {

// The program's messages go nowhere while it is timed.
class Stumm : public Meldungsziel {
public:
    void melden(Stufe, const std::string &) override {}
};

// What a run needs: the test page and its transcript, a folder of its own
// for the learn file and the network (removed with them at the end), the
// program's messages silenced meanwhile.
struct Lauf {
    const std::string seite = std::string(GLYFANT_DATEN_DIR) + "/testsatz/c059-10-text.png";
    const std::string text = std::string(GLYFANT_DATEN_DIR) + "/testsatz/c059-10-text.wahr";
    char ordner[32] = "/tmp/bench_abschrift_XXXXXX";
    bool bereit = mkdtemp(ordner) != nullptr;
    const std::string lern = std::string(ordner) + "/lern.txt", netzdatei = std::string(ordner) + "/netz.dat";
    Stumm stumm;

    Lauf() { meldungsziel_setzen(&stumm); }
    ~Lauf()
    {
        meldungsziel_setzen(nullptr);
        if (!bereit)
            return;
        std::remove(lern.c_str());
        std::remove(netzdatei.c_str());
        rmdir(ordner);
    }
};

void BM_AbschriftBisNetz(benchmark::State &state)
{
    const Lauf l;
    if (!l.bereit) {
        state.SkipWithError("kein Ordner");
        return;
    }
    const std::string &seite = l.seite, &text = l.text, &lern = l.lern, &netzdatei = l.netzdatei;
    long proben = 0;
    for (auto _ : state) {
        std::vector<Abschriftzeile> zeilen;
        std::string fehler;
        if (!abschrift_lesen(text.c_str(), zeilen, fehler) || !bild_einlesen(seite.c_str())) {
            state.SkipWithError("Seite oder Abschrift nicht lesbar");
            break;
        }
        const Ausrichtung a = abschrift_ausrichten(bild, nullptr, zeilen);
        const Probenwahl w = proben_waehlen(a.proben, 5, LERNLISTE_MAX);
        if (!abschrift_lerndatei_schreiben(lern.c_str(), seitenzeile(lern.c_str(), seitenpfad), w.proben, fehler)) {
            state.SkipWithError("Lerndatei nicht geschrieben");
            break;
        }
        std::snprintf(lerndatei, sizeof lerndatei, "%s", lern.c_str());
        lernliste_jmax = 0;
        lerndatei_einlesen();
        Netz netz;
        erstes_anlernen(netz);
        if (!nnw_schreiben(netz, netzdatei.c_str())) {
            state.SkipWithError("Netz nicht geschrieben");
            break;
        }
        proben = static_cast<long>(w.proben.size());
    }
    state.counters["Beispiele"] = static_cast<double>(proben);
}
BENCHMARK(BM_AbschriftBisNetz)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pairing of the page with its transcript; with argument 1 helped by the
// network first learned from the pairing without one.
void BM_AbschriftAusrichten(benchmark::State &state)
{
    const Lauf l;
    if (!l.bereit) {
        state.SkipWithError("kein Ordner");
        return;
    }
    const std::string &seite = l.seite, &text = l.text, &lern = l.lern;
    std::vector<Abschriftzeile> zeilen;
    std::string fehler;
    Netz netz;
    const bool mit_netz = state.range(0) == 1;
    bool bereit = abschrift_lesen(text.c_str(), zeilen, fehler) && bild_einlesen(seite.c_str());
    if (bereit && mit_netz) {
        const Probenwahl w = proben_waehlen(abschrift_ausrichten(bild, nullptr, zeilen).proben, 5, LERNLISTE_MAX);
        bereit = abschrift_lerndatei_schreiben(lern.c_str(), seitenzeile(lern.c_str(), seitenpfad), w.proben, fehler);
        std::snprintf(lerndatei, sizeof lerndatei, "%s", lern.c_str());
        lernliste_jmax = 0;
        bereit = bereit && lerndatei_einlesen() > 0;
        if (bereit)
            erstes_anlernen(netz);
        // first learning may have loaded another page: the page again
        bereit = bereit && bild_einlesen(seite.c_str());
    }
    long proben = 0;
    for (auto _ : state) {
        if (!bereit) {
            state.SkipWithError("Seite, Abschrift oder Netz nicht bereit");
            break;
        }
        const Ausrichtung a = abschrift_ausrichten(bild, nullptr, zeilen, mit_netz ? &netz : nullptr);
        proben = static_cast<long>(a.proben.size());
        benchmark::DoNotOptimize(proben);
    }
    state.counters["Beispiele"] = static_cast<double>(proben);
}
BENCHMARK(BM_AbschriftAusrichten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
