// Network state and network file: writing and reading back, the reader's
// refusals and tolerated damage, the learned list, the start-up network and
// saves that fail without touching the old file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dateipruefung.h"
#include "netz.h"
#include "programm.h"
#include "zufall.h"
#include "testnetz.h"
#include "training.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. If the file cannot be opened, nothing is copied and the result is
// an empty string.
std::string lesen(const std::string &name)
{
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The temporary stream is closed, and so flushed, at the end of the statement.
void schreiben(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

// n numbers "%g " from a simple pattern starting at a
std::string zahlen(long n, double a)
{
    // Because of i % 1000 the values cycle through a, a + 0.001, ..., a + 0.999, which %g prints
    // short. For a = -0.25, numbers 0, 1 and 128 are -0.25, -0.249 and -0.122.
    std::string s;
    char puffer[32];
    for (long i = 0; i < n; ++i) {
        std::snprintf(puffer, sizeof puffer, "%g ", a + (i % 1000) * 0.001);
        s += puffer;
    }
    return s;
}

// The header of a valid file: a layer count of 3, sizes 785, 785 and 128, and a comment after the
// semicolon.
const std::string kopf = "3 785 785 128 ;AnzahlEbenen NX NH ... NY\n";
// 616225 and 100480, the counts the reader's messages quote.
const long anzahl_w1 = 785L * 785, anzahl_w2 = 785L * 128;

// the network's state, to show that a refused file changed nothing
struct Zustand {
    // Copies of the global w1 and w2 and of both 128-entry lists, taken at construction.
    // unveraendert compares nx and all bytes against the current globals.
    Matrix w1k{w1}, w2k{w2};
    std::vector<unsigned char> g{gelernt, gelernt + 128}, ga{gelerntakt, gelerntakt + 128};
    bool unveraendert() const
    {
        return w1k.nx == w1.nx && w2k.nx == w2.nx &&
               std::memcmp(w1k.daten, w1.daten, sizeof(double) * w1.anzahl()) == 0 &&
               std::memcmp(w2k.daten, w2.daten, sizeof(double) * w2.anzahl()) == 0 &&
               std::memcmp(g.data(), gelernt, 128) == 0 && std::memcmp(ga.data(), gelerntakt, 128) == 0;
    }
};

class Netzdatei : public testing::Test {
protected:
    // Each test gets its own directory from mkdtemp and starts from a known state. Both lists are
    // empty, w1 is all 0.25, w2 is all -0.5 and no argflag is set; TearDown deletes the directory
    // with everything in it.
    void SetUp() override
    {
        char muster[] = "/tmp/test_netz_XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        dir = muster;
        std::memset(gelernt, 0, 128);
        std::memset(gelerntakt, 0, 128);
        w1 = Matrix(785, 785, 0.25);
        w2 = Matrix(785, 128, -0.5);
        std::memset(argflag, 0, sizeof argflag);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string pfad(const std::string &name) const { return dir + "/" + name; }
    // Returns file names in iteration order, which is unspecified. So tests compare against a
    // single name or only count the entries.
    std::vector<std::string> eintraege() const
    {
        std::vector<std::string> v;
        for (auto &e : fs::directory_iterator(dir))
            v.push_back(e.path().filename().string());
        return v;
    }
    // nnw_einlesen on a file with this text: result and printed text
    int einlesen(const std::string &text, std::string &ausgabe)
    {
        // The file is always netz.dat in the test directory, so the expected messages name that
        // path.
        const std::string name = pfad("netz.dat");
        schreiben(name, text);
        CaptureStdout();
        int r = nnw_einlesen(netz, name.c_str());
        ausgabe = GetCapturedStdout();
        return r;
    }
    std::string dir;
};

} // namespace

TEST_F(Netzdatei, GespeichertUndWiederGelesen)
{
    // Codes at both ends of the 0..127 range and around space, quote and letters. Each must be
    // written and come back set in both gelernt and gelerntakt.
    const int codes[] = {0, 32, 39, 48, 65, 66, 122, 123, 127};
    for (int c : codes)
        gelernt[c] = 1;
    // Random weights from a restarted generator. The tiny w2(3,7) and the huge w2(5,784) force %g
    // into exponent form.
    zufall_neustart();
    zufall_w1(netz);
    zufall_w2(netz);
    w2(3, 7) = 1e-7;
    w2(5, 784) = -123456789.0;
    const Matrix w1_alt(w1), w2_alt(w2);
    const std::string name = pfad("netz.dat");
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    // A successful save must leave only the target behind, with no temporary next to it.
    EXPECT_EQ(eintraege(), std::vector<std::string>{"netz.dat"});

    std::memset(gelernt, 0, 128);
    w1 = Matrix(785, 785, 0.0);
    w2 = Matrix(785, 128, 0.0);
    CaptureStdout();
    ASSERT_EQ(nnw_einlesen(netz, name.c_str()), 1);
    EXPECT_EQ(GetCapturedStdout(), name + " eingelesen\n");

    for (int j = 0; j < 128; ++j) {
        bool soll = std::find(std::begin(codes), std::end(codes), j) != std::end(codes);
        EXPECT_EQ(gelernt[j], soll) << j;
        EXPECT_EQ(gelerntakt[j], soll) << j;
    }
    // every value as "%g" wrote it
    auto wie_g = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", v);
        return std::strtod(s, nullptr);
    };
    // The file keeps six significant digits, so the values read back equal the originals as
    // rounded by %g, not the originals. -123456789 returns as -1.23457e8.
    for (long i = 0; i < anzahl_w1; ++i)
        ASSERT_EQ(w1.daten[i], wie_g(w1_alt.daten[i])) << i;
    for (long i = 0; i < anzahl_w2; ++i)
        ASSERT_EQ(w2.daten[i], wie_g(w2_alt.daten[i])) << i;
    EXPECT_EQ(w2(5, 784), -1.23457e8);
}

TEST_F(Netzdatei, FormatWieMitPrintf)
{
    for (int c : {0, 32, 39, 65, 122, 123, 127})
        gelernt[c] = 1;
    // values where "%g" switches notation or rounds, and the special ones
    const double besondere[] = {1e-5,    0.0001,   123456.5, 999999.5, 1e21,    -0.0,
                                4.9e-324, 1.5e-310, 1e300,    -1e308,    DBL_MAX, -DBL_MIN,
                                0.1,     -2.5e-300, 1234567,  0.000123456789};
    // One value in three keeps its sign and the others are negated. So -0.0, DBL_MAX and -DBL_MIN
    // appear with both signs.
    for (long i = 0; i < anzahl_w1; ++i)
        w1.daten[i] = besondere[i % std::size(besondere)] * (i % 3 == 0 ? 1 : -1);
    // ldexp scales values from -498.3 to 497.7 by 2^-20 up to 2^20, giving w2 many exponents and
    // digit counts.
    for (long i = 0; i < anzahl_w2; ++i)
        w2.daten[i] = std::ldexp(static_cast<double>(i % 997) - 498.3, static_cast<int>(i % 41) - 20);

    // In the expected list, 0, 32, 123 and 127 are written as numbers and 39, 65 and 122 as quoted
    // characters. Then w1 follows input by input, all 785 rows of column 0 first, and w2 follows
    // the same way.
    std::string soll = kopf + "gelernt: 0 32 ''' 'A' 'z' 123 127 \nw1: ";
    char s[40];
    for (int c = 0; c < 785; ++c)
        for (int r = 0; r < 785; ++r) {
            std::snprintf(s, sizeof s, "%g ", w1(r, c));
            soll += s;
        }
    soll += "\nw2: ";
    for (int c = 0; c < 785; ++c)
        for (int r = 0; r < 128; ++r) {
            std::snprintf(s, sizeof s, "%g ", w2(r, c));
            soll += s;
        }
    soll += "\n";

    const std::string name = pfad("netz.dat");
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    EXPECT_TRUE(lesen(name) == soll); // not EXPECT_EQ: 9 MB of diff
}

TEST_F(Netzdatei, AbgelehnteDateiAendertNichts)
{
    const std::string name = pfad("netz.dat");
    // A complete w1 section, so the cases that use it can fail only in w2.
    const std::string voll_w1 = "w1: " + zahlen(anzahl_w1, 0.5) + "\n";
    struct Fall {
        std::string text, meldung;
    };
    // The cases cover a wrong size or layer count, a short header, an empty file, a missing w2
    // (with and without w1), w2 one number short, an unreadable third number and w3 in place of
    // w2. They also cover NaN and infinity, including 1e999, which converts to infinity. Each must
    // print exactly its message and change nothing.
    const Fall faelle[] = {
        {"3 785 785 10\n", "NNW Groesse stimmt nicht ueberein\nerwartet: NX=785 NH=785 NY=128, in " + name +
                               ": nx=785 nh=785 ny=10\n"},
        {"3 784 785 128\n", "NNW Groesse stimmt nicht ueberein\nerwartet: NX=785 NH=785 NY=128, in " + name +
                                ": nx=784 nh=785 ny=128\n"},
        {"2 785 785 128\n", "Falsche Struktur in \"" + name + "\"\n"},
        {"3 785 785\n", "Falsche Struktur in \"" + name + "\"\n"},
        {"", "Falsche Struktur in \"" + name + "\"\n"},
        // the list is not taken from a file that is refused
        {kopf + "gelernt: 'A'\n", "w1: fehlt\nFehlender : nach w0\nWarnung: fehlendes w1, uebersprungen\n"
                                  "Fehler: w2: fehlt in \"" + name + "\"\n"},
        {kopf + "gelernt: 'A'\n" + voll_w1 + "w2: " + zahlen(anzahl_w2 - 1, 0.1),
         "Fehler in \"" + name + "\": w2: zu wenig Zahlen (100479 von 100480), NNW nicht eingelesen\n"},
        {kopf + "gelernt: 'A'\n" + voll_w1 + "w2: 1 2 x 4",
         "Fehler in \"" + name + "\": w2: Zahl 3 von 100480 unlesbar (\"x\"), NNW nicht eingelesen\n"},
        {kopf + voll_w1 + "w3: 1 2 3", "Fehler: w2: fehlt in \"" + name + "\"\n"},
        // numbers that convert but compute nothing: the whole file is refused
        {kopf + voll_w1 + "w2: nan " + zahlen(anzahl_w2 - 1, 0.1),
         "Fehler: nicht endliche Gewichte (nan oder inf) in \"" + name + "\", NNW nicht eingelesen\n"},
        {kopf + voll_w1 + "w2: " + zahlen(anzahl_w2 - 1, 0.1) + " -inf\n",
         "Fehler: nicht endliche Gewichte (nan oder inf) in \"" + name + "\", NNW nicht eingelesen\n"},
        {kopf + "w1: 1e999 " + zahlen(anzahl_w1 - 1, 0.5) + "\nw2: " + zahlen(anzahl_w2, 0.1),
         "Fehler: nicht endliche Gewichte (nan oder inf) in \"" + name + "\", NNW nicht eingelesen\n"},
    };
    // The state is captured afresh for each case, just before the read.
    for (const Fall &f : faelle) {
        const Zustand vorher;
        std::string aus;
        EXPECT_EQ(einlesen(f.text, aus), 0) << f.meldung;
        EXPECT_EQ(aus, f.meldung);
        EXPECT_TRUE(vorher.unveraendert()) << f.meldung;
    }
}

TEST_F(Netzdatei, NichtVorhandeneDateiStillAbgelehnt)
{
    const Zustand vorher;
    CaptureStdout();
    EXPECT_EQ(nnw_einlesen(netz, pfad("fehlt.dat").c_str()), 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(vorher.unveraendert());
}

TEST_F(Netzdatei, GeduldeteSchaeden)
{
    // A complete w2 section starting at -0.25.
    const std::string w2_teil = "w2: " + zahlen(anzahl_w2, -0.25) + "\n";
    struct Fall {
        const char *was;
        std::string text, meldung;
    };
    // A missing w1 section and a w2 label without its colon are only warned about; the file still
    // counts as read.
    const Fall faelle[] = {
        {"nur w2", kopf + "gelernt: 'A'\n" + w2_teil, "Warnung: fehlendes w1, uebersprungen\n"},
        {"w2 ohne Doppelpunkt", kopf + "w1: " + zahlen(anzahl_w1, 0.5) + "\nw2 " + zahlen(anzahl_w2, -0.25),
         "Fehlender : nach w2\n"},
    };
    for (const Fall &f : faelle) {
        w1 = Matrix(785, 785, 0.25);
        w2 = Matrix(785, 128, -0.5);
        std::string aus;
        EXPECT_EQ(einlesen(f.text, aus), 1) << f.was;
        EXPECT_EQ(aus, f.meldung + pfad("netz.dat") + " eingelesen\n") << f.was;
        // w2 in file order: the n-th number is output n mod 128 from input n div 128
        EXPECT_EQ(w2(0, 0), -0.25) << f.was;
        EXPECT_EQ(w2(1, 0), -0.249) << f.was;
        EXPECT_EQ(w2(0, 1), -0.122) << f.was;
    }
    EXPECT_TRUE(gelernt['A']); // the list of the file without w1
}

// Damage to the numbers, made by editing a file the writer wrote. Both
// readers (converting w1 or passing over it) refuse the same files with the
// same message and leave the network as it was.
TEST_F(Netzdatei, KaputteZahlenMitUndOhneW1)
{
    // 0.125 occurs once in each section, so the edits below find exactly those numbers. 788 = 1 *
    // 785 + 2 + 1 counts w1 input by input from one, and 390 = 3 * 128 + 5 + 1 counts w2 the same
    // way.
    gelernt['A'] = 1;
    w1(2, 1) = 0.125;      // number 788 of w1 (column 1, row 2)
    w2(5, 3) = 0.125;      // number 390 of w2 (input 3, output 5)
    w2(127, 784) = 73.8147; // the last number of the file
    ASSERT_EQ(nnw_schreiben(netz, pfad("gut.dat").c_str()), 1);
    const std::string gut = lesen(pfad("gut.dat"));
    // Both offsets point at the newline before their label, so the searches below start at the
    // section they edit.
    const size_t w1_ab = gut.find("\nw1: "), w2_ab = gut.find("\nw2: ");
    ASSERT_NE(w2_ab, std::string::npos);
    // The file ends with the last number, one space and a newline. Cutting 8 bytes leaves " 7",
    // and cutting 2 leaves " 73.8147" with no trailing whitespace.
    ASSERT_EQ(gut.substr(gut.size() - 10), " 73.8147 \n");
    // the text with the first `alt` after position ab replaced by `neu`
    auto ersetzt = [&gut](size_t ab, const std::string &alt, const std::string &neu) {
        std::string t = gut;
        size_t i = t.find(alt, ab);
        EXPECT_NE(i, std::string::npos) << alt;
        return t.replace(i, alt.size(), neu);
    };
    const std::string name = pfad("netz.dat");
    const std::string fehler = "Fehler in \"" + name + "\": ";
    const std::string abgelehnt = ", NNW nicht eingelesen\n";
    struct Fall {
        const char *was;
        std::string text, meldung; // meldung "": read
    };
    // Each damaged file must be refused with the section, the number counted from one and the
    // offending text. Trailing whitespace and the unedited file must be read.
    const Fall faelle[] = {
        {"zwei Zahlen in einer in w1", ersetzt(w1_ab, " 0.125 ", " 0.125.5 "),
         fehler + "w1: Zahl 788 von 616225 nicht durch Leerraum getrennt (\"0.125.5\")" + abgelehnt},
        {"zwei Zahlen in einer in w2", ersetzt(w2_ab, " 0.125 ", " 0.125-3 "),
         fehler + "w2: Zahl 390 von 100480 nicht durch Leerraum getrennt (\"0.125-3\")" + abgelehnt},
        {"Buchstabe an einer Zahl in w2", ersetzt(w2_ab, " 0.125 ", " 0.125x "),
         fehler + "w2: Zahl 390 von 100480 nicht durch Leerraum getrennt (\"0.125x\")" + abgelehnt},
        {"Zahl fehlt in w1", ersetzt(w1_ab, " 0.125 ", " "),
         fehler + "w1: zu wenig Zahlen (616224 von 616225)" + abgelehnt},
        {"Zahl zu viel in w1", ersetzt(w1_ab, "\nw2: ", " 12\nw2: "),
         fehler + "w1: zu viele Zahlen (mehr als 616225)" + abgelehnt},
        // head -c -8: the last number cut to its first digit, the count still full
        {"in der letzten Zahl abgeschnitten", gut.substr(0, gut.size() - 8),
         fehler + "w2: Zahl 100480 von 100480 am Dateiende abgeschnitten (\"7\")" + abgelehnt},
        {"kein Leerraum nach der letzten Zahl", gut.substr(0, gut.size() - 2),
         fehler + "w2: Zahl 100480 von 100480 am Dateiende abgeschnitten (\"73.8147\")" + abgelehnt},
        {"in w1 abgeschnitten", gut.substr(0, w1_ab + 5 + 20 * 5 + 3), // 20 times "0.25 ", then "0.2"
         fehler + "w1: Zahl 21 von 616225 am Dateiende abgeschnitten (\"0.2\")" + abgelehnt},
        {"Zahl nach w2", gut + "0.5 \n", fehler + "w2: zu viele Zahlen (mehr als 100480)" + abgelehnt},
        {"Abschnitt nach w2", gut + "w3: 1 2 3\n",
         fehler + "w2: unerwarteter Text nach der letzten Zahl (\"w3:\")" + abgelehnt},
        {"w2 zweimal", gut + gut.substr(w2_ab + 1),
         fehler + "w2: unerwarteter Text nach der letzten Zahl (\"w2:\")" + abgelehnt},
        {"Leerraum am Ende", gut + " \n\t\r\n  ", ""},
        {"wie geschrieben", gut, ""},
    };
    for (const Fall &f : faelle) {
        // Each case runs with nnw_ohne_w1 off and then on. The global flag is cleared right after
        // the read, before any expectation can fail.
        for (bool ohne_w1 : {false, true}) {
            w1 = Matrix(785, 785, 0.25);
            w2 = Matrix(785, 128, -0.5);
            std::memset(gelernt, 0, 128);
            const Zustand vorher;
            nnw_ohne_w1 = ohne_w1;
            std::string aus;
            int ok = einlesen(f.text, aus);
            nnw_ohne_w1 = false;
            const std::string was = std::string(f.was) + (ohne_w1 ? " (ohne w1)" : "");
            if (f.meldung.empty()) {
                EXPECT_EQ(ok, 1) << was;
                EXPECT_EQ(aus, name + " eingelesen\n") << was;
                EXPECT_EQ(w2(127, 784), 73.8147) << was;
                EXPECT_EQ(w2(5, 3), 0.125) << was;
                // Passing over w1 leaves the fixture's 0.25 in place, while converting it takes
                // the 0.125 from the file.
                EXPECT_EQ(w1(2, 1), ohne_w1 ? 0.25 : 0.125) << was;
                EXPECT_TRUE(gelernt['A']) << was;
            } else {
                EXPECT_EQ(ok, 0) << was;
                EXPECT_EQ(aus, f.meldung) << was;
                EXPECT_TRUE(vorher.unveraendert()) << was;
            }
        }
    }
}

TEST(GelerntListe, ZeichenUndZahlen)
{
    std::memset(gelernt, 0, 128);
    std::memset(gelerntakt, 0, 128);
    gelernt['x'] = 1;
    FILE *f = std::tmpfile();
    // Quoted characters, decimal codes and the quote character itself are set. 200 sets nothing
    // and -5 sets entry 5, and the 'x' set before stays, so reading adds to the list. Afterwards
    // gelerntakt must equal gelernt.
    std::fputs(" 'A' 'B' 48 32 200 ''' -5\nrest", f);
    std::rewind(f);
    gelernt_einlesen(netz, f);
    EXPECT_EQ(std::fgetc(f), 'r'); // stops after the line end
    std::fclose(f);
    std::vector<int> gesetzt;
    for (int j = 0; j < 128; ++j)
        if (gelernt[j])
            gesetzt.push_back(j);
    EXPECT_EQ(gesetzt, (std::vector<int>{5, 32, 39, 48, 65, 66, 'x'}));
    EXPECT_EQ(std::memcmp(gelernt, gelerntakt, 128), 0);
}

TEST(GelerntListe, AktiveZeichenSetzen)
{
    std::memset(gelernt, 0, 128);
    for (const char *c = "ab;.!"; *c; ++c)
        gelernt[static_cast<unsigned char>(*c)] = 1;
    auto aktive = [] {
        std::string s;
        for (int j = 0; j < 128; ++j)
            if (gelerntakt[j])
                s += static_cast<char>(j);
        return s;
    };
    // set_gelerntakt activates the learned characters that appear in the string, and
    // set_gelerntakt_ohne the learned ones that do not. gelernt_kopieren copies every learned
    // entry into the active list.
    set_gelerntakt(netz, ";,:.!?");
    EXPECT_EQ(aktive(), "!.;");
    set_gelerntakt_ohne(netz, ";,:.!?");
    EXPECT_EQ(aktive(), "ab");
    set_gelerntakt(netz, "\xe4z"); // beyond 7 bits: ignored
    EXPECT_EQ(aktive(), "");
    gelernt_kopieren(netz, gelerntakt);
    EXPECT_EQ(aktive(), "!.;ab");
    unsigned char ziel[128] = {};
    gelernt_kopieren(gelernt, ziel);
    EXPECT_EQ(std::memcmp(ziel, gelernt, 128), 0);
}

TEST(Sicherung, SpeichernUndZurueck)
{
    // The backup must be independent of w2 in both directions: changing w2 leaves the backup
    // alone, and after neuronen_zurueck changing w2 again still leaves it alone.
    w2 = Matrix(785, 128, 1.0);
    neuronen_speichern(netz, lernstand.w2_bak);
    w2(4, 4) = 7.0;
    EXPECT_EQ(lernstand.w2_bak(4, 4), 1.0);
    neuronen_zurueck(netz, lernstand.w2_bak);
    EXPECT_EQ(w2(4, 4), 1.0);
    w2(4, 4) = 8.0;
    EXPECT_EQ(lernstand.w2_bak(4, 4), 1.0);
}

TEST_F(Netzdatei, StartnetzOhneDatei)
{
    // Working in the test directory means the default file name is not found there. The old
    // working directory is restored at the end.
    char alt[4096];
    ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    gelernt['Q'] = 1;
    // The learned 'Q' and w1(0,0) = 3 must survive the random start.
    X[784] = 0.0;
    w1(0, 0) = 3.0;
    struct Fall {
        const char *name, *meldung;
    };
    const Fall faelle[] = {
        {nullptr, "kein Netz gefunden: Zufallsnetz (\"NeuronalesNetzSpektr.dat\" nicht gelesen)\n"},
        {"gibtsnicht.dat", "kann \"gibtsnicht.dat\" nicht oeffnen\n"
                           "kein Netz gefunden: Zufallsnetz (\"gibtsnicht.dat\" nicht gelesen)\n"}};
    for (const Fall &f : faelle) {
        CaptureStdout();
        // Without a readable file, neuronen_init returns 0, prints why, and fills w2 at random:
        // every weight in [-1, 1] and nonzero, and the bias column 784 exactly 0.0001.
        EXPECT_EQ(neuronen_init(netz, f.name), 0);
        EXPECT_EQ(GetCapturedStdout(), f.meldung);
        for (int j = 0; j < 128; ++j) {
            for (int k = 0; k < 784; ++k) {
                ASSERT_GE(w2(j, k), -1.0);
                ASSERT_LE(w2(j, k), 1.0);
                ASSERT_NE(w2(j, k), 0.0);
            }
            ASSERT_EQ(w2(j, 784), 0.0001);
        }
        EXPECT_EQ(Durchlauf{}.X[784], 1.0); // the bias input of every forward pass
        EXPECT_TRUE(gelernt['Q']);
        EXPECT_EQ(w1(0, 0), 3.0);
    }
    X[784] = 1.0; // as the tests after this one find it
    ASSERT_EQ(chdir(alt), 0);
}

TEST_F(Netzdatei, StartnetzAusDateiMitAusgabe)
{
    // With argflag 'V', the read also prints gelernt for 127 and for the codes of A to C, 1 to 3
    // and a to c. The file's 'A' and 127 come back as 1.
    gelernt['A'] = gelernt[127] = 1;
    w2(0, 0) = 0.75;
    const std::string name = pfad("start.dat");
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    std::memset(gelernt, 0, 128);
    w2(0, 0) = 0.0;
    argflag['V'] = 1;
    CaptureStdout();
    EXPECT_EQ(neuronen_init(netz, name.c_str()), 1);
    EXPECT_EQ(GetCapturedStdout(), name + " eingelesen\n"
                                          "neuronen_init() gelernt[127]=1\n"
                                          " gelernt[65]=1\n gelernt[66]=0\n gelernt[67]=0\n"
                                          " gelernt[49]=0\n gelernt[50]=0\n gelernt[51]=0\n"
                                          " gelernt[97]=0\n gelernt[98]=0\n gelernt[99]=0\n");
    EXPECT_EQ(w2(0, 0), 0.75);
    EXPECT_EQ(X[784], 1.0);
}

// --- failed saves ---

TEST_F(Netzdatei, SpeichernScheitertOhneSchaden)
{
    const std::string alt_text = "alte Datei, unberuehrt\n";
    schreiben(pfad("datei"), alt_text);
    struct Fall {
        std::string name;
        const char *grund;
    };
    // Each refused save must print the name and a German reason. The file used as a directory and
    // the long name keep their text, and no temporary remains, so the directory still has two
    // entries.
    const Fall faelle[] = {
        {pfad("fehlt/netz.dat"), ": Ordner fehlt"}, // the directory does not exist
        {pfad("datei/netz.dat"), ": ein Teil des Pfades ist kein Ordner"}, // through a regular file
        {pfad(std::string(250, 'n')), ": Name zu lang"}, // no room for the temporary name beside it
    };
    // The long name exists beforehand, so the test can check afterwards that the refused save left
    // it as it was.
    schreiben(faelle[2].name, alt_text);
    for (const Fall &f : faelle) {
        CaptureStdout();
        EXPECT_EQ(nnw_schreiben(netz, f.name.c_str()), 0) << f.name;
        EXPECT_EQ(GetCapturedStdout(), "Konnte Datei \"" + f.name + "\" nicht erstellen" + f.grund + "\n");
    }
    EXPECT_EQ(lesen(pfad("datei")), alt_text);
    EXPECT_EQ(lesen(faelle[2].name), alt_text);
    EXPECT_EQ(eintraege().size(), 2u);
}

TEST_F(Netzdatei, SchreibfehlerLaesstAlteDateiStehen)
{
    const std::string name = pfad("netz.dat");
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    // Mode 0640, which the successful save at the end must keep.
    chmod(name.c_str(), 0640);
    const std::string alt_text = lesen(name);

    // the writer fails half-way: a network it cannot write
    w2 = Matrix(3, 3, 1.0);
    CaptureStdout();
    EXPECT_EQ(nnw_schreiben(netz, name.c_str()), 0);
    // The bare period is what schreibfehler_text gives for error 0, so no system error accompanies
    // this failure.
    EXPECT_EQ(GetCapturedStdout(), "Konnte Datei \"" + name + "\" nicht erstellen.\n");
    EXPECT_TRUE(lesen(name) == alt_text);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"netz.dat"}); // no temporary left behind

    // a write error in the middle of the file: the size limit stops it at 1 MB
    w2 = Matrix(785, 128, 3.0);
    // RLIMIT_FSIZE caps files at 1 MiB. Crossing it raises SIGXFSZ, which is ignored here so the
    // write fails with an error instead. The limit and the handler are restored before the first
    // expectation.
    struct rlimit alt_grenze, grenze;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt_grenze), 0);
    grenze = alt_grenze;
    grenze.rlim_cur = 1 << 20;
    auto alt_signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    CaptureStdout();
    int ergebnis = nnw_schreiben(netz, name.c_str());
    setrlimit(RLIMIT_FSIZE, &alt_grenze);
    std::signal(SIGXFSZ, alt_signal);
    EXPECT_EQ(ergebnis, 0);
    // "Datei zu gross" is the reason printed for a write beyond the size limit.
    EXPECT_EQ(GetCapturedStdout(), "Konnte Datei \"" + name + "\" nicht erstellen: Datei zu gross\n");
    EXPECT_TRUE(lesen(name) == alt_text);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"netz.dat"});

    // a successful save replaces the file and keeps its permissions
    w2 = Matrix(785, 128, 2.0);
    // After a successful save the content differs, because w2 is now 2.0, and the mode is still
    // 0640.
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    EXPECT_FALSE(lesen(name) == alt_text);
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"netz.dat"});
}

