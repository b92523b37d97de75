// Recognition costs: the flood fill of a whole 128 x 128 marker field, the
// input preparation of one character box, and a section scan of a page of
// block letters (printing to /dev/null).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ansicht.h"
#include "bild.h"
#include "eingabe.h"
#include "handler.h"
#include "testnetz.h"
#include "netz.h"
#include "parameter.h"

namespace {

void seite(int b, int h, int grau)
{
    bild.anlegen(b, h);
    std::memset(bild.daten.get(), grau, bild.groesse());
}

void block(int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            bild.putpixel(x, y, 0);
}

void BM_Flutfuellung128x128(benchmark::State &state)
{
    seite(300, 300, 0);
    schwelle_weiss = 10;
    for (auto _ : state) {
        std::memset(hfeld, 0, sizeof hfeld);
        hfeld[64 + 128 * 64] = 1;
        zusasuche(150, 150, 64, 64);
        benchmark::DoNotOptimize(hfeld[0]);
    }
}
BENCHMARK(BM_Flutfuellung128x128);

void BM_EingabeAnNeuronen(benchmark::State &state)
{
    seite(100, 100, 255);
    block(30, 20, 36, 70); // a stem
    block(36, 40, 55, 46); // and a bar
    const Kasten box{25, 15, 25 + 40, 15 + 60};
    zusaflag = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(eingabe_an_neuronen(X, bild, box, 0));
}
BENCHMARK(BM_EingabeAnNeuronen);

void BM_AbschnittScannen(benchmark::State &state)
{
    // 10 lines of 30 one-letter words; every output accepts
    seite(450, 310, 255);
    for (int z = 0; z < 10; ++z)
        for (int w = 0; w < 30; ++w)
            block(5 + w * 14, 5 + z * 30, 13 + w * 14, 25 + z * 30);
    for (long i = 0; i < w2.anzahl(); ++i)
        w2[i] = 0.0;
    w2(127, 784) = 200.0;
    w2('x', 784) = 200.0;
    std::memset(gelernt, 0, sizeof gelernt);
    gelernt['x'] = gelernt[127] = 1;
    X[784] = 1.0;
    std::fflush(stdout);
    const int alt = dup(1), nichts = open("/dev/null", O_WRONLY);
    dup2(nichts, 1);
    for (auto _ : state) {
        shiftx = shifty = 0;
        bild.nx = 450;
        bild.ny = 310;
        m_abschnittscannen(0);
    }
    std::fflush(stdout);
    dup2(alt, 1);
    close(alt);
    close(nichts);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_AbschnittScannen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
