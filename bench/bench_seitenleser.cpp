// Reading speed of the page reader with no display, the reading alone
// (network learned and page loaded before the clock runs), in characters per
// second on one core: a text page of the test set after first learning from
// its training page (upright, turned and noisy), the text block of
// beispiele/ with the sample network, and a page of 2,025 equal dots (each
// cut out alike: judged once, then taken from the reading's store).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "bild.h"
#include "lerndatei.h"
#include "testnetz.h"
#include "netz.h"
#include "programm.h"
#include "seitenleser.h"
#include "training.h"
#include "zeichenbild.h"

namespace {

std::string quelle()
{
    const std::string datei = __FILE__;
    return datei.substr(0, datei.rfind("/bench/"));
}

// Runs f with standard output sent to /dev/null.
template <typename F> void stumm(F f)
{
    std::fflush(stdout);
    const int alt = dup(1);
    const int leer = open("/dev/null", O_WRONLY);
    if (leer >= 0) {
        dup2(leer, 1);
        close(leer);
    }
    f();
    std::fflush(stdout);
    if (alt >= 0) {
        dup2(alt, 1);
        close(alt);
    }
}

void lesen(benchmark::State &state, const Kasten *bereich)
{
    std::string text;
    for (auto _ : state) {
        text = seitenleser_text(netz, bild, bereich);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(seitenleser_zeichen));
    state.SetLabel(std::to_string(seitenleser_zeichen) + " Zeichen");
}

// A page of the test set read after first learning from a learn file.
void testsatz_lesen(benchmark::State &state, const char *lern, const char *seite)
{
    const std::string verz = quelle() + "/tests/daten/testsatz";
    if (chdir(verz.c_str()) != 0) {
        state.SkipWithError("kein Testsatz");
        return;
    }
    lernliste_jmax = 0;
    std::snprintf(lerndatei, sizeof lerndatei, "%s", lern);
    int n = 0;
    stumm([&] {
        n = lerndatei_einlesen();
        erstes_anlernen(netz);
        bild_einlesen(seite);
    });
    if (n <= 0 || !bild.daten) {
        state.SkipWithError("Testsatz nicht gelesen");
        return;
    }
    lesen(state, nullptr);
}

void BM_SeitenleserTestsatzseite(benchmark::State &state)
{
    testsatz_lesen(state, "dejavu-sans-12-lern.txt", "dejavu-sans-12-text.png");
}
BENCHMARK(BM_SeitenleserTestsatzseite)->Unit(benchmark::kMillisecond);

// The same text turned by half a degree, and with 3 % of its pixels flipped.
void BM_SeitenleserGedreht(benchmark::State &state)
{
    testsatz_lesen(state, "dejavu-sans-10-lern.txt", "dejavu-sans-10-text-gedreht.png");
}
BENCHMARK(BM_SeitenleserGedreht)->Unit(benchmark::kMillisecond);

void BM_SeitenleserRauschen(benchmark::State &state)
{
    testsatz_lesen(state, "dejavu-sans-10-lern.txt", "dejavu-sans-10-text-rauschen.png");
}
BENCHMARK(BM_SeitenleserRauschen)->Unit(benchmark::kMillisecond);

void BM_SeitenleserBeispielblock(benchmark::State &state)
{
    if (chdir((quelle() + "/beispiele").c_str()) != 0) {
        state.SkipWithError("kein beispiele/");
        return;
    }
    lernrand = Lernrand{};
    stumm([] {
        neuronen_init(netz, "NeuronalesNetzSpektr.dat");
        bild_einlesen("seite.png");
    });
    const Kasten block{30, 630, 30 + 1045, 630 + 310}; // "; Textblock:" of lerndaten.txt
    lesen(state, &block);
}
BENCHMARK(BM_SeitenleserBeispielblock)->Unit(benchmark::kMillisecond);

void BM_SeitenleserPunkte(benchmark::State &state)
{
    if (chdir((quelle() + "/beispiele").c_str()) != 0) {
        state.SkipWithError("kein beispiele/");
        return;
    }
    lernrand = Lernrand{};
    stumm([] { neuronen_init(netz, "NeuronalesNetzSpektr.dat"); });
    // 45 x 45 dots of 3 x 3 pixels on a 22-pixel grid
    bild.anlegen(990, 990);
    std::memset(bild.daten.get(), 255, bild.groesse());
    for (int y = 10; y < 990; y += 22)
        for (int x = 10; x < 990; x += 22)
            for (int j = 0; j < 3; ++j)
                std::memset(bild.daten.get() + static_cast<size_t>(y + j) * bild.breite + x, 0, 3);
    lesen(state, nullptr);
}
BENCHMARK(BM_SeitenleserPunkte)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
