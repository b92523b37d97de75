// Matrix: shapes and messages of the operations, deep copies and aliasing,
// reading, and the fast kernels against the plain loops bit for bit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "matrix.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// nx x ny matrix with values 1, 2, 3, ... in storage order
Matrix zaehlmatrix(int nx, int ny)
{
    Matrix m(nx, ny);
    // Storage runs along nx first, so for nx = 3 and ny = 2 the rows are {1 2 3} and {4 5 6}. The
    // expected products below are worked from that layout.
    for (long i = 0; i < m.anzahl(); ++i)
        m.daten[i] = static_cast<double>(i + 1);
    return m;
}

// Compares bytes rather than values, so -0.0 and 0.0 count as different and a NaN with the same
// bits counts as equal. The kernel tests need exactly that strictness.
bool bitgleich(const double *a, const double *b, long n)
{
    return std::memcmp(a, b, sizeof(double) * n) == 0;
}

// Returns an anonymous temporary stream that holds the text and is rewound to its start. The
// caller closes it, which also removes it.
FILE *textdatei(const char *text)
{
    FILE *f = std::tmpfile();
    std::fputs(text, f);
    std::rewind(f);
    return f;
}

} // namespace

TEST(Matrix, KonstruktorenUndTiefeKopie)
{
    // The three-argument constructor fills every element with its third argument.
    Matrix eins(3, 2, 1.0);
    EXPECT_EQ(eins.nx, 3);
    EXPECT_EQ(eins.ny, 2);
    for (long i = 0; i < eins.anzahl(); ++i)
        EXPECT_EQ(eins.daten[i], 1.0);

    // The copy constructor and the assignment into a 7 x 7 matrix must each get their own block.
    // The write of 99 into a afterwards must show in neither copy, and c must take a's 3 x 2
    // shape.
    Matrix a = zaehlmatrix(3, 2);
    Matrix b(a);
    Matrix c(7, 7);
    c = a;
    a.daten[0] = 99.0;
    EXPECT_EQ(b.daten[0], 1.0);
    EXPECT_EQ(c.daten[0], 1.0);
    EXPECT_EQ(c.nx, 3);
    EXPECT_EQ(c.ny, 2);
    EXPECT_NE(b.daten, a.daten);

    // Self-assignment through a reference must keep both the shape and the values. Element 5 is
    // the last of the counting matrix, so it holds 6.
    Matrix &selbe = c;
    c = selbe;
    EXPECT_EQ(c.nx, 3);
    EXPECT_EQ(c.daten[5], 6.0);
}

TEST(Matrix, UnzulaessigeGroesseGibtLeereMatrixUndMeldung)
{
    struct Fall {
        int nx, ny;
    };
    // Zero or negative sides, INT_MAX x 2, and 70000 x 70000 (4.9e9 elements) must all give a
    // matrix without storage and with anzahl() 0. Each must also print a message that names
    // Matrixgroesse.
    const Fall faelle[] = {{0, 5}, {5, 0}, {-1, 3}, {3, -1}, {INT_MAX, 2}, {70000, 70000}};
    for (const Fall &f : faelle) {
        CaptureStdout();
        Matrix m(f.nx, f.ny);
        std::string aus = GetCapturedStdout();
        EXPECT_EQ(m.daten, nullptr) << f.nx << " x " << f.ny;
        EXPECT_EQ(m.anzahl(), 0);
        EXPECT_NE(aus.find("Matrixgroesse"), std::string::npos) << aus;
    }
    // 785 x 785, the shape of w1 in the network, must still pass groesse_ok.
    EXPECT_TRUE(Matrix::groesse_ok(785, 785));
}

TEST(Matrix, ProduktDesGewichtsmitDemEingabevektor)
{
    // 128 x 785 . 785 x 1 -> 128 x 1; row j of ones times x = sum of x
    Matrix w(785, 128, 1.0);
    // x is a 1 x 785 column holding 0..784, and every row of w is all ones. So each of the 128
    // outputs is 0 + 1 + ... + 784 = 784 * 785 / 2 = 307720, and y takes nx 1 from x and ny 128
    // from w.
    Matrix x(1, 785);
    for (int k = 0; k < 785; ++k)
        x[k] = k;
    Matrix y;
    y.matrixmult(w, x);
    EXPECT_EQ(y.nx, 1);
    EXPECT_EQ(y.ny, 128);
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ(y[j], 784.0 * 785.0 / 2);
}

