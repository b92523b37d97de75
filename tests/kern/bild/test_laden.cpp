// Loading pages in the process: the sample page stored in every scan format
// (PNG grey, palette, text in alpha, 16 bit; JPEG; PBM; PGM of three maximum
// values; PPM of maximum value 1; 1-bit BMP; Group-4 TIFF with one and two
// pages; inverted) reads its text block exactly, the lossless ones pixel for
// pixel as the PNG; cut-off files are refused with the file and the reason.
#include "befehl.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bild.h"
#include "laden.h"
#include "netz.h"
#include "seitenleser.h"
#include "testsatz.h"
#include "zeichenbild.h"
#include "testnetz.h"

namespace {

const char *const TEXT = "Zwoelf Boxer kaempfen im Wind.\n"
                         "Der Fuchs liest sieben Buecher.\n"
                         "Viktor malt heute gut.";

std::string beispiele() { return std::string(GLYFANT_QUELLE_DIR) + "/beispiele"; }

std::string inhalt(const std::string &datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

void schreiben(const std::string &datei, const std::string &daten)
{
    std::ofstream(datei, std::ios::binary) << daten;
}

// The grey page as a binary PGM of the given maximum value.
std::string als_pgm(const Bild &b, int maxval)
{
    std::string d = "P5\n" + std::to_string(b.breite) + " " + std::to_string(b.hoehe) + "\n" +
                    std::to_string(maxval) + "\n";
    for (std::size_t i = 0; i < b.groesse(); ++i) {
        unsigned wert = (b.daten[i] * static_cast<unsigned>(maxval) + 127) / 255;
        if (maxval > 255)
            d += static_cast<char>(wert >> 8);
        d += static_cast<char>(wert & 0xff);
    }
    return d;
}

// The same as a colour PPM of maximum value 1 (a black and white page).
std::string als_ppm1(const Bild &b)
{
    std::string d = "P6\n" + std::to_string(b.breite) + " " + std::to_string(b.hoehe) + "\n1\n";
    for (std::size_t i = 0; i < b.groesse(); ++i)
        d.append(3, static_cast<char>(b.daten[i] >= 128));
    return d;
}

std::vector<unsigned char> pixel(const Bild &b) { return {b.daten.get(), b.daten.get() + b.groesse()}; }

class Formate : public testing::Test {
protected:
    static inline std::string dir;
    static inline Kasten block;
    static inline Seitenbild png; // the sample page as it is stored

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/glyfant-laden-XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr);
        dir = vorlage;
        testsatz::parameter_grundwerte();
        lernrand = Lernrand{};
        testing::internal::CaptureStdout();
        neuronen_init(netz, (beispiele() + "/NeuronalesNetzSpektr.dat").c_str());
        testing::internal::GetCapturedStdout();
        const std::string lern = inhalt(beispiele() + "/lerndaten.txt");
        int b, h;
        const size_t p = lern.find("; Textblock: ");
        ASSERT_NE(p, std::string::npos);
        ASSERT_EQ(std::sscanf(lern.c_str() + p, "; Textblock: x=%d y=%d breite=%d hoehe=%d", &block.x0, &block.y0,
                              &b, &h),
                  4);
        block.x1 = block.x0 + b;
        block.y1 = block.y0 + h;
        png = seite_laden((beispiele() + "/seite.png").c_str(), "seite.png");
        ASSERT_EQ(png.fehler, "");
    }
    static void TearDownTestSuite() { ordner_entfernen(dir); }

    // convert ARGS from the sample page into dir/ziel ("PNG8:name": the
    // format before the name)
    static void umwandeln(const std::vector<std::string> &args, const std::string &ziel)
    {
        const size_t p = ziel.find(':') + 1;
        std::vector<std::string> argv{"convert", beispiele() + "/seite.png"};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(ziel.substr(0, p) + dir + "/" + ziel.substr(p));
        ASSERT_EQ(befehl_ausfuehren(argv), 0) << ziel;
    }
};

