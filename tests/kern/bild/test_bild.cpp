// Bild and the page image loader: pixel access without memory, grey
// statistics, the P6 reader (8 and 16 bit, from a file and a pipe, refused
// headers and short pixel data) and loading in the process: no temporary
// file, hostile names only data.
#include "befehl.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>
#include "bild.h"
#include "dateiname.h"
#include "programm.h"

using namespace std::string_literals;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// A private directory, removed with its contents at the end.
struct TempDir {
    std::string pfad;
    TempDir()
    {
        char vorlage[] = "/tmp/glyfant-bild-XXXXXX";
        if (!mkdtemp(vorlage))
            std::abort();
        pfad = vorlage;
    }
    ~TempDir() { ordner_entfernen(pfad); }
    std::string operator/(const std::string &name) const { return pfad + "/" + name; }
};

void schreiben(const std::string &datei, const std::string &inhalt)
{
    std::ofstream(datei, std::ios::binary) << inhalt;
}

std::string lesen(const std::string &datei)
{
    std::ifstream f(datei, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> eintraege(const std::string &dir)
{
    std::vector<std::string> namen;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                namen.push_back(e->d_name);
        closedir(d);
    }
    return namen;
}

std::vector<int> pixel(const Bild &b)
{
    return std::vector<int>(b.daten.get(), b.daten.get() + b.groesse());
}

// 2 x 1 page: (10, 20, 31) -> 20 and white; 8-bit P6.
const std::string PPM8 = std::string("P6\n2 1\n255\n") + "\x0a\x14\x1f\xff\xff\xff"s;

// Puts a known 1 x 1 image into bild so a failed load can be seen to keep it.
void bekanntes_bild()
{
    bild.anlegen(1, 1);
    bild.setpixel(0, 0, 77);
    bild.nx = 5;
    bild.ny = 6;
}

// chdir into a directory for the length of a test.
struct Arbeitsverzeichnis {
    std::string alt;
    explicit Arbeitsverzeichnis(const std::string &neu)
    {
        char puffer[4096];
        alt = getcwd(puffer, sizeof puffer);
        EXPECT_EQ(chdir(neu.c_str()), 0);
    }
    ~Arbeitsverzeichnis() { EXPECT_EQ(chdir(alt.c_str()), 0); }
};

} // namespace

TEST(Bild, ZugriffOhneSpeicherMeldetUndSchreibtNichts)
{
    Bild b;
    CaptureStdout();
    b.setpixel(0, 0, 1); // 0 x 0: nothing to store into
    b.putpixel(0, 0, 1);
    int g = b.getpixel(0, 0);
    EXPECT_EQ(GetCapturedStdout(), "Fehler in bild.setpixel()\nFehler3\nFehler2\n");
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b.daten, nullptr);

    b.breite = 3;
    b.hoehe = 2;
    b.setpixel(2, 1, 0x1ff); // allocates, stores the low 8 bits
    ASSERT_NE(b.daten, nullptr);
    EXPECT_EQ(b.getpixel(2, 1), 0xff);
}

TEST(Bild, AnlegenSetztGroesseUndAnsicht)
{
    Bild b;
    b.mittelgrau = 42;
    b.anlegen(4, 3);
    EXPECT_EQ(b.breite, 4);
    EXPECT_EQ(b.nx, 4);
    EXPECT_EQ(b.hoehe, 3);
    EXPECT_EQ(b.ny, 3);
    EXPECT_EQ(b.mittelgrau, 42);
    b.anlegen(0, 5);
    EXPECT_EQ(b.daten, nullptr);
}

TEST(Grauwerte, StatistikUndLeeresBild)
{
    Bild leer;
    grau_statistik(leer);
    EXPECT_EQ(leer.mingrau, 255);
    EXPECT_EQ(leer.maxgrau, 0);
    EXPECT_EQ(leer.mittelgrau, 0);

    // 4200 x 4200 white: the sum passes 2^32
    Bild gross;
    gross.anlegen(4200, 4200);
    std::fill(gross.daten.get(), gross.daten.get() + gross.groesse(), 255);
    gross.daten[0] = 3;
    grau_statistik(gross);
    EXPECT_EQ(gross.mingrau, 3);
    EXPECT_EQ(gross.maxgrau, 255);
    EXPECT_EQ(gross.mittelgrau, 254);
}

