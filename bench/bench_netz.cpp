// Forward pass, delta-rule update and network file I/O of the network,
// each beside its reference: the plain loop, OpenBLAS (when built with it)
// and a bare from_chars/to_chars pass over the same file. Every fast kernel
// is checked against the plain loop before it is timed.
// Run pinned to one core, e.g. taskset -c 1 build/bench/bench_netz
#include <benchmark/benchmark.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "matrix.h"
#include "panelkern.h"
#include "testnetz.h"
#include "netz.h"
#include "propagieren.h"
#include "zufall.h"

#ifdef GLYFANT_MIT_OPENBLAS
#include <cblas.h>
#endif

using matrixkern::Kern;

namespace {

// w2, X, Y with reproducible non-trivial values, a target vector for the update
struct Aufbau {
    Aufbau()
    {
        zufall_neustart();
        zufall_w2(netz);
        for (int k = 0; k < 784; ++k)
            X[k] = (k % 3) - 1.0;
        X[784] = 1.0;
        netz.epsilon = 0.3;
        netz.ks = 0.02;
        propagieren(netz, X, Y);
        for (int j = 0; j < 128; ++j)
            t[j] = j == 'A' ? 1.0 : 0.0;
    }
    Matrix t{1, 128};
};
Aufbau &aufbau()
{
    static Aufbau a;
    return a;
}

// stdout to /dev/null while the readers print their "eingelesen" lines
struct Stumm {
    Stumm()
    {
        std::fflush(stdout);
        alt = dup(1);
        int n = open("/dev/null", O_WRONLY);
        dup2(n, 1);
        close(n);
    }
    ~Stumm()
    {
        std::fflush(stdout);
        dup2(alt, 1);
        close(alt);
    }
    int alt;
};

bool gleich(const double *a, const double *b, int n)
{
    return std::memcmp(a, b, sizeof(double) * n) == 0;
}

// --- forward pass: 128 x 785 . 785, then 128 sigmoids ---

void sigmoid128(double *y)
{
    for (int j = 0; j < 128; ++j)
        y[j] = 1.0 / (std::exp(-(netz.ks * y[j])) + 1.0);
}

void BM_vorwaerts_kern(benchmark::State &state, Kern kern)
{
    aufbau();
    if (!matrixkern::verfuegbar(kern)) {
        state.SkipWithError("not on this processor");
        return;
    }
    double soll[128], y[128];
    matrixkern::matvec_schlicht(w2.daten, X.daten, soll, 128, 785);
    matrixkern::matvec_mit(kern, w2.daten, X.daten, y, 128, 785);
    if (!gleich(soll, y, 128)) {
        state.SkipWithError("differs from the plain loop");
        return;
    }
    for (auto _ : state) {
        matrixkern::matvec_mit(kern, w2.daten, X.daten, y, 128, 785);
        sigmoid128(y);
        benchmark::DoNotOptimize(y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_vorwaerts_kern, schlicht, Kern::schlicht);
BENCHMARK_CAPTURE(BM_vorwaerts_kern, sse2, Kern::sse2);
BENCHMARK_CAPTURE(BM_vorwaerts_kern, avx2, Kern::avx2);
BENCHMARK_CAPTURE(BM_vorwaerts_kern, avx512, Kern::avx512);

// The panel copy of w2 (32 rows a panel, column by column): no register
// transpose; refused when it differs from the plain loop.
void BM_vorwaerts_panel(benchmark::State &state)
{
    aufbau();
    std::vector<double> p(matrixkern::panel_groesse(128, 785));
    matrixkern::panel_aufbauen(w2.daten, p.data(), 128, 785);
    double soll[128], y[128];
    matrixkern::matvec_schlicht(w2.daten, X.daten, soll, 128, 785);
    matrixkern::matvec_panel(w2.daten, p.data(), X.daten, y, 128, 785);
    if (!gleich(soll, y, 128)) {
        state.SkipWithError("differs from the plain loop");
        return;
    }
    for (auto _ : state) {
        matrixkern::matvec_panel(w2.daten, p.data(), X.daten, y, 128, 785);
        sigmoid128(y);
        benchmark::DoNotOptimize(y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_vorwaerts_panel);

// Only the outputs a character's judgement reads (the 62 letters and digits
// after the stroke preparation, 12 punctuation codes after the box one),
// each row group beside the whole pass; refused when a row differs from it.
void BM_vorwaerts_zeilen(benchmark::State &state, bool buchstaben)
{
    aufbau();
    std::vector<int> zeilen;
    for (int k = 0; k < 127; ++k)
        if ((std::isalnum(k) != 0) == buchstaben && (buchstaben || std::strchr(".,;:!?-()'\"/", k)))
            zeilen.push_back(k);
    double soll[128];
    matrixkern::matvec_schlicht(w2.daten, X.daten, soll, 128, 785);
    std::vector<double> y(zeilen.size());
    matrixkern::matvec_zeilen(w2.daten, X.daten, y.data(), 785, zeilen.data(), static_cast<int>(zeilen.size()));
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (std::memcmp(&y[i], &soll[zeilen[i]], sizeof(double)) != 0) {
            state.SkipWithError("differs from the plain loop");
            return;
        }
    for (auto _ : state) {
        propagieren_zeilen(netz, X, Y, zeilen.data(), static_cast<int>(zeilen.size()));
        benchmark::DoNotOptimize(Y.daten);
        benchmark::ClobberMemory();
    }
    state.counters["Ausgaben"] = static_cast<double>(zeilen.size());
}
BENCHMARK_CAPTURE(BM_vorwaerts_zeilen, buchstaben, true);
BENCHMARK_CAPTURE(BM_vorwaerts_zeilen, satzzeichen, false);

// The 62 letter and digit outputs of eight characters in one pass (the
// weights read once for four), per character; refused when an output
// differs from the plain loop's.
void BM_vorwaerts_zeilen_mehrfach(benchmark::State &state)
{
    aufbau();
    std::vector<int> zeilen;
    for (int k = 0; k < 127; ++k)
        if (std::isalnum(k) != 0)
            zeilen.push_back(k);
    constexpr int EINGABEN = 8;
    const int anzahl = static_cast<int>(zeilen.size());
    std::vector<std::vector<double>> x(EINGABEN, std::vector<double>(X.daten, X.daten + 785));
    std::vector<const double *> xp;
    for (int b = 0; b < EINGABEN; ++b) {
        x[b][static_cast<size_t>(b)] = -x[b][static_cast<size_t>(b)]; // each character its own
        xp.push_back(x[b].data());
    }
    std::vector<double> soll(static_cast<size_t>(EINGABEN) * anzahl), y(soll.size());
    matrixkern::matvec_zeilen_mehrfach_schlicht(w2.daten, xp.data(), EINGABEN, soll.data(), 785, zeilen.data(), anzahl);
    matrixkern::matvec_zeilen_mehrfach(w2.daten, xp.data(), EINGABEN, y.data(), 785, zeilen.data(), anzahl);
    if (std::memcmp(soll.data(), y.data(), sizeof(double) * soll.size()) != 0) {
        state.SkipWithError("differs from the plain loop");
        return;
    }
    for (auto _ : state) {
        matrixkern::matvec_zeilen_mehrfach(w2.daten, xp.data(), EINGABEN, y.data(), 785, zeilen.data(), anzahl);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * EINGABEN);
}
BENCHMARK(BM_vorwaerts_zeilen_mehrfach);

// the program's own call: Y = sigmoid(ks * (w2 . X))
void BM_propagieren(benchmark::State &state)
{
    aufbau();
    for (auto _ : state) {
        propagieren(netz, X, Y);
        benchmark::DoNotOptimize(Y.daten);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_propagieren);

#ifdef GLYFANT_MIT_OPENBLAS
void BM_vorwaerts_cblas_dgemv(benchmark::State &state)
{
    aufbau();
    openblas_set_num_threads(1);
    double y[128];
    for (auto _ : state) {
        cblas_dgemv(CblasRowMajor, CblasNoTrans, 128, 785, 1.0, w2.daten, 785, X.daten, 1, 0.0, y, 1);
        sigmoid128(y);
        benchmark::DoNotOptimize(y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_vorwaerts_cblas_dgemv);
#endif

// --- update: w2 (128 x 785) -= s (128) . transp(X) ---

// the update as written with matrices: a temporary 128 x 785 product
void BM_update_matrixform(benchmark::State &state)
{
    aufbau();
    Matrix s(1, 128, 1e-9), D;
    for (auto _ : state) {
        D.matrixmult_t(s, X);
        w2 -= D;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_update_matrixform);

void BM_update_kern(benchmark::State &state, Kern kern)
{
    aufbau();
    if (!matrixkern::verfuegbar(kern)) {
        state.SkipWithError("not on this processor");
        return;
    }
    Matrix s(1, 128, 1e-9);
    Matrix a(w2), b(w2), D;
    D.matrixmult_t(s, X);
    a -= D;
    matrixkern::aeusseres_abziehen_mit(kern, b.daten, s.daten, X.daten, 128, 785);
    if (!gleich(a.daten, b.daten, 128 * 785)) {
        state.SkipWithError("differs from the matrix form");
        return;
    }
    for (auto _ : state) {
        matrixkern::aeusseres_abziehen_mit(kern, w2.daten, s.daten, X.daten, 128, 785);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_update_kern, schlicht, Kern::schlicht);
BENCHMARK_CAPTURE(BM_update_kern, sse2, Kern::sse2);
BENCHMARK_CAPTURE(BM_update_kern, avx2, Kern::avx2);
BENCHMARK_CAPTURE(BM_update_kern, avx512, Kern::avx512);

// the program's whole step: deltas of 128 outputs, then the update
void BM_backprop1(benchmark::State &state)
{
    Aufbau &a = aufbau();
    for (auto _ : state) {
        backprop1(X, Y, w2, a.t, netz.epsilon, netz.ks);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_backprop1);

#ifdef GLYFANT_MIT_OPENBLAS
void BM_update_cblas_dger(benchmark::State &state)
{
    aufbau();
    openblas_set_num_threads(1);
    Matrix s(1, 128, 1e-9);
    for (auto _ : state) {
        cblas_dger(CblasRowMajor, 128, 785, -1.0, s.daten, 1, X.daten, 1, w2.daten, 785);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_update_cblas_dger);
#endif

// --- network file: 716,705 numbers ---

std::string netzdatei()
{
    static std::string name;
    if (name.empty()) {
        aufbau();
        zufall_w1(netz);
        char muster[] = "/tmp/bench_netz_XXXXXX";
        name = std::string(mkdtemp(muster)) + "/netz.dat";
        Stumm stumm;
        nnw_schreiben(netz, name.c_str());
    }
    return name;
}

// range(0) 1: passing over w1 (checked, not converted), as glyfant-lesen reads
void BM_datei_lesen_nnw_einlesen(benchmark::State &state)
{
    std::string name = netzdatei();
    Stumm stumm;
    nnw_ohne_w1 = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(nnw_einlesen(netz, name.c_str()));
    nnw_ohne_w1 = false;
    state.SetLabel(state.range(0) == 1 ? "ohne w1" : "ganz");
}
BENCHMARK(BM_datei_lesen_nnw_einlesen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// one fscanf per number, as a stdio reader would do it
void BM_datei_lesen_fscanf(benchmark::State &state)
{
    std::string name = netzdatei();
    std::vector<double> werte(716705);
    for (auto _ : state) {
        FILE *f = std::fopen(name.c_str(), "r");
        int a, b, c, d;
        if (std::fscanf(f, "%d %d %d %d", &a, &b, &c, &d) != 4)
            state.SkipWithError("header");
        while (std::fgetc(f) != 'w')
            ;
        std::fscanf(f, "1:");
        for (long i = 0; i < 616225; ++i)
            std::fscanf(f, "%lf", &werte[i]);
        std::fscanf(f, " w2:");
        for (long i = 616225; i < 716705; ++i)
            std::fscanf(f, "%lf", &werte[i]);
        std::fclose(f);
        benchmark::DoNotOptimize(werte.data());
    }
}
BENCHMARK(BM_datei_lesen_fscanf)->Unit(benchmark::kMillisecond);

// the bare pass: whole file into memory, from_chars over every number
void BM_datei_lesen_from_chars(benchmark::State &state)
{
    std::string name = netzdatei();
    std::vector<double> werte(716705);
    for (auto _ : state) {
        FILE *f = std::fopen(name.c_str(), "rb");
        std::string text;
        struct stat st;
        fstat(fileno(f), &st);
        text.reserve(st.st_size + 1);
        char stueck[1 << 16];
        size_t n;
        while ((n = std::fread(stueck, 1, sizeof stueck, f)) > 0)
            text.append(stueck, n);
        std::fclose(f);
        const char *p = std::strchr(text.data(), 'w') + 3, *ende = text.data() + text.size();
        long i = 0;
        while (p < ende && i < 716705) {
            while (p < ende && (*p == ' ' || *p == '\n'))
                ++p;
            if (*p == 'w') {
                p += 3;
                continue;
            }
            p = std::from_chars(p, ende, werte[i++]).ptr;
        }
        benchmark::DoNotOptimize(werte.data());
    }
}
BENCHMARK(BM_datei_lesen_from_chars)->Unit(benchmark::kMillisecond);

void BM_datei_schreiben_nnw_schreiben_strom(benchmark::State &state)
{
    std::string name = netzdatei() + ".strom";
    for (auto _ : state) {
        FILE *f = std::fopen(name.c_str(), "w");
        benchmark::DoNotOptimize(nnw_schreiben(netz, f));
        std::fclose(f);
    }
}
BENCHMARK(BM_datei_schreiben_nnw_schreiben_strom)->Unit(benchmark::kMillisecond);

// the save as the program does it: temporary file, fsync, rename
void BM_datei_schreiben_nnw_schreiben_name(benchmark::State &state)
{
    std::string name = netzdatei() + ".name";
    for (auto _ : state)
        benchmark::DoNotOptimize(nnw_schreiben(netz, name.c_str()));
}
BENCHMARK(BM_datei_schreiben_nnw_schreiben_name)->Unit(benchmark::kMillisecond);

void BM_datei_schreiben_fprintf(benchmark::State &state)
{
    std::string name = netzdatei() + ".fprintf";
    for (auto _ : state) {
        FILE *f = std::fopen(name.c_str(), "w");
        std::fprintf(f, "3 785 785 128 ;AnzahlEbenen NX NH ... NY\ngelernt: \nw1: ");
        for (int c = 0; c < 785; ++c)
            for (int r = 0; r < 785; ++r)
                std::fprintf(f, "%g ", w1(r, c));
        std::fprintf(f, "\nw2: ");
        for (int c = 0; c < 785; ++c)
            for (int r = 0; r < 128; ++r)
                std::fprintf(f, "%g ", w2(r, c));
        std::fprintf(f, "\n");
        std::fclose(f);
    }
}
BENCHMARK(BM_datei_schreiben_fprintf)->Unit(benchmark::kMillisecond);

// the bare pass: to_chars of every number into one buffer, one fwrite
void BM_datei_schreiben_to_chars(benchmark::State &state)
{
    std::string name = netzdatei() + ".to_chars";
    std::vector<char> puffer(716705 * 16 + 256);
    for (auto _ : state) {
        char *p = puffer.data();
        const char *kopf = "3 785 785 128 ;AnzahlEbenen NX NH ... NY\ngelernt: \nw1: ";
        p = std::copy(kopf, kopf + std::strlen(kopf), p);
        for (int c = 0; c < 785; ++c)
            for (int r = 0; r < 785; ++r) {
                p = std::to_chars(p, p + 32, w1(r, c), std::chars_format::general, 6).ptr;
                *p++ = ' ';
            }
        p = std::copy_n("\nw2: ", 5, p);
        for (int c = 0; c < 785; ++c)
            for (int r = 0; r < 128; ++r) {
                p = std::to_chars(p, p + 32, w2(r, c), std::chars_format::general, 6).ptr;
                *p++ = ' ';
            }
        *p++ = '\n';
        FILE *f = std::fopen(name.c_str(), "w");
        std::fwrite(puffer.data(), 1, p - puffer.data(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_datei_schreiben_to_chars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
