// Section scanning: region narrowing, the letter height of a line, the
// splitting into lines and words, punctuation placement and the full text
// buffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "abschnitt.h"
#include "erkennung_hilfe.h"
#include "handler.h"
#include "sicht.h"

using namespace hilfe;

namespace {

class Abschnitt : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(60, 60);
        netz_fest({{'x', 0.9}, {127, 0.9}});
    }
    // letter blocks 8 x 20 at the given columns, rows [top, top + 20)
    static void buchstaben(int top, std::initializer_list<int> spalten)
    {
        for (int x : spalten)
            rechteck(x, top, x + 8, top + 20);
    }
    static std::string scannen(int x, int y, int b, int h)
    {
        shiftx = x;
        shifty = y;
        bild.nx = b;
        bild.ny = h;
        return ausgabe([] { m_abschnittscannen(0); });
    }
    static std::string text_aus(const std::string &ausgabe)
    {
        const std::string marke = "gefundener Text in Abschnitt:\n";
        auto p = ausgabe.find(marke);
        if (p == std::string::npos)
            return "<keiner>";
        std::string t = ausgabe.substr(p + marke.size());
        return t.substr(0, t.size() - 1); // own line
    }
};

TEST_F(Abschnitt, EingrenzenAufTinte)
{
    struct Fall {
        const char *name;
        int bx0, by0, bx1, by1; // ink block (exclusive ends); bx0 < 0: none
        int x, y, b, h;         // region before
        int ex, ey, eb, eh;     // after
    } faelle[] = {
        {"Block", 20, 15, 30, 25, 10, 10, 40, 40, 19, 14, 11, 11},
        {"Tinte in letzter Zeile und Spalte", 25, 15, 30, 30, 10, 10, 20, 20, 24, 14, 5, 15},
        {"weisses Papier", -1, 0, 0, 0, 10, 10, 30, 30, 39, 39, 0, 0},
    };
    for (auto &f : faelle) {
        seite(60, 60);
        if (f.bx0 >= 0)
            rechteck(f.bx0, f.by0, f.bx1, f.by1);
        int x = f.x, y = f.y, b = f.b, h = f.h;
        int s = bereich_eingrenzen(x, y, b, h);
        EXPECT_EQ(x, f.ex) << f.name;
        EXPECT_EQ(y, f.ey) << f.name;
        EXPECT_EQ(b, f.eb) << f.name;
        EXPECT_EQ(h, f.eh) << f.name;
        EXPECT_EQ(s, schwelle_schwarz) << f.name;
        if (f.bx0 < 0) {
            EXPECT_EQ(schwelle_schwarz, 127);
            EXPECT_EQ(schwelle_weiss, 107);
        }
    }
}

TEST_F(Abschnitt, EingrenzenBeschneidetAmBildrand)
{
    // cut to the page's 10 x 20 corner first: its white narrows to the
    // corner pixel's row and column
    int x = 50, y = 40, b = 30, h = 30;
    bereich_eingrenzen(x, y, b, h);
    EXPECT_EQ(x, 59);
    EXPECT_EQ(y, 59);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(h, 0);
    // a region wholly beyond the page: empty
    x = 100, y = 100, b = 28, h = 28;
    EXPECT_EQ(bereich_eingrenzen(x, y, b, h), 127);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(h, 0);

    // the window's view is cut likewise before it is scanned, keeping a pixel
    scannen(50, 40, 30, 30);
    EXPECT_EQ(bild.nx, 10);
    EXPECT_EQ(bild.ny, 20);
    scannen(100, 100, 28, 28);
    EXPECT_EQ(bild.nx, 1);
    EXPECT_EQ(bild.ny, 1);
}

