// Letter metrics from a sample word: the letter scan and the height rules.
#include <gtest/gtest.h>

#include "bild.h"
#include "lernwort.h"
#include "parameter.h"

namespace {

// A page 40 x 10, white, with black bars over the given column ranges.
void balkenseite(std::initializer_list<std::pair<int, int>> balken)
{
    bild.anlegen(40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            bild.putpixel(x, y, 255);
    for (auto [von, bis] : balken)
        for (int y = 2; y < 8; ++y)
            for (int x = von; x < bis; ++x)
                bild.putpixel(x, y, 0);
}

} // namespace

TEST(Lernwort, BuchstabenBreitenUndAbstaende)
{
    balkenseite({{3, 5}, {8, 12}});
    Buchstabenmessung m = buchstaben_messen(0, 0, 20, 10, 128, 255, 0, 0);
    ASSERT_EQ(m.anzahl, 2);
    EXPECT_EQ(m.ende[0], 5);
    EXPECT_EQ(m.ende[1], 12);
    EXPECT_EQ(m.abstand[0], 2); // columns 1 and 2
    EXPECT_EQ(m.abstand[1], 2); // columns 6, 7: the end column 5 is not counted
    EXPECT_EQ(m.breite[0], 2);  // the ink, not from x0
    EXPECT_EQ(m.breite[1], 4);  // the ink, not the gap before it
    EXPECT_EQ(m.minbreite, 2);
    EXPECT_EQ(m.maxbreite, 4);
    EXPECT_EQ(m.maxabstand, 2);

    // later calls start from the current metrics: they only move outwards
    m = buchstaben_messen(0, 0, 20, 10, 128, 4, 32, 6);
    EXPECT_EQ(m.minbreite, 2); // the narrower ink moves it out
    m = buchstaben_messen(0, 0, 20, 10, 128, 1, 32, 6);
    EXPECT_EQ(m.minbreite, 1);
    EXPECT_EQ(m.maxbreite, 32);
    EXPECT_EQ(m.maxabstand, 6);
}

TEST(Lernwort, RandUndLeereAnsicht)
{
    // a letter touching the right edge of the box is the last one
    balkenseite({{3, 5}, {14, 20}});
    Buchstabenmessung m = buchstaben_messen(0, 0, 17, 10, 128, 255, 0, 0);
    ASSERT_EQ(m.anzahl, 2);
    EXPECT_EQ(m.ende[1], 17);

    // no ink: nothing found, the start values stay; a box beyond the page
    // reads nothing outside it
    balkenseite({});
    m = buchstaben_messen(0, 0, 400, 300, 128, 255, 0, 0);
    EXPECT_EQ(m.anzahl, 0);
    EXPECT_EQ(m.minbreite, 255);
    EXPECT_EQ(m.maxbreite, 0);
    EXPECT_EQ(m.maxabstand, 0);
}

TEST(Lernwort, HoehenNachWorttypUndVergleich)
{
    bu_hoehe = 29;
    bu_unterlaenge = 7;
    bu_oberlaenge = 0;
    hoehe_nach_worttyp(0, 17);
    EXPECT_EQ(bu_hoehe, 17);
    hoehe_nach_worttyp(1, 24);
    EXPECT_EQ(bu_unterlaenge, 7);
    hoehe_nach_worttyp(2, 30);
    EXPECT_EQ(bu_oberlaenge, 13);
    // a word lower than the letter height gives no negative descender
    testing::internal::CaptureStdout();
    hoehe_nach_worttyp(1, 10);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Eingabefehler"), std::string::npos);
    EXPECT_EQ(bu_unterlaenge, 0);

    bu_hoehe = 22;
    bu_unterlaenge = 7;
    bu_oberlaenge = 0; // S = 29
    struct {
        int h;
        const char *text;
    } faelle[] = {{29, "stimmtperfekt"}, {30, "stimmtgut"}, {28, "stimmtgut"}, {32, "unterschiedlich"}};
    for (auto f : faelle)
        EXPECT_STREQ(hoehenvergleich(f.h), f.text) << f.h;
}
