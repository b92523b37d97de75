// Forward propagation and back-propagation over a network given by value;
// the program runs the single layer w2, the larger forms are kept unused.
#include "propagieren.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"

// Weights of the winning output, one raster row per line, bias last.
static void propagieren_trace(const Netz &n, const Matrix &Y)
{
    const Matrix &w2 = n.w2;
    double maxwert = 0.0;
    int maxj = 0;
    for (int j = 0; j < Y.anzahl() && j < 128; ++j)
        if (n.gelerntakt[j] && Y[j] > maxwert) {
            maxwert = Y[j];
            maxj = j;
        }
    melden(Stufe::spur, "maxwert=%g maxj=%d\n", maxwert, maxj);
    melden(Stufe::spur, "w2[k][maxj]-Werte: ('.'=0, '#'<=-0.99 ';'=0.5)\n");
    if (maxj >= w2.ny)
        return;
    for (int k = 0; k < w2.nx; ++k) {
        double v = w2(maxj, k);
        if (v == 0.0)
            melden(Stufe::spur, ". ");
        else if (v == 0.5)
            melden(Stufe::spur, "; ");
        else if (v <= -0.99)
            melden(Stufe::spur, "# ");
        else
            melden(Stufe::spur, "%g ", v);
        if ((k + 1) % 28 == 0)
            melden(Stufe::spur, "\n");
    }
    melden(Stufe::spur, "\n");
}

void propagieren1(const Matrix &x, Matrix &y, const Matrix &w, double ks)
{
    y.matrixmult(w, x);
    y.sigmoid(ks);
}

void propagieren(const Netz &n, const Matrix &X, Matrix &Y)
{
    propagieren1(X, Y, n.w2, n.ks);
    if (argflag[static_cast<unsigned char>('V')] && htestflag >= 2)
        propagieren_trace(n, Y);
}

void propagieren_zeilen(const Netz &n, const Matrix &X, Matrix &Y, const int *zeilen, int anzahl)
{
    const Matrix &w2 = n.w2;
    bool passt = !(argflag[static_cast<unsigned char>('V')] && htestflag >= 2) && X.nx == 1 && X.ny == w2.nx &&
                 w2.daten && X.daten;
    for (int i = 0; i < anzahl && passt; ++i)
        passt = zeilen[i] >= 0 && zeilen[i] < w2.ny;
    if (!passt) {
        propagieren(n, X, Y);
        return;
    }
    if (Y.nx != 1 || Y.ny != w2.ny)
        Y = Matrix(1, w2.ny, 0.0);
    std::vector<double> summe(static_cast<std::size_t>(anzahl));
    matrixkern::matvec_zeilen(w2.daten, X.daten, summe.data(), w2.nx, zeilen, anzahl);
    // as Matrix::sigmoid
    for (int i = 0; i < anzahl; ++i)
        Y.daten[zeilen[i]] = 1.0 / (std::exp(-(n.ks * summe[static_cast<std::size_t>(i)])) + 1.0);
}

void propagieren_zeilen_mehrfach(const Netz &n, const Matrix *const *X, Matrix *const *Y, int eingaben, const int *zeilen,
                                 int anzahl)
{
    const Matrix &w2 = n.w2;
    // one input alone goes the single pass's faster way
    bool passt = eingaben > 1 && !(argflag[static_cast<unsigned char>('V')] && htestflag >= 2) && w2.daten;
    for (int b = 0; b < eingaben && passt; ++b)
        passt = X[b]->nx == 1 && X[b]->ny == w2.nx && X[b]->daten;
    for (int i = 0; i < anzahl && passt; ++i)
        passt = zeilen[i] >= 0 && zeilen[i] < w2.ny;
    if (!passt) {
        for (int b = 0; b < eingaben; ++b)
            propagieren_zeilen(n, *X[b], *Y[b], zeilen, anzahl);
        return;
    }
    std::vector<const double *> x(static_cast<std::size_t>(eingaben));
    for (int b = 0; b < eingaben; ++b)
        x[static_cast<std::size_t>(b)] = X[b]->daten;
    std::vector<double> summe(static_cast<std::size_t>(eingaben) * static_cast<std::size_t>(anzahl));
    matrixkern::matvec_zeilen_mehrfach(w2.daten, x.data(), eingaben, summe.data(), w2.nx, zeilen, anzahl);
    for (int b = 0; b < eingaben; ++b) {
        Matrix &y = *Y[b];
        if (y.nx != 1 || y.ny != w2.ny)
            y = Matrix(1, w2.ny, 0.0);
        // as Matrix::sigmoid
        for (int i = 0; i < anzahl; ++i)
            y.daten[zeilen[i]] =
                1.0 / (std::exp(-(n.ks * summe[static_cast<std::size_t>(b) * anzahl + static_cast<std::size_t>(i)])) + 1.0);
    }
}

