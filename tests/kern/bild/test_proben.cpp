// Pixel probes: exact bounds, the two darkness tests, the near-pixel search
// order, and that no probe reads outside the image.
#include "erkennung_hilfe.h"
#include "proben.h"

using namespace hilfe;

namespace {

// Each test starts from reset parameters and a new 20 x 16 page, so thresholds such as
// schwelle_schwarz changed by one test do not carry into the next.
class Proben : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(20, 16);
    }
};

TEST_F(Proben, ExpliziteSchwelleZaehltGleichAlsDunkel)
{
    // column 5: rows 3 (grey 100) and 9 (grey 0); row 2: column 0 (grey 50)
    bild.setpixel(5, 3, 100);
    bild.setpixel(5, 9, 0);
    bild.setpixel(0, 2, 50);
    // Every result below is computed while the array is built, so all calls run on the three
    // pixels set above before any check.
    struct Fall {
        const char *name;
        int ergebnis, erwartet;
    } faelle[] = {
        {"abwaerts erster", dunkler_pixel_in_linie(bild, 5, 0, 16, 100), 3},
        {"abwaerts Schwelle darunter", dunkler_pixel_in_linie(bild, 5, 0, 16, 99), 9},
        {"abwaerts Ende exklusiv", dunkler_pixel_in_linie(bild, 5, 4, 9, 255 - 1), -1},
        {"aufwaerts ab y0-1", dunkler_pixel_in_linie(bild, 5, 10, 4, 0), 9},
        {"aufwaerts y0 selbst nicht", dunkler_pixel_in_linie(bild, 5, 9, 4, 0), -1},
        {"aufwaerts y1 eingeschlossen", dunkler_pixel_in_linie(bild, 5, 8, 3, 100), 3},
        {"y0 gleich y1", dunkler_pixel_in_linie(bild, 5, 3, 3, 255), -1},
        {"Schwelle 0 nur reines Schwarz", dunkler_pixel_in_linie(bild, 5, 0, 16, 0), 9},
        {"Spalte ja", dunkler_pixel_in_linie(5, 0, 4, 100), 1},
        {"Spalte y0 >= y1", dunkler_pixel_in_linie(5, 4, 4, 255), 0},
        {"Zeile ja", dunkler_pixel_in_zeile(2, 0, 1, 50), 1},
        {"Zeile Schwelle knapp", dunkler_pixel_in_zeile(2, 0, 20, 49), 0},
    };
    // Explicit thresholds count a grey equal to the threshold as dark: threshold 100 stops at row
    // 3 (grey 100), and 99 skips it to row 9. Scanning upward starts at y0-1 and includes y1.
    for (auto &f : faelle)
        EXPECT_EQ(f.ergebnis, f.erwartet) << f.name;
}

TEST_F(Proben, NextyLiestZeileYmaxSelbst)
{
    // column 3: dark from row 4 to row 15 (the last row)
    rechteck(3, 4, 4, 16, 0);
    // Not-found answers are ymax, so a dark pixel on row ymax itself gives the same 4 as none
    // would; column 7 has no dark pixel and yields 15.
    struct Fall {
        const char *name;
        int ergebnis, erwartet;
    } faelle[] = {
        {"weiss: hell am Start", nexty_weiss_unten(3, 2, 15, 10), 2},
        {"weiss: bis ymax dunkel", nexty_weiss_unten(3, 4, 15, 10), 15},
        {"weiss: y >= ymax", nexty_weiss_unten(3, 9, 9, 10), 9},
        {"dunkel: Start dunkel", nexty_dunkel_unten(3, 5, 15, 10), 5},
        {"dunkel: erster dunkler", nexty_dunkel_unten(3, 0, 15, 10), 4},
        {"dunkel: ymax selbst gelesen", nexty_dunkel_unten(3, 0, 4, 10), 4},
        {"dunkel: keiner", nexty_dunkel_unten(7, 0, 15, 10), 15},
    };
    for (auto &f : faelle)
        EXPECT_EQ(f.ergebnis, f.erwartet) << f.name;
}

TEST_F(Proben, AdaptiveSchwelleIstStrikt)
{
    schwelle_schwarz = 100;
    bild.setpixel(0, 1, 99);   // dark
    bild.setpixel(4, 1, 100);  // not dark: strictly below only
    bild.setpixel(6, 1, 0);
    // Row 5 is all dark, so it has no light pixel for naechst_heller_in_zeile.
    for (int x = 0; x < 20; ++x)
        bild.setpixel(x, 5, 0); // a fully dark row
    EXPECT_EQ(hatzeile_dunkle_punkte(1, 0, 20), 1) << "dark pixel at x0 = 0 gives 1, not 0";
    // hatzeile_dunkle_punkte answers the first dark column plus one: column 6 gives 7, and the
    // range 1..6 excludes column 6, giving 0.
    EXPECT_EQ(hatzeile_dunkle_punkte(1, 1, 20), 7);
    EXPECT_EQ(hatzeile_dunkle_punkte(1, 1, 6), 0);
    EXPECT_EQ(anzdunkle_punkte_in_zeile(1, 0, 20), 2);
    EXPECT_EQ(anzdunkle_punkte_in_zeile(1, 5, 5), 0);
    EXPECT_EQ(anzdunkle_punkte_in_spalte(6, 0, 16), 2);
    EXPECT_EQ(hatspalte_dunkle_punkte(4, 0, 16), 1);
    EXPECT_EQ(hatspalte_dunkle_punkte(4, 0, 5), 0);
    // no light pixel and a light pixel at column 0 both answer 0
    EXPECT_EQ(naechst_heller_in_zeile(5, 0, 20), 0);
    EXPECT_EQ(naechst_heller_in_zeile(1, 0, 20), 1);
    EXPECT_EQ(naechst_heller_in_zeile(2, 0, 20), 0);
    schwelle_schwarz = 0; // nothing is dark
    EXPECT_EQ(anzdunkle_punkte_in_zeile(5, 0, 20), 0);
}

