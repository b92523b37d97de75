// Letter metrics measured from ink: the ink box of a character (connected
// region or all ink, anti-aliased grey, white and uniform boxes, the image
// edge) and the metrics that first learning takes from the learn samples.
#include "buchstabenmasse.h"
#include "erkennung_hilfe.h"
#include "lerndatei.h"
#include "training.h"

using namespace hilfe;

namespace {

class Buchstabenmasse : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(200, 100);
        lernliste_jmax = 0;
    }
    static void probe(int x, int y, int b, int h, int soll)
    {
        lernliste[lernliste_jmax++] = Lerneintrag{x, y, b, h, soll, 0};
    }
};

TEST_F(Buchstabenmasse, TinteEinesZeichens)
{
    // an i: dot rows [12, 16), stem rows [20, 40), columns [20, 24); a grey
    // fringe (200) around the stem that is lighter than the midpoint
    rechteck(20, 12, 24, 16);
    rechteck(20, 20, 24, 40);
    rechteck(19, 20, 20, 40, 200);
    struct Fall {
        const char *name;
        int x, y, b, h;
        bool zusammen, gefunden;
        int links, oben, breite, hoehe;
    } faelle[] = {
        {"zusammenhaengend: der Stamm", 15, 8, 14, 36, true, true, 20, 20, 4, 20},
        {"alle Tinte: mit Punkt", 15, 8, 14, 36, false, true, 20, 12, 4, 28},
        {"weisser Kasten", 100, 8, 14, 36, true, false, 0, 0, 0, 0},
        {"am Bildrand beschnitten", -5, 30, 30, 80, false, true, 20, 30, 4, 10},
    };
    for (auto &f : faelle) {
        Tintenkasten t = tinte_messen(bild, f.x, f.y, f.b, f.h, f.zusammen);
        EXPECT_EQ(t.gefunden, f.gefunden) << f.name;
        if (!f.gefunden)
            continue;
        EXPECT_EQ(t.links, f.links) << f.name;
        EXPECT_EQ(t.oben, f.oben) << f.name;
        EXPECT_EQ(t.breite, f.breite) << f.name;
        EXPECT_EQ(t.hoehe, f.hoehe) << f.name;
    }
    // black on white: one grey beside white is ink, as for the input
    rechteck(100, 50, 130, 80, 90);
    Tintenkasten t = tinte_messen(bild, 95, 45, 40, 40, true);
    EXPECT_TRUE(t.gefunden && t.links == 100 && t.oben == 50 && t.breite == 30 && t.hoehe == 30);
}

// Boxes with a margin around the ink, as learn samples have: the metrics
// come from the ink, not from the boxes.
TEST_F(Buchstabenmasse, AusDenLernproben)
{
    rechteck(10, 40, 22, 60);  // a: 20 high, 12 wide
    rechteck(30, 40, 42, 60);  // o
    rechteck(50, 40, 62, 61);  // e (overshoot 21)
    rechteck(70, 28, 82, 60);  // b: 32 high
    rechteck(90, 28, 94, 60);  // l: 4 wide
    rechteck(100, 40, 112, 67); // p: 27 high
    rechteck(120, 30, 150, 60); // M: 30 wide
    probe(5, 35, 22, 30, 'a');
    probe(25, 35, 22, 30, 'o');
    probe(45, 35, 22, 30, 'e');
    probe(65, 23, 22, 42, 'b');
    probe(85, 23, 14, 42, 'l');
    probe(95, 35, 22, 37, 'p');
    probe(115, 25, 40, 40, 'M');
    probe(5, 35, 22, 30, '.'); // marks do not count
    std::string aus = ausgabe([] { EXPECT_EQ(buchstabenmasse_aus_lernproben(), 1); });
    EXPECT_EQ(bu_hoehe, 20);
    EXPECT_EQ(bu_oberlaenge, 12);
    EXPECT_EQ(bu_unterlaenge, 7);
    EXPECT_EQ(bu_minbreite, 4);
    EXPECT_EQ(bu_maxbreite, 30);
    EXPECT_TRUE(enthaelt(aus, "Buchstabenmasse aus den Lernproben: Buchstabenhoehe=20 Oberlaenge=12 "
                              "Unterlaenge=7 Breite 4 bis 30\n")) << aus;

    // values the user confirmed this run stay
    parameter_zuruecksetzen();
    buchstabenmasse_bestaetigt = 1;
    aus = ausgabe([] { EXPECT_EQ(buchstabenmasse_aus_lernproben(), 0); });
    EXPECT_EQ(bu_hoehe, 29);
    EXPECT_EQ(bu_minbreite, 4);
    EXPECT_EQ(bu_maxbreite, 32);

    // without a small letter nothing is set
    parameter_zuruecksetzen();
    lernliste_jmax = 0;
    probe(65, 23, 22, 42, 'b');
    EXPECT_EQ(buchstabenmasse_aus_lernproben(), 0);
    EXPECT_EQ(bu_hoehe, 29);
}

} // namespace
