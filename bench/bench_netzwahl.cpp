// Cost of choosing a network per page: the collection's networks judged on
// a page's characters (netze_bewerten) beside reading the same page with
// the network chosen (seitenleser_text), and loading the collection. The
// choice is meant to cost at most a fifth of the reading of a page. Pages:
// a text page of the test set (three lines), and its lines ten times over.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bild.h"
#include "meldung.h"
#include "netz.h"
#include "netzwahl.h"
#include "schriftsammlung.h"
#include "seitenleser.h"

namespace {

std::string quelle()
{
    const std::string datei = __FILE__;
    return datei.substr(0, datei.rfind("/bench/"));
}

// The core's messages dropped while the benchmarks run.
struct Stumm : Meldungsziel {
    void melden(Stufe, const std::string &) override {}
} stumm;

// Every network of the collection, w1 dropped as glyfant-lesen drops it.
std::vector<std::unique_ptr<Netz>> &sammlung()
{
    static std::vector<std::unique_ptr<Netz>> netze;
    if (netze.empty()) {
        meldungsziel_setzen(&stumm);
        nnw_ohne_w1 = true;
        Schriftsammlung s;
        s.ordner = quelle() + "/beispiele/schriften";
        std::string grund;
        if (sammlung_lesen(s, grund))
            for (const Schrift &f : s.schriften) {
                auto n = std::make_unique<Netz>();
                if (!nnw_einlesen(*n, f.pfad.c_str()))
                    break;
                n->w1 = Matrix();
                netze.push_back(std::move(n));
            }
    }
    return netze;
}

std::vector<const Netz *> zeiger()
{
    std::vector<const Netz *> z;
    for (const auto &n : sammlung())
        z.push_back(n.get());
    return z;
}

// The page of the file, its lines repeated mal times one under the other
// into bild: a page of text of the usual length.
bool seite_laden(const std::string &datei, int mal)
{
    meldungsziel_setzen(&stumm);
    if (!bild_einlesen(datei.c_str()) || !bild.daten)
        return false;
    const int b = bild.breite, h = bild.hoehe;
    std::vector<unsigned char> eine(bild.daten.get(), bild.daten.get() + static_cast<size_t>(b) * h);
    bild.anlegen(b, h * mal);
    for (int m = 0; m < mal; ++m)
        std::copy(eine.begin(), eine.end(), bild.daten.get() + static_cast<size_t>(m) * b * h);
    return true;
}

// a text page of the test set: three lines alone (0) and ten times, a page
// of 30 lines (1)
const std::string SEITE = "/tests/daten/testsatz/liberation-serif-12-text.png";
int wiederholt(int arg) { return arg == 0 ? 1 : 10; }

void BM_Wahl(benchmark::State &state)
{
    const std::vector<const Netz *> netze = zeiger();
    if (netze.size() < 40 || !seite_laden(quelle() + SEITE, wiederholt(state.range(0)))) {
        state.SkipWithError("Sammlung oder Seite fehlt");
        return;
    }
    const Kasten ganz{0, 0, bild.breite, bild.hoehe};
    for (auto _ : state) {
        std::vector<Netzwertung> w = netze_bewerten(bild, ganz, netze);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_Wahl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LesenMitGewaehltem(benchmark::State &state)
{
    const std::vector<const Netz *> netze = zeiger();
    if (netze.size() < 40 || !seite_laden(quelle() + SEITE, wiederholt(state.range(0)))) {
        state.SkipWithError("Sammlung oder Seite fehlt");
        return;
    }
    const Kasten ganz{0, 0, bild.breite, bild.hoehe};
    const Netz &netz = *netze[netze_bewerten(bild, ganz, netze)[0].netz];
    for (auto _ : state) {
        std::string text = seitenleser_text(netz, bild, &ganz);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(std::to_string(seitenleser_zeichen) + " Zeichen");
}
BENCHMARK(BM_LesenMitGewaehltem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SammlungLaden(benchmark::State &state)
{
    meldungsziel_setzen(&stumm);
    nnw_ohne_w1 = true;
    const std::string datei = quelle() + "/beispiele/schriften/liberation-serif.dat.gz";
    for (auto _ : state) {
        Netz n;
        benchmark::DoNotOptimize(nnw_einlesen(n, datei.c_str()));
    }
    state.SetLabel("ein Netz (.dat.gz)");
}
BENCHMARK(BM_SammlungLaden)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
