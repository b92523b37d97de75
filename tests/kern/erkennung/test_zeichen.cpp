// Single characters: recognition from a point, the box outcome of "Zeichen
// Scannen", letter groups, box fitting to the letter metrics, the i/j/l
// rules and the punctuation decisions.
#include "erkennung_hilfe.h"
#include "handler.h"
#include "ansicht.h"
#include "zeichen.h"
#include "eingabe.h"
#include "testnetz.h"

#include <vector>

using namespace hilfe;

namespace {

class Zeichen : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(80, 80);
    }
};

// --- box fitting -----------------------------------------------------------

// Letters are learned whole: fitting only raises a low box to the letter
// height, and cuts only ink more than 1.5 descender depths (7) below a known
// base line, never a capital's or an ascender's foot.
TEST_F(Zeichen, BoxAnpassungAnBuchstabenmasse)
{
    struct Fall {
        const char *name;
        int oberlaenge, hoehe_metrik;
        int top, hoehe, grundlinie;
        int ergebnis, top_neu, hoehe_neu;
    } faelle[] = {
        {"zu niedrig: nach oben auf bu_hoehe", 0, 29, 50, 20, -1, 1, 41, 29},
        {"zu niedrig am Bildrand: top bleibt 0", 0, 29, 5, 20, -1, 1, 0, 25},
        {"passend", 0, 29, 10, 27, -1, 0, 10, 27},
        {"hoch ohne Grundlinie: bleibt ganz", 0, 29, 10, 35, -1, 0, 10, 35},
        {"Grossbuchstabe auf der Grundlinie: bleibt ganz", 0, 29, 10, 40, 50, 0, 10, 40},
        {"Unterlaenge bis 1.5 U unter der Grundlinie: bleibt", 0, 29, 10, 34, 37, 0, 10, 34},
        {"tiefer als 1.5 U unter der Grundlinie: dort geschnitten", 0, 29, 10, 40, 25, 1, 10, 25},
        {"groessere Schrift ohne Oberlaenge", 0, 29, 10, 50, -1, 0, 10, 50},
        {"Ober-, Mittel- und Unterzone: bleibt ganz", 5, 29, 10, 40, 43, 0, 10, 40},
        {"groessere Schrift mit Oberlaenge", 5, 29, 10, 50, -1, 0, 10, 50},
        {"bu_hoehe 0", 0, 0, 10, 20, -1, 0, 10, 20},
        {"bu_hoehe negativ", 3, -7, 10, 20, -1, 0, 10, 20},
    };
    for (auto &f : faelle) {
        bu_oberlaenge = f.oberlaenge;
        bu_hoehe = f.hoehe_metrik;
        int top = f.top, hoehe = f.hoehe;
        EXPECT_EQ(dru_starty_hoehe_anpassen(top, hoehe, f.grundlinie), f.ergebnis) << f.name;
        EXPECT_EQ(top, f.top_neu) << f.name;
        EXPECT_EQ(hoehe, f.hoehe_neu) << f.name;
    }
}

// --- i, j, l ---------------------------------------------------------------

// line zone rows [10, 39) (bu_hoehe 29), letters from column 20
class IjErkennung : public Zeichen {
protected:
    Kasten box; // the letter's box
    int erkennen() { return ijerkennung(29, 20, 38, 5, 10, 39, 128, box); }
};

TEST_F(IjErkennung, KleinesLUndBreitengrenze)
{
    rechteck(20, 12, 23, 39); // 3 wide: box width 5 (blank column left and right)
    EXPECT_EQ(erkennen(), 'l');
    EXPECT_EQ(box, kasten(19, 10, 5, 29));

    // width limit (29 * 4 / 29) * 2 = 8: a box of exactly 8 passes the
    // first test but not the strict one for 'l'
    seite(80, 80);
    rechteck(20, 12, 26, 39);
    box = Kasten{};
    EXPECT_EQ(erkennen(), 0);
    EXPECT_EQ(box, Kasten{}) << "no box without a letter";
    seite(80, 80);
    rechteck(20, 12, 27, 39); // width 9: too wide
    EXPECT_EQ(erkennen(), 0);
}

