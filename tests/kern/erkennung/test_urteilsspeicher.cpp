// The store of judgements: a judgement taken from it, or made with others
// in one pass, equals the one made afresh in every field and bit, for whole
// characters, pieces along a slant, hairlines drawn as stroke and cut-outs
// that hold nothing; a
// character repeated elsewhere on the page is taken from it; a change of
// the recognition parameters is not answered from judgements made before.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bild.h"
#include "erkennung_hilfe.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "testnetz.h"
#include "testsatz.h"
#include "tinte.h"
#include "urteilsspeicher.h"
#include "zeichenbild.h"

namespace {

using hilfe::Zeichnung;

// The fields of two judgements, the matches bit for bit.
void gleich(const Urteil &a, const Urteil &b, const std::string &fall)
{
    EXPECT_EQ(std::memcmp(a.guete.data(), b.guete.data(), sizeof a.guete), 0) << fall;
    EXPECT_EQ(a.code, b.code) << fall;
    EXPECT_EQ(std::memcmp(&a.beste, &b.beste, sizeof a.beste), 0) << fall;
    EXPECT_EQ(a.tinte, b.tinte) << fall;
    EXPECT_EQ(a.oben, b.oben) << fall;
    EXPECT_EQ(a.unten, b.unten) << fall;
    EXPECT_EQ(a.kern0, b.kern0) << fall;
    EXPECT_EQ(a.kern1, b.kern1) << fall;
    EXPECT_EQ(std::memcmp(a.verhaeltnis.data(), b.verhaeltnis.data(), sizeof a.verhaeltnis), 0) << fall;
}

// A ring 'o' and a bar 'l' with an anti-aliased edge (grey 240), as
// rendered type has them.
void ring(Zeichnung &z, int x, int y)
{
    z.block(x - 1, y - 1, 26, 26, 240);
    z.block(x, y, 24, 24);
    z.block(x + 5, y + 5, 14, 14, 240);
    z.block(x + 6, y + 6, 12, 12, 255);
}
void balken(Zeichnung &z, int x, int y)
{
    z.block(x - 1, y - 1, 8, 36, 240);
    z.block(x, y, 6, 34);
}

class UrteilsspeicherTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsatz::parameter_grundwerte();
        lernrand = Lernrand{};
        Zeichnung lern(200, 100);
        ring(lern, 20, 40);
        balken(lern, 80, 30);
        lern.block(150, 10, 2, 2, 250); // a faint mark: the grey range reaches near white
        hilfe::erstes_anlernen_aus(lern.b, {Lerneintrag{17, 37, 30, 30, 'o', 0}, Lerneintrag{77, 27, 12, 40, 'l', 0}});
    }
    void TearDown() override { testsatz::parameter_grundwerte(); }
};

} // namespace

