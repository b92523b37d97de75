// Ordering a large directory listing: the stable sort of the file requester
// against the plain adjacent-exchange sort with the same order, which it
// must match line for line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ruduvari1.h"

namespace {

// Builds n listing lines from a fixed-seed linear congruential generator, so every run and both
// benchmarks sort the same input; about one name in seven starts with a dot, the first letter runs
// from 'A' to 'z' (punctuation between the cases included), and about one line in five carries
// "(dir)".
std::vector<std::string> zeilen_machen(int n)
{
    std::vector<std::string> z;
    unsigned zufall = 12345;
    for (int i = 0; i < n; ++i) {
        zufall = zufall * 1103515245u + 12345u;
        char name[32];
        std::snprintf(name, sizeof name, "%s%c%05u", (zufall >> 8) % 7 == 0 ? "." : "", 'A' + (int)((zufall >> 4) % 58),
                      (zufall >> 12) % 100000);
        const char *marke = (zufall >> 20) % 5 == 0 ? "(dir)" : "     ";
        z.push_back(listenzeile(name, marke, (long long)((zufall >> 3) % 100000)));
    }
    return z;
}

// the adjacent-exchange order: directories first, dot names last, then bytes as signed values
bool vor(const std::string &a, const std::string &b)
{
    // The marker is read at offset 257 of each line, so listenzeile must put it there.
    bool da = a.compare(257, 5, "(dir)") == 0, db = b.compare(257, 5, "(dir)") == 0;
    if (da != db)
        return da;
    bool pa = a[0] == '.', pb = b[0] == '.';
    if (pa != pb)
        return pb;
    // Comparing as signed char puts bytes above 127 before all ASCII, e.g. 0xC3 (-61) before 'a'
    // (97).
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return (signed char)a[i] < (signed char)b[i];
    return a.size() < b.size();
}

void blasensortierung(std::vector<std::string> &z)
{
    // Swapping only when strictly ordered keeps equal lines in place, so the reference is a stable
    // sort.
    for (size_t ende = z.size(); ende > 1; --ende)
        for (size_t i = 0; i + 1 < ende; ++i)
            if (vor(z[i + 1], z[i]))
                std::swap(z[i], z[i + 1]);
}

void BM_ordnen(benchmark::State &state)
{
    auto vorlage = zeilen_machen((int)state.range(0));
    auto geprueft = vorlage, bezug = vorlage;
    listenzeilen_ordnen(geprueft);
    blasensortierung(bezug);
    // Checked once before timing; on a mismatch the error makes the timed loop below run no
    // iterations.
    if (geprueft != bezug)
        state.SkipWithError("Ordnung weicht von der Blasensortierung ab");
    for (auto _ : state) {
        // Each iteration sorts a fresh unsorted copy; the copy is timed as well.
        auto z = vorlage;
        listenzeilen_ordnen(z);
        benchmark::DoNotOptimize(z.data());
    }
}

void BM_blasensortierung(benchmark::State &state)
{
    auto vorlage = zeilen_machen((int)state.range(0));
    for (auto _ : state) {
        auto z = vorlage;
        blasensortierung(z);
        benchmark::DoNotOptimize(z.data());
    }
}

}  // namespace

BENCHMARK(BM_ordnen)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_blasensortierung)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
