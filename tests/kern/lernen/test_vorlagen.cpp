// Templates from several samples: a character with two samples gets their
// mean (or the sign of their sum), a character with one sample, a character
// not learned and the bias weights keep what first learning gave them.
#include <gtest/gtest.h>

#include <vector>

#include "bild.h"
#include "lerndatei.h"
#include "netz.h"
#include "training.h"
#include "vorlagen.h"

namespace {

// A 28 x 28 learn image with a black block, a white hole in it when asked.
int blockbild(bool loch)
{
    const int i = ++lernbild_anzahl;
    lernbild[i].anlegen(28, 28);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x) {
            const bool block = x >= 6 && x < 22 && y >= 4 && y < 24;
            const bool weiss = loch && x >= 10 && x < 18 && y >= 9 && y < 19;
            lernbild[i].putpixel(x, y, block && !weiss ? 0 : 255);
        }
    return i;
}

struct Fall {
    const char *name;
    Vorlagenart art;
    int geaendert;
};

class Vorlagen : public ::testing::TestWithParam<Fall> {};

TEST_P(Vorlagen, AusAllenProbenEinesZeichens)
{
    const Fall &f = GetParam();
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    // 'a' twice (with and without the hole), 'b' once, 'c' twice but not learned
    const int soll[] = {'a', 'b', 'a', 'c', 'c'};
    const bool loch[] = {false, false, true, false, true};
    for (int j = 0; j < 5; ++j)
        lernliste[lernliste_jmax++] = Lerneintrag{0, 0, 28, 28, soll[j], -blockbild(loch[j])};
    Netz n;
    for (int s = 0; s < NNW_NY; ++s)
        for (int k = 0; k < NNW_NX; ++k)
            n.w2(s, k) = 0.25;
    n.gelernt['a'] = n.gelernt['b'] = 1;
    std::vector<Matrix> x;
    Durchlauf d;
    for (int j = 0; j < 5; ++j) {
        bool vorbereitet = false;
        lernlistej_eingabe_propagieren(n, d, j, vorbereitet);
        ASSERT_TRUE(vorbereitet) << j;
        x.push_back(d.X);
    }

    EXPECT_EQ(vorlagen_aus_proben(n, f.art), f.geaendert);

    int verschieden = 0; // inputs where the two samples of 'a' differ
    for (int k = 0; k < NNW_NX - 1; ++k) {
        const double summe = x[0][k] + x[2][k];
        verschieden += x[0][k] != x[2][k];
        double soll_a = 0.25;
        if (f.art == Vorlagenart::mittel)
            soll_a = summe / 2;
        else if (f.art == Vorlagenart::mehrheit)
            soll_a = (summe > 0) - (summe < 0);
        ASSERT_EQ(n.w2('a', k), soll_a) << k;
        ASSERT_EQ(n.w2('b', k), 0.25) << k;
        ASSERT_EQ(n.w2('c', k), 0.25) << k;
    }
    EXPECT_GT(verschieden, 0); // else the case shows nothing
    EXPECT_EQ(n.w2('a', NNW_NX - 1), 0.25);
    EXPECT_EQ(n.geaendert, f.geaendert > 0);
    lernliste_jmax = 0;
}

INSTANTIATE_TEST_SUITE_P(Arten, Vorlagen,
                         ::testing::Values(Fall{"erste", Vorlagenart::erste, 0},
                                           Fall{"mittel", Vorlagenart::mittel, 1},
                                           Fall{"mehrheit", Vorlagenart::mehrheit, 1}),
                         [](const auto &i) { return std::string(i.param.name); });

} // namespace