// The counts of grey values, white blocks counted at once, equal a count
// pixel by pixel, and the statistics from them equal those over the pixels:
// lengths around the block of 32, a dark pixel at a block's edges, no
// white at all, no pixels.
TEST(Grauwerte, StatistikAusHaeufigkeiten)
{
    struct Fall {
        const char *name;
        int breite, hoehe;
        std::vector<std::pair<int, int>> pixel; // index and grey; the rest white
        int grau = 255;                         // the rest
    } faelle[] = {
        {"leer", 0, 0, {}},
        {"weiss 31", 31, 1, {}},
        {"weiss 32 x 2", 32, 2, {}},
        {"dunkel am Blockanfang", 65, 1, {{0, 0}, {32, 7}, {64, 254}}},
        {"dunkel am Blockende", 65, 1, {{31, 3}, {63, 128}}},
        {"hinter dem letzten Block", 40, 1, {{33, 9}, {39, 200}}},
        {"kein Weiss", 33, 3, {{5, 0}}, 254},
    };
    for (const Fall &f : faelle) {
        Bild b;
        b.anlegen(f.breite, f.hoehe);
        if (b.daten)
            std::fill(b.daten.get(), b.daten.get() + b.groesse(), static_cast<unsigned char>(f.grau));
        for (auto [i, v] : f.pixel)
            b.daten[i] = static_cast<unsigned char>(v);
        Grauhaeufigkeit gezaehlt{};
        for (std::size_t i = 0; b.daten && i < b.groesse(); ++i)
            ++gezaehlt[b.daten[i]];
        const Grauhaeufigkeit h = grau_haeufigkeit(b);
        EXPECT_TRUE(h == gezaehlt) << f.name;
        Bild aus_pixeln;
        aus_pixeln.anlegen(f.breite, f.hoehe);
        if (b.daten)
            std::copy(b.daten.get(), b.daten.get() + b.groesse(), aus_pixeln.daten.get());
        grau_statistik(aus_pixeln);
        grau_statistik(b, h);
        EXPECT_EQ(b.mingrau, aus_pixeln.mingrau) << f.name;
        EXPECT_EQ(b.maxgrau, aus_pixeln.maxgrau) << f.name;
        EXPECT_EQ(b.mittelgrau, aus_pixeln.mittelgrau) << f.name;
    }
}

// The darkest and lightest grey below white over a row, in blocks and one
// by one, as the plain loop has them: lengths around the block of 64, white
// (255) among and around the values, all white, a 254 and a 0.
TEST(Grauwerte, SpanneWieDieEinfacheSchleife)
{
    for (const std::size_t n : {0u, 1u, 63u, 64u, 65u, 130u, 200u})
        for (int muster = 0; muster < 5; ++muster) {
            std::vector<unsigned char> z(n);
            for (std::size_t i = 0; i < n; ++i)
                z[i] = static_cast<unsigned char>(muster == 0   ? 255
                                                  : muster == 1 ? (i % 3 ? 255 : 254)
                                                  : muster == 2 ? (i * 37 + 11) % 256
                                                  : muster == 3 ? (i == n / 2 ? 0 : 255)
                                                                : 100 + i % 50);
            for (const unsigned char start_dunkel : {255, 40})
                for (const unsigned char start_hell : {0, 250}) {
                    unsigned char dunkel = start_dunkel, hell = start_hell;
                    grau_spanne(z.data(), n, dunkel, hell);
                    unsigned char soll_dunkel = start_dunkel, soll_hell = start_hell;
                    for (unsigned char v : z) {
                        soll_dunkel = std::min(soll_dunkel, v);
                        soll_hell = std::max(soll_hell, static_cast<unsigned char>(v == 255 ? 0 : v));
                    }
                    EXPECT_EQ(dunkel, soll_dunkel) << n << " Muster " << muster;
                    EXPECT_EQ(hell, soll_hell) << n << " Muster " << muster;
                }
        }
}