TEST_F(Abschnitt, BuchstabenhoeheAusZeilenprofil)
{
    schwelle_schwarz = 128;
    struct Fall {
        const char *name;
        int voll, duenn; // rows with 10 and with 2 dark pixels, top down
        int ergebnis;
        const char *meldung;
    } faelle[] = {
        {"nur kleine Buchstaben", 20, 0, 20, "hoehe=20 obe=0 unt=0\nbuhoehe unsicher: 20\n"},
        {"mit Unterlaengen", 29, 7, 30, "hoehe=36 obe=0 unt=6\n"},
        {"mit Komma", 28, 4, 29, nullptr},
    };
    for (auto &f : faelle) {
        seite(60, 60);
        rechteck(10, 5, 20, 5 + f.voll);
        rechteck(10, 5 + f.voll, 12, 5 + f.voll + f.duenn);
        int e = 0;
        std::string text = ausgabe([&] { e = buchstabenhoehe_aus_zeile_ermitteln(0, 5, 60, 5 + f.voll + f.duenn); });
        EXPECT_EQ(e, f.ergebnis) << f.name;
        if (f.meldung) {
            EXPECT_EQ(text, f.meldung) << f.name;
        }
    }
    // 28 full rows and 4 thin: 30 / 32 is near 29 / (29 + 7 / 2)
    std::string text = ausgabe([] { buchstabenhoehe_aus_zeile_ermitteln(0, 5, 60, 37); });
    EXPECT_TRUE(enthaelt(text, "Zeile vermutlich mit Komma oder Strichpunkt\n")) << text;

    // metrics of 0 and an empty line divide by nothing
    bu_hoehe = bu_unterlaenge = bu_oberlaenge = 0;
    ausgabe([] { buchstabenhoehe_aus_zeile_ermitteln(0, 5, 60, 37); });
    ausgabe([] { buchstabenhoehe_aus_zeile_ermitteln(0, 5, 60, 5); });
}

// The base line is where the line's ink mass ends: an ascender zone that
// the letter height leaves out (bu_oberlaenge set) must not move it up into
// the letters, where punctuation and the word reader would take it.
TEST_F(Abschnitt, GrundlinieWoDieTinteEndet)
{
    for (int ober : {0, 5}) {
        seite(120, 60);
        buchstaben(20, {20, 30, 40}); // rows [20, 40)
        rechteck(20, 10, 22, 20);     // a thin ascender on the first letter
        bu_oberlaenge = ober;
        schwelle_schwarz = 128;
        int grundlinie = 0;
        ausgabe([&] { buchstabenhoehe_aus_zeile_ermitteln(10, 10, 110, 40, grundlinie); });
        EXPECT_EQ(grundlinie, 40) << ober;
        std::string aus = scannen(10, 5, 100, 50);
        EXPECT_TRUE(enthaelt(aus, "starty0=10, endx0=28, endy0=40)\n")) << ober << aus;
        EXPECT_EQ(text_aus(aus), "xxx") << ober;
    }
}

TEST_F(Abschnitt, WorttrennungDurchMaxAbstand)
{
    // letters 2 blank columns apart; between the pairs bu_maxabstand + 1
    // (one word) or bu_maxabstand + 2 blank columns (two words)
    struct Fall {
        int luecke;
        const char *text;
    } faelle[] = {{5, "xxxx"}, {6, "xx xx"}};
    buchstabenmasse_bestaetigt = 1; // the user's value, not the page's split
    for (auto &f : faelle) {
        seite(120, 60);
        int x2 = 20 + 8 + 2 + 8 + f.luecke;
        buchstaben(20, {20, 30, x2, x2 + 10});
        EXPECT_EQ(text_aus(scannen(10, 10, 100, 40)), f.text) << f.luecke;
    }
}

// Without values set by the user, the split between letter and word gaps
// comes from the page: two classes of gaps, the word gaps at least twice as
// wide on average; the limit lies midway.
TEST_F(Abschnitt, WortabstandAusDenLueckenDerSeite)
{
    struct Fall {
        const char *name;
        std::vector<int> luecken;
        int maxabstand;
    } faelle[] = {
        {"keine", {}, -1},
        {"zu wenige", {3, 12}, -1},
        {"Buchstaben 2..3, Woerter 9..10", {2, 3, 2, 9, 2, 10, 3}, 5},
        {"Schreibmaschine: Buchstaben bis 14, Woerter ab 30", {8, 14, 3, 30, 9, 31, 14}, 21},
        {"ein Wort: keine klare Teilung", {2, 2, 3, 4}, -1},
    };
    for (auto &f : faelle) {
        int m = 0;
        ausgabe([&] { m = wortabstand_aus_luecken(f.luecken); });
        EXPECT_EQ(m, f.maxabstand) << f.name;
    }

    // a page with letter gaps of 2 and word gaps of 12 reads as three words,
    // though 12 blank columns are far more than bu_maxabstand + 1 would allow
    // and far less would do; with values set by the user those hold
    seite(160, 60);
    buchstaben(20, {10, 20, 30, 50, 60, 80, 90, 100});
    for (int bestaetigt : {0, 1}) {
        buchstabenmasse_bestaetigt = bestaetigt;
        bu_maxabstand = 40;
        std::string aus = scannen(5, 10, 150, 40);
        EXPECT_EQ(text_aus(aus), bestaetigt ? "xxxxxxxx" : "xxx xx xxx") << aus;
    }
}