TEST(Matrix, DreiProdukteUndTransponierte)
{
    // x: 2 rows x 3 columns {1 2 3; 4 5 6}
    Matrix x = zaehlmatrix(3, 2);
    Matrix y = zaehlmatrix(2, 3); // {1 2; 3 4; 5 6}
    Matrix z;
    z.matrixmult(x, y); // {22 28; 49 64}
    // The result takes nx from y and ny from x. 22 = 1*1 + 2*3 + 3*5 is row 0 of x times column 0
    // of y.
    ASSERT_EQ(z.nx, 2);
    ASSERT_EQ(z.ny, 2);
    EXPECT_EQ(std::vector<double>(z.daten, z.daten + 4), (std::vector<double>{22, 28, 49, 64}));

    // matrixmult_t multiplies by the transpose of its second operand. Here 14 = 1+4+9, 32 = 1*4 +
    // 2*5 + 3*6 and 77 = 16+25+36.
    z.matrixmult_t(x, x); // x . xT = {14 32; 32 77}
    ASSERT_EQ(z.nx, 2);
    EXPECT_EQ(std::vector<double>(z.daten, z.daten + 4), (std::vector<double>{14, 32, 32, 77}));

    // matrixmult_r transposes its first operand. Element (0,0) is 17 = 1*1 + 4*4 and element (0,1)
    // is 22 = 1*2 + 4*5.
    z.matrixmult_r(x, x); // xT . x, 3 x 3
    ASSERT_EQ(z.nx, 3);
    ASSERT_EQ(z.ny, 3);
    EXPECT_EQ(std::vector<double>(z.daten, z.daten + 9), (std::vector<double>{17, 22, 27, 22, 29, 36, 27, 36, 45}));

    // transp swaps nx and ny. The 3 x 2 matrix stored as 1 2 3 4 5 6 is stored as 1 4 2 5 3 6
    // afterwards.
    z.transp(x);
    ASSERT_EQ(z.nx, 2);
    ASSERT_EQ(z.ny, 3);
    EXPECT_EQ(std::vector<double>(z.daten, z.daten + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST(Matrix, ErgebnisDarfOperandSein)
{
    // a = a . y and q = q . q must equal the same products written into a separate matrix, bit for
    // bit. So no operand value may be overwritten before it has been read.
    Matrix x = zaehlmatrix(3, 2), y = zaehlmatrix(2, 3), soll;
    soll.matrixmult(x, y);
    Matrix a(x);
    a.matrixmult(a, y);
    EXPECT_EQ(a.nx, soll.nx);
    EXPECT_TRUE(bitgleich(a.daten, soll.daten, soll.anzahl()));

    Matrix q = zaehlmatrix(2, 2), q2;
    q2.matrixmult(q, q);
    q.matrixmult(q, q);
    EXPECT_TRUE(bitgleich(q.daten, q2.daten, 4));

    // Transposing in place must still reshape the matrix to 2 x 3 and reorder its values.
    Matrix t = zaehlmatrix(3, 2);
    t.transp(t);
    EXPECT_EQ(t.nx, 2);
    EXPECT_EQ(std::vector<double>(t.daten, t.daten + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST(Matrix, FalscheFormLaesstProduktUnberuehrt)
{
    // Each case pairs an operation, given as a member pointer, with operands whose shapes do not
    // fit, and with the exact message it must print.
    struct Fall {
        void (Matrix::*op)(const Matrix &, const Matrix &);
        Matrix x, y;
        const char *meldung;
    };
    const std::vector<Fall> faelle = {
        {&Matrix::matrixmult, zaehlmatrix(3, 2), zaehlmatrix(2, 2),
         "Fehler: inkompatible Matrizen fuer Matrixmultiplikation\n"
         " x.nx=3 x.ny=2  y.nx=2 y.ny=2  (y.ny muss gleich x.nx sein)\n"},
        {&Matrix::matrixmult_t, zaehlmatrix(3, 2), zaehlmatrix(2, 3),
         "Fehler: inkompatible Matrizen fuer Matrixmultiplikation mit transponiertem y\n"
         " x.nx=3 x.ny=2  y.nx=2 y.ny=3  (y.nx muss gleich x.nx sein)\n"},
        {&Matrix::matrixmult_r, zaehlmatrix(3, 2), zaehlmatrix(2, 3),
         "Fehler: inkompatible Matrizen fuer Matrixmultiplikation mit transponiertem x\n"
         " x.nx=3 x.ny=2  y.nx=2 y.ny=3  (y.ny muss gleich x.ny sein)\n"},
    };
    for (const Fall &f : faelle) {
        // z is a 5 x 1 counting matrix whose block pointer is kept. After the refused product, the
        // same pointer, shape and last value 5 show that nothing was reallocated or written.
        Matrix z = zaehlmatrix(5, 1);
        const double *block = z.daten;
        CaptureStdout();
        (z.*f.op)(f.x, f.y);
        EXPECT_EQ(GetCapturedStdout(), f.meldung);
        EXPECT_EQ(z.nx, 5);
        EXPECT_EQ(z.ny, 1);
        EXPECT_EQ(z.daten, block);
        EXPECT_EQ(z.daten[4], 5.0);
    }
}

TEST(Matrix, ElementweiseOperatorenUndIhreMeldungen)
{
    // b is all 2.0, so element 0 becomes 1 + 2 = 3. After subtracting b back, *= b multiplies
    // element-wise, so element 5 becomes 6 * 2 = 12, and the scalar 0.5 halves it to 6.
    Matrix a = zaehlmatrix(3, 2), b(3, 2, 2.0);
    a += b;
    EXPECT_EQ(a.daten[0], 3.0);
    a -= b;
    a *= b;
    EXPECT_EQ(a.daten[5], 12.0);
    a *= 0.5;
    EXPECT_EQ(a.daten[5], 6.0);

    // Each operator gets a (3,2) matrix against a (2,3) matrix and must print its message and
    // leave x unchanged. The free + and - must print the messages of += and -=, and their result
    // must keep x's shape and values.
    struct Fall {
        char op;
        const char *meldung;
    };
    const Fall faelle[] = {
        {'+', "Fehler int Matrix::operator+=() (3,2)+(2,3)\n"},
        {'-', "Fehler int Matrix::operator-=() (3,2)-(2,3)\n"},
        {'*', "Fehler int Matrix::operator*=() (3,2)*(2,3)\n"},
        {'p', "Fehler int Matrix::operator+=() (3,2)+(2,3)\n"}, // free operator+
        {'m', "Fehler int Matrix::operator-=() (3,2)-(2,3)\n"}, // free operator-
    };
    const Matrix quer = zaehlmatrix(2, 3);
    for (const Fall &f : faelle) {
        Matrix x = zaehlmatrix(3, 2), r;
        CaptureStdout();
        switch (f.op) {
        case '+': x += quer; r = x; break;
        case '-': x -= quer; r = x; break;
        case '*': x *= quer; r = x; break;
        case 'p': r = x + quer; break;
        case 'm': r = x - quer; break;
        }
        EXPECT_EQ(GetCapturedStdout(), f.meldung);
        EXPECT_EQ(r.nx, 3);
        EXPECT_EQ(r.ny, 2);
        EXPECT_TRUE(bitgleich(r.daten, zaehlmatrix(3, 2).daten, 6)) << f.op;
    }
}

TEST(Matrix, SigmoidUndPrint)
{
    // 0 must map to exactly 0.5. 0.8808 is 1/(1 + e^-2), the logistic of 0.02 * 100.
    Matrix m(1, 2, 0.0);
    m[1] = 100.0;
    m.sigmoid(0.02);
    EXPECT_EQ(m[0], 0.5);
    EXPECT_NEAR(m[1], 0.8808, 1e-4);

    // A 2 x 1 matrix is one row of two values. The expected text fixes the exact spacing,
    // including the single space before the line end.
    Matrix p(2, 1);
    p[0] = 1.0;
    p[1] = 2.0;
    CaptureStdout();
    p.print();
    EXPECT_EQ(GetCapturedStdout(), "1.000000  2.000000 \n");
}

TEST(Matrix, FreadSizeUndFread)
{
    struct Fall {
        const char *text;
        int ergebnis, nx, ny;
    };
    // Each size that is zero, negative, missing, empty or too large must make fread_size return 0
    // and keep the 4 x 1 shape. "3 2" must return 1 and set ny = 3 and nx = 2, so the first number
    // is the row count.
    const Fall faelle[] = {
        {"0 5", 0, 4, 1}, {"5 -2", 0, 4, 1}, {"7", 0, 4, 1}, {"", 0, 4, 1},
        {"99999 99999", 0, 4, 1}, {"3 2", 1, 2, 3},
    };
    for (const Fall &f : faelle) {
        Matrix m = zaehlmatrix(4, 1);
        FILE *d = textdatei(f.text);
        EXPECT_EQ(m.fread_size(d), f.ergebnis) << f.text;
        EXPECT_EQ(m.nx, f.nx) << f.text;
        EXPECT_EQ(m.ny, f.ny) << f.text;
        std::fclose(d);
    }

    // fread fills an existing 2 x 2 matrix in storage order, so "3e2" lands in element 2 as 300.
    Matrix m(2, 2);
    FILE *d = textdatei("1.5 -2 3e2");
    EXPECT_EQ(m.fread(d), 3 - 1); // three numbers, then the end of input
    EXPECT_EQ(m.daten[2], 300.0);
    std::fclose(d);
}

TEST(Matrix, EingabeAusDatei)
{
    // Here the first two numbers give the size, rows before columns: 2 x 3. So m(1, 2), row 1
    // column 2, is the last value, 6.
    Matrix m;
    FILE *d = textdatei("2 3  1 2 3  4 5 6");
    EXPECT_EQ(matrix_eingabe(d, m, nullptr, nullptr), 1);
    EXPECT_EQ(m.nx, 3);
    EXPECT_EQ(m.ny, 2);
    EXPECT_EQ(m(1, 2), 6.0);
    std::fclose(d);

    // without a question the size is kept and only values are read
    d = textdatei("7 8 9 10 11 12");
    EXPECT_EQ(matrix_eingabe(d, m, nullptr, nullptr), 1);
    EXPECT_EQ(m(0, 0), 7.0);
    std::fclose(d);

    // a size that is not positive is refused, the matrix stays as it was
    for (const char *text : {"0 3 1 2", "-2 3 1 2", "3", "100000 100000"}) {
        d = textdatei(text);
        CaptureStdout();
        // With a question text the size is read again. Each refused size must print the
        // Matrixgroesse message, return 0 and leave m as 3 x 2 with the 7 read before.
        EXPECT_EQ(matrix_eingabe(d, m, "Groesse", nullptr), 0) << text;
        EXPECT_NE(GetCapturedStdout().find("Matrixgroesse"), std::string::npos);
        EXPECT_EQ(m.nx, 3);
        EXPECT_EQ(m.ny, 2);
        EXPECT_EQ(m(0, 0), 7.0);
        std::fclose(d);
    }
}

// --- kernels ---

namespace {

// reproducible values with the awkward cases among them: zeros of both
// signs, tiny and large magnitudes
std::vector<double> werte(long n, unsigned saat)
{
    // A linear congruential step that wraps modulo 2^32 through unsigned overflow. The upper 24
    // bits of s, divided by 2^24, give r in [-0.5, 0.5).
    std::vector<double> v(n);
    unsigned s = saat;
    for (long i = 0; i < n; ++i) {
        s = s * 1103515245u + 12345u;
        double r = static_cast<double>(s >> 8) / 16777216.0 - 0.5;
        // s % 11 turns roughly four values in eleven into +0, -0, values near 1e-300, or values up
        // to about 5e5 in magnitude. The other seven keep r.
        switch (s % 11) {
        case 0: r = 0.0; break;
        case 1: r = -0.0; break;
        case 2: r *= 1e-300; break;
        case 3: r *= 1e6; break;
        default: break;
        }
        v[i] = r;
    }
    return v;
}

// Kernels the machine lacks are skipped through verfuegbar, so on such hardware those kernels go
// unchecked and the test still passes.
const matrixkern::Kern alle_kerne[] = {matrixkern::Kern::schlicht, matrixkern::Kern::sse2,
                                       matrixkern::Kern::avx2, matrixkern::Kern::avx512};

struct Form {
    int m, n;
};
// the network's shape and shapes that leave remainders in rows and columns
const Form formen[] = {{128, 785}, {17, 3}, {33, 9}, {1, 1}, {16, 8}, {47, 130}};

} // namespace

TEST(Matrixkern, VorwaertsGleichDerSchlichtenSchleife)
{
    for (const Form &f : formen) {
        // The seeds depend on the shape, so each shape gets different data that is still
        // repeatable.
        auto w = werte(static_cast<long>(f.m) * f.n, 7u + f.m);
        auto x = werte(f.n, 3u + f.n);
        std::vector<double> soll(f.m), ist(f.m);
        // The plain loop is the reference. Each kernel must match it bit for bit, not within a
        // tolerance, so every kernel must add its products in the same order.
        matrixkern::matvec_schlicht(w.data(), x.data(), soll.data(), f.m, f.n);
        for (auto kern : alle_kerne) {
            if (!matrixkern::verfuegbar(kern))
                continue;
            // Filling with 42 first makes any output a kernel leaves unwritten show up as a
            // mismatch.
            std::fill(ist.begin(), ist.end(), 42.0);
            matrixkern::matvec_mit(kern, w.data(), x.data(), ist.data(), f.m, f.n);
            EXPECT_TRUE(bitgleich(soll.data(), ist.data(), f.m))
                << "form " << static_cast<int>(kern) << " " << f.m << " x " << f.n;
        }
    }
}

// Several inputs at once, some rows of w: each output as the single pass
// over the plain loop gives it, for input counts around the four of a
// vector and row counts around its groups, rows out of order.
TEST(Matrixkern, MehrereEingabenGleichDerSchlichtenSchleife)
{
    for (const Form &f : formen)
        for (const int eingaben : {1, 3, 4, 5, 9}) {
            // w's seed ignores the input count, while each input b gets its own seed, 3 + n + 17 *
            // b.
            auto w = werte(static_cast<long>(f.m) * f.n, 7u + f.m);
            std::vector<std::vector<double>> x;
            std::vector<const double *> xp;
            for (int b = 0; b < eingaben; ++b) {
                x.push_back(werte(f.n, 3u + f.n + 17u * b));
                xp.push_back(x.back().data());
            }
            // every other row from the last down, and row 0 once more
            std::vector<int> zeilen;
            // For m = 17 this lists 16, 14, ..., 0 (nine rows) and then 0 again, ten in all. Rows
            // in falling order and a repeated row must both be handled.
            for (int j = f.m - 1; j >= 0; j -= 2)
                zeilen.push_back(j);
            zeilen.push_back(0);
            const int anzahl = static_cast<int>(zeilen.size());
            // Results are laid out input by input: the results of input b fill positions b *
            // anzahl up to (b + 1) * anzahl - 1.
            std::vector<double> soll(static_cast<size_t>(eingaben) * anzahl), ist(soll.size());
            for (int b = 0; b < eingaben; ++b)
                matrixkern::matvec_zeilen_schlicht(w.data(), xp[b], soll.data() + static_cast<long>(b) * anzahl, f.n,
                                                   zeilen.data(), anzahl);
            for (auto kern : alle_kerne) {
                if (!matrixkern::verfuegbar(kern))
                    continue;
                std::fill(ist.begin(), ist.end(), 42.0);
                matrixkern::matvec_zeilen_mehrfach_mit(kern, w.data(), xp.data(), eingaben, ist.data(), f.n,
                                                       zeilen.data(), anzahl);
                EXPECT_TRUE(bitgleich(soll.data(), ist.data(), static_cast<long>(soll.size())))
                    << "form " << static_cast<int>(kern) << " " << f.m << " x " << f.n << ", " << eingaben
                    << " Eingaben";
            }
        }
}

TEST(Matrixkern, SchlichteSchleifeSummiertInFolge)
{
    // 1e16 + 1 - 1e16 in increasing k gives 0; any other order gives 1 or 2
    const double w[3] = {1e16, 1.0, -1e16}, x[3] = {1.0, 1.0, 1.0};
    // 1e16 + 1 rounds back to 1e16, because doubles near 1e16 are 2 apart. y starts at 5 to show
    // that the kernel overwrites its output instead of adding to it.
    double y = 5.0;
    matrixkern::matvec_schlicht(w, x, &y, 1, 3);
    EXPECT_EQ(y, 0.0);
}

TEST(Matrixkern, AktualisierungGleichDerMatrixform)
{
    // w -= s . transp(x) with a temporary matrix, against the fused kernels
    for (const Form &f : formen) {
        // w has n columns and m rows, s holds one value per row and x one per column. D = s .
        // transp(x) is the outer product that the fused kernels subtract without a temporary.
        Matrix w(f.n, f.m), s(1, f.m), x(1, f.n);
        auto wv = werte(w.anzahl(), 11u + f.n), sv = werte(f.m, 5u), xv = werte(f.n, 9u);
        std::copy(wv.begin(), wv.end(), w.daten);
        std::copy(sv.begin(), sv.end(), s.daten);
        std::copy(xv.begin(), xv.end(), x.daten);
        w(0, 0) = -0.0; // -0 minus a product of -0 keeps its sign only in the matrix form
        // soll(0,0) = -0 - D(0,0) stays -0 only when D(0,0) is +0, since -0 - (-0) gives +0. The
        // kernels must reproduce whichever sign the matrix form produced.
        s[0] = -1.0;
        x[0] = 0.0;
        Matrix soll(w), D;
        D.matrixmult_t(s, x);
        soll -= D;
        for (auto kern : alle_kerne) {
            if (!matrixkern::verfuegbar(kern))
                continue;
            Matrix ist(w);
            matrixkern::aeusseres_abziehen_mit(kern, ist.daten, s.daten, x.daten, f.m, f.n);
            EXPECT_TRUE(bitgleich(soll.daten, ist.daten, soll.anzahl()))
                << "form " << static_cast<int>(kern) << " " << f.m << " x " << f.n;
        }
        EXPECT_TRUE(std::signbit(soll(0, 0)));
    }
}
