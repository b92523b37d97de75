// Outside commands: outcome reports of system1, names as arguments in system2, the
// error-code texts, and the converter launcher when convert is missing.
#include "befehl.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "parameter.h"
#include "shell.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(Fehlermeldung, TexteJeCode)
{
    struct Fall { int code; const char *text; };
    const Fall faelle[] = {
        {ENOMEM, "ENOMEM - nicht genug Kernelspeicher\n"},
        {EACCES, "EACCES - kein Schreibrecht\n"},
        {EEXIST, "EEXIST - Datei schon vorhanden.\n"},
        {EROFS, "EROFS - nur lesbar\n"},
        {ENOENT, "Fehlercode 2: siehe \"more /usr/include/asm*/errno*.h\"\n"},
    };
    // Each code with its own text is written to standard output; ENOENT has none and gets the
    // generic line with its number.
    for (const Fall &f : faelle) {
        CaptureStdout();
        fehlermeldung(f.code);
        EXPECT_EQ(GetCapturedStdout(), f.text);
    }
    errno = EACCES;
    CaptureStdout();
    // -1 makes fehlermeldung take the code from errno.
    fehlermeldung(-1);
    EXPECT_EQ(GetCapturedStdout(), "EACCES - kein Schreibrecht\n");
}

TEST(System, BerichteJeErgebnis)
{
    struct Fall { const char *kommando; int test_stufe; int code; std::string aus; };
    const Fall faelle[] = {
        {"true", 0, 0, ""},
        {"false", 0, 1, ""},
        {"false", 2, 1, "system1> false\nRueckgabewert von system() = 1\n"},
        {"gibt-es-nicht-glyfant", 0, 127, "Fehler 127 in system(): Programm nicht gefunden\n"},
        // no interpreter: a ';' is an argument of echo, nothing else runs
        {"echo a;false", 0, 0, "a;false\n"},
    };
    for (const Fall &f : faelle) {
        // test is a global stage: at 2, system1 also prints the command and its return value. At 0
        // it prints nothing except for a missing program (127).
        test = f.test_stufe;
        CaptureStdout();
        EXPECT_EQ(system1(f.kommando, 1), f.code) << f.kommando;
        EXPECT_EQ(GetCapturedStdout(), f.aus) << f.kommando;
    }
    // test is global, so it is reset for later tests.
    test = 0;
}

TEST(System, System2GibtNamenAlsDatenWeiter)
{
    char vorlage[] = "/tmp/glyfant-shell-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string dir = vorlage;
    char alt[4096];
    ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
    // The source name holds a quote, $(...) and backticks; a shell expanding it would create pwned
    // in this directory, which the check below looks for.
    ASSERT_EQ(chdir(dir.c_str()), 0); // anything the shell would run lands here
    const std::string quelle = dir + "/a'b $(touch pwned);`touch pwned`.txt";
    const std::string ziel = dir + "/kopie.txt";
    FILE *f = std::fopen(quelle.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("inhalt", f);
    std::fclose(f);
    EXPECT_EQ(system2("cp %s %s", quelle.c_str(), ziel.c_str()), 0);
    EXPECT_EQ(access(ziel.c_str(), F_OK), 0);
    EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
    // The old directory is made current again before the temporary one is removed.
    ASSERT_EQ(chdir(alt), 0);
    ordner_entfernen(dir);
}

TEST(Convert, FehlenderKonverterIstEinFehlschlag)
{
    std::string alt = std::getenv("PATH");
    // With PATH naming only a nonexistent directory, convert cannot be found; PATH is restored
    // before the expectations so later tests still find their programs.
    setenv("PATH", "/nirgends", 1);
    CaptureStdout();
    Konverter k;
    bool gestartet = convert_starten(0, k);
    std::string aus = GetCapturedStdout();
    setenv("PATH", alt.c_str(), 1);
    EXPECT_FALSE(gestartet);
    // 127 is the same not-found status system1 reports.
    EXPECT_EQ(k.status, 127);
    EXPECT_NE(aus.find("\"convert\" nicht gefunden"), std::string::npos) << aus;
}
