// Reading speed without a display, in characters per second on one core:
// the sample text block of beispiele/ (83 characters) and a full page of
// 2075 characters in the sample font (the block set 25 times below itself),
// two ways: the reading alone (network and page loaded) and the whole
// process per page as a user runs it (start, network file, page, reading),
// which is also how the peers ocrad and tesseract are timed on the same
// images when they are installed (skipped when absent). A process is timed
// by its own CPU time (user + system, from wait4), which a loaded machine
// does not inflate; its wall time is the counter "wand_ms".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bild.h"
#include "testnetz.h"
#include "netz.h"
#include "seite_lesen.h"

extern char **environ;

namespace {

const std::string QUELLE = GLYFANT_QUELLE_DIR;
const std::string LESER = GLYFANT_LESEN_PROGRAMM;
const std::string BLOCK_TEXT = "Zwoelf Boxer kaempfen im Wind.\n"
                               "Der Fuchs liest sieben Buecher.\n"
                               "Viktor malt heute gut.";
constexpr int BLOCK_X = 30, BLOCK_Y = 630, BLOCK_B = 1045, BLOCK_H = 310; // "; Textblock:"
constexpr int WIEDERHOLUNGEN = 25;

// Characters of a text without its line ends.
long zeichen(const std::string &text)
{
    long n = 0;
    for (char c : text)
        n += c != '\n';
    return n;
}

// Runs argv with standard output into `aus` (or /dev/null) and standard
// error dropped; the exit status, -1 when it could not run. cpu, when given,
// receives the process's user + system time in seconds.
int starten(std::vector<std::string> argv, const char *aus = nullptr, double *cpu = nullptr)
{
    std::vector<char *> a;
    for (std::string &s : argv)
        a.push_back(s.data());
    a.push_back(nullptr);
    posix_spawn_file_actions_t f;
    posix_spawn_file_actions_init(&f);
    posix_spawn_file_actions_addopen(&f, 1, aus ? aus : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&f, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int r = posix_spawnp(&pid, a[0], &f, nullptr, a.data(), environ);
    posix_spawn_file_actions_destroy(&f);
    if (r != 0)
        return -1;
    int status;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status))
        return -1;
    if (cpu)
        *cpu = ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    return WEXITSTATUS(status);
}

bool vorhanden(const char *programm)
{
    return starten({"sh", "-c", std::string("command -v ") + programm}) == 0;
}

std::string inhalt(const std::string &datei)
{
    std::string s;
    if (FILE *f = std::fopen(datei.c_str(), "r")) {
        char p[4096];
        size_t n;
        while ((n = std::fread(p, 1, sizeof p, f)) > 0)
            s.append(p, n);
        std::fclose(f);
    }
    return s;
}

// The benchmark's images in a private directory: the block alone and the
// full page, each as PPM and PNG (and PGM for ocrad).
struct Bilder {
    std::string dir, seite_text;
    bool ok = false;
    Bilder()
    {
        char vorlage[] = "/tmp/bench_lesen_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        const std::string seite = QUELLE + "/beispiele/seite.png";
        const std::string box = std::to_string(BLOCK_B) + "x" + std::to_string(BLOCK_H) + "+" +
                                std::to_string(BLOCK_X) + "+" + std::to_string(BLOCK_Y);
        std::vector<std::string> voll = {"convert"};
        for (int i = 0; i < WIEDERHOLUNGEN; ++i) {
            voll.push_back(dir + "/block.png");
            seite_text += (i ? "\n" : "") + BLOCK_TEXT;
        }
        voll.insert(voll.end(), {"-append", "-bordercolor", "white", "-border", "30", dir + "/seite.png"});
        ok = starten({"convert", seite, "-crop", box, "+repage", dir + "/block.png"}) == 0 && starten(voll) == 0;
        for (const char *n : {"block", "seite"})
            for (const char *e : {"ppm", "pgm"})
                ok = ok && starten({"convert", dir + "/" + n + ".png", "-depth", "8", dir + "/" + n + "." + e}) == 0;
    }
    ~Bilder()
    {
        if (!dir.empty())
            starten({"rm", "-rf", dir});
    }
    std::string pfad(bool ganze_seite, const char *endung) const
    {
        return dir + (ganze_seite ? "/seite." : "/block.") + endung;
    }
    const std::string &wahr(bool ganze_seite) const { return ganze_seite ? seite_text : BLOCK_TEXT; }
};

