// The core's message channel: an installed sink receives each message with
// its level and exactly the text the default sink writes; nothing reaches
// standard output meanwhile; the default writes to standard output (intern
// to standard error).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bild.h"
#include "eingabe.h"
#include "meldung.h"
#include "netz.h"
#include "shell.h"
#include "testnetz.h"

namespace {

// Keeps every message; installed while it lives.
struct Mitschrift : Meldungsziel {
    std::vector<std::pair<Stufe, std::string>> meldungen;
    Mitschrift() { meldungsziel_setzen(this); }
    ~Mitschrift() override { meldungsziel_setzen(nullptr); }
    void melden(Stufe s, const std::string &text) override { meldungen.emplace_back(s, text); }
    std::string alles() const
    {
        std::string t;
        for (const auto &m : meldungen)
            t += m.second;
        return t;
    }
};

std::string temp_datei(const std::string &inhalt)
{
    char name[] = "/tmp/glyfant_meldungXXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, inhalt.data(), inhalt.size()), static_cast<ssize_t>(inhalt.size()));
    close(fd);
    return name;
}

// Core calls that fail or complain, the level they report at and their
// whole text: the sink gets both, and standard output stays empty.
TEST(Meldung, SenkeErhaeltStufeUndText)
{
    const std::string struktur = temp_datei("kein Netz\n");
    const std::string groesse = temp_datei("3 785 785 10\n");
    struct Fall {
        const char *name;
        std::function<void()> aufruf;
        Stufe stufe;
        std::string text;
    };
    const std::vector<Fall> faelle = {
        {"Netz ohne Kopf", [&] { nnw_einlesen(netz, struktur.c_str()); }, Stufe::fehler,
         "Falsche Struktur in \"" + struktur + "\"\n"},
        {"Netz anderer Groesse", [&] { nnw_einlesen(netz, groesse.c_str()); }, Stufe::fehler,
         "NNW Groesse stimmt nicht ueberein\nerwartet: NX=785 NH=785 NY=128, in " + groesse +
             ": nx=785 nh=785 ny=10\n"},
        {"Fehlercode", [] { fehlermeldung(EACCES); }, Stufe::fehler, "EACCES - kein Schreibrecht\n"},
        {"Bild einen Pixel hoch",
         [] {
             Bild b;
             b.anlegen(3, 1);
             vergroessern_mit_interpolation(b);
         },
         Stufe::intern, "Error: vergroessern_mit_interpolation()\n"},
    };
    for (const Fall &f : faelle) {
        Mitschrift m;
        testing::internal::CaptureStdout();
        f.aufruf();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << f.name;
        ASSERT_FALSE(m.meldungen.empty()) << f.name;
        for (const auto &[stufe, text] : m.meldungen)
            EXPECT_EQ(stufe, f.stufe) << f.name << ": " << text;
        EXPECT_EQ(m.alles(), f.text) << f.name;
    }
    std::remove(struktur.c_str());
    std::remove(groesse.c_str());
}

// The default sink: printf's bytes on standard output, intern on standard
// error; a text longer than any first guess of its size arrives whole.
TEST(Meldung, StandardWiePrintf)
{
    meldungsziel_setzen(nullptr);
    const std::string lang(1000, 'x');
    testing::internal::CaptureStdout();
    melden(Stufe::hinweis, "%s eingelesen\n", "netz.dat");
    melden(Stufe::spur, "%d|%s|%c", 7, lang.c_str(), '!');
    melden(Stufe::fehler, "\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "netz.dat eingelesen\n7|" + lang + "|!\n");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    melden(Stufe::intern, "Error: %s()\n", "f");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: f()\n");
}

} // namespace