// Reading a word sets the adaptive thresholds of each box it examines; the
// search for the next word's letters must use the section's ink test again:
// a faint column after a grey letter is no letter of its own.
TEST_F(Abschnitt, NaechstesWortMitDerSchwelleDesAbschnitts)
{
    seite(120, 60);
    rechteck(10, 20, 18, 40);      // black letter
    rechteck(20, 20, 28, 40, 100); // grey letter, a light speck beside it
    rechteck(19, 25, 20, 26, 250);
    rechteck(28, 20, 29, 40, 150); // faint edge: no ink for the section
    rechteck(50, 20, 58, 40);      // the next word
    std::string aus = scannen(5, 10, 100, 40);
    const std::string text = text_aus(aus);
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1) << "two words, no empty one between: " << aus;
}

TEST_F(Abschnitt, DreiZeilen)
{
    seite(120, 120);
    buchstaben(20, {20, 30, 50});
    buchstaben(50, {20});
    buchstaben(80, {20, 40});
    std::string aus = scannen(10, 10, 100, 100);
    EXPECT_EQ(text_aus(aus), "xx x\nx\nx x") << aus;
    EXPECT_EQ(gelerntakt[':'], 0);
}

TEST_F(Abschnitt, WeissesPapierLeererText)
{
    std::string aus = scannen(5, 5, 40, 40);
    EXPECT_TRUE(enthaelt(aus, "bj=0\n")) << aus;
    EXPECT_EQ(text_aus(aus), "");
    EXPECT_TRUE(enthaelt(aus, "schwelle = schwelle_schwarz = 127\n"));
}

TEST_F(Abschnitt, SatzzeichenOhneBuchstabenFolgtDemWort)
{
    // a letter and a period one column after it: the word reader stops
    // after the letter, the period has no character to replace
    seite(80, 60);
    rechteck(10, 10, 21, 40);
    rechteck(22, 36, 24, 40);
    std::string aus = scannen(5, 5, 40, 45);
    EXPECT_TRUE(enthaelt(aus, "gefundenes Wort:\"x.\"\n")) << aus;
    EXPECT_EQ(text_aus(aus), "x.");
}

// A letter box that the word reader reads as two characters (two blocks
// one above the other, not connected) puts the characters out of step with
// the letter boxes: the period of the third box goes where its column is,
// in place of its own misreading, not over the second letter's character.
TEST_F(Abschnitt, SatzzeichenNachSpalteNichtNachIndex)
{
    seite(80, 60);
    rechteck(10, 20, 18, 41); // a letter, rows [20, 41)
    rechteck(22, 20, 30, 30); // one letter box of two blocks
    rechteck(26, 31, 34, 41);
    rechteck(38, 37, 42, 41); // a period
    std::string aus = scannen(5, 10, 60, 40);
    EXPECT_TRUE(enthaelt(aus, "gefundenes Wort:\"xxx.\"\n")) << aus;
    EXPECT_EQ(text_aus(aus), "xxx.");
}

TEST_F(Abschnitt, VollerTextEndetOhneUeberlauf)
{
    // 16 lines of 70 one-letter words: more than 2000 characters
    seite(1000, 16 * 30 + 10);
    for (int zeile = 0; zeile < 16; ++zeile)
        for (int w = 0; w < 70; ++w)
            rechteck(5 + w * 14, 5 + zeile * 30, 13 + w * 14, 25 + zeile * 30);
    std::string aus = scannen(0, 0, 1000, 16 * 30 + 10);
    EXPECT_TRUE(enthaelt(aus, "zu viele Buchstaben in Zeile\n"));
    std::string text = text_aus(aus);
    EXPECT_GE(text.size(), 1999u);
    EXPECT_LT(text.size(), 2200u);
    EXPECT_EQ(text.substr(0, 6), "x x x ");
}

} // namespace
