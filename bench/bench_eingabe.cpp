// Input preparation of one character (the stroke preparation with its flood
// fill, the box preparation, the area averaging of a wide box and of letter
// boxes, the doubling) and the
// whole-page passes of reading (the ink and its labels, the text blocks, the
// lines with their slope and slant) on
// an A4 page at 300 dpi, white and text-like: the work of the first should
// follow the character's box, that of the others the page's ink.
// Run pinned to one core, e.g. taskset -c 1 build/bench/bench_eingabe
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bild.h"
#include "bloecke.h"
#include "eingabe.h"
#include "matrix.h"
#include "netz.h"
#include "parameter.h"
#include "tinte.h"
#include "zeilen.h"

namespace {

constexpr int B = 2480, H = 3508;

// a ring 40 wide and 60 high with an anti-aliased edge, on white
Bild ring()
{
    Bild b;
    b.anlegen(40, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x) {
            const double dx = (x - 19.5) / 18.0, dy = (y - 29.5) / 28.0;
            const double r = dx * dx + dy * dy;
            int v = 255;
            if (r > 0.55 && r < 0.95)
                v = 10;
            else if (r > 0.5 && r < 1.0)
                v = 160;
            b.putpixel(x, y, v);
        }
    return b;
}

void BM_eingabe(benchmark::State &state)
{
    Bild b = ring();
    Matrix X = eingabevektor();
    const int alt = zusaflag;
    zusaflag = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eingabe_an_neuronen(X, b, Kasten{0, 0, b.breite, b.hoehe}, 0);
        benchmark::DoNotOptimize(X.daten);
    }
    zusaflag = alt;
}
// 1: the stroke preparation (flood fill), 0: the box preparation
BENCHMARK(BM_eingabe)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_mitteln_breit(benchmark::State &state)
{
    // a word-wide box padded to a square before averaging
    Bild vorlage;
    vorlage.anlegen(300, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            vorlage.putpixel(x, y, (x / 7 + y / 5) % 3 == 0 ? 0 : 255);
    Bild teil, raster;
    for (auto _ : state) {
        teil.anlegen(300, 60);
        std::memcpy(teil.daten.get(), vorlage.daten.get(), vorlage.groesse());
        umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
        benchmark::DoNotOptimize(raster.daten.get());
    }
}
BENCHMARK(BM_mitteln_breit)->Unit(benchmark::kMicrosecond);

// a letter's cut-out (range(0) x range(1)) through enlargement and averaging:
// boxes under 28 pixels are doubled first, the common case on a 12 pt page
void BM_raster_buchstabe(benchmark::State &state)
{
    const int b = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Bild vorlage;
    vorlage.anlegen(b, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            vorlage.putpixel(x, y, (x * 3 + y * 5) % 7 < 3 ? 20 : 255);
    Bild teil, raster;
    for (auto _ : state) {
        teil.anlegen(b, h);
        std::memcpy(teil.daten.get(), vorlage.daten.get(), vorlage.groesse());
        umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
        benchmark::DoNotOptimize(raster.daten.get());
    }
}
BENCHMARK(BM_raster_buchstabe)->Args({20, 35})->Args({6, 6})->Args({30, 45})->Unit(benchmark::kMicrosecond);

// the doubling alone, of a letter-sized cut-out
void BM_vergroessern(benchmark::State &state)
{
    Bild vorlage;
    vorlage.anlegen(20, 35);
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 20; ++x)
            vorlage.putpixel(x, y, (x * 3 + y * 5) % 7 < 3 ? 20 : 255);
    Bild teil;
    for (auto _ : state) {
        teil.anlegen(20, 35);
        std::memcpy(teil.daten.get(), vorlage.daten.get(), vorlage.groesse());
        vergroessern_mit_interpolation(teil);
        benchmark::DoNotOptimize(teil.daten.get());
    }
}
BENCHMARK(BM_vergroessern)->Unit(benchmark::kMicrosecond);

// A4: white (0) or text-like, short dark strokes in lines (1)
void seite_machen(Bild &b, bool text)
{
    b.anlegen(B, H);
    std::memset(b.daten.get(), 255, b.groesse());
    if (!text)
        return;
    for (int zeile = 0; zeile < 50; ++zeile)
        for (int y = 200 + zeile * 60; y < 200 + zeile * 60 + 30; ++y)
            for (int x = 200; x < B - 200; ++x)
                if (x % 20 < 3 || (y % 60 == 20 && x % 20 < 12))
                    b.putpixel(x, y, 20);
}

void BM_tinte_finden(benchmark::State &state)
{
    Bild seite;
    seite_machen(seite, state.range(0) != 0);
    Tinte t;
    for (auto _ : state) {
        tinte_finden(seite, Kasten{0, 0, B, H}, t);
        benchmark::DoNotOptimize(t.komponenten.data());
    }
    state.counters["Komponenten"] = static_cast<double>(t.komponenten.size());
    state.counters["Kacheln"] = static_cast<double>(t.marke.kacheln());
}
BENCHMARK(BM_tinte_finden)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The darkest and lightest grey below white over the rows of the text-like
// page (the thresholds' pass), plain (0) and in 64-byte blocks (1); the
// blocks are not timed when they find other values.
void BM_grau_spanne(benchmark::State &state)
{
    Bild seite;
    seite_machen(seite, true);
    auto schlicht = [&](unsigned char &dunkel, unsigned char &hell) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < B; ++x) {
                const unsigned char v = seite.daten[static_cast<size_t>(y) * B + x];
                dunkel = std::min(dunkel, v);
                hell = std::max(hell, static_cast<unsigned char>(v == 255 ? 0 : v));
            }
    };
    auto bloecke = [&](unsigned char &dunkel, unsigned char &hell) {
        for (int y = 0; y < H; ++y)
            grau_spanne(seite.daten.get() + static_cast<size_t>(y) * B, B, dunkel, hell);
    };
    unsigned char d1 = 255, h1 = 0, d2 = 255, h2 = 0;
    schlicht(d1, h1);
    bloecke(d2, h2);
    if (d1 != d2 || h1 != h2) {
        state.SkipWithError("Bloecke finden andere Grauwerte als die schlichte Schleife");
        return;
    }
    for (auto _ : state) {
        unsigned char dunkel = 255, hell = 0;
        if (state.range(0))
            bloecke(dunkel, hell);
        else
            schlicht(dunkel, hell);
        benchmark::DoNotOptimize(dunkel);
        benchmark::DoNotOptimize(hell);
    }
}
BENCHMARK(BM_grau_spanne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_zeilen_finden(benchmark::State &state)
{
    // the lines of the text-like page do not touch: nothing is cut, and
    // every run finds the same lines in the same ink
    Bild seite;
    seite_machen(seite, true);
    Tinte t;
    tinte_finden(seite, Kasten{0, 0, B, H}, t);
    size_t zeilen = 0;
    for (auto _ : state) {
        const auto z = zeilen_finden(t);
        zeilen = z.size();
        benchmark::DoNotOptimize(z.data());
    }
    state.counters["Zeilen"] = static_cast<double>(zeilen);
}
BENCHMARK(BM_zeilen_finden)->Unit(benchmark::kMillisecond);

// One trial slant's column counts over the ink of a long line (200,000
// pixels), plain (0) and in AVX2 lanes (1); the lanes are not timed when
// they count differently.
void BM_neigung_spalten(benchmark::State &state)
{
    const bool vektor = state.range(0) != 0;
    if (vektor && !__builtin_cpu_supports("avx2")) {
        state.SkipWithError("kein AVX2");
        return;
    }
    std::vector<double> px, ueber;
    for (int i = 0; i < 200000; ++i) {
        px.push_back(150 + (i * 7919) % 2200);
        ueber.push_back(((i * 31) % 60) - 15 + 0.37);
    }
    std::vector<int> schlicht(2400), spalten(2400);
    neigung_spalten(px.data(), ueber.data(), px.size(), 0.175, 40 - 150, schlicht, false);
    neigung_spalten(px.data(), ueber.data(), px.size(), 0.175, 40 - 150, spalten, vektor);
    if (spalten != schlicht) {
        state.SkipWithError("Vektor zaehlt anders als die schlichte Schleife");
        return;
    }
    for (auto _ : state) {
        std::fill(spalten.begin(), spalten.end(), 0);
        neigung_spalten(px.data(), ueber.data(), px.size(), 0.175, 40 - 150, spalten, vektor);
        benchmark::DoNotOptimize(spalten.data());
    }
}
BENCHMARK(BM_neigung_spalten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_textbloecke_finden(benchmark::State &state)
{
    seite_machen(bild, state.range(0) != 0);
    for (auto _ : state) {
        auto bloecke = textbloecke_finden(0, 0, B, H);
        benchmark::DoNotOptimize(bloecke.data());
    }
}
BENCHMARK(BM_textbloecke_finden)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