Bilder &bilder()
{
    static Bilder b;
    return b;
}

// Standard output of the core to /dev/null while a benchmark runs.
struct Stumm {
    int alt;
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
};

// Reading alone: range(0) 0 the block, 1 the full page (found blocks).
void BM_lesen_allein(benchmark::State &state)
{
    const bool ganz = state.range(0) == 1;
    Bilder &b = bilder();
    if (!b.ok) {
        state.SkipWithError("Bilder nicht erzeugt (convert?)");
        return;
    }
    std::string text;
    {
        Stumm stumm;
        nnw_ohne_w1 = true;
        if (!nnw_einlesen(netz, (QUELLE + "/beispiele/NeuronalesNetzSpektr.dat").c_str())) {
            state.SkipWithError("Netz nicht lesbar");
            return;
        }
        X[784] = 1.0;
        bild_einlesen(b.pfad(ganz, "ppm").c_str());
        for (auto _ : state) {
            seite_zuruecksetzen(netz);
            text = ganz ? seite_lesen(netz) : bereich_lesen(netz, 0, 0, bild.breite, bild.hoehe);
            benchmark::DoNotOptimize(text.data());
        }
    }
    const long n = zeichen(b.wahr(ganz));
    state.counters["zeichen"] = static_cast<double>(n);
    state.counters["zeichen/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["wie_wahr"] = text == b.wahr(ganz) ? 1 : 0;
    state.SetLabel(ganz ? "ganze Seite" : "Textblock");
}
BENCHMARK(BM_lesen_allein)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole process per image: range(0) the program (0 glyfant-lesen on
// PPM, 1 glyfant-lesen on PNG, 2 ocrad on PGM, 3 tesseract on PNG), range(1)
// 0 the block, 1 the full page. The process's CPU time.
void BM_prozess(benchmark::State &state)
{
    const int programm = static_cast<int>(state.range(0));
    const bool ganz = state.range(1) == 1;
    Bilder &b = bilder();
    if (!b.ok) {
        state.SkipWithError("Bilder nicht erzeugt (convert?)");
        return;
    }
    std::vector<std::string> argv;
    const char *name = "";
    switch (programm) {
    case 0: name = "glyfant-lesen PPM"; argv = {LESER, b.pfad(ganz, "ppm")}; break;
    case 1: name = "glyfant-lesen PNG"; argv = {LESER, b.pfad(ganz, "png")}; break;
    case 2: name = "ocrad"; argv = {"ocrad", b.pfad(ganz, "pgm")}; break;
    case 3: name = "tesseract"; argv = {"tesseract", b.pfad(ganz, "png"), "stdout"}; break;
    }
    if (programm >= 2 && !vorhanden(argv[0].c_str())) {
        state.SkipWithError((argv[0] + " nicht installiert").c_str());
        return;
    }
    // the reader finds its network through GLYFANT_DATEN, as an installed one would
    setenv("GLYFANT_DATEN", (QUELLE + "/beispiele").c_str(), 1);
    const std::string aus = b.dir + "/aus.txt";
    double wand = 0.0;
    for (auto _ : state) {
        double cpu = 0.0;
        const auto anfang = std::chrono::steady_clock::now();
        if (starten(argv, aus.c_str(), &cpu) != 0) {
            state.SkipWithError((std::string(name) + " endete nicht mit Status 0").c_str());
            return;
        }
        wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
        state.SetIterationTime(cpu);
    }
    state.counters["wand_ms"] = benchmark::Counter(wand * 1000.0, benchmark::Counter::kAvgIterations);
    std::string text = inhalt(aus);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f'))
        text.pop_back();
    const long n = zeichen(b.wahr(ganz));
    state.counters["zeichen"] = static_cast<double>(n);
    state.counters["zeichen/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["wie_wahr"] = text == b.wahr(ganz) ? 1 : 0;
    state.SetLabel(std::string(name) + (ganz ? ", ganze Seite" : ", Textblock"));
}
BENCHMARK(BM_prozess)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