TEST_F(IjErkennung, IPunktUndUnterlaenge)
{
    struct Fall {
        const char *name;
        int stamm_ende; // exclusive
        int ergebnis, hoehe;
    } faelle[] = {
        {"i: stem ends on the base line", 39, 'i', 29},
        {"i: two rows below", 41, 'i', 29},
        {"j: three rows below", 42, 'j', 32},
        {"j: capped at the descender limit", 60, 'j', 36}, // 39 + 29 * 7 / 29
    };
    for (auto &f : faelle) {
        seite(80, 80);
        rechteck(20, 11, 23, 15);          // dot
        rechteck(20, 18, 23, f.stamm_ende); // stem
        EXPECT_EQ(erkennen(), f.ergebnis) << f.name;
        EXPECT_EQ(box, kasten(19, 10, 4, f.hoehe)) << f.name; // one column less than for 'l'
    }
    // a dot without stem, and a first mark below the middle
    seite(80, 80);
    rechteck(20, 11, 23, 15);
    EXPECT_EQ(erkennen(), 0);
    seite(80, 80);
    rechteck(20, 30, 23, 39);
    EXPECT_EQ(erkennen(), 0);
}

TEST_F(IjErkennung, RechterRandEndetAmBildrand)
{
    seite(24, 60);
    rechteck(20, 12, 24, 39); // ink up to the last column
    Kasten box;
    int r = ijerkennung(29, 20, 38, 5, 10, 39, 128, box);
    EXPECT_EQ(r, 'l');
    EXPECT_EQ(box.x1, 24);
    // a column beyond the image as x0 reads nothing
    EXPECT_EQ(ijerkennung(29, 40, 38, 5, 10, 39, 128, box), 0);
    bu_hoehe = 0; // no division by zero
    ijerkennung(29, 20, 38, 5, 10, 39, 128, box);
}

// --- punctuation -----------------------------------------------------------

class Satzzeichen : public Zeichen {
protected:
    void SetUp() override
    {
        Zeichen::SetUp();
        schwelle_schwarz = 128;
    }
    int erkennen(std::string *text = nullptr)
    {
        int r = 0;
        std::string t = ausgabe([&] { r = satzzeichen_erkennung(netz, 29, 20, 10, 26, 39); });
        if (text)
            *text = t;
        return r;
    }
};

TEST_F(Satzzeichen, GeometrieEntscheidet)
{
    struct Fall {
        const char *name;
        int y0, y1; // rows of one mark, columns 21..24
        int ergebnis;
    } faelle[] = {
        {"period", 34, 39, '.'},
        {"period reaching one row below", 34, 41, '.'},
        {"comma through endy0 + 2", 34, 42, ','},
        {"mark starting too high", 25, 39, 0},
        {"hyphen", 20, 23, '-'},
        {"mark in the top eighth", 10, 13, 0},
        {"thick bar", 15, 27, 0},
    };
    for (auto &f : faelle) {
        seite(80, 80);
        rechteck(21, f.y0, 25, f.y1);
        EXPECT_EQ(erkennen(), f.ergebnis) << f.name;
    }
}

TEST_F(Satzzeichen, IPunktIstKeinSatzzeichen)
{
    rechteck(21, 11, 24, 14);
    rechteck(21, 18, 24, 39);
    std::string text;
    EXPECT_EQ(erkennen(&text), 0);
    EXPECT_TRUE(enthaelt(text, "vermutlich i oder j oder umlaut\n")) << text;
    EXPECT_TRUE(enthaelt(text, "satzzeichen_erkennung(buhoehe=29, startx0=20, starty0=10, endx0=26, endy0=39)\n"));
}

TEST_F(Satzzeichen, ZweiTeileEntscheidetDasNetz)
{
    rechteck(21, 18, 25, 22); // colon
    rechteck(21, 34, 25, 39);
    netz_fest({{':', 0.95}, {'.', 0.5}, {'a', 0.99}});
    EXPECT_EQ(erkennen(), ':');
    EXPECT_EQ(zusaflag, 1);
    // afterwards punctuation stays disabled, the rest of the learned enabled
    EXPECT_EQ(gelerntakt[':'], 0);
    EXPECT_EQ(gelerntakt['a'], 1);

    netz_fest({{':', 0.85}, {'a', 0.99}});
    EXPECT_EQ(erkennen(), 0) << "below 0.9";
}

