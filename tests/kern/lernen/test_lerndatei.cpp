// Learn file reader, CSV reader, look-up and the sample writer.
#include "befehl.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ansicht.h"
#include "bild.h"
#include "laden.h"
#include "lerndatei.h"
#include "parameter.h"
#include "netz.h"
#include "programm.h"
#include "seitenleser.h"
#include "testsatz.h"
#include "training.h"

namespace {

class Lerndatei : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        char vorlage[] = "/tmp/lerndatei_XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr);
        dir = vorlage;
        lernliste_jmax = 0;
        lernbild_anzahl = 0;
        lerndatei[0] = '\0';
        g_modus = 1;
        seitenpfad.clear();
    }
    void TearDown() override
    {
        ordner_entfernen(dir);
    }
    std::string datei(const std::string &name, const std::string &inhalt)
    {
        std::string pfad = dir + "/" + name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }
    int lesen(const std::string &pfad)
    {
        std::snprintf(lerndatei, sizeof lerndatei, "%s", pfad.c_str());
        return lerndatei_einlesen();
    }
};

// The digit samples of the repository (tests/daten).
std::string daten()
{
    const char *d = std::getenv("GLYFANT_DATEN");
    return d ? d : GLYFANT_DATEN_DIR;
}

// Works in another directory for its lifetime.
class Arbeitsordner {
public:
    explicit Arbeitsordner(const std::string &ordner)
    {
        if (!getcwd(alt, sizeof alt))
            alt[0] = '\0';
        ok = chdir(ordner.c_str()) == 0;
    }
    ~Arbeitsordner()
    {
        if (alt[0] && chdir(alt) != 0)
            std::perror("chdir");
    }
    Arbeitsordner(const Arbeitsordner &) = delete;
    Arbeitsordner &operator=(const Arbeitsordner &) = delete;
    bool ok;

private:
    char alt[4096];
};

// A 3 x 2 binary PPM: pixel i of 6 has the grey i * 40.
std::string ppm_3x2()
{
    std::string ppm = "P6\n3 2\n255\n";
    for (int i = 0; i < 6; ++i)
        ppm += std::string(3, static_cast<char>(i * 40));
    return ppm;
}

bool gleich(const Lerneintrag &a, const Lerneintrag &b)
{
    return a.x == b.x && a.y == b.y && a.nx == b.nx && a.ny == b.ny && a.soll == b.soll &&
           a.iname == b.iname;
}

// One CSV row: label and 784 values, all v.
std::string csv_zeile(int label, int v, int werte = 784)
{
    std::string z = std::to_string(label);
    for (int i = 0; i < werte; ++i)
        z += "," + std::to_string(v);
    return z;
}

} // namespace

TEST_F(Lerndatei, ProbenzeilenFormen)
{
    struct Fall {
        const char *zeile;
        Lerneintrag erwartet;
    } faelle[] = {
        {"12 34 'A' 20 30", {12, 34, 20, 30, 65, 0}},
        {"12 34 65", {12, 34, 28, 28, 65, 0}},
        {"12 34 'A'", {12, 34, 28, 28, 65, 0}},
        {"5 5 ' ' 10 12", {5, 5, 10, 12, 32, 0}},
        {"7 8 'q' 15", {7, 8, 28, 28, 'q', 0}},       // size unreadable -> 28 x 28
        {"7 8 '\'' 9 9", {7, 8, 9, 9, '\'', 0}},       // quoted quote
        {"0 0 127 2 4096", {0, 0, 2, 4096, 127, 0}},   // limits still accepted
    };
    std::string inhalt;
    for (auto &f : faelle)
        inhalt += std::string(f.zeile) + "\n";
    EXPECT_EQ(lesen(datei("l.txt", inhalt)), static_cast<int>(std::size(faelle)));
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_TRUE(gleich(lernliste[i], faelle[i].erwartet)) << faelle[i].zeile;
}

