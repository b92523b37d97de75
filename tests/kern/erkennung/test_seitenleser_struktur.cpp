// The page reader's structure: blocks, lines, words and characters with
// their boxes in page pixels and how sure the reader is of them; the text
// made from it is the reader's text, a reject has sureness 0 and takes its
// word down to 0, and the clean sample page reads with high sureness.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "bild.h"
#include "erkennung_hilfe.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "seitenleser.h"
#include "testnetz.h"
#include "testsatz.h"
#include "tinte.h"
#include "training.h"

namespace {

bool innen(const Kasten &klein, const Kasten &gross)
{
    return klein.x0 >= gross.x0 && klein.y0 >= gross.y0 && klein.x1 <= gross.x1 && klein.y1 <= gross.y1;
}

// Every word's box holds its characters' boxes, its line's box holds the
// word, all lie inside rahmen; a word's sureness is its lowest character's,
// rejects ('?') have 0 and every other character at least 1.
void struktur_pruefen(const std::vector<LeseZeile> &zeilen, const Kasten &rahmen)
{
    for (const LeseZeile &z : zeilen) {
        int links = -1;
        for (const LeseWort &w : z.woerter) {
            ASSERT_FALSE(w.zeichen.empty());
            EXPECT_TRUE(innen(w.kasten, z.kasten)) << w.text();
            EXPECT_TRUE(innen(w.kasten, rahmen)) << w.text();
            EXPECT_GT(w.kasten.x0, links) << w.text(); // left to right
            links = w.kasten.x0;
            int kleinste = 100;
            for (const LeseZeichen &c : w.zeichen) {
                EXPECT_TRUE(innen(c.kasten, w.kasten)) << w.text();
                EXPECT_FALSE(c.kasten.leer());
                EXPECT_GE(c.sicherheit, c.code == '?' ? 0 : 1) << c.code;
                EXPECT_LE(c.sicherheit, 100) << c.code;
                kleinste = std::min(kleinste, c.sicherheit);
            }
            EXPECT_EQ(w.sicherheit, kleinste) << w.text();
        }
    }
}

using hilfe::Zeichnung;
using hilfe::erstes_anlernen_aus;

} // namespace

// The sample page with the sample network: the blocks' text is the page's
// text, the text block noted in the learn file reads as its three lines with
// every word sure (a clean page of the network's own face).
TEST(SeitenleserStruktur, BeispielseiteMitKaestenUndSicherheit)
{
    ASSERT_EQ(chdir((std::string(std::getenv("GLYFANT_QUELLE")) + "/beispiele").c_str()), 0);
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    testing::internal::CaptureStdout();
    neuronen_init(netz, "NeuronalesNetzSpektr.dat");
    bild_einlesen("seite.png");
    testing::internal::GetCapturedStdout();
    ASSERT_GT(bild.breite, 0);

    const std::vector<LeseBlock> bloecke = seitenleser_bloecke(netz);
    ASSERT_FALSE(bloecke.empty());
    EXPECT_EQ(bloecke_text(bloecke), seitenleser_seite(netz));
    const Kasten seite{0, 0, bild.breite, bild.hoehe};
    for (const LeseBlock &b : bloecke) {
        EXPECT_TRUE(innen(b.bereich, seite));
        ASSERT_NO_FATAL_FAILURE(struktur_pruefen(b.zeilen, b.bereich));
    }

    const std::string lern = testsatz::datei_inhalt("lerndaten.txt");
    const size_t p = lern.find("; Textblock: ");
    ASSERT_NE(p, std::string::npos);
    Kasten k;
    int breite, hoehe;
    ASSERT_EQ(std::sscanf(lern.c_str() + p, "; Textblock: x=%d y=%d breite=%d hoehe=%d", &k.x0, &k.y0, &breite, &hoehe), 4);
    k.x1 = k.x0 + breite;
    k.y1 = k.y0 + hoehe;
    const std::vector<LeseZeile> zeilen = seitenleser_zeilen(netz, bild, &k);
    EXPECT_EQ(zeilen_text(zeilen), seitenleser_text(netz, bild, &k));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].woerter.size(), 5u); // Zwoelf Boxer kaempfen im Wind.
    ASSERT_NO_FATAL_FAILURE(struktur_pruefen(zeilen, k));
    for (const LeseZeile &z : zeilen) {
        // lines one below the other
        EXPECT_LT(z.kasten.y0, z.kasten.y1);
        for (const LeseWort &w : z.woerter)
            EXPECT_GE(w.sicherheit, 50) << w.text();
    }
    EXPECT_LT(zeilen[0].kasten.y1, zeilen[1].kasten.y1);
    EXPECT_LT(zeilen[1].kasten.y1, zeilen[2].kasten.y1);
}

// A line of a bar and a dash the network learned and a block it does not
// accept: one word "l-?", whose reject has sureness 0 and so has the word;
// nothing learned: no lines at all.
TEST(SeitenleserStruktur, RueckweisungOhneSicherheit)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    std::memset(gelernt, 0, sizeof gelernt);
    Zeichnung seite(300, 100);
    seite.block(20, 40, 6, 30);
    seite.block(30, 55, 16, 4);
    seite.block(50, 58, 8, 12);
    Netz leer;
    EXPECT_TRUE(seitenleser_zeilen(leer, seite.b).empty());

    Zeichnung lern(200, 100);
    lern.block(20, 30, 6, 30);
    lern.block(60, 40, 16, 4);
    erstes_anlernen_aus(lern.b, {Lerneintrag{18, 28, 10, 34, 'l', 0},
                                    Lerneintrag{58, 38, 20, 8, '-', 0}});

    const std::vector<LeseZeile> zeilen = seitenleser_zeilen(netz, seite.b);
    ASSERT_EQ(zeilen_text(zeilen), "l-?");
    ASSERT_NO_FATAL_FAILURE(struktur_pruefen(zeilen, Kasten{0, 0, 300, 100}));
    const LeseWort &w = zeilen[0].woerter[0];
    ASSERT_EQ(w.zeichen.size(), 3u);
    EXPECT_GT(w.zeichen[0].sicherheit, 0);
    EXPECT_EQ(w.zeichen[2].sicherheit, 0);
    EXPECT_EQ(w.sicherheit, 0);
    // the bar's box is the drawn bar (with at most its fringe)
    EXPECT_LE(w.zeichen[0].kasten.x0, 20);
    EXPECT_GE(w.zeichen[0].kasten.x1, 26);
    EXPECT_LE(w.zeichen[0].kasten.y0, 40);
    EXPECT_GE(w.zeichen[0].kasten.y1, 70);
}