// The network sees a two-part mark as its learn sample showed it: the ink
// of both parts with two white pixels around, not the whole letter zone
// [10, 39) scaled down, in which a colon and an exclamation mark look alike.
// The colon's weights are its learn sample's raster, with a bias that lets
// only that raster (not the zone's) reach the acceptance of 0.9.
TEST_F(Satzzeichen, NetzSiehtDasZeichenWieSeineLernprobe)
{
    rechteck(21, 24, 25, 28); // colon in the lower part of the zone
    rechteck(21, 34, 25, 38);
    netz_fest({{':', 0.5}});
    zusaflag = 0; // as a learn sample of a mark: the whole box
    ASSERT_EQ(eingabe_an_neuronen(X, bild, kasten(21 - 2, 24 - 2, 4 + 4, 14 + 4), 0), 1);
    zusaflag = 1;
    double treffer = 0.0;
    for (int k = 0; k < 784; ++k) {
        w2(':', k) = X[k];
        treffer += X[k] * X[k];
    }
    // the sample itself: 0.92; a raster a few pixels off falls below 0.9
    w2(':', 784) = bias_fuer(0.92) - treffer;
    EXPECT_EQ(erkennen(), ':');

    // the same weights taken from the whole zone scaled down: not accepted
    zusaflag = 0;
    ASSERT_EQ(eingabe_an_neuronen(X, bild, kasten(20, 10, 26 - 20, 39 - 10), 0), 1);
    zusaflag = 1;
    treffer = 0.0;
    for (int k = 0; k < 784; ++k) {
        w2(':', k) = X[k];
        treffer += X[k] * X[k];
    }
    w2(':', 784) = bias_fuer(0.92) - treffer;
    EXPECT_EQ(erkennen(), 0);
}

TEST_F(Satzzeichen, LeereOderUmgekehrteBoxOhneAbsturz)
{
    EXPECT_EQ(satzzeichen_erkennung(netz, 0, 20, 10, 26, 10), 0);
    EXPECT_EQ(satzzeichen_erkennung(netz, 29, 26, 10, 20, 39), 0);
    EXPECT_EQ(satzzeichen_erkennung(netz, 29, -50, -50, 500, 500), 0);
}

// --- recognition from a point ---------------------------------------------

class VonMitte : public Zeichen {
protected:
    void SetUp() override
    {
        Zeichen::SetUp();
        schwelle_weiss = 128;
        netz_fest({{'a', 0.9}});
    }
    Kasten box; // the character's box
};

TEST_F(VonMitte, KlickNebenDemStrich)
{
    struct Fall {
        int x, y;
        bool gefunden;
    } faelle[] = {{31, 30, true},  {24, 30, true},  {23, 30, false}, {40, 30, true}, {41, 30, false},
                  {31, 14, true},  {31, 13, false}, {31, 52, true},  {31, 53, false}};
    for (auto f : faelle) {
        seite(80, 80);
        rechteck(30, 20, 34, 46);
        int ok = -1;
        box = Kasten{};
        std::string text = ausgabe([&] { ok = zeichen_erkennung_von_mitte(X, f.x, f.y, 0, box); });
        EXPECT_EQ(ok, f.gefunden ? 1 : 0) << f.x << "," << f.y;
        if (f.gefunden) {
            EXPECT_EQ(box, kasten(29, 19, 6, 28));
        } else {
            EXPECT_EQ(text, "Fehler: kein dunkler Pixel nahe " + std::to_string(f.x) + " " +
                                std::to_string(f.y) + " gefunden\n");
            EXPECT_EQ(box, Kasten{}) << "no box without a character";
        }
    }
}

// Reading prepares a character as learning prepared its sample: from the box
// on the page, with the region grown from the point found; not from the box
// first reduced to 28 x 28 and cut again, and not from a new seed that a
// neighbour's ink inside the box may supply.
TEST_F(VonMitte, EingabeWieBeimLernen)
{
    auto zeichnen = [](bool nachbar) {
        seite(80, 80);
        for (int i = 0; i < 30; ++i) // a thin diagonal and a bar
            rechteck(20 + i / 2, 20 + i, 22 + i / 2, 21 + i);
        rechteck(24, 34, 36, 36);
        if (nachbar)
            rechteck(19, 40, 20, 50); // ink in the box's left column, not connected
    };
    zeichnen(false);
    ASSERT_EQ(zeichen_erkennung_von_mitte(X, 30, 40, 0, box), 1);
    const Kasten ohne_nachbar = box;
    const std::vector<double> gelesen(X.daten, X.daten + 784);
    ASSERT_EQ(eingabe_an_neuronen(X, bild, box, 0), 1); // as a learn sample of that box
    EXPECT_EQ(std::vector<double>(X.daten, X.daten + 784), gelesen);

    zeichnen(true);
    ASSERT_EQ(zeichen_erkennung_von_mitte(X, 30, 40, 0, box), 1);
    EXPECT_EQ(box, ohne_nachbar);
    EXPECT_EQ(std::vector<double>(X.daten, X.daten + 784), gelesen);
}

TEST_F(VonMitte, AmLinkenBildrandEineSpalteSchmaler)
{
    rechteck(0, 20, 4, 46);
    ASSERT_EQ(zeichen_erkennung_von_mitte(X, 1, 30, 0, box), 1);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.breite(), 5);
}

