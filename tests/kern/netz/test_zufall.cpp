// The two generators, random weights, the start pattern and the variation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "netz.h"
#include "zufall.h"
#include "testnetz.h"

TEST(Zufall, ErsteWerteUndUnabhaengigeGeneratoren)
{
    // Both generators restart from the same state and give the same sequence. zufall and zufall4
    // share generator B and zufall01 uses A, so 1000 calls of zufall01 leave B at its first value.
    zufall_neustart();
    EXPECT_EQ(zufall01(), 0.7007738607046576);
    // 0.40154… is 2·0.70077…−1 up to rounding: zufall maps B's first draw into [-1, 1).
    EXPECT_EQ(zufall(), 0.4015477214093153); // generator B starts on its own
    EXPECT_EQ(zufall01(), 0.7831992301438504);
    EXPECT_EQ(zufall4(), 0.7831992301438504);

    zufall_neustart();
    for (int i = 0; i < 1000; ++i)
        zufall01();
    EXPECT_EQ(zufall4(), 0.7007738607046576);
    EXPECT_EQ(zufall(), 0.5663984602877008);
}

TEST(Zufall, ZufallsgewichteOhneNull)
{
    zufall_neustart();
    w1 = Matrix(785, 785, 0.0);
    w2 = Matrix(785, 128, 0.0);
    // w2 is filled before w1, and from generator A, which the check after the second restart
    // depends on.
    zufall_w2(netz);
    zufall_w1(netz);
    for (const Matrix *m : {&w1, &w2})
        for (long i = 0; i < m->anzahl(); ++i) {
            ASSERT_NE(m->daten[i], 0.0);
            ASSERT_GE(m->daten[i], -1.0);
            ASSERT_LT(m->daten[i], 1.0);
        }
    zufall_neustart();
    EXPECT_EQ(w2.daten[0], 2 * zufall01() - 1); // w2 first, in storage order
}

TEST(Zufall, StartmusterDesErstenLernens)
{
    w1 = Matrix(785, 785, 0.5);
    w2 = Matrix(785, 128, 0.5);
    w1w2ruecksetzen(netz);
    for (int r = 0; r < 785; ++r)
        for (int c = 0; c < 785; ++c)
            ASSERT_EQ(w1(r, c), r == c ? 1.0 : 0.0);
    for (int j = 0; j < 127; ++j)
        for (int k = 0; k < 785; ++k)
            ASSERT_EQ(w2(j, k), 0.0);
    std::map<double, int> anzahl;
    for (int k = 0; k < 784; ++k)
        ++anzahl[w2(127, k)];
    // The three counts add up to 784, the 28 × 28 raster inputs of row 127; input 784 is checked
    // on its own.
    EXPECT_EQ(anzahl, (std::map<double, int>{{-1.0, 108}, {0.125, 100}, {0.25, 576}}));
    EXPECT_EQ(w2(127, 784), -4.0);
    EXPECT_EQ(w2(127, 28 + 5), 0.125); // raster row 1
    // 28 * 26 + 27 is raster row 26, column 27, and 28 * 13 + 13 is row 13, column 13.
    EXPECT_EQ(w2(127, 28 * 26 + 27), -1.0);
    EXPECT_EQ(w2(127, 28 * 13 + 13), 0.25);
}

TEST(Zufall, VariationBewegtNurAusgaenge0Bis126)
{
    struct Fall {
        double epsilon;
        double grenze; // largest change of a weight
    };
    // With epsilon 0.6 each weight moves by at most 0.2, and 1e-15 absorbs rounding. With 0.3 a
    // weight is replaced by a value in [-1, 1), so from 0.5 the change stays under 1.5 and the
    // bound 2.0 holds.
    const Fall faelle[] = {{0.6, 0.2 + 1e-15}, {0.3, 1.0 + 1.0}};
    for (const Fall &f : faelle) {
        zufall_neustart();
        netz.Epsilon = f.epsilon;
        w2 = Matrix(785, 128, 0.5);
        zufallsvarieren_w2(netz); // share 1: every weight of outputs 0..126
        int geaendert = 0;
        for (int j = 0; j < 127; ++j)
            for (int k = 0; k < 785; ++k) {
                double d = w2(j, k) - 0.5;
                geaendert += d != 0.0;
                ASSERT_LE(std::fabs(d), f.grenze);
                if (f.epsilon < 0.5) { // replaced by a value in [-1, 1)
                    ASSERT_TRUE(w2(j, k) >= -1.0 && w2(j, k) < 1.0);
                }
            }
        // Up to 10 of the 99695 weights of outputs 0..126 may stay at 0.5.
        EXPECT_GT(geaendert, 127 * 785 - 10) << f.epsilon;
        for (int k = 0; k < 785; ++k)
            ASSERT_EQ(w2(127, k), 0.5);
    }
    // netz is shared by all tests, so Epsilon is set back.
    netz.Epsilon = 0.3;
}

TEST(Zufall, AnteilWechseltNach101Aufrufen)
{
    zufall_neustart();
    netz.Epsilon = 0.6;
    w2 = Matrix(785, 128, 0.5);
    for (int i = 0; i < 101; ++i)
        zufallsvarieren_w2(netz);
    Matrix vorher(w2);
    zufallsvarieren_w2(netz); // share 1/2 now
    int geaendert = 0;
    for (long i = 0; i < w2.anzahl(); ++i)
        geaendert += w2.daten[i] != vorher.daten[i];
    // Only 127 × 785 = 99695 weights can move, since row 127 never does, so with share 1/2 the
    // count must lie between 39878 and 59817.
    EXPECT_GT(geaendert, 127 * 785 * 4 / 10);
    EXPECT_LT(geaendert, 127 * 785 * 6 / 10);
    netz.Epsilon = 0.3;
}