// The same bytes through a pipe, as the converter hands its output over: no
// file size to check ahead, the reader meets the end while reading.
FILE *als_pipe(const std::string &inhalt)
{
    int fd[2];
    if (pipe(fd) != 0 || inhalt.size() > 60000 ||
        write(fd[1], inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size()))
        std::abort();
    close(fd[1]);
    return fdopen(fd[0], "rb");
}

TEST(Ppm, GueltigeDateien)
{
    struct Fall { const char *was; std::string inhalt; int b, h; std::vector<int> grau; };
    const Fall faelle[] = {
        {"8 bit", PPM8, 2, 1, {20, 255}},
        {"16 bit: the high byte counts", std::string("P6\n1 1\n65535\n") + "\x0a\xff\x14\x00\x1f\x80"s, 1, 1, {20}},
        {"maxval 256 is two bytes, scaled", std::string("P6\n1 1\n256\n") + "\x00\x01\x00\x02\x00\x03"s, 1, 1, {2}},
        {"blank after maxval", std::string("P6 1 1 255 ") + "\x00\x00\x00"s, 1, 1, {0}},
        {"tab after maxval", std::string("P6\t1\t1\t255\t") + "\x00\x00\x00"s, 1, 1, {0}},
        {"CR after maxval", std::string("P6\r1\r1\r255\r") + "\x0d\x0d\x0d"s, 1, 1, {13}},
        {"pixel data that starts with white space", std::string("P6\n1 1\n255\n") + "\n\n\n"s, 1, 1, {10}},
        {"comment line as tools write it", std::string("P6\n# Created by GIMP version 2.10\n1 1\n255\n") + "\x1e\x1e\x1e"s,
         1, 1, {30}},
        {"comments between the numbers", std::string("P6 #a\n1#b\n#c\n1\r\n# d\n255\n") + "\x03\x03\x03"s, 1, 1, {3}},
        {"more after the image is not read", PPM8 + "P6\n1 1\n255\n\x00\x00\x00"s, 2, 1, {20, 255}},
    };
    TempDir t;
    for (const Fall &f : faelle) {
        schreiben(t / "x.ppm", f.inhalt);
        for (bool pipe : {false, true}) {
            Bild b;
            CaptureStdout();
            if (pipe) {
                FILE *strom = als_pipe(f.inhalt);
                EXPECT_EQ(ppm_lesen(strom, "x.ppm", b), 1) << f.was << " (pipe)";
                std::fclose(strom);
            } else {
                EXPECT_EQ(ppm_lesen((t / "x.ppm").c_str(), b), 1) << f.was;
            }
            EXPECT_EQ(GetCapturedStdout(), "") << f.was;
            EXPECT_EQ(b.breite, f.b) << f.was;
            EXPECT_EQ(b.hoehe, f.h) << f.was;
            EXPECT_EQ(pixel(b), f.grau) << f.was;
            EXPECT_EQ(b.nx, 28) << f.was; // the view extent is the caller's
        }
    }
}

