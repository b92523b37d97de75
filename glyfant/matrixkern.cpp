// Hot kernels of the forward pass and the update: the plain loops and the
// fast forms that give the same bits.
#include "matrix.h"

namespace matrixkern {

// w (m x n) . x (n) -> y (m), each sum in increasing k
void matvec_schlicht(const double *w, const double *x, double *y, int m, int n)
{
    for (int j = 0; j < m; ++j) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += w[k + j * n] * x[k];
        y[j] = s;
    }
}

void matvec(const double *w, const double *x, double *y, int m, int n)
{
    matvec_schlicht(w, x, y, m, n);
}

// w (m x n) -= s (m) . transp(x (n)). The product matrix holds each
// element as a one-term sum 0.0 + s[j] * x[k]; the 0.0 stays so that a
// product of -0 gives the same zero sign as the matrix form.
void aeusseres_abziehen_schlicht(double *w, const double *s, const double *x, int m, int n)
{
    for (int j = 0; j < m; ++j)
        for (int k = 0; k < n; ++k)
            w[k + j * n] -= 0.0 + s[j] * x[k];
}

void aeusseres_abziehen(double *w, const double *s, const double *x, int m, int n)
{
    aeusseres_abziehen_schlicht(w, s, x, m, n);
}

} // namespace matrixkern