TEST_F(UrteilsspeicherTest, WieFrischBeurteilt)
{
    // l o l o: the second l and o are the first ones' pixels elsewhere; the
    // last o touches a bar at one faint hairline
    Zeichnung seite(400, 100);
    balken(seite, 20, 30);
    ring(seite, 40, 40);
    balken(seite, 90, 30);
    ring(seite, 110, 40);
    ring(seite, 200, 40);
    seite.block(224, 50, 3, 2, 200);
    balken(seite, 228, 30);
    seite.block(350, 10, 2, 2, 250);
    Tinte t;
    tinte_finden(seite.b, Kasten{0, 0, seite.b.breite, seite.b.hoehe}, t);
    ASSERT_GE(t.komponenten.size(), 5u);

    struct Fall {
        const char *name;
        Zeichenteile teile;
    };
    std::vector<Fall> faelle;
    for (size_t k = 0; k < t.komponenten.size(); ++k)
        faelle.push_back({"Komponente", Zeichenteile{{static_cast<int>(k)}}});
    Zeichenteile links_vom_ring{{1}};
    links_vom_ring.spalte1 = 50; // a piece of the first o
    faelle.push_back({"Stueck", links_vom_ring});
    Zeichenteile schraeg{{1}};
    schraeg.neigung = 0.25;
    schraeg.zone1 = 64;
    schraeg.spalte0 = 44;
    schraeg.spalte1 = 60;
    faelle.push_back({"schraeges Stueck", schraeg});
    Zeichenteile leer{{1}};
    leer.spalte0 = 1000; // columns that hold none of its ink
    faelle.push_back({"leeres Stueck", leer});
    Zeichenteile haar;
    for (size_t k = 0; k < t.komponenten.size(); ++k)
        if (t.komponenten[k].kasten.x0 >= 190 && t.komponenten[k].kasten.x1 <= 240)
            haar.komponenten.push_back(static_cast<int>(k));
    haar.haarlinien = true;
    faelle.push_back({"Haarlinien", haar});

    Urteilsspeicher speicher(netz);
    // twice over: the second round is answered from the store
    long ausgeschnitten = 0, treffer = 0;
    for (int runde = 0; runde < 2; ++runde) {
        for (const Fall &f : faelle) {
            Urteil frisch, gespeichert;
            gespeichert.verhaeltnis = {7.0, 7.0}; // left over from a judgement before
            const bool ok_frisch = zeichen_beurteilen(netz, seite.b, t, f.teile, frisch);
            const bool ok = speicher.beurteilen(seite.b, t, f.teile, gespeichert);
            const std::string wer = std::string(f.name) + " in Runde " + std::to_string(runde);
            EXPECT_EQ(ok, ok_frisch) << wer;
            gleich(gespeichert, frisch, wer);
        }
        if (runde == 0) {
            // the repeated l and o
            ausgeschnitten = speicher.fragen();
            treffer = speicher.treffer();
            EXPECT_GE(treffer, 2);
        }
    }
    EXPECT_EQ(speicher.treffer() - treffer, ausgeschnitten);

    // all of them together, with a store of their own: the passes of those
    // not yet stored run as one (the repeated l and o among them)
    Urteilsspeicher zusammen(netz);
    std::vector<Zeichenteile> alle;
    for (const Fall &f : faelle)
        alle.push_back(f.teile);
    std::vector<Urteil> urteile;
    std::vector<char> ok;
    zusammen.beurteilen_alle(seite.b, t, alle, urteile, ok);
    ASSERT_EQ(urteile.size(), faelle.size());
    ASSERT_EQ(ok.size(), faelle.size());
    for (size_t i = 0; i < faelle.size(); ++i) {
        Urteil frisch;
        const bool ok_frisch = zeichen_beurteilen(netz, seite.b, t, faelle[i].teile, frisch);
        EXPECT_EQ(ok[i] != 0, ok_frisch) << faelle[i].name << " zusammen";
        gleich(urteile[i], frisch, std::string(faelle[i].name) + " zusammen");
    }
}

TEST_F(UrteilsspeicherTest, NeueParameterNeuBeurteilt)
{
    // each parameter with a character whose input it changes: a grey ring
    // (between the raster's thresholds), the black ring with its fringe (the
    // fill's threshold), a bar with a square left above it (the band the
    // seed is searched in: the lower half or the whole box)
    auto grauer_ring = [](Zeichnung &z) {
        z.block(40, 40, 24, 24, 180);
        z.block(46, 46, 12, 12, 255);
    };
    auto schwarzer_ring = [](Zeichnung &z) { ring(z, 40, 40); };
    auto balken_mit_quadrat = [](Zeichnung &z) {
        z.block(40, 30, 6, 34);
        z.block(30, 30, 6, 6);
    };
    struct Fall {
        const char *name;
        int *wert;
        int neu;
        void (*zeichnen)(Zeichnung &);
    } faelle[] = {{"g_schwelle_weiss", &g_schwelle_weiss, 150, grauer_ring},
                  {"g_schwelle_schwarz", &g_schwelle_schwarz, 200, grauer_ring},
                  {"schwelldiff", &schwelldiff, 200, schwarzer_ring},
                  {"bu_hoehe", &bu_hoehe, 200, balken_mit_quadrat}};
    for (const Fall &f : faelle) {
        Zeichnung seite(200, 100);
        f.zeichnen(seite);
        seite.block(150, 10, 2, 2, 250);
        Tinte t;
        tinte_finden(seite.b, Kasten{0, 0, seite.b.breite, seite.b.hoehe}, t);
        Zeichenteile teile;
        for (size_t k = 0; k < t.komponenten.size(); ++k)
            if (t.komponenten[k].kasten.x1 < 100)
                teile.komponenten.push_back(static_cast<int>(k));
        Urteilsspeicher speicher(netz);
        Urteil vorher, nachher, frisch;
        ASSERT_TRUE(speicher.beurteilen(seite.b, t, teile, vorher)) << f.name;
        const int alt = *f.wert;
        *f.wert = f.neu;
        ASSERT_TRUE(zeichen_beurteilen(netz, seite.b, t, teile, frisch)) << f.name;
        EXPECT_NE(frisch.beste, vorher.beste) << f.name << ": the new value changes nothing";
        ASSERT_TRUE(speicher.beurteilen(seite.b, t, teile, nachher)) << f.name;
        gleich(nachher, frisch, f.name);
        *f.wert = alt;
    }
}
