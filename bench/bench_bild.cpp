// Loading a page: the P6 reader (8 and 16 bit) beside a bare fread of the
// same file (the I/O floor), the grey statistics, and a PNG loaded beside
// the PPM (bench_laden sets it beside convert). A4 at 300 dpi (2480 x 3508).
// Run pinned to one core, e.g. taskset -c 1 build/bench/bench_bild
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bild.h"

namespace {

constexpr int B = 2480, H = 3508;

struct Dateien {
    std::string dir, ppm8, ppm16, png;
    Dateien()
    {
        char vorlage[] = "/tmp/glyfant-bench-XXXXXX";
        if (!mkdtemp(vorlage))
            std::abort();
        dir = vorlage;
        ppm8 = dir + "/seite8.ppm";
        ppm16 = dir + "/seite16.ppm";
        png = dir + "/seite.png";
        schreiben(ppm8, 1);
        schreiben(ppm16, 2);
        pid_t pid;
        char *argv[] = {const_cast<char *>("convert"), ppm8.data(), png.data(), nullptr};
        int status = 0;
        if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~Dateien() { std::filesystem::remove_all(dir); }
    // text-like page: white with dark strokes every few pixels
    static void schreiben(const std::string &name, int bytes)
    {
        std::FILE *f = std::fopen(name.c_str(), "wb");
        std::fprintf(f, "P6\n%d %d\n%d\n", B, H, bytes == 1 ? 255 : 65535);
        std::vector<unsigned char> zeile(static_cast<std::size_t>(B) * 3 * bytes);
        for (int y = 0; y < H; ++y) {
            for (std::size_t i = 0; i < zeile.size(); ++i)
                zeile[i] = ((i / (3 * bytes) + y) % 7 == 0) ? 20 : 250;
            std::fwrite(zeile.data(), 1, zeile.size(), f);
        }
        std::fclose(f);
    }
};

Dateien &dateien()
{
    static Dateien d;
    return d;
}

void BM_fread_nur(benchmark::State &state)
{
    const std::string &name = dateien().ppm8;
    std::vector<unsigned char> puffer(static_cast<std::size_t>(B) * 3);
    for (auto _ : state) {
        std::FILE *f = std::fopen(name.c_str(), "rb");
        while (std::fread(puffer.data(), 1, puffer.size(), f) == puffer.size())
            benchmark::DoNotOptimize(puffer.data());
        std::fclose(f);
    }
}
BENCHMARK(BM_fread_nur)->Unit(benchmark::kMillisecond);

void BM_ppm_lesen(benchmark::State &state)
{
    const std::string &name = state.range(0) == 1 ? dateien().ppm8 : dateien().ppm16;
    Bild b;
    for (auto _ : state)
        benchmark::DoNotOptimize(ppm_lesen(name.c_str(), b));
    state.SetLabel(state.range(0) == 1 ? "8 bit" : "16 bit");
}
BENCHMARK(BM_ppm_lesen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_grau_statistik(benchmark::State &state)
{
    Bild b;
    ppm_lesen(dateien().ppm8.c_str(), b);
    for (auto _ : state) {
        grau_statistik(b);
        benchmark::DoNotOptimize(b.mittelgrau);
    }
}
BENCHMARK(BM_grau_statistik)->Unit(benchmark::kMillisecond);

// the counts of the grey values loading takes once for the dark background
// and the statistics, and the statistics from them
void BM_grau_haeufigkeit(benchmark::State &state)
{
    Bild b;
    ppm_lesen(dateien().ppm8.c_str(), b);
    for (auto _ : state) {
        grau_statistik(b, grau_haeufigkeit(b));
        benchmark::DoNotOptimize(b.mittelgrau);
    }
}
BENCHMARK(BM_grau_haeufigkeit)->Unit(benchmark::kMillisecond);

// bild_einlesen prints its statistics; standard output goes to /dev/null meanwhile
void BM_bild_einlesen(benchmark::State &state)
{
    const std::string &name = state.range(0) == 0 ? dateien().ppm8 : dateien().png;
    int fd = dup(1);
    for (auto _ : state) {
        std::fflush(stdout);
        std::FILE *n = std::fopen("/dev/null", "w");
        dup2(fileno(n), 1);
        bild_einlesen(name.c_str());
        std::fflush(stdout);
        dup2(fd, 1);
        std::fclose(n);
    }
    close(fd);
    state.SetLabel(state.range(0) == 0 ? "PPM" : "PNG");
}
BENCHMARK(BM_bild_einlesen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