// Output deltas of a sigmoid layer, in the operation order of the step:
// s = ((1 - y) * y) * (y - t) * (epsilon * ks). A mismatching t is
// reported by the Matrix operation and taken as 0.
static void deltas(Matrix &s, const Matrix &y, const Matrix &t, double eps, double ks)
{
    const double f = eps * ks;
    s = Matrix(y.nx, y.ny, 1.0);
    s -= y;
    s *= y;
    Matrix d(y);
    d -= t;
    s *= d;
    s *= f;
}

void backprop1(Matrix &x, Matrix &y, Matrix &w, Matrix &t, double eps, double ks)
{
    // w (m x n) -= (s (m) . transp(x (n))); fused in place when the shapes
    // are those of a column-vector layer, the same bits as the matrix form
    Matrix s;
    deltas(s, y, t, eps, ks);
    if (s.nx == 1 && x.nx == 1 && w.ny == s.ny && w.nx == x.ny && &w != &x && &w != &s) {
        matrixkern::aeusseres_abziehen(w.daten, s.daten, x.daten, w.ny, w.nx);
        return;
    }
    Matrix D;
    D.matrixmult_t(s, x);
    w -= D;
}

void propagieren(Matrix &x, Matrix &h, Matrix &y, Matrix &w1, Matrix &w2, double ks)
{
    propagieren1(x, h, w1, ks);
    propagieren1(h, y, w2, ks);
}

void backprop(Matrix &x, Matrix &h, Matrix &y, Matrix &w1, Matrix &w2, Matrix &t, double eps, double ks)
{
    // output deltas as in backprop1
    Matrix s;
    deltas(s, y, t, eps, ks);
    // hidden deltas: transp(w2) . s, times h * (1 - h), with w2 before its update
    Matrix sh;
    sh.matrixmult_r(w2, s);
    Matrix steigung(h.nx, h.ny, 1.0);
    steigung -= h;
    steigung *= h;
    sh *= steigung;
    Matrix D;
    D.matrixmult_t(s, h);
    w2 -= D;
    D.matrixmult_t(sh, x);
    w1 -= D;
}

void propagieren(int n, Matrix &x, Matrix *h, Matrix &y, Matrix *w, double ks)
{
    if (n <= 0) {
        propagieren1(x, y, w[0], ks);
        return;
    }
    propagieren1(x, h[0], w[0], ks);
    for (int i = 1; i < n; ++i)
        propagieren1(h[i - 1], h[i], w[i], ks);
    propagieren1(h[n - 1], y, w[n], ks);
}

void backprop(int n, Matrix &, Matrix *, Matrix &, Matrix *, Matrix &)
{
    melden(Stufe::hinweis, "backprop(n=%d, ...)\n TODO\n", n);
}

void propagieren_zeichenerkennung(const Netz &n, const Matrix &X, Matrix &Y, int *zeichen, double *wert)
{
    propagieren(n, X, Y);
    double maxwert = -1.0;
    int maxj = 0;
    for (int j = 0; j < 127 && j < Y.anzahl(); ++j)
        if (n.gelerntakt[j] && Y[j] > maxwert) {
            maxwert = Y[j];
            maxj = j;
        }
    *zeichen = maxj;
    *wert = maxwert;
}
