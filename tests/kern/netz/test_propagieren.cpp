// Forward pass, its trace, the delta-rule step and the unused larger forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "propagieren.h"
#include "zufall.h"
#include "testnetz.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Fixture for the single-layer net: every test starts from zero weights in w2, an empty output, an
// input raster of zeros and no enabled outputs or trace flags, so no test sees what an earlier one
// left in these shared globals.
class Netzrechnung : public testing::Test {
protected:
    void SetUp() override
    {
        netz.ks = 0.02;
        netz.epsilon = 0.3;
        X = Matrix(1, 785, 0.0);
        // The last of the 785 inputs is the bias input and stays 1. The tests below feed it to
        // output 10 through w2(10, 784).
        X[784] = 1.0;
        Y = Matrix(1, 128, 0.0);
        w2 = Matrix(785, 128, 0.0);
        std::memset(gelerntakt, 0, 128);
        std::memset(argflag, 0, sizeof argflag);
        htestflag = 0;
    }
};

// Splits captured output into lines without their newlines. A last line with no newline is kept as
// well.
std::vector<std::string> zeilen(const std::string &text)
{
    std::vector<std::string> v;
    std::istringstream s(text);
    for (std::string z; std::getline(s, z);)
        v.push_back(z);
    return v;
}

} // namespace

TEST_F(Netzrechnung, VorwaertsDurchW2)
{
    // All weights are 0, so every weighted sum is 0 and each sigmoid gives exactly 0.5.
    propagieren(netz, X, Y);
    ASSERT_EQ(Y.ny, 128);
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ(Y[j], 0.5) << j;

    w2 = Matrix(785, 128, 1.0);
    X = Matrix(1, 785, 1.0);
    propagieren(netz, X, Y);
    // 785 inputs times weight 1 give a sum of 785. The sum is scaled by ks = 0.02 to 15.7 before
    // the sigmoid.
    for (int j = 0; j < 128; ++j)
        EXPECT_DOUBLE_EQ(Y[j], 1.0 / (1.0 + std::exp(-15.7)));

    // one output that sees only the bias, one that sees only raster input 3
    X = Matrix(1, 785, 0.0);
    X[784] = 1.0;
    X[3] = -2.0;
    w2 = Matrix(785, 128, 0.0);
    w2(10, 784) = 100.0;
    w2(11, 3) = 50.0;
    propagieren(netz, X, Y);
    // For output 10: 100 * 1 * 0.02 = 2, and sigmoid(2) ≈ 0.8808. For output 11: 50 * -2 * 0.02 =
    // -2, the mirror value.
    EXPECT_NEAR(Y[10], 0.8808, 1e-4);
    EXPECT_NEAR(Y[11], 1.0 - 0.8808, 1e-4);
    EXPECT_EQ(Y[12], 0.5);
}

TEST_F(Netzrechnung, SpurZeigtDieGewichteDesBestenAusgangs)
{
    // The pattern sets how the trace prints each weight: 0 as '.', 0.5 as ';', -1 as '#', and 0.25
    // as its number. The 784 raster weights come out as 28 lines of 28, then the bias alone.
    for (int k = 0; k < 785; ++k)
        w2(65, k) = k % 4 == 0 ? 0.0 : k % 4 == 1 ? 0.5 : k % 4 == 2 ? -1.0 : 0.25;
    w2(65, 784) = 0.125;
    // Output 66 has the larger sum, but it is not enabled in gelerntakt, so the trace must pick
    // output 65.
    w2(66, 784) = 200.0; // larger, but not enabled
    X = Matrix(1, 785, 0.0);
    X[784] = 1.0;
    gelerntakt[65] = gelerntakt[67] = 1;

    CaptureStdout();
    propagieren(netz, X, Y);
    EXPECT_EQ(GetCapturedStdout(), ""); // needs 'V' and htestflag >= 2

    argflag['V'] = 1;
    htestflag = 2;
    CaptureStdout();
    propagieren(netz, X, Y);
    const auto z = zeilen(GetCapturedStdout());
    ASSERT_EQ(z.size(), 2u + 29u);
    // 0.125 * 0.02 = 0.0025, and sigmoid(0.0025) = 0.500625.
    EXPECT_EQ(z[0], "maxwert=0.500625 maxj=65"); // sigmoid of 0.125
    EXPECT_EQ(z[1], "w2[k][maxj]-Werte: ('.'=0, '#'<=-0.99 ';'=0.5)");
    EXPECT_EQ(z[2], ". ; # 0.25 . ; # 0.25 . ; # 0.25 . ; # 0.25 . ; # 0.25 . ; # 0.25 . ; # 0.25 ");
    for (int i = 2; i < 30; ++i)
        EXPECT_EQ(z[i], z[2]) << i;
    EXPECT_EQ(z[30], "0.125 "); // the bias weight alone

    // nothing enabled above 0: maxj stays 0
    std::memset(gelerntakt, 0, 128);
    CaptureStdout();
    propagieren(netz, X, Y);
    EXPECT_EQ(zeilen(GetCapturedStdout())[0], "maxwert=0 maxj=0");
}

TEST_F(Netzrechnung, ZeichenerkennungNimmtDenGroesstenAktiven)
{
    w2(20, 784) = 10.0;
    w2(30, 784) = 20.0;
    // Output 127 is enabled and has the largest bias, yet the test expects 30 to be chosen.
    w2(127, 784) = 90.0; // never reported
    gelerntakt[20] = gelerntakt[30] = gelerntakt[127] = 1;
    int zeichen = -5;
    double wert = 0;
    propagieren_zeichenerkennung(netz, X, Y, &zeichen, &wert);
    EXPECT_EQ(zeichen, 30);
    EXPECT_EQ(wert, Y[30]);
    gelerntakt[30] = 0;
    propagieren_zeichenerkennung(netz, X, Y, &zeichen, &wert);
    EXPECT_EQ(zeichen, 20);
}