TEST(Ppm, AbgelehnteKoepfeLassenDasBildStehen)
{
    struct Fall { std::string inhalt; std::string meldung; };
    const std::string kurz = "Bilddaten zu kurz ";
    const Fall faelle[] = {
        {"P3\n1 1\n255\n0 0 0\n", "P6 fehlt"},
        {"", "P6 fehlt"},
        {"P6\n0 5\n255\n", "Bildgroesse"},
        {"P6\n5 0\n255\n", "Bildgroesse"},
        {"P6\n-3 5\n255\n", "Bildgroesse"},
        {"P6\n999999999 999999999\n255\n", "Bildgroesse"},
        {"P6\n99999999999999999999999 1\n255\n", "Bildgroesse"},
        {"P6\n65535 65535\n255\n", "Bildgroesse"},
        {"P6\n10000 10001\n255\n", "hoechstens 100000000 Pixel"}, // one row over the budget
        {"P6\n5 5\n0\n", "Maximalwert"},
        {"P6\n5 5\n65536\n", "Maximalwert"},
        {"P6\n5", "Kopf unlesbar"},
        {"P6\n1x1\n255\n\x00\x00\x00"s, "Kopf unlesbar"},
        // the magic number glued to what follows
        {"P69999\n25599\n9255\n", "kein Leerraum nach P6"},
        {"P6#a\n1 1\n255\n\x00\x00\x00"s, "kein Leerraum nach P6"},
        {"P6", "kein Leerraum nach P6"},
        // the pixels must start after exactly one white space character
        {"P6\n1 1\n255x\x00\x00\x00"s, "kein Leerraum nach dem Maximalwert"},
        {"P6\n1 1\n255#c\n\x00\x00\x00"s, "kein Leerraum nach dem Maximalwert"},
        // less pixel data than the header declares is not read as white
        {"P6\n2 1\n255\n\x00\x00\x00\x00\x00"s, kurz + "(5 von 6 Bytes, 0 von 1 Zeilen vollstaendig)"},
        {"P6\n1 3\n255\n\x00\x00\x00"s, kurz + "(3 von 9 Bytes, 1 von 3 Zeilen vollstaendig)"},
        {"P6\n1 2\n65535\n\x00\x00\x00\x00\x00\x00\x00"s, kurz + "(7 von 12 Bytes, 1 von 2 Zeilen vollstaendig)"},
        {"P6\n999 25599\n255\n", kurz + "(0 von 76720203 Bytes, 0 von 25599 Zeilen vollstaendig)"},
        {"P6\n1 1\n255", kurz + "(0 von 3 Bytes, 0 von 1 Zeilen vollstaendig)"},
    };
    TempDir t;
    for (const Fall &f : faelle) {
        schreiben(t / "x.ppm", f.inhalt);
        for (bool pipe : {false, true}) {
            Bild b;
            b.anlegen(1, 1);
            b.putpixel(0, 0, 77);
            CaptureStdout();
            if (pipe) {
                FILE *strom = als_pipe(f.inhalt);
                EXPECT_EQ(ppm_lesen(strom, (t / "x.ppm").c_str(), b), 0) << f.inhalt << " (pipe)";
                std::fclose(strom);
            } else {
                EXPECT_EQ(ppm_lesen((t / "x.ppm").c_str(), b), 0) << f.inhalt;
            }
            std::string aus = GetCapturedStdout();
            EXPECT_EQ(aus.find("Fehler in \"" + (t / "x.ppm") + "\": "), 0u) << aus;
            EXPECT_NE(aus.find(f.meldung), std::string::npos) << f.inhalt << " -> " << aus;
            EXPECT_EQ(b.breite, 1);
            EXPECT_EQ(b.getpixel(0, 0), 77);
        }
    }
    CaptureStdout();
    Bild b;
    EXPECT_EQ(ppm_lesen((t / "fehlt.ppm").c_str(), b), 0);
    EXPECT_EQ(GetCapturedStdout(), "kann \"" + (t / "fehlt.ppm") + "\" nicht oeffnen\n");
}

// Loading a page. TMPDIR points to a private directory so the test sees
// that no temporary file appears.
class Laden : public testing::Test {
protected:
    TempDir quellen, temp;
    void SetUp() override
    {
        setenv("TMPDIR", temp.pfad.c_str(), 1);
        schreiben(quellen / "vorlage.ppm", PPM8);
        ASSERT_EQ(befehl_ausfuehren({"convert", quellen / "vorlage.ppm", quellen / "seite.png"}), 0);
        unlink((quellen / "vorlage.ppm").c_str());
    }
    void TearDown() override { unsetenv("TMPDIR"); }
    void geladen_wie_ppm8()
    {
        EXPECT_EQ(bild.breite, 2);
        EXPECT_EQ(bild.hoehe, 1);
        EXPECT_EQ(pixel(bild), (std::vector<int>{20, 255}));
        EXPECT_TRUE(eintraege(temp.pfad).empty()) << "temporary file left behind";
    }
};