TEST_F(Lerndatei, SchlechteZeilenBeendenDasLesen)
{
    // every line below stops the reading after the one good sample before it
    const char *schlecht[] = {
        "",              // empty line
        "Hallo",         // unknown line
        "1 2 'A' 1 10",  // box narrower than 2
        "1 2 'A' 10 1",  // box lower than 2
        "1 2 'A' 5000 10", // box wider than 4096
        "1 -2 'A' 10 10",  // negative position
        "0 2147483647 'a' 28 28",      // row beyond any page (searched 2^31 rows once)
        "2147483000 5 '.' 4096 4096",  // column beyond any page
        "65536 0 'a'",                 // just beyond 0..65535
        "1 2",             // no character
        "1 2 'AB' 3 3",    // unclosed quote
        "para",            // too short for a number
        "para x",
        "ziffern.alt.csv", // its extension is ".alt.csv"
        "daten.csv/notiz", // a dotted folder makes no extension
    };
    for (const char *z : schlecht) {
        lernliste_jmax = 0;
        std::string pfad = datei("s.txt", std::string("3 4 'x' 10 10\n") + z + "\n5 6 'y'\n");
        testing::internal::CaptureStdout();
        int r = lesen(pfad);
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, 0) << z;
        EXPECT_EQ(lernliste_jmax, 1) << z;
        EXPECT_NE(aus.find("Fehler in \"" + pfad + "\", Zeile 2\n"), std::string::npos) << z;
    }
}

TEST_F(Lerndatei, GroessteBoxWirdGelesen)
{
    std::string pfad = datei("g.txt", "65535 65535 'a' 4096 4096\n0 0 'b' 2 2\n");
    EXPECT_EQ(lesen(pfad), 2);
    EXPECT_EQ(lernliste[0].x, 65535);
    EXPECT_EQ(lernliste[0].nx, 4096);
}

TEST_F(Lerndatei, KommentarParaLetzteZeileOhneZeilenende)
{
    g_modus = 1;
    std::string pfad = datei("k.txt", "; Kommentar\npara 0\n1 1 'a' 10 10\n; noch einer\n2 2 'b' 10 10");
    EXPECT_EQ(lesen(pfad), 2);
    EXPECT_EQ(g_modus, 0);
    EXPECT_EQ(lernliste[1].soll, 'b');
    // read twice: listed twice
    EXPECT_EQ(lesen(pfad), 4);
}

TEST_F(Lerndatei, CodesAusserhalbWerdenUebersprungen)
{
    std::string pfad = datei("c.txt", "1 1 200 10 10\n1 1 '\xe4' 10 10\n1 1 66 10 10\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lernliste[0].soll, 66);
}

TEST_F(Lerndatei, FehlendeDatei)
{
    std::string pfad = dir + "/fehlt.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Datei \"" + pfad + "\" nicht gefunden\n");
}

TEST_F(Lerndatei, UeberlangeZeileWirdNichtGeteilt)
{
    // 199 characters of comment, then "38 69 'Z' 38 34": the rest of the line
    // must not teach 'Z'; the message names the line
    std::string pfad = datei("u.txt", "1 1 'a'\n;" + std::string(198, 'x') + "38 69 'Z' 38 34\n2 2 'b'\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_EQ(aus, "Zeile 2 in \"" + pfad + "\" laenger als 199 Zeichen: der Rest ist uebersprungen\n");
    EXPECT_EQ(lernliste[0].soll, 'a');
    EXPECT_EQ(lernliste[1].soll, 'b');
}

TEST_F(Lerndatei, ZeilenendenMitCrLf)
{
    // a line of exactly 199 characters before CRLF is not too long
    std::string lang = ";" + std::string(198, 'y');
    std::string pfad = datei("crlf.txt", "para 0\r\n; Kommentar\r\n" + lang + "\r\n1 2 'A' 10 12\r\n3 4 66\r\n");
    g_modus = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_modus, 0);
    EXPECT_EQ(lernliste[0].soll, 'A');
    EXPECT_EQ(lernliste[0].ny, 12);
    EXPECT_EQ(lernliste[1].soll, 'B');
    EXPECT_EQ(lernliste[1].nx, 28);
}