TEST_F(Proben, NaechsterDunklerPixelReihenfolgeUndReichweite)
{
    // left and upper neighbours and the upper-left diagonal dark: (-1, -1) first
    bild.setpixel(9, 8, 0);
    bild.setpixel(10, 7, 0);
    bild.setpixel(9, 7, 0);
    int x = 10, y = 8;
    // Three dark neighbours: the search moves to (9,7), the upper-left diagonal, and returns that
    // pixel's grey 0.
    EXPECT_EQ(naechster_dunkler_pixel_suchen(x, y, 110), 0);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 7);

    struct Fall {
        int dx, dy;
        bool gefunden;
    } faelle[] = {{-7, 0, true}, {0, -7, true}, {6, 6, true}, {-8, 0, false}, {7, 0, false}, {0, 7, false}};
    for (auto f : faelle) {
        // A fresh 40 x 40 page per case keeps the previous dot from being found. Reach is 7 to the
        // left and upward, 6 diagonally, and less than 7 to the right or downward.
        seite(40, 40);
        bild.setpixel(20 + f.dx, 20 + f.dy, 0);
        int px = 20, py = 20;
        int wert = naechster_dunkler_pixel_suchen(px, py, 110);
        EXPECT_EQ(wert < 110, f.gefunden) << f.dx << "," << f.dy;
        EXPECT_EQ(px, f.gefunden ? 20 + f.dx : 20);
        EXPECT_EQ(py, f.gefunden ? 20 + f.dy : 20);
    }

    // column 0 and row 0 are never considered
    seite(10, 10);
    bild.setpixel(0, 2, 0);
    bild.setpixel(2, 0, 0);
    x = 1;
    y = 1;
    // With nothing found, the search returns 255 and leaves x and y unchanged.
    EXPECT_EQ(naechster_dunkler_pixel_suchen(x, y, 110), 255);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST_F(Proben, AusserhalbDesBildesWeissUndNieDunkel)
{
    seite(6, 5, 0); // all black
    schwelle_schwarz = 200;
    EXPECT_EQ(dunkler_pixel_in_linie(bild, -1, 0, 5, 255), -1);
    EXPECT_EQ(dunkler_pixel_in_linie(bild, 6, 0, 5, 255), -1);
    EXPECT_EQ(dunkler_pixel_in_linie(bild, 2, -10, 0, 255), -1);
    EXPECT_EQ(dunkler_pixel_in_linie(bild, 2, 100, 5, 255), -1);
    // Scanning upward from row 100 to 3 on a 5-row page finds row 4, the first row inside the
    // image.
    EXPECT_EQ(dunkler_pixel_in_linie(bild, 2, 100, 3, 255), 4);
    EXPECT_EQ(dunkler_pixel_in_zeile(-1, -5, 50, 255), 0);
    EXPECT_EQ(anzdunkle_punkte_in_zeile(2, -5, 50), 6);
    EXPECT_EQ(anzdunkle_punkte_in_spalte(2, -5, 50), 5);
    EXPECT_EQ(hatzeile_dunkle_punkte(5, 0, 6), 0);
    // Column 6 lies just past the 6-pixel width and reads as light, so it is the answer.
    EXPECT_EQ(naechst_heller_in_zeile(0, 4, 9), 6);
    EXPECT_EQ(nexty_weiss_unten(1, 0, 30, 255), 5);
    EXPECT_EQ(nexty_dunkel_unten(1, 6, 30, 255), 30);
    EXPECT_EQ(grau_sicher(bild, -1, 0), 255);

    // A 0 x 0 page with no pixel memory still gives the not-found answers: 255, 0, and ymax 10.
    seite(0, 0); // empty image, no pixel memory
    int x = 0, y = 0;
    EXPECT_EQ(naechster_dunkler_pixel_suchen(x, y, 255), 255);
    EXPECT_EQ(anzdunkle_punkte_in_zeile(0, 0, 10), 0);
    EXPECT_EQ(nexty_dunkel_unten(0, 0, 10, 255), 10);
}

TEST(ProbenAsciiart, ZeilenlaengeSkaliert)
{
    int werte[] = {0, 3, 160};
    // Each value gets value x 80 / maximum asterisks plus one: 160 gives 81, and 3 gives 1 + 1 =
    // 2.
    std::string text = ausgabe([&] { test_tabelle_asciart(werte, 3, 160); });
    // 160 x 80 / 160 = 80 -> 81 asterisks; 3 -> 1 -> 2; 0 -> 1
    EXPECT_EQ(text, "*\n**\n" + std::string(81, '*') + "\n");
    // Only the first two values are printed; with maximum 10, the value 3 gives four asterisks.
    text = ausgabe([&] { test_tabelle_asciart(werte, 2, 10); });
    EXPECT_EQ(text, "*\n****\n");
}

} // namespace