TEST_F(Laden, PpmDirektUndNichtGeloescht)
{
    schreiben(quellen / "seite.ppm", PPM8);
    bekanntes_bild();
    CaptureStdout();
    bild_einlesen((quellen / "seite.ppm").c_str());
    EXPECT_EQ(GetCapturedStdout(), "mingrau=20 maxgrau=255 mittelgrau=137\n");
    geladen_wie_ppm8();
    EXPECT_EQ(bild.nx, 5); // view extent untouched
    EXPECT_EQ(lesen(quellen / "seite.ppm"), PPM8);
}

TEST_F(Laden, PngUeberConvertNachbarPpmBleibtUnberuehrt)
{
    // a seite.ppm beside seite.png is the user's file, not the temporary
    const std::string fremd = "P6\n1 1\n255\nabc";
    schreiben(quellen / "seite.ppm", fremd);
    CaptureStdout();
    bild_einlesen((quellen / "seite.png").c_str());
    EXPECT_EQ(GetCapturedStdout(), "mingrau=20 maxgrau=255 mittelgrau=137\n");
    geladen_wie_ppm8();
    EXPECT_EQ(lesen(quellen / "seite.ppm"), fremd);
}

TEST_F(Laden, MehrerePunkteWerdenKonvertiertUndBleiben)
{
    // "archiv.alt.ppm" has the extension ".alt.ppm": it goes through convert
    schreiben(quellen / "archiv.alt.ppm", PPM8);
    CaptureStdout();
    bild_einlesen((quellen / "archiv.alt.ppm").c_str());
    GetCapturedStdout();
    geladen_wie_ppm8();
    EXPECT_EQ(lesen(quellen / "archiv.alt.ppm"), PPM8);
}

TEST_F(Laden, FeindlicheNamenSindNurDaten)
{
    const char *namen[] = {
        "mit blank.png", "a'b\"c.png", "x;touch pwned;.png", "$(touch pwned).png",
        "`touch pwned`.png", "-neg.png", "ppm:x.png", "@liste.png",
        "q*.png", "x.png[10x10+0+0]", "y.png[1]", "~x.png",
    };
    // what convert would take for the pattern q*.png, if it saw the name
    schreiben(quellen / "qz.png", "kein Bild");
    Arbeitsverzeichnis wd(quellen.pfad);
    for (const char *n : namen) {
        ASSERT_EQ(std::rename("seite.png", n), 0) << n;
        bekanntes_bild();
        CaptureStdout();
        bild_einlesen(n);
        std::string aus = GetCapturedStdout();
        EXPECT_EQ(aus, "mingrau=20 maxgrau=255 mittelgrau=137\n") << n;
        geladen_wie_ppm8();
        EXPECT_FALSE(vorhanden("pwned")) << n;
        ASSERT_EQ(std::rename(n, "seite.png"), 0) << n;
    }
}

TEST_F(Laden, UnlesbareSeiteLaesstBildStehen)
{
    schreiben(quellen / "kaputt.png", "kein Bild");
    const std::pair<std::string, std::string> faelle[] = {
        {quellen / "kaputt.png", "Fehler in \"" + (quellen / "kaputt.png") + "\": kein lesbares Bildformat"},
        {quellen / "fehlt.png", "kann \"" + (quellen / "fehlt.png") + "\" nicht oeffnen"},
    };
    for (const auto &[name, meldung] : faelle) {
        bekanntes_bild();
        CaptureStdout();
        bild_einlesen(name.c_str());
        std::string aus = GetCapturedStdout();
        EXPECT_NE(aus.find(meldung), std::string::npos) << aus;
        EXPECT_EQ(bild.breite, 1);
        EXPECT_EQ(bild.getpixel(0, 0), 77);
        EXPECT_TRUE(eintraege(temp.pfad).empty());
    }
}
