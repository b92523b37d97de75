// Fuzz harness of the learn file reader: any bytes as a ".txt" learn file, read
// into an empty learn list. Runs in a private directory that holds one small
// digit CSV ("d.csv"), so that a learn file naming it reads it as well; image
// names find no converter (PATH is empty) and fail fast.
#include <cstring>
#include <string>
#include <unistd.h>
#include "bild.h"
#include "fuzz_datei.h"
#include "lerndatei.h"
#include "programm.h"

namespace {
std::string verzeichnis;

void aufraeumen()
{
    unlink((verzeichnis + "/d.csv").c_str());
    rmdir(verzeichnis.c_str());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // image names in a learn file start the converter: keep it out of reach
    setenv("PATH", "", 1);
    const char *dir = std::getenv("TMPDIR");
    std::string muster = std::string(dir && *dir ? dir : "/tmp") + "/glyfant-fuzz-lern-XXXXXX";
    if (!mkdtemp(muster.data()) || chdir(muster.c_str()) != 0)
        std::abort();
    verzeichnis = muster;
    FILE *csv = std::fopen("d.csv", "w");
    if (!csv)
        std::abort();
    std::fputs("label,p1\n7", csv);
    for (int i = 0; i < 784; ++i)
        std::fprintf(csv, ",%d", (i * 37) % 256);
    std::fputs("\n3,255,0\n", csv);
    std::fclose(csv);
    std::atexit(aufraeumen);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    static FuzzDatei datei(".txt");
    const char *name = datei.schreiben(daten, n);
    std::strcpy(lerndatei, name);
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    int j = lerndatei_einlesen();
    if (j != 0 && j != lernliste_jmax)
        __builtin_trap();
    if (lernliste_jmax < 0 || lernliste_jmax > LERNLISTE_MAX)
        __builtin_trap();
    for (int i = 0; i < lernliste_jmax; ++i) {
        const Lerneintrag &e = lernliste[i];
        if (e.soll < 0 || e.soll > 127)
            __builtin_trap();
        if (e.iname == 0) {
            if (e.x < 0 || e.y < 0 || e.nx < 2 || e.ny < 2 || e.nx > 4096 || e.ny > 4096)
                __builtin_trap();
        } else if (e.iname < -lernbild_anzahl || e.iname > 0 || e.nx != 28 || e.ny != 28 ||
                   lernbild[-e.iname].breite != 28 || !lernbild[-e.iname].daten) {
            __builtin_trap();
        }
    }
    return 0;
}
