// Loading an A4 scan (300 dpi, 2480 x 3508, a text-like page) in the process
// beside the external converter it replaced (`convert - ppm:-` started for
// each page, its PPM read from the pipe): PNG in grey, TIFF Group 4.
// Wall time, as the converter's work is done in another process.
// Run pinned to one core, e.g. taskset -c 1 build/bench/bench_laden
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bild.h"
#include "laden.h"
#include "shell.h"

namespace {

constexpr int B = 2480, H = 3508;

void ausfuehren(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

struct Dateien {
    std::string dir, png, tif;
    Dateien()
    {
        char vorlage[] = "/tmp/glyfant-bench-XXXXXX";
        if (!mkdtemp(vorlage))
            std::abort();
        dir = vorlage;
        const std::string pgm = dir + "/seite.pgm";
        png = dir + "/seite.png";
        tif = dir + "/seite.tif";
        // white with dark strokes: lines of "letters" 30 pixels high
        std::FILE *f = std::fopen(pgm.c_str(), "wb");
        std::fprintf(f, "P5\n%d %d\n255\n", B, H);
        std::vector<unsigned char> zeile(B);
        for (int y = 0; y < H; ++y) {
            const bool textzeile = y > 200 && y < H - 200 && y % 50 < 30;
            for (int x = 0; x < B; ++x)
                zeile[x] = textzeile && x > 200 && x < B - 200 && (x * 7 + y) % 23 < 6 ? 10 : 250;
            std::fwrite(zeile.data(), 1, zeile.size(), f);
        }
        std::fclose(f);
        ausfuehren({"convert", pgm, png});
        ausfuehren({"convert", pgm, "-threshold", "50%", "-compress", "group4", tif});
    }
    ~Dateien() { std::filesystem::remove_all(dir); }
};

Dateien &dateien()
{
    static Dateien d;
    return d;
}

const std::string &datei(int art) { return art == 0 ? dateien().png : dateien().tif; }

void BM_seite_laden(benchmark::State &state)
{
    const std::string &name = datei(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Seitenbild s = seite_laden(name.c_str(), "seite", 0);
        if (!s.fehler.empty()) {
            state.SkipWithError(s.fehler.c_str());
            break;
        }
        benchmark::DoNotOptimize(s.bild.daten.get());
    }
    state.SetLabel(state.range(0) == 0 ? "PNG" : "TIFF G4");
}
BENCHMARK(BM_seite_laden)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The converter path as it was: the file opened here, convert reading it on
// its standard input, the PPM read from the pipe.
void BM_ueber_convert(benchmark::State &state)
{
    const std::string &name = datei(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        Konverter k;
        std::fflush(stdout);
        bool gestartet = convert_starten(fd, k);
        close(fd);
        Bild b;
        int ok = gestartet && ppm_lesen(k.aus, "seite", b);
        if (gestartet)
            convert_beenden(k);
        if (!ok) {
            state.SkipWithError("convert");
            break;
        }
        benchmark::DoNotOptimize(b.daten.get());
    }
    state.SetLabel(state.range(0) == 0 ? "PNG" : "TIFF G4");
}
BENCHMARK(BM_ueber_convert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