TEST_F(Formate, JedesFormatLiestDenTextblock)
{
    struct Fall {
        const char *datei;
        std::vector<std::string> args; // convert seite.png ARGS -> PRAEFIX:datei
        const char *praefix; // convert's output format, when the name does not say it
        std::string selbst;  // else the bytes written here
        bool wie_png;        // lossless: the same grey pixels as the PNG
        int seite = 0;       // the page read (two pages: the file made once)
    };
    const std::vector<std::string> zweite{beispiele() + "/seite.png", "-compress", "group4"};
    const Fall faelle[] = {
        {"grau.png", woerter("-define png:color-type=0 -define png:bit-depth=8"), "", "", true},
        {"palette.png", woerter("-type Palette"), "PNG8:", "", true},
        // black colour everywhere, the text only in the alpha channel
        {"alpha.png", woerter("-alpha copy -channel A -negate +channel -fill black -colorize 100"), "PNG32:", "", true},
        {"seite.jpg", woerter("-quality 85"), "", "", false},
        {"p1.pbm", woerter("-compress none"), "", "", true},
        {"p4.pbm", woerter(""), "", "", true},
        {"g15.pgm", woerter(""), "", als_pgm(png.bild, 15), true},
        {"g255.pgm", woerter(""), "", als_pgm(png.bild, 255), true},
        {"g65535.pgm", woerter(""), "", als_pgm(png.bild, 65535), true},
        {"tief.png", woerter(""), "", "", true}, // from g65535.pgm: 16-bit grey
        {"m1.ppm", woerter(""), "", als_ppm1(png.bild), true},
        {"bilevel.bmp", woerter("-type bilevel"), "BMP3:", "", true},
        {"g4.tif", woerter("-compress group4"), "", "", true},
        {"zwei.tif", zweite, "", "", true, 0},
        {"zwei.tif", zweite, "", "", true, 1},
        {"negativ.png", woerter("-negate"), "", "", true},
    };
    for (const Fall &f : faelle) {
        const std::string pfad = dir + "/" + f.datei;
        if (!f.selbst.empty())
            schreiben(pfad, f.selbst);
        else if (std::string(f.datei) == "tief.png") {
            // straight from the 16-bit PGM: convert's own way from the 1-bit
            // sample page to 16-bit grey changes the picture
            ASSERT_EQ(befehl_ausfuehren({"convert", dir + "/g65535.pgm", "-define", "png:bit-depth=16", "-define",
                                         "png:color-type=0", pfad}),
                      0);
        } else if (f.seite == 0)
            umwandeln(f.args, std::string(f.praefix) + f.datei);
        const Seitenbild s = seite_laden(pfad.c_str(), f.datei, f.seite);
        ASSERT_EQ(s.fehler, "") << f.datei;
        EXPECT_EQ(s.seiten, std::string(f.datei) == "zwei.tif" ? 2 : 1) << f.datei;
        EXPECT_EQ(s.invertiert, std::string(f.datei) == "negativ.png") << f.datei;
        // the counts handed on are those of the page as given (inverted or not)
        EXPECT_TRUE(s.gezaehlt && s.haeufigkeit == grau_haeufigkeit(s.bild)) << f.datei;
        ASSERT_EQ(s.bild.breite, png.bild.breite) << f.datei;
        ASSERT_EQ(s.bild.hoehe, png.bild.hoehe) << f.datei;
        if (f.wie_png) {
            EXPECT_TRUE(pixel(s.bild) == pixel(png.bild)) << f.datei << " differs from the PNG";
        }
        EXPECT_EQ(seitenleser_text(netz, s.bild, &block), TEXT) << f.datei << " page " << f.seite;
    }
}

TEST_F(Formate, AbgeschnitteneDateienWerdenMitGrundAbgelehnt)
{
    struct Fall {
        const char *datei, *convert, *art;
    };
    const Fall faelle[] = {
        {"kurz.png", "", "PNG"},
        {"kurz.jpg", "-quality 85", "JPEG"},
        {"kurz.tif", "-compress group4", "TIFF"},
        {"kurz.pbm", "", "PNM"},
        {"kurz.ppm", "", "Bilddaten zu kurz"},
    };
    for (const Fall &f : faelle) {
        umwandeln(woerter(f.convert), f.datei);
        const std::string pfad = dir + "/" + f.datei;
        const std::string ganz = inhalt(pfad);
        // half the file: the header is whole, the picture is not
        schreiben(pfad, ganz.substr(0, ganz.size() / 2));
        const Seitenbild s = seite_laden(pfad.c_str(), f.datei);
        EXPECT_EQ(s.fehler.rfind(std::string("Fehler in \"") + f.datei + "\": ", 0), 0u) << s.fehler;
        EXPECT_NE(s.fehler.find(f.art), std::string::npos) << s.fehler;
        EXPECT_EQ(s.bild.daten, nullptr) << f.datei;
    }
}

