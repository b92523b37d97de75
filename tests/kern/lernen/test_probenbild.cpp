// Page samples crowded by neighbours: a learn box that holds a neighbour's
// ink (a descender with its fringe under the letter, a touching neighbour
// cut off at the box's side, a stroke beside a full stop, a letter broken
// in two beside a descender) learns the template the same character gives
// standing alone; a sample standing alone is prepared from the page as before,
// and a box past the page's corner is cleared within the page.
#include <gtest/gtest.h>

#include <vector>

#include "bild.h"
#include "eingabe.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "probenbild.h"
#include "training.h"

namespace {

void rechteck(Bild &b, int x, int y, int w, int h, int grau)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            b.putpixel(i, j, grau);
}

// The characters of the page: a letter A (a block with a hole), a letter H
// broken into its two stems, a full stop.
void buchstabe_a(Bild &b)
{
    rechteck(b, 30, 15, 12, 20, 0);
    rechteck(b, 34, 19, 4, 12, 255);
}
void gebrochenes_h(Bild &b)
{
    rechteck(b, 30, 15, 4, 20, 0);
    rechteck(b, 38, 15, 4, 20, 0);
}
void punkt(Bild &b) { rechteck(b, 70, 31, 4, 4, 0); }

// The neighbours: a descender of the letter before, with a grey fringe,
// reaching into the lower left of the box; a letter touching the A by a
// bar; a stem ending two columns left of the full stop.
void unterlaenge(Bild &b)
{
    rechteck(b, 21, 27, 8, 22, 170);
    rechteck(b, 22, 28, 6, 20, 0);
}
void beruehrend(Bild &b)
{
    rechteck(b, 42, 30, 5, 3, 0);
    rechteck(b, 47, 15, 10, 20, 0);
}
void stamm(Bild &b) { rechteck(b, 60, 15, 9, 23, 0); }

struct Fall {
    const char *name;
    void (*zeichen)(Bild &);
    void (*nachbar)(Bild &);
    int soll;
    Kasten box;
};

const Fall faelle[] = {
    {"UnterlaengeMitSaum", buchstabe_a, unterlaenge, 'A', {27, 12, 45, 38}},
    {"BeruehrenderNachbarAbgeschnitten", buchstabe_a, beruehrend, 'A', {27, 12, 42, 38}},
    {"StammNebenPunkt", punkt, stamm, '.', {67, 28, 77, 38}},
    {"GebrochenerBuchstabe", gebrochenes_h, unterlaenge, 'H', {27, 12, 45, 38}},
};

// The page image with the character, and its neighbour when asked.
void seite(const Fall &f, bool mit_nachbar)
{
    bild.anlegen(100, 60);
    rechteck(bild, 0, 0, 100, 60, 255);
    if (mit_nachbar)
        f.nachbar(bild);
    f.zeichen(bild);
}

// The template first learning makes of the one sample.
std::vector<double> vorlage(const Fall &f)
{
    lernliste_jmax = 0;
    lernliste[lernliste_jmax++] = Lerneintrag{f.box.x0, f.box.y0, f.box.breite(), f.box.hoehe(), f.soll, 0};
    Netz n;
    testing::internal::CaptureStdout();
    erstes_anlernen(n);
    testing::internal::GetCapturedStdout();
    lernliste_jmax = 0;
    EXPECT_TRUE(n.gelernt[f.soll]);
    std::vector<double> v(NNW_NX - 1);
    for (int k = 0; k < NNW_NX - 1; ++k)
        v[k] = n.w2(f.soll, k);
    return v;
}

class Probenbild : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override { zusaflag = 1; }
};

TEST_P(Probenbild, NachbarnGeraeumtWieFreistehend)
{
    const Fall &f = GetParam();
    Bild teil;
    Kasten im_teil;
    seite(f, false);
    EXPECT_FALSE(probe_freistellen(bild, f.box, teil, im_teil)); // prepared from the page as always
    const std::vector<double> frei = vorlage(f);

    seite(f, true);
    // the box on the page as it stands gives another input: the case shows the fault
    {
        Matrix x = eingabevektor();
        const int zusa_vorher = zusaflag;
        zusaflag = f.soll != '.';
        testing::internal::CaptureStdout();
        const int ok = eingabe_an_neuronen(x, bild, f.box, 0);
        testing::internal::GetCapturedStdout();
        zusaflag = zusa_vorher;
        ASSERT_TRUE(ok);
        EXPECT_NE(std::vector<double>(x.daten, x.daten + NNW_NX - 1), frei);
    }
    ASSERT_TRUE(probe_freistellen(bild, f.box, teil, im_teil));
    EXPECT_EQ(vorlage(f), frei);
}

// A box reaching past the page's corner (a learn file may say so) is cleared
// within the page: the rim and the box are clipped, nothing is read outside.
TEST(ProbenbildRand, KastenUeberDieSeiteHinaus)
{
    bild.anlegen(40, 30);
    rechteck(bild, 0, 0, 40, 30, 255);
    rechteck(bild, 30, 10, 10, 20, 0); // the character, at the page's corner
    rechteck(bild, 22, 20, 6, 10, 0);  // a neighbour's descender in the box
    const Kasten box{27, 8, 45, 34};
    Bild teil;
    Kasten im_teil;
    ASSERT_TRUE(probe_freistellen(bild, box, teil, im_teil));
    EXPECT_EQ(teil.breite, 40 - 24);
    EXPECT_EQ(teil.hoehe, 30 - 5);
    EXPECT_EQ(im_teil.x0, 3);
    EXPECT_EQ(im_teil.breite(), box.breite());
    for (int y = 0; y < teil.hoehe; ++y)
        for (int x = 0; x < teil.breite; ++x)
            ASSERT_EQ(teil.getpixel(x, y), x + 24 >= 30 && y + 5 >= 10 ? 0 : 255) << x << " " << y;
    EXPECT_FALSE(probe_freistellen(bild, Kasten{50, 40, 60, 50}, teil, im_teil)); // wholly off the page
}

INSTANTIATE_TEST_SUITE_P(Faelle, Probenbild, ::testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall> &i) { return std::string(i.param.name); });

} // namespace