TEST(Netzstrom, SchreibfehlerDesStromsWirdGemeldet)
{
    // The stream form must report failure both for /dev/full, which fails every write for lack of
    // space, and for a 64-byte memory stream too small for the file.
    w1 = Matrix(785, 785, 0.0);
    w2 = Matrix(785, 128, 0.0);
    FILE *voll = std::fopen("/dev/full", "w");
    ASSERT_NE(voll, nullptr);
    EXPECT_EQ(nnw_schreiben(netz, voll), 0);
    std::fclose(voll);

    char puffer[64];
    FILE *klein = fmemopen(puffer, sizeof puffer, "w");
    ASSERT_NE(klein, nullptr);
    EXPECT_EQ(nnw_schreiben(netz, klein), 0);
    std::fclose(klein);
}

TEST_F(Netzdatei, VerzeichnisStattDatei)
{
    const Zustand vorher;
    CaptureStdout();
    // A directory given as the network file is refused with a message, and the network stays
    // unchanged.
    EXPECT_EQ(nnw_einlesen(netz, dir.c_str()), 0);
    EXPECT_EQ(GetCapturedStdout(), "\"" + dir + "\" ist keine regulaere Datei, nicht gelesen\n");
    EXPECT_TRUE(vorher.unveraendert());
}

TEST_F(Netzdatei, NichtEndlicheGewichteWerdenNieGeschrieben)
{
    const std::string name = pfad("netz.dat");
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    const std::string alt_text = lesen(name);
    // NaN and both infinities are placed in element 7 of w1 and then of w2. Each must make the
    // save fail with its message, and the value is put back after each case.
    for (double v : {NAN, INFINITY, -INFINITY}) {
        for (Matrix *m : {&w1, &w2}) {
            double alt = m->daten[7];
            m->daten[7] = v;
            CaptureStdout();
            EXPECT_EQ(nnw_schreiben(netz, name.c_str()), 0);
            EXPECT_EQ(GetCapturedStdout(),
                      "Konnte Datei \"" + name + "\" nicht erstellen: Gewichte nicht endlich (nan oder inf)\n");
            m->daten[7] = alt;
        }
    }
    EXPECT_TRUE(lesen(name) == alt_text);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"netz.dat"});
}