// A page wholly transparent is a white page, not the black of its colour;
// a page without a dark majority is not inverted, whatever its ink.
TEST(Hintergrund, TransparentIstWeissUndHellBleibt)
{
    char vorlage[] = "/tmp/glyfant-laden-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    const std::string dir = vorlage;
    ASSERT_EQ(befehl_ausfuehren({"convert", "-size", "40x20", "xc:rgba(0,0,0,0)", "PNG32:" + dir + "/leer.png"}), 0);
    ASSERT_EQ(befehl_ausfuehren({"convert", "-size", "40x20", "xc:white", "-fill", "black", "-draw",
                                 "rectangle 0,0 19,19", dir + "/halb.png"}),
              0);
    const Seitenbild leer = seite_laden((dir + "/leer.png").c_str(), "leer.png");
    ASSERT_EQ(leer.fehler, "");
    EXPECT_EQ(pixel(leer.bild), std::vector<unsigned char>(800, 255));
    const Seitenbild halb = seite_laden((dir + "/halb.png").c_str(), "halb.png");
    ASSERT_EQ(halb.fehler, "");
    EXPECT_FALSE(halb.invertiert); // half black: no majority
    EXPECT_EQ(halb.bild.daten[0], 0);
    ordner_entfernen(dir);
}

// The program's own P5 and P6 are read straight from a file, every other
// format from the file's bytes in memory: both ways give the same page, the
// same inversion and the same refusal.
TEST(Hintergrund, PnmAusDateiWieAusSpeicher)
{
    char vorlage[] = "/tmp/glyfant-laden-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    const std::string dir = vorlage;
    // 8-bit colour whose averages round up and down, grey, 16 bit, a dark
    // page, a page cut short, and a second page asked of a one-page file
    auto farbe = [] {
        std::string d = "P6\n7 3\n255\n";
        for (int i = 0; i < 7 * 3 * 3; ++i)
            d += static_cast<char>((i * 37 + 11) % 256);
        return d;
    };
    std::string dunkel = "P5\n6 4\n255\n" + std::string(24, '\x10');
    dunkel[dunkel.size() - 3] = '\xf0';
    const struct Fall {
        const char *name;
        std::string daten;
        int nummer;
    } faelle[] = {
        {"farbe.ppm", farbe(), 0},
        {"grau.pgm", "P5\n3 2\n255\n\x01\x80\xff\x00\x7f\xfe", 0},
        {"tief.ppm", std::string("P6\n1 2\n65535\n") + std::string("\x0a\xff\x14\x00\x1f\x80\xff\xff\x00\x00\x80\x00", 12), 0},
        {"dunkel.pgm", dunkel, 0},
        {"kurz.ppm", "P6\n4 4\n255\n\x01\x02\x03", 0},
        {"zweite.pgm", "P5\n1 1\n255\n\x05", 1},
    };
    for (const Fall &f : faelle) {
        const std::string pfad = dir + "/" + f.name;
        schreiben(pfad, f.daten);
        const Seitenbild datei = seite_laden(pfad.c_str(), f.name, f.nummer);
        const Seitenbild speicher = seite_aus_speicher(reinterpret_cast<const unsigned char *>(f.daten.data()),
                                                       f.daten.size(), f.name, f.nummer);
        EXPECT_EQ(datei.fehler, speicher.fehler) << f.name;
        EXPECT_EQ(datei.seiten, speicher.seiten) << f.name;
        EXPECT_EQ(datei.invertiert, speicher.invertiert) << f.name;
        ASSERT_EQ(datei.bild.groesse(), speicher.bild.groesse()) << f.name;
        for (std::size_t i = 0; i < datei.bild.groesse(); ++i)
            ASSERT_EQ(datei.bild.daten[i], speicher.bild.daten[i]) << f.name << " pixel " << i;
    }
    EXPECT_TRUE(seite_laden((dir + "/dunkel.pgm").c_str(), "dunkel.pgm").invertiert);
    EXPECT_NE(seite_laden((dir + "/kurz.ppm").c_str(), "kurz.ppm").fehler.find("Bilddaten zu kurz"), std::string::npos);
    ordner_entfernen(dir);
}

} // namespace

// A PNG chunk that declares more bytes than the file holds is refused before
// the decoder allocates it (a 2 GB text chunk in a page of a few bytes).
TEST_F(Formate, PngAbschnittUeberDasDateiendeWirdAbgelehnt)
{
    umwandeln({}, "gross.png");
    const std::string pfad = dir + "/gross.png";
    std::string png = inhalt(pfad);
    const size_t iend = png.rfind("IEND");
    ASSERT_NE(iend, std::string::npos);
    // a tEXt chunk before IEND whose length says 0x7e000000 bytes
    const std::string stueck = std::string("\x7e\x00\x00\x00", 4) + "tEXtkey" + std::string(1, '\0') + "wert";
    png.insert(iend - 4, stueck);
    schreiben(pfad, png);
    const Seitenbild s = seite_laden(pfad.c_str(), "gross.png");
    EXPECT_NE(s.fehler.find("ueber das Dateiende"), std::string::npos) << s.fehler;
    EXPECT_EQ(s.bild.daten, nullptr);
}