namespace {

// the step exactly as the matrix operations spell it out
void backprop_matrixform(Matrix &x, Matrix &y, Matrix &w, Matrix &t)
{
    // Reference step: s = (1 - y) * y * (y - t) * epsilon * ks elementwise. D is then formed from
    // s and x, and w loses D. backprop1 must match it bit for bit.
    const double f = netz.epsilon * netz.ks;
    Matrix s(y.nx, y.ny, 1.0);
    s -= y;
    s *= y;
    Matrix d(y);
    d -= t;
    s *= d;
    s *= f;
    Matrix D;
    D.matrixmult_t(s, x);
    w -= D;
}

} // namespace

TEST_F(Netzrechnung, RueckfuehrungsschrittInvarianten)
{
    zufall_neustart();
    zufall_w2(netz);
    for (int k = 0; k < 784; ++k)
        X[k] = k % 5 == 0 ? 0.0 : k % 3 - 1.0;
    // Columns with input 0 must stay unchanged. Column 7 checks that a negative zero counts as 0
    // too.
    X[7] = -0.0;
    propagieren(netz, X, Y);

    // target = output: nothing moves
    Matrix t(Y);
    const Matrix alt(w2);
    backprop1(X, Y, w2, t, netz.epsilon, netz.ks);
    EXPECT_EQ(std::memcmp(alt.daten, w2.daten, sizeof(double) * alt.anzahl()), 0);

    // target 'A': columns with x[k] = 0 stay, the bias column moves
    t = Matrix(1, 128, 0.0);
    t['A'] = 1.0;
    Matrix soll(w2);
    backprop_matrixform(X, Y, soll, t);
    backprop1(X, Y, w2, t, netz.epsilon, netz.ks);
    EXPECT_EQ(std::memcmp(soll.daten, w2.daten, sizeof(double) * soll.anzahl()), 0);
    for (int j = 0; j < 128; ++j) {
        EXPECT_EQ(w2(j, 0), alt(j, 0));
        EXPECT_EQ(w2(j, 5), alt(j, 5));
        EXPECT_EQ(w2(j, 7), alt(j, 7));
        EXPECT_NE(w2(j, 784), alt(j, 784)) << j;
    }
    // the output for 'A' went up, another went down
    Matrix y_alt(Y);
    propagieren(netz, X, Y);
    EXPECT_GT(Y['A'], y_alt['A']);
    EXPECT_LT(Y['B'], y_alt['B']);
}

TEST_F(Netzrechnung, RueckfuehrungMitFalschemZielMeldetSich)
{
    propagieren(netz, X, Y);
    // A 1x10 target does not fit the 1x128 output. Both forms must print the same message and
    // leave the same weights.
    Matrix t(1, 10, 0.0);
    const Matrix alt(w2);
    Matrix soll(w2);
    CaptureStdout();
    backprop_matrixform(X, Y, soll, t);
    const std::string meldung = GetCapturedStdout();
    CaptureStdout();
    backprop1(X, Y, w2, t, netz.epsilon, netz.ks);
    EXPECT_EQ(GetCapturedStdout(), meldung);
    EXPECT_EQ(meldung, "Fehler int Matrix::operator-=() (1,128)-(1,10)\n");
    EXPECT_EQ(std::memcmp(soll.daten, w2.daten, sizeof(double) * soll.anzahl()), 0);
}

TEST(MehrereSchichten, VorwaertsUndRueckwaerts)
{
    // This test does not use the fixture, so it sets the scale and step size of the shared netz
    // itself.
    netz.ks = 0.02;
    netz.epsilon = 0.3;
    Matrix x(1, 4, 1.0), h, y, v1(4, 3, 0.0), v2(3, 2, 0.0), t(1, 2, 0.0);
    propagieren(x, h, y, v1, v2, netz.ks);
    ASSERT_EQ(h.ny, 3);
    ASSERT_EQ(y.ny, 2);
    EXPECT_EQ(y[0], 0.5);

    // n-layer form with n = 1 is the two-layer form
    Matrix w[2] = {Matrix(4, 3, 0.7), Matrix(3, 2, -0.4)}, hn[1], yn;
    v1 = w[0];
    v2 = w[1];
    propagieren(x, h, y, v1, v2, netz.ks);
    // The n-layer form with one hidden layer takes the weights as an array of two and must give
    // the same bits as the two-layer form.
    propagieren(1, x, hn, yn, w, netz.ks);
    EXPECT_EQ(yn[0], y[0]);
    EXPECT_EQ(hn[0][2], h[2]);

    // a step towards t = (1, 0) moves both outputs that way
    t[0] = 1.0;
    // A large step size makes the move of both outputs large enough for the comparisons below.
    netz.epsilon = 50.0;
    const Matrix y_alt(y);
    backprop(x, h, y, v1, v2, t, netz.epsilon, netz.ks);
    propagieren(x, h, y, v1, v2, netz.ks);
    EXPECT_GT(y[0], y_alt[0]);
    EXPECT_LT(y[1], y_alt[1]);

    CaptureStdout();
    backprop(3, x, hn, yn, w, t);
    EXPECT_EQ(GetCapturedStdout(), "backprop(n=3, ...)\n TODO\n");
}