// A save goes through a link to its target, created when missing; a target
// that is not a regular file (a FIFO, a device) is refused and left as it was.
TEST_F(Netzdatei, SpeichernDurchLinksUndNurAufRegulaereDateien)
{
    // The link dangles until neu exists, and neu/../ziel.dat then resolves to ziel.dat in the test
    // directory. The save creates that file and keeps the link.
    ASSERT_EQ(symlink("neu/../ziel.dat", pfad("haengend.dat").c_str()), 0);
    fs::create_directory(pfad("neu"));
    ASSERT_EQ(nnw_schreiben(netz, pfad("haengend.dat").c_str()), 1);
    EXPECT_TRUE(fs::is_symlink(pfad("haengend.dat")));
    EXPECT_EQ(lesen(pfad("ziel.dat")).substr(0, kopf.size()), kopf);
    // a chain of links ends at the file
    ASSERT_EQ(symlink("haengend.dat", pfad("kette.dat").c_str()), 0);
    ASSERT_EQ(nnw_schreiben(netz, pfad("kette.dat").c_str()), 1);
    EXPECT_TRUE(fs::is_symlink(pfad("kette.dat")));

    // A FIFO, a link to the /dev/null device, the directory neu, and a link to itself. Each save
    // attempt is refused and each path stays as it was.
    ASSERT_EQ(mkfifo(pfad("fifo.dat").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", pfad("geraet.dat").c_str()), 0);
    ASSERT_EQ(symlink("schleife.dat", pfad("schleife.dat").c_str()), 0);
    struct Fall {
        std::string name, meldung;
    } faelle[] = {
        {pfad("fifo.dat"), ": \"" + pfad("fifo.dat") + "\" ist keine regulaere Datei"},
        {pfad("geraet.dat"), ": \"/dev/null\" ist keine regulaere Datei"},
        {pfad("neu"), ": \"" + pfad("neu") + "\" ist keine regulaere Datei"},
        {pfad("schleife.dat"), ": zu viele symbolische Links"},
    };
    for (const Fall &f : faelle) {
        CaptureStdout();
        EXPECT_EQ(nnw_schreiben(netz, f.name.c_str()), 0) << f.name;
        EXPECT_EQ(GetCapturedStdout(), "Konnte Datei \"" + f.name + "\" nicht erstellen" + f.meldung + "\n");
    }
    EXPECT_EQ(fs::status(pfad("fifo.dat")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(pfad("geraet.dat")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // haengend.dat, neu, ziel.dat, kette.dat, fifo.dat, geraet.dat and schleife.dat, seven in all.
    EXPECT_EQ(eintraege().size(), 7u); // no temporary left behind

    // reading a FIFO as network returns at once (it would wait for a writer)
    const Zustand vorher;
    // Reading must refuse the FIFO by its type and return without waiting.
    CaptureStdout();
    EXPECT_EQ(nnw_einlesen(netz, pfad("fifo.dat").c_str()), 0);
    EXPECT_EQ(GetCapturedStdout(), "\"" + pfad("fifo.dat") + "\" ist keine regulaere Datei, nicht gelesen\n");
    EXPECT_TRUE(vorher.unveraendert());
}

TEST(Schreibfehler, UrsacheAufDeutsch)
{
    // Disk full and quota exceeded share one reason. Error 0 gives a lone period, and an unlisted
    // error its number, 18 for EXDEV on Linux.
    struct Fall {
        int fehler;
        const char *text;
    } faelle[] = {
        {ENOSPC, ": kein Platz mehr"}, {EDQUOT, ": kein Platz mehr"}, {EROFS, ": Dateisystem nur lesbar"},
        {ENOENT, ": Ordner fehlt"},    {EACCES, ": kein Schreibrecht"}, {0, "."},
        {EXDEV, ": Fehlercode 18"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(schreibfehler_text(f.fehler), f.text) << f.fehler;
}

TEST_F(Netzdatei, SpeichernUeberSymbolischenLink)
{
    // Saving through a link replaces the target's content and keeps the link, so only two entries
    // remain.
    schreiben(pfad("echt.dat"), "alt");
    ASSERT_EQ(symlink("echt.dat", pfad("link.dat").c_str()), 0);
    ASSERT_EQ(nnw_schreiben(netz, pfad("link.dat").c_str()), 1);
    EXPECT_TRUE(fs::is_symlink(pfad("link.dat")));
    EXPECT_EQ(lesen(pfad("echt.dat")).substr(0, kopf.size()), kopf);
    EXPECT_EQ(eintraege().size(), 2u);
}

TEST_F(Netzdatei, LesenUndSpeichernMachenDasNetzUngeaendert)
{
    const std::string name = pfad("netz.dat");
    // A successful save clears geaendert and records the path in netz.datei. A failed save or read
    // changes neither, and a successful read records the file read and clears geaendert.
    netz.geaendert = true;
    netz.datei.clear();
    ASSERT_EQ(nnw_schreiben(netz, name.c_str()), 1);
    EXPECT_FALSE(netz.geaendert);
    EXPECT_EQ(netz.datei, name);

    // a failed save or read keeps the state and the name
    netz.geaendert = true;
    CaptureStdout();
    EXPECT_EQ(nnw_schreiben(netz, pfad("fehlt/netz.dat").c_str()), 0);
    EXPECT_EQ(nnw_einlesen(netz, pfad("nichts.dat").c_str()), 0);
    GetCapturedStdout();
    EXPECT_TRUE(netz.geaendert);
    EXPECT_EQ(netz.datei, name);

    const std::string zweit = pfad("zweit.dat");
    fs::copy_file(name, zweit);
    CaptureStdout();
    ASSERT_EQ(nnw_einlesen(netz, zweit.c_str()), 1);
    GetCapturedStdout();
    EXPECT_FALSE(netz.geaendert);
    EXPECT_EQ(netz.datei, zweit);
}
