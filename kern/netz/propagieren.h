// Forward propagation and back-propagation: the program's single-layer pass
// Y = sigmoid(ks * (w2 . X)) with its trace, the delta-rule step, and the
// unused two-layer and n-layer forms.
#pragma once

#include "matrix.h"

struct Netz;

// Y = sigmoid(n.ks * (n.w2 . X)); trace when 'V' is set and htestflag >= 2.
void propagieren(const Netz &n, const Matrix &X, Matrix &Y);
// The outputs zeilen[0..anzahl) of propagieren(n, X, Y) alone, each with
// the bits the whole pass gives it; Y's other outputs are left as they are
// (Y is made the output vector when it is not). With the trace switched on
// or shapes that do not fit, the whole pass runs.
void propagieren_zeilen(const Netz &n, const Matrix &X, Matrix &Y, const int *zeilen, int anzahl);
// propagieren_zeilen(n, *X[b], *Y[b], zeilen, anzahl) for every b < eingaben,
// the passes run together (the weights read once for several inputs).
void propagieren_zeilen_mehrfach(const Netz &n, const Matrix *const *X, Matrix *const *Y, int eingaben, const int *zeilen,
                                 int anzahl);
// y = sigmoid(ks * (w . x))
void propagieren1(const Matrix &x, Matrix &y, const Matrix &w, double ks);
// One delta-rule step of the layer w for input x, output y of the last pass
// and target t: w(j,k) -= eps*ks * (1-y[j])*y[j] * (y[j]-t[j]) * x[k].
void backprop1(Matrix &x, Matrix &y, Matrix &w, Matrix &t, double eps, double ks);

// two layers: h = sigmoid(ks * (w1 . x)), y = sigmoid(ks * (w2 . h))
void propagieren(Matrix &x, Matrix &h, Matrix &y, Matrix &w1, Matrix &w2, double ks);
void backprop(Matrix &x, Matrix &h, Matrix &y, Matrix &w1, Matrix &w2, Matrix &t, double eps, double ks);
// n + 1 layers w[0]..w[n] with hidden vectors h[0]..h[n-1]
void propagieren(int n, Matrix &x, Matrix *h, Matrix &y, Matrix *w, double ks);
void backprop(int n, Matrix &x, Matrix *h, Matrix &y, Matrix *w, Matrix &t);

// propagieren(n, X, Y), then the code 0..126 enabled in n.gelerntakt with
// the largest output.
void propagieren_zeichenerkennung(const Netz &n, const Matrix &X, Matrix &Y, int *zeichen, double *wert);
