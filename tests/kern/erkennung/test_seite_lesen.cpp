// Reading with the core alone, no display and no window program linked: a
// character, a word and a section on rendered pages (the cases the display
// test runs through the menus), the text blocks of a page in reading order,
// a block longer than one section scan keeps, and pages read in either order.
#include "befehl.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "../../gui/seiten_netz.h"
#include "abschnitt.h"
#include "bloecke.h"
#include "seite_lesen.h"
#include "tinte.h"
#include "wort.h"
#include "zeichen.h"
#include "testnetz.h"

namespace {

class SeiteLesen : public ::testing::Test {
protected:
    static std::string dir;
    static bool bereit;

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/seite_lesen_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        testing::internal::CaptureStdout();
        bereit = seiten::netz_bauen(dir, dir + "/netz.dat") && nnw_einlesen(netz, (dir + "/netz.dat").c_str()) &&
                 seiten::rendern("a", dir + "/zeichen.ppm", "80x80") &&
                 seiten::rendern("census", dir + "/wort.ppm") &&
                 seiten::rendern("come mesa\ncause acne\ncensus", dir + "/abschnitt.ppm");
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite()
    {
        if (!dir.empty())
            ordner_entfernen(dir);
    }

    // Loads a page as a fresh page of the reader (stdout captured away).
    static bool laden(const std::string &name)
    {
        testing::internal::CaptureStdout();
        bild.anlegen(0, 0);
        bild_einlesen((dir + "/" + name).c_str());
        seite_zuruecksetzen(netz);
        testing::internal::GetCapturedStdout();
        return bild.daten != nullptr;
    }
    template <class F> static auto still(F f)
    {
        testing::internal::CaptureStdout();
        auto r = f();
        testing::internal::GetCapturedStdout();
        return r;
    }
    // The page's square from its top-left corner, as the window shows a fresh page.
    static Kasten ganze_seite()
    {
        const int n = std::max(bild.breite, bild.hoehe);
        return Kasten{0, 0, n, n};
    }
    static std::string lies_seite(const std::string &name)
    {
        if (!laden(name))
            return "(nicht lesbar)";
        return still([] { return seite_lesen(netz); });
    }
};
std::string SeiteLesen::dir;
bool SeiteLesen::bereit = false;

TEST_F(SeiteLesen, ZeichenWortUndAbschnitt)
{
    ASSERT_TRUE(bereit);
    ASSERT_TRUE(laden("zeichen.ppm"));
    EXPECT_EQ(still([] { return zeichen_im_kasten_scannen(netz, ganze_seite(), "zeichen"); }), 'a');

    ASSERT_TRUE(laden("wort.ppm"));
    char wort[WORT_MAX];
    EXPECT_EQ(still([&] { return wort_im_kasten_scannen(netz, ganze_seite(), wort); }), 6);
    EXPECT_STREQ(wort, "census");

    ASSERT_TRUE(laden("abschnitt.ppm"));
    std::string text;
    Abschnittsrest rest;
    const Kasten k = ganze_seite();
    still([&] { return abschnitt_scannen(netz, k.x0, k.y0, k.breite(), k.hoehe(), text, &rest); });
    EXPECT_EQ(text, "come mesa\ncause acne\ncensus");
    EXPECT_FALSE(rest.voll);
    EXPECT_EQ(lies_seite("abschnitt.ppm"), "come mesa\ncause acne\ncensus");
}

// Blocks: a wide blank band splits the page into blocks read top to bottom;
// two columns side by side are read left column first, though their lines
// stand level with each other.
TEST_F(SeiteLesen, BloeckeInLeserichtung)
{
    ASSERT_TRUE(bereit);
    const std::string spalten = dir + "/spalten.ppm";
    const std::vector<std::string> schrift = woerter("convert -background white -fill black -font DejaVu-Sans "
                                                     "-pointsize 50 -kerning -3.5");
    std::vector<std::string> argv = schrift;
    for (const char *w : {"label:come mesa\ncause acne", "-gravity", "east", "-splice", "200x0",
                          "label:census\nsauce", "-gravity", "north", "+append", "-bordercolor", "white",
                          "-border", "20", "-depth", "8"})
        argv.push_back(w);
    argv.push_back("ppm:" + spalten);
    ASSERT_EQ(befehl_ausfuehren(argv, true), 0);
    EXPECT_EQ(lies_seite("spalten.ppm"), "come mesa\ncause acne\n\ncensus\nsauce");

    const std::string oben_unten = dir + "/oben_unten.ppm";
    argv = schrift;
    for (const char *w : {"label:census", "label:come mesa", "-gravity", "west", "-splice", "0x150", "-append",
                          "-bordercolor", "white", "-border", "20", "-depth", "8"})
        argv.push_back(w);
    argv.push_back("ppm:" + oben_unten);
    ASSERT_EQ(befehl_ausfuehren(argv, true), 0);
    ASSERT_TRUE(laden("oben_unten.ppm"));
    std::vector<Textblock> b = still([] { return textbloecke_finden(0, 0, bild.breite, bild.hoehe); });
    ASSERT_EQ(b.size(), 2u);
    EXPECT_LT(b[0].y + b[0].hoehe, b[1].y); // apart, the upper one first
    EXPECT_EQ(lies_seite("oben_unten.ppm"), "census\n\ncome mesa");

    // a page without ink has no blocks and no text
    ASSERT_EQ(befehl_ausfuehren({"convert", "-size", "300x200", "xc:white", "-depth", "8", "ppm:" + dir + "/leer.ppm"}), 0);
    EXPECT_EQ(lies_seite("leer.ppm"), "");
}

// More text than one section scan keeps (1999 characters): read in parts,
// every line whole.
TEST_F(SeiteLesen, LangerBlockInTeilen)
{
    ASSERT_TRUE(bereit);
    // 10 rendered lines (a label holds no more), the page 8 of them one below
    // the other
    std::string zeilen, soll;
    for (int i = 0; i < 10; ++i)
        zeilen += std::string(i ? "\n" : "") + "census acne come mesa cause";
    std::vector<std::string> argv{"convert"};
    for (int i = 0; i < 8; ++i) {
        soll += (i ? "\n" : "") + zeilen;
        argv.push_back(dir + "/teil.ppm");
    }
    ASSERT_GT(soll.size(), 2000u);
    const std::string teil = dir + "/teil.ppm";
    ASSERT_TRUE(seiten::rendern(zeilen, teil));
    for (const char *w : {"-append", "-depth", "8"})
        argv.push_back(w);
    argv.push_back("ppm:" + dir + "/lang.ppm");
    ASSERT_EQ(befehl_ausfuehren(argv), 0);
    ASSERT_TRUE(laden("lang.ppm"));
    // one section scan alone stops inside the page
    std::string text;
    Abschnittsrest rest;
    still([&] { return abschnitt_scannen(netz, 0, 0, bild.breite, bild.hoehe, text, &rest); });
    ASSERT_TRUE(rest.voll);
    EXPECT_EQ(text.substr(0, rest.laenge_vorher), soll.substr(0, rest.laenge_vorher));
    ASSERT_TRUE(laden("lang.ppm"));
    EXPECT_EQ(still([] { return bereich_lesen(netz, 0, 0, bild.breite, bild.hoehe); }), soll);
}

// What one page's reading leaves behind (gelerntakt narrowed by the section
// scan, thresholds, the view) does not change the next page's text.
TEST_F(SeiteLesen, ReihenfolgeDerSeitenGleichgueltig)
{
    ASSERT_TRUE(bereit);
    const std::string a1 = lies_seite("abschnitt.ppm"), b1 = lies_seite("wort.ppm");
    const std::string b2 = lies_seite("wort.ppm"), a2 = lies_seite("abschnitt.ppm");
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(b1, "census");
}

} // namespace
