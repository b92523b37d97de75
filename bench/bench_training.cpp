// Back-propagation training speed: iterations per second of trainieren on 60
// page samples and on 60 digit images, with and without the inputs kept for
// the run, beside the floor of one iteration: for every sample two forward
// passes and one update with the project's own kernels, the input already
// in X.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "bild.h"
#include "lerndatei.h"
#include "testnetz.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "propagieren.h"
#include "training.h"
#include "zufall.h"

namespace {

constexpr int ITERATIONEN = 20; // per timed run of trainieren

// The program's messages go nowhere while it is timed.
class Stumm {
public:
    Stumm()
    {
        std::fflush(stdout);
        alt = dup(1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~Stumm()
    {
        std::fflush(stdout);
        dup2(alt, 1);
        close(alt);
    }

private:
    int alt;
};

void rechteck(Bild &b, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            b.putpixel(i, j, 0);
}

// 60 different marks in a 10 x 6 grid of 40 x 40 cells, one sample each.
void seite_mit_60_proben()
{
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    bild.anlegen(400, 240);
    std::memset(bild.daten.get(), 255, bild.groesse());
    const char *codes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
    for (int k = 0; k < 60; ++k) {
        int x = (k % 10) * 40 + 8, y = (k / 10) * 40 + 6;
        int w = 6 + k % 7 * 3, h = 14 + k % 5 * 4;
        rechteck(bild, x, y, w, h); // a block ...
        rechteck(bild, x + w, y + h - 4, 4 + k % 3 * 2, 4); // ... with a foot
        if (k % 2)
            rechteck(bild, x + 2, y + 2, w > 4 ? w - 4 : 1, 2 + k % 4); // a notch
        lernliste[lernliste_jmax++] = Lerneintrag{x - 2, y - 2, w + 10 + k % 3 * 2, h + 4, codes[k], 0};
    }
}

void ziffern_60()
{
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    const char *daten = std::getenv("GLYFANT_DATEN");
    std::string datei = std::string(daten ? daten : GLYFANT_DATEN_DIR) + "/mnist_train_100.csv";
    csv_einlesen(datei.c_str());
}

// The sample learn file read twice, as the window has it after "Lernen ..."
// (start with the file, then the dialog reads it again): 130 page samples.
void beispiel_130()
{
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    std::string quelle = __FILE__;
    std::string beispiele = quelle.substr(0, quelle.rfind("/bench/")) + "/beispiele";
    char alt[4096];
    if (!getcwd(alt, sizeof alt) || chdir(beispiele.c_str()) != 0)
        return;
    std::strcpy(lerndatei, "lerndaten.txt");
    lerndatei_einlesen();
    lerndatei_einlesen();
    if (chdir(alt) != 0)
        return;
}

void vorbereiten(void (*liste)())
{
    Stumm stumm;
    liste();
    zufall_neustart();
    netz.Epsilon = 0.3;
    erstes_anlernen(netz);
}

// Samples whose input can be prepared (the others are passed over).
int lesbare_proben()
{
    Stumm stumm;
    int n = 0;
    for (int j = 0; j < lernliste_jmax; ++j) {
        bool ok;
        lernlistej_eingabe_propagieren(netz, durchlauf, j, ok);
        n += ok;
    }
    return n;
}

void training(benchmark::State &state, void (*liste)(), bool speicher, int proben = 60)
{
    vorbereiten(liste);
    state.counters["Proben"] = lesbare_proben();
    if (lernliste_jmax != proben) {
        state.SkipWithError("unerwartete Zahl von Proben");
        return;
    }
    eingabespeicher_an = speicher;
    Matrix start = w2;
    Stumm stumm;
    for (auto _ : state) {
        w2 = start;
        trainieren(netz, ITERATIONEN, 3);
    }
    eingabespeicher_an = true;
    state.counters["Iterationen/s"] =
        benchmark::Counter(double(state.iterations()) * ITERATIONEN, benchmark::Counter::kIsRate);
    // one sample fed, stepped and scored: the figure the window's run is compared with
    state.counters["s/Probe"] = benchmark::Counter(double(state.iterations()) * ITERATIONEN * proben,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: 2 forward passes and 1 update per sample, inputs prepared once.
void boden(benchmark::State &state, void (*liste)())
{
    vorbereiten(liste);
    std::vector<std::vector<double>> eingaben;
    std::vector<int> soll;
    Stumm still;
    for (int j = 0; j < lernliste_jmax; ++j) {
        soll.push_back(lernlistej_eingabe_propagieren(netz, durchlauf, j));
        eingaben.emplace_back(X.daten, X.daten + 784);
    }
    netz.epsilon = 0.3;
    Matrix t(1, NNW_NY);
    Stumm stumm;
    for (auto _ : state) {
        for (size_t j = 0; j < eingaben.size(); ++j) {
            std::memcpy(X.daten, eingaben[j].data(), 784 * sizeof(double));
            propagieren(netz, X, Y);
            for (int k = 0; k < NNW_NY; ++k)
                t[k] = gelernt[k] ? (k == soll[j] ? 0.99 : 0.01) : 0.0;
            backprop1(X, Y, w2, t, netz.epsilon, netz.ks);
        }
        for (size_t j = 0; j < eingaben.size(); ++j) {
            std::memcpy(X.daten, eingaben[j].data(), 784 * sizeof(double));
            propagieren(netz, X, Y);
        }
        benchmark::DoNotOptimize(Y.daten);
    }
    state.counters["Iterationen/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(boden, seite, seite_mit_60_proben)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training, seite, seite_mit_60_proben, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training, seite_ohne_speicher, seite_mit_60_proben, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training, beispiel_130, beispiel_130, true, 130)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boden, ziffern, ziffern_60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training, ziffern, ziffern_60, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(training, ziffern_ohne_speicher, ziffern_60, false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