TEST_F(VonMitte, SchwelleNullMeldetFehler)
{
    rechteck(30, 20, 34, 46);
    g_schwelle_schwarz = schwelldiff;
    int ok = -1;
    std::string text = ausgabe([&] { ok = zeichen_erkennung_von_mitte(X, 31, 30, 0, box); });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(text, "Fehler: schwelle_schwarz noch nicht gesetzt\n");
}

TEST_F(VonMitte, HandschriftStrichWirdQuadratNachOben)
{
    g_modus = 0;
    rechteck(20, 30, 40, 34); // a dash 20 x 4
    ASSERT_EQ(zeichen_erkennung_von_mitte(X, 25, 31, 0, box), 1);
    EXPECT_EQ(box, kasten(19, 35 - 22, 22, 22)) << "square, bottom edge kept";
}

TEST_F(VonMitte, PunktAusserhalbDesBildes)
{
    g_schwelle_schwarz = 400; // even white would count as dark
    rechteck(0, 0, 80, 80, 255);
    int ok = -1;
    ausgabe([&] { ok = zeichen_erkennung_von_mitte(X, -20, 500, 0, box); });
    EXPECT_EQ(ok, 0);
}

// --- box recognition ------------------------------------------------------

TEST_F(Zeichen, ZeichenScannenAusgabeUndGleichstand)
{
    rechteck(8, 4, 14, 24);
    netz_fest({{'a', 0.8}, {'b', 0.8}, {'c', 0.25}});
    g_ypos = g_ymax;
    sicht_setzen(kasten(0, 0, 28, 28));
    std::string text = ausgabe([] { m_zeichenscannen(0); });
    EXPECT_EQ(text, "neuronen_rechts_zeichnen(z, imax=28, jmax=28)  g_ypos=1.000000\n"
                    "m_zeichenscannen()\n"
                    "Zeichenerkennung:  Y[127]=0.500000\n"
                    "Kleinster Wert: 99: 0.250000\n"
                    "Zweitgroesster: 98: 0.800000\n"
                    "Groesster Wert: 97: 0.800000\n"
                    "x durchschnitt: 0.616667\n"
                    "Resultat von Neuronalem Netz: 0x61 = 'a'\n");
    EXPECT_EQ(zeichenscannen(netz, 0, 0, 28, 28), 'a');
}

TEST_F(Zeichen, ZeichenScannenNachFehlschlagOhneResultat)
{
    netz_fest({{'a', 0.8}});
    sicht_setzen(kasten(0, 0, 28, 28));
    std::string text = ausgabe([] { m_zeichenscannen(0); }); // white view
    EXPECT_EQ(text, "Fehler in eingabe.._neu(): kein dunkler Pixel in unterm Teil gefunden\n");
    EXPECT_EQ(zeichenscannen(netz, 0, 0, 28, 28), -1);
}

TEST_F(Zeichen, ZeichenScannenOhneGelernteZeichen)
{
    rechteck(8, 4, 14, 24);
    netz_fest({});
    sicht_setzen(kasten(0, 0, 28, 28));
    std::string text = ausgabe([] { m_zeichenscannen(0); });
    EXPECT_TRUE(enthaelt(text, "x durchschnitt: nan\n")) << text;
    EXPECT_TRUE(enthaelt(text, "Resultat von Neuronalem Netz: 0x00 = '?'\n")) << text;
}

TEST_F(Zeichen, ScannenTestNurBeiSicheremZeichen)
{
    rechteck(8, 4, 14, 24);
    netz_fest({{'A', 0.85}, {127, 0.7}});
    EXPECT_NEAR(scannen_test(netz, kasten(0, 0, 28, 28)), 0.7, 1e-9);
    netz_fest({{'A', 0.75}, {127, 0.7}});
    EXPECT_EQ(scannen_test(netz, kasten(0, 0, 28, 28)), 0.0);
}

TEST_F(Zeichen, Buchstabengruppen)
{
    rechteck(10, 21, 15, 22); // row 21
    std::string unter = "gpqy", ober = "bdfhktABCDEFGHIJKLMNOPQRSTUVWXYZ", mitte = "acemnorsuvwxz";
    struct Fall {
        int x0, x1, y0;
        std::string erwartet;
    } faelle[] = {{12, 11, 0, unter}, {12, 12, 0, mitte}, {10, 15, 20, unter},
                  {10, 15, 15, mitte}, {10, 15, 19, mitte}, {10, 15, 28, mitte}};
    for (auto &f : faelle)
        EXPECT_EQ(gruppenerkennung(20, 0, 0, f.x0, f.x1, 0, f.y0, 128), f.erwartet) << f.y0;
    EXPECT_EQ(gruppenerkennung(20, 0, 0, 10, 15, 0, 6, 128), ober) << "row 21 = 6 + 3 * 20 / 4";
}

} // namespace
