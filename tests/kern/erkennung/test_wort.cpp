// Word scanning: boxes by blank columns (the dot of an i left outside, thin
// parts joined), the buffer limit, and the recognition-driven reader with
// its acceptance thresholds and its progress rule.
#include <cstring>

#include "erkennung_hilfe.h"
#include "handler.h"
#include "sicht.h"
#include "wort.h"
#include "testnetz.h"

using namespace hilfe;

namespace {

class Wort : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(120, 60);
        schwelle_schwarz = 128;
        schwelle_weiss = 128;
        netz_fest({{'x', 0.9}, {127, 0.9}});
    }
};

TEST_F(Wort, NaechstesZeichenOhneIPunkt)
{
    rechteck(20, 11, 23, 15); // dot
    rechteck(20, 18, 23, 39); // stem
    int x = 15, y = 8, b = 30, h = 35;
    naechstes_zeichen_eingrenzen(x, y, b, h, 0);
    EXPECT_EQ(x, 19) << "one blank column on the left";
    EXPECT_EQ(b, 4);
    EXPECT_EQ(y, 17) << "top: the blank row above the stem";
    EXPECT_EQ(h, 22);

    // nothing with ink: the box at the column limit; a limit beyond the
    // image reads nothing outside it
    x = 60, y = 8, b = 5, h = 35;
    naechstes_zeichen_eingrenzen(x, y, b, h, 0);
    EXPECT_EQ(x, 60 + 35 - 2);
    EXPECT_EQ(b, 2);
    x = 110, y = 50, b = 5, h = 400;
    naechstes_zeichen_eingrenzen(x, y, b, h, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(Wort, SpaltenschnittVerbindetDuenneTeile)
{
    rechteck(20, 15, 22, 36); // two thin parts of one letter
    rechteck(23, 15, 25, 36);
    rechteck(30, 15, 38, 36); // a second letter
    char wort[WORT_MAX];
    EXPECT_EQ(wortscannen_neu(netz, 0, wort, 15, 12, 30, 26, 128, 0), 2);
    EXPECT_STREQ(wort, "xx");

    // a region four times as high as wide is no word
    EXPECT_EQ(wortscannen_neu(netz, 0, wort, 15, 12, 10, 40, 128, 0), 0);
    EXPECT_STREQ(wort, "");
}

TEST_F(Wort, SpaltenschnittHoechstens199Zeichen)
{
    seite(1300, 30);
    for (int x = 2; x + 4 < 1300; x += 5)
        rechteck(x, 5, x + 4, 25);
    char wort[WORT_MAX];
    std::memset(wort, 'q', sizeof wort);
    EXPECT_EQ(wortscannen_neu(netz, 0, wort, 0, 0, 1300, 30, 128, 0), WORT_MAX - 1);
    EXPECT_EQ(std::strlen(wort), size_t(WORT_MAX - 1));
}

TEST_F(Wort, ZeichenSuchenSchwellen)
{
    rechteck(20, 10, 32, 39); // too wide for i, j, l
    rechteck(33, 30, 34, 39); // a separate mark right of it
    struct Fall {
        const char *name;
        double bester, ganz; // score of 'x' and Y[127]
        int code;
        bool unsicher;
    } faelle[] = {
        {"sicher", 0.9, 0.9, 'x', false},
        {"unsicher angenommen", 0.7, 0.6, 'x', true},
        {"abgelehnt", 0.7, 0.4, 0, false},
    };
    for (auto &f : faelle) {
        netz_fest({{'x', f.bester}, {127, f.ganz}});
        double wert = -5;
        int code = -1;
        Kasten box;
        std::string text = ausgabe([&] { code = zeichen_suchen(netz, 29, 15, 10, 40, 29, 128, wert, box); });
        EXPECT_EQ(code, f.code) << f.name;
        EXPECT_NEAR(wert, f.code ? f.bester : 0.0, 1e-9) << f.name;
        EXPECT_EQ(enthaelt(text, "unsicheres Zeichen bei 20 38\n"), f.unsicher) << f.name << text;
        // the rejected box is 14 wide: the search goes on at column 34 and
        // never looks at the mark in column 33
        EXPECT_EQ(box.x0, 19) << f.name;
    }
}

// The i/j/l rule decides a stroke by geometry before the network is asked;
// where the network reads the stroke well as another letter, the rule
// misfired and yields: a single stroke to anything but i, j and I (which a
// plain stroke may well be), a stroke under a dot only to a letter that is
// no plain stem.
TEST_F(Wort, IjRegelWeichtDemNetz)
{
    struct Fall {
        const char *name;
        bool punkt;
        char netz;
        double wert;
        int code;
    } faelle[] = {
        {"Strich, Netz liest t", false, 't', 0.9, 't'},
        {"Strich, Netz liest 1", false, '1', 0.9, '1'},
        {"Strich, Netz liest I", false, 'I', 0.9, 'l'},
        {"Strich, Netz liest i", false, 'i', 0.9, 'l'},
        {"Strich, Netz unsicher", false, 't', 0.6, 'l'},
        {"i, Netz liest l", true, 'l', 0.9, 'i'},
        {"i, Netz liest 1", true, '1', 0.9, 'i'},
        {"i, Netz liest r", true, 'r', 0.9, 'r'},
    };
    for (auto &f : faelle) {
        seite(120, 60);
        if (f.punkt) {
            rechteck(20, 12, 23, 16);
            rechteck(20, 20, 23, 39);
        } else {
            rechteck(20, 10, 23, 39);
        }
        netz_fest({{f.netz, f.wert}, {127, 0.9}});
        double wert = 0;
        int code = 0;
        Kasten box;
        ausgabe([&] { code = zeichen_suchen(netz, 29, 15, 10, 40, 29, 128, wert, box); });
        EXPECT_EQ(code, f.code) << f.name;
        if (f.wert > 0.65) {
            EXPECT_EQ(ij_ueberstimmt(f.punkt ? 'i' : 'l', f.netz) != 0, f.code == f.netz) << f.name;
        }
    }
}

TEST_F(Wort, ZeichenSuchenNachFehlschlagNaechsteSpalte)
{
    rechteck(5, 38, 6, 39, 150); // grey: dark for the column search only
    rechteck(20, 10, 32, 39);
    double wert;
    int code = 0;
    Kasten box;
    std::string text = ausgabe([&] { code = zeichen_suchen(netz, 29, 3, 10, 40, 29, 200, wert, box); });
    EXPECT_TRUE(enthaelt(text, "Fehler: kein dunkler Pixel nahe 5 38 gefunden\n")) << text;
    EXPECT_EQ(code, 'x');
    EXPECT_EQ(box.x0, 19) << "the character found is the block, not the grey mark";
}

TEST_F(Wort, WortscannenKeinZeichen)
{
    char wort[WORT_MAX + 1];
    int n = -1;
    std::string text = ausgabe([&] { n = wortscannen(netz, 29, wort, 10, 10, 50, 29, 128); });
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(wort, "");
    EXPECT_TRUE(enthaelt(text, "keine Zeichen gefunden\n"));
}

TEST_F(Wort, WortscannenKeinFortschrittLinksVomStart)
{
    // a low block left of the start: its box starts 10 columns left of the
    // start and ends 3 columns right of it
    rechteck(10, 25, 21, 39);
    char wort[WORT_MAX + 1];
    int n = 0;
    std::string text = ausgabe([&] { n = wortscannen(netz, 29, wort, 19, 10, 21, 29, 128); });
    EXPECT_TRUE(enthaelt(text, "Fehler x0<startx0: x0=9, startx0=19, nx=13\n")) << text;
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(wort, "x");
}

TEST_F(Wort, WortscannenLiestBuchstabenMitIhrenSpalten)
{
    rechteck(20, 10, 30, 39);
    rechteck(33, 10, 43, 39);
    char wort[WORT_MAX + 1];
    int links[WORT_MAX], rechts[WORT_MAX];
    EXPECT_EQ(wortscannen(netz, 29, wort, 19, 10, 25, 29, 128, links, rechts), 2);
    EXPECT_STREQ(wort, "xx");
    EXPECT_EQ(maxx0, 44);
    // each letter's box with one blank column on either side
    EXPECT_EQ(links[0], 19);
    EXPECT_EQ(rechts[0], 31);
    EXPECT_EQ(links[1], 32);
    EXPECT_EQ(rechts[1], 44);

    // nothing enabled: code 0 is kept as '?' so the word is not cut short
    netz_fest({{127, 0.9}});
    EXPECT_EQ(wortscannen(netz, 29, wort, 19, 10, 25, 29, 128), 2);
    EXPECT_STREQ(wort, "??");
}

TEST_F(Wort, MenueWortScannen)
{
    rechteck(20, 10, 30, 39);
    rechteck(33, 10, 43, 39);
    shiftx = 10;
    shifty = 5;
    bild.nx = bild.ny = 45;
    std::string text = ausgabe([] { m_wortscannen(0); });
    EXPECT_EQ(text.rfind("m_wortscannen()\n", 0), 0u) << text;
    EXPECT_TRUE(enthaelt(text, "gefundenes Wort:\"xx\"\n")) << text;
    EXPECT_EQ(shiftx, 10);
}

} // namespace