TEST_F(Lerndatei, VolleListeMeldetEinmalUndBehaeltDieEintraege)
{
    std::string inhalt;
    for (int i = 0; i < LERNLISTE_MAX + 5; ++i)
        inhalt += std::to_string(i) + " 0 'a' 10 10\n";
    std::string pfad = datei("v.txt", inhalt);
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), LERNLISTE_MAX);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lernliste[LERNLISTE_MAX - 1].x, LERNLISTE_MAX - 1);
    size_t erst = aus.find("Lernliste voll");
    ASSERT_NE(erst, std::string::npos);
    EXPECT_EQ(aus.find("Lernliste voll", erst + 1), std::string::npos);
}

TEST_F(Lerndatei, BildzeileLaedtDieSeite)
{
    // 3 x 2 PPM, converted to PNG so the line is an image name
    datei("seite.ppm", ppm_3x2());
    ASSERT_EQ(befehl_ausfuehren({"convert", dir + "/seite.ppm", dir + "/seite.png"}), 0);
    std::string pfad = datei("b.txt", dir + "/seite.png\n; Kommentar\n1 0 'A' 2 2\n0 1 66 2 2\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bild.breite, 3);
    EXPECT_EQ(bild.hoehe, 2);
    EXPECT_EQ(bild.getpixel(2, 1), 200);
}

TEST_F(Lerndatei, PpmSeiteUndCsvImPunktordnerVonAnderswoGelesen)
{
    ASSERT_EQ(mkdir((dir + "/daten.d").c_str(), 0700), 0);
    datei("daten.d/seite.ppm", ppm_3x2());
    datei("daten.d/kopf.csv", csv_zeile(7, 0) + "\n");
    std::string pfad = datei("l.txt", "daten.d/seite.ppm\ndaten.d/kopf.csv\n1 0 'A' 2 2\n");
    Arbeitsordner anderswo("/");
    ASSERT_TRUE(anderswo.ok);
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_EQ(aus.find("Fehler"), std::string::npos) << aus;
    EXPECT_EQ(bild.breite, 3);
    EXPECT_EQ(bild.getpixel(2, 1), 200);
    EXPECT_EQ(seitenpfad, dir + "/daten.d/seite.ppm");
    EXPECT_TRUE(gleich(lernliste[0], Lerneintrag{0, 0, 28, 28, '7', -1}));
    EXPECT_TRUE(gleich(lernliste[1], Lerneintrag{1, 0, 2, 2, 'A', 0}));
}

TEST_F(Lerndatei, RelativeNamenErstNebenDerLerndateiDannImArbeitsordner)
{
    // the learn file lies in dir/lern, the program runs in dir/start
    ASSERT_EQ(mkdir((dir + "/lern").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/start").c_str(), 0700), 0);
    struct Fall {
        const char *name;
        bool neben, hier;
        int erwartet; // the label read, -1: nothing
    } faelle[] = {
        {"z.csv", true, false, 1},
        {"z.csv", false, true, 2},
        {"z.csv", true, true, 1}, // beside the learn file wins
        {"z.csv", false, false, -1},
    };
    Arbeitsordner start(dir + "/start");
    ASSERT_TRUE(start.ok);
    for (const Fall &f : faelle) {
        std::remove((dir + "/lern/z.csv").c_str());
        std::remove((dir + "/start/z.csv").c_str());
        if (f.neben)
            datei("lern/z.csv", csv_zeile(1, 0) + "\n");
        if (f.hier)
            datei("start/z.csv", csv_zeile(2, 0) + "\n");
        lernliste_jmax = 0;
        lernbild_anzahl = 0;
        testing::internal::CaptureStdout();
        int n = lesen(datei("lern/l.txt", std::string(f.name) + "\n"));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(n, f.erwartet < 0 ? 0 : 1) << f.neben << f.hier;
        if (f.erwartet >= 0 && n == 1) {
            EXPECT_EQ(lernliste[0].soll, '0' + f.erwartet) << f.neben << f.hier;
        }
    }
}

TEST_F(Lerndatei, NeueLerndateiBeginntMitIhrerSeite)
{
    ASSERT_EQ(mkdir((dir + "/bilder.d").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/unter").c_str(), 0700), 0);
    datei("seite.ppm", ppm_3x2());
    datei("bilder.d/seite.ppm", ppm_3x2());
    datei("2024.ppm", ppm_3x2());
    struct Fall {
        std::string seite, lerndatei, erste_zeile;
    } faelle[] = {
        {dir + "/seite.ppm", dir + "/neu1.txt", "seite.ppm"},
        {dir + "/bilder.d/seite.ppm", dir + "/neu2.txt", "bilder.d/seite.ppm"},
        {dir + "/bilder.d/../seite.ppm", dir + "/unter/neu3.txt", dir + "/seite.ppm"}, // above: absolute
        {"bilder.d/seite.ppm", "neu4.txt", "bilder.d/seite.ppm"},     // both relative to dir
        {"./seite.ppm", "unter/../neu5.txt", "seite.ppm"},
        {dir + "/2024.ppm", dir + "/neu6.txt", "./2024.ppm"}, // not a sample line
    };
    Arbeitsordner hier(dir);
    ASSERT_TRUE(hier.ok);
    for (const Fall &f : faelle) {
        testing::internal::CaptureStdout();
        ASSERT_EQ(bild_einlesen(f.seite.c_str()), 1);
        ASSERT_EQ(lernzeile_anhaengen(f.lerndatei.c_str(), 'A', Kasten{1, 0, 3, 2}), 1);
        ASSERT_EQ(lernzeile_anhaengen(f.lerndatei.c_str(), 'B', Kasten{1, 0, 3, 2}), 1); // appending adds no page line
        testing::internal::GetCapturedStdout();
        std::ifstream ein(f.lerndatei);
        std::stringstream inhalt;
        inhalt << ein.rdbuf();
        EXPECT_EQ(inhalt.str(), f.erste_zeile + "\n1 0 'A' 2 2\n1 0 'B' 2 2\n") << f.lerndatei;
    }

    // each file reads back from anywhere, its page included
    Arbeitsordner anderswo("/");
    for (const Fall &f : faelle) {
        bild.anlegen(0, 0);
        seitenpfad.clear();
        lernliste_jmax = 0;
        std::string pfad = f.lerndatei[0] == '/' ? f.lerndatei : dir + "/" + f.lerndatei;
        testing::internal::CaptureStdout();
        EXPECT_EQ(lesen(pfad), 2) << pfad;
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(aus.find("Fehler"), std::string::npos) << aus;
        EXPECT_EQ(bild.breite, 3) << pfad;
        EXPECT_EQ(seitenpfad.substr(seitenpfad.rfind('/')), f.seite.substr(f.seite.rfind('/'))) << pfad;
    }
}

// A 200 x 100 binary PPM page, white, with black rectangles (x, y, w, h).
std::string ppm_seite(std::initializer_list<std::array<int, 4>> bloecke)
{
    std::string ppm = "P6\n200 100\n255\n";
    std::string pixel(200 * 100 * 3, static_cast<char>(255));
    for (const auto &b : bloecke)
        for (int y = b[1]; y < b[1] + b[3]; ++y)
            for (int x = b[0]; x < b[0] + b[2]; ++x)
                for (int k = 0; k < 3; ++k)
                    pixel[(static_cast<size_t>(y) * 200 + x) * 3 + k] = 0;
    return ppm + pixel;
}

// Every sample is cut from the page of the page line before it, wherever
// further page lines stand and whatever page is loaded when learning: a
// learn file written sample by sample on two pages gets a page line before
// each change of page, reads back with each sample on its page, and learns
// the bar of the first page and the dash of the second; a page line after
// all samples changes nothing of them.
TEST_F(Lerndatei, JedeProbeVonIhrerSeite)
{
    datei("a.ppm", ppm_seite({{20, 30, 6, 30}}));
    datei("b.ppm", ppm_seite({{60, 40, 16, 4}}));
    datei("weiss.ppm", ppm_seite({}));
    Arbeitsordner hier(dir);
    ASSERT_TRUE(hier.ok);
    auto probe = [](const char *seite, int x, int y, int b, int h, int c) {
        testing::internal::CaptureStdout();
        const int geladen = bild_einlesen(seite);
        const int ok = lernzeile_anhaengen("lern.txt", c, Kasten{x, y, x + b, y + h});
        testing::internal::GetCapturedStdout();
        return geladen && ok;
    };
    ASSERT_TRUE(probe("a.ppm", 18, 28, 10, 34, 'l'));
    ASSERT_TRUE(probe("b.ppm", 58, 38, 20, 8, '-'));
    ASSERT_TRUE(probe("b.ppm", 58, 38, 20, 8, '-'));
    ASSERT_TRUE(probe("a.ppm", 18, 28, 10, 34, 'l'));
    std::ifstream ein(dir + "/lern.txt");
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    EXPECT_EQ(inhalt.str(), "a.ppm\n18 28 'l' 10 34\nb.ppm\n58 38 '-' 20 8\n58 38 '-' 20 8\na.ppm\n18 28 'l' 10 34\n");
    datei("lern2.txt", inhalt.str() + "weiss.ppm\n");

    for (const char *name : {"lern.txt", "lern2.txt"}) {
        lernliste_jmax = 0;
        testing::internal::CaptureStdout();
        ASSERT_EQ(lesen(dir + "/" + name), 4) << name;
        ASSERT_EQ(bild_einlesen("weiss.ppm"), 1); // the page loaded now holds no sample
        testsatz::parameter_grundwerte();
        Netz n;
        erstes_anlernen(n);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(lernliste[0].seite, lernliste[3].seite) << name;
        EXPECT_NE(lernliste[0].seite, lernliste[1].seite) << name;
        EXPECT_TRUE(n.gelernt['l'] && n.gelernt['-']) << name;
        for (const auto &[seite, text] : {std::pair<const char *, const char *>{"a.ppm", "l"}, {"b.ppm", "-"}}) {
            const Seitenbild b = seite_laden(seite, seite);
            ASSERT_TRUE(b.bild.daten) << seite;
            EXPECT_EQ(seitenleser_text(n, b.bild), text) << name << " " << seite;
        }
    }
}

TEST_F(Lerndatei, FehlendeSeiteLaesstIhreProbenAus)
{
    // an earlier page is loaded: the samples must not be cut from it
    datei("alt.ppm", ppm_3x2());
    testing::internal::CaptureStdout();
    ASSERT_EQ(bild_einlesen((dir + "/alt.ppm").c_str()), 1);
    std::string pfad = datei("f.txt", "1 1 'a' 2 2\nfehlt.png\n1 0 'b' 2 2\n; Kommentar\n0 0 'c' 2 2\n"
                                      "alt.ppm\n0 1 'd' 2 2\n");
    EXPECT_EQ(lesen(pfad), 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("Seite nicht geladen: 2 Beispiele aus \"" + pfad + "\" uebersprungen\n"),
              std::string::npos) << aus;
    EXPECT_EQ(lernliste[0].soll, 'a'); // before the page line: the page shown
    EXPECT_EQ(lernliste[1].soll, 'd'); // after a page that loads again
}

TEST_F(Lerndatei, CsvZeileUndAnhaengen)
{
    // full ink 255 -> black 0, background 0 -> white 255; label 7 -> '7'
    std::string z = "7";
    for (int i = 0; i < 784; ++i)
        z += i == 0 ? ",255" : (i == 783 ? ",0" : ",128");
    std::string csv = datei("d.csv", z + "\n");
    std::string pfad = datei("l.txt", "1 1 'a' 10 10\n" + csv + "\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(lesen(pfad), 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("csv_einlesen()\n"), std::string::npos);
    EXPECT_NE(aus.find("1 Beispiele von " + csv + " eingelesen\n"), std::string::npos);
    EXPECT_TRUE(gleich(lernliste[1], Lerneintrag{0, 0, 28, 28, '7', -1}));
    Bild &b = lernbild[1];
    EXPECT_EQ(b.breite, 28);
    EXPECT_EQ(b.nx, 28);
    EXPECT_EQ(b.getpixel(0, 0), 0);
    EXPECT_EQ(b.getpixel(1, 0), 127);
    EXPECT_EQ(b.getpixel(27, 27), 255);
}

TEST_F(Lerndatei, CsvKopfzeileAbgeschnitteneZeileUndZweiteDatei)
{
    std::string kopf = "label";
    for (int i = 0; i < 784; ++i)
        kopf += ",pixel" + std::to_string(i);
    // header, one full row, one row cut after 30 values at the end of the file
    std::string a = datei("a.csv", kopf + "\n" + csv_zeile(3, 255) + "\n" + csv_zeile(4, 255, 30));
    testing::internal::CaptureStdout();
    csv_einlesen(a.c_str());
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("keine Zahlenzeile"), std::string::npos);
    EXPECT_NE(aus.find("2 Beispiele von " + a + " eingelesen"), std::string::npos);
    // 30 values: row 1 unfinished, rows 2..27 unread -> 27 messages
    size_t n = 0;
    for (size_t p = 0; (p = aus.find("unerwartetes Dateiende\n", p)) != std::string::npos; ++p)
        ++n;
    EXPECT_EQ(n, 27u);
    ASSERT_EQ(lernliste_jmax, 2);
    EXPECT_EQ(lernliste[1].soll, '4');
    EXPECT_EQ(lernbild[2].getpixel(1, 1), 0);    // value 29 was read
    EXPECT_EQ(lernbild[2].getpixel(2, 1), 255);  // value 30 never came: white
    EXPECT_EQ(lernbild[2].getpixel(27, 27), 255);

    // a second file continues at the next learn image; the first stays intact
    std::string b = datei("b.csv", csv_zeile(9, 0) + "\n");
    testing::internal::CaptureStdout();
    csv_einlesen(b.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(lernliste_jmax, 3);
    EXPECT_TRUE(gleich(lernliste[2], Lerneintrag{0, 0, 28, 28, '9', -3}));
    EXPECT_EQ(lernbild[1].getpixel(5, 5), 0);
    EXPECT_EQ(lernbild[3].getpixel(5, 5), 255);
}

TEST_F(Lerndatei, CsvHoechstens60BilderUndFehlendeDatei)
{
    std::string mnist = daten() + "/mnist_train_100.csv";
    testing::internal::CaptureStdout();
    EXPECT_EQ(csv_einlesen(mnist.c_str()), 60);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("60 Beispiele von " + mnist + " eingelesen\n"), std::string::npos);
    EXPECT_EQ(lernliste[0].soll, '5');
    EXPECT_EQ(lernliste[59].iname, -60);
    // learn images full: a further file adds nothing
    testing::internal::CaptureStdout();
    EXPECT_EQ(csv_einlesen(mnist.c_str()), 60);
    aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("0 Beispiele von"), std::string::npos);

    std::string fehlt = dir + "/fehlt.csv";
    testing::internal::CaptureStdout();
    EXPECT_EQ(csv_einlesen(fehlt.c_str()), 60);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "csv_einlesen()\nkann " + fehlt + " nicht oeffnen\n");
}

TEST_F(Lerndatei, NachschlagenGibtDenKasten)
{
    lernliste[0] = {10, 20, 14, 16, 'a', 0};
    lernliste[1] = {0, 0, 28, 28, '3', -7};
    lernliste[2] = {30, 40, 12, 12, 'a', 0};
    lernliste_jmax = 3;
    EXPECT_EQ(lernliste_durchsuchen(0, 'a'), 0);
    EXPECT_EQ(lernliste_durchsuchen(1, 'a'), 2);
    EXPECT_EQ(lernliste_durchsuchen(3, 'a'), -1);
    Kasten box;
    EXPECT_EQ(von_lernliste_einlesen('a', &box), 0);
    EXPECT_EQ(box.x0, 10);
    EXPECT_EQ(box.y0, 20);
    EXPECT_EQ(box.breite(), 14);
    EXPECT_EQ(box.hoehe(), 16);
    box = Kasten{};
    EXPECT_EQ(von_lernliste_einlesen('3', &box), 7);
    EXPECT_TRUE(box.leer()); // a learn image has no box on a page
    testing::internal::CaptureStdout();
    EXPECT_EQ(von_lernliste_einlesen('z'), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler: soll=122 nicht in lernliste gefunden\n");
}

TEST_F(Lerndatei, GeschriebeneZeileWirdGleichWiederGelesen)
{
    const Kasten box{100, 200, 114, 220};
    std::string pfad = dir + "/neu.txt";
    ASSERT_EQ(lernzeile_anhaengen(pfad.c_str(), 'e', box), 1);
    ASSERT_EQ(lernzeile_anhaengen(pfad.c_str(), ' ', box), 1);
    std::ifstream ein(pfad);
    std::stringstream s;
    s << ein.rdbuf();
    EXPECT_EQ(s.str(), "100 200 'e' 14 20\n100 200 ' ' 14 20\n");
    EXPECT_EQ(lesen(pfad), 2);
    EXPECT_TRUE(gleich(lernliste[0], Lerneintrag{100, 200, 14, 20, 'e', 0}));
    EXPECT_TRUE(gleich(lernliste[1], Lerneintrag{100, 200, 14, 20, ' ', 0}));

    std::string gesperrt = dir + "/gibtsnicht/neu.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(lernzeile_anhaengen(gesperrt.c_str(), 'e', box), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "konnte \"" + gesperrt + "\" nicht oeffnen\n");
}

// The text of a regular file; a mark for anything else (a FIFO is not opened).
std::string regulaerer_inhalt(const std::string &pfad)
{
    struct stat st;
    if (stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return "(keine regulaere Datei)";
    return testsatz::datei_inhalt(pfad);
}

// The files of the folder dir, sorted.
std::vector<std::string> dateien_in(const std::string &dir)
{
    std::vector<std::string> namen;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Appending replaces the file whole: a file without a final line end gets
// one before the sample, the file keeps its mode bits, a link stays a link
// and its target gets the sample, and no temporary file is left beside them.
TEST_F(Lerndatei, AnhaengenErsetztDieDateiUndBehaeltIhreArt)
{
    const std::string alt = datei("alt.txt", "1 2 'a' 3 4");
    ASSERT_EQ(chmod(alt.c_str(), 0640), 0);
    datei("ziel.txt", "5 6 'b' 7 8\n");
    ASSERT_EQ(symlink("ziel.txt", (dir + "/link.txt").c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(lernzeile_anhaengen(alt.c_str(), 'c', Kasten{10, 20, 15, 26}), 1);
    EXPECT_EQ(lernzeile_anhaengen((dir + "/link.txt").c_str(), 'd', Kasten{1, 1, 3, 3}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testsatz::datei_inhalt(alt), "1 2 'a' 3 4\n10 20 'c' 5 6\n");
    struct stat st;
    ASSERT_EQ(stat(alt.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(lstat((dir + "/link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testsatz::datei_inhalt(dir + "/ziel.txt"), "5 6 'b' 7 8\n1 1 'd' 2 2\n");
    EXPECT_EQ(dateien_in(dir), (std::vector<std::string>{"alt.txt", "link.txt", "ziel.txt"}));
}

// A write that fails anywhere leaves the old file byte for byte as it was,
// with the reason said and no temporary file left: the disk full in the
// middle of the new text (a file size limit; appending in place would leave
// half a line), a file over the size limit, a link to a FIFO (which stays a
// link), and, where permissions hold (not as root), a folder or a file that
// may not be written.
TEST_F(Lerndatei, MisslungenesAnhaengenLaesstDieDateiWieSieWar)
{
    std::string lang;
    for (int i = 0; i < 40; ++i)
        lang += std::to_string(i) + " 0 'x' 20 30\n";
    struct Fall {
        const char *name;
        std::string inhalt;              // the learn file before
        std::function<void(const std::string &)> vorbereiten; // on the learn file's path
        std::string meldung;             // after the path in quotes
        bool nur_ohne_root;
        rlim_t dateigrenze;              // RLIM_INFINITY: none
    } faelle[] = {
        {"Platte voll", lang, [](const std::string &) {}, " nicht schreiben\n", false, lang.size() + 5},
        {"zu gross", "", [](const std::string &p) { ASSERT_EQ(truncate(p.c_str(), LERNDATEI_TEXT_MAX + 1), 0); },
         " ist groesser als 16777216 Bytes, nicht geschrieben\n", false, RLIM_INFINITY},
        {"Link auf FIFO", "",
         [](const std::string &p) {
             ASSERT_EQ(unlink(p.c_str()), 0);
             ASSERT_EQ(mkfifo((p + ".fifo").c_str(), 0600), 0);
             ASSERT_EQ(symlink((p + ".fifo").c_str(), p.c_str()), 0);
         },
         " ist keine regulaere Datei, nicht geschrieben\n", false, RLIM_INFINITY},
        {"Ordner gesperrt", lang,
         [](const std::string &p) { ASSERT_EQ(chmod(p.substr(0, p.rfind('/')).c_str(), 0500), 0); },
         " nicht oeffnen\n", true, RLIM_INFINITY},
        {"Datei gesperrt", lang, [](const std::string &p) { ASSERT_EQ(chmod(p.c_str(), 0444), 0); },
         " nicht oeffnen\n", true, RLIM_INFINITY},
    };
    int nummer = 0;
    for (const Fall &f : faelle) {
        if (f.nur_ohne_root && geteuid() == 0)
            continue;
        SCOPED_TRACE(f.name);
        const std::string ordner = dir + "/" + std::to_string(++nummer);
        ASSERT_EQ(mkdir(ordner.c_str(), 0700), 0);
        const std::string p = ordner + "/lern.txt";
        std::ofstream(p, std::ios::binary) << f.inhalt;
        f.vorbereiten(p);
        const std::vector<std::string> vorher = dateien_in(ordner);
        const std::string alt = regulaerer_inhalt(p);

        rlimit grenze_alt;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &grenze_alt), 0);
        rlimit grenze = grenze_alt;
        grenze.rlim_cur = f.dateigrenze;
        auto signal_alt = std::signal(SIGXFSZ, SIG_IGN); // the limit answers EFBIG instead of ending the test
        testing::internal::CaptureStdout();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
        const int ergebnis = lernzeile_anhaengen(p.c_str(), 'e', Kasten{100, 200, 114, 220});
        setrlimit(RLIMIT_FSIZE, &grenze_alt);
        const std::string aus = testing::internal::GetCapturedStdout();
        std::signal(SIGXFSZ, signal_alt);

        EXPECT_EQ(ergebnis, 0);
        const std::string art = f.meldung.rfind(" nicht", 0) == 0 ? "konnte " : "";
        EXPECT_EQ(aus, art + "\"" + p + "\"" + f.meldung);
        chmod(ordner.c_str(), 0700);
        const std::string neu = regulaerer_inhalt(p);
        EXPECT_TRUE(neu == alt) << neu.size() << " Bytes statt " << alt.size();
        EXPECT_EQ(dateien_in(ordner), vorher);
        struct stat st;
        ASSERT_EQ(lstat(p.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), std::string(f.name) == "Link auf FIFO");
    }
}
