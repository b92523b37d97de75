// Forward pass over a panel copy of the weights (see panelkern.h). The AVX2
// form keeps 32 outputs in eight 4-lane accumulators and streams the panel
// in order; the plain form computes the same sums one output at a time.
#include "panelkern.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define PANELKERN_X86 1
#include <immintrin.h>
#endif

// a*b+c must stay two roundings in every form
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace matrixkern {

namespace {
constexpr int R = PANEL_ZEILEN;

// the rows after the last full panel, from w: each sum in increasing k
void rest_schlicht(const double *w, const double *x, double *y, int j, int m, int n)
{
    for (; j < m; ++j) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += w[k + static_cast<long>(j) * n] * x[k];
        y[j] = s;
    }
}

void panel_schlicht(const double *p, const double *x, double *y, int voll, int n)
{
    for (int j = 0; j < voll; j += R) {
        const double *q = p + static_cast<long>(j) * n;
        for (int r = 0; r < R; ++r) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += q[static_cast<long>(R) * k + r] * x[k];
            y[j + r] = s;
        }
    }
}

#ifdef PANELKERN_X86
// p (panels of 32 rows, column k of a panel = 32 contiguous doubles) . x
__attribute__((target("avx2"))) void panel_avx2(const double *p, const double *x, double *y, int voll, int n)
{
    for (int j = 0; j < voll; j += R) {
        const double *q = p + static_cast<long>(j) * n;
        __m256d acc[R / 4];
        for (auto &a : acc)
            a = _mm256_setzero_pd();
        for (int k = 0; k < n; ++k, q += R) {
            const __m256d xk = _mm256_broadcast_sd(x + k);
#pragma GCC unroll 8
            for (int v = 0; v < R / 4; ++v)
                acc[v] = _mm256_add_pd(acc[v], _mm256_mul_pd(_mm256_loadu_pd(q + 4 * v), xk));
        }
        for (int v = 0; v < R / 4; ++v)
            _mm256_storeu_pd(y + j + 4 * v, acc[v]);
    }
}
#endif
} // namespace

std::size_t panel_groesse(int m, int n)
{
    if (m <= 0 || n <= 0)
        return 0;
    return static_cast<std::size_t>(m / R) * R * static_cast<std::size_t>(n);
}

void panel_aufbauen(const double *w, double *p, int m, int n)
{
    const int voll = m > 0 ? m / R * R : 0;
    for (int j = 0; j < voll; j += R)
        for (int k = 0; k < n; ++k)
            for (int r = 0; r < R; ++r)
                p[static_cast<long>(j) * n + static_cast<long>(R) * k + r] = w[static_cast<long>(j + r) * n + k];
}

void matvec_panel(const double *w, const double *p, const double *x, double *y, int m, int n)
{
    const int voll = m > 0 ? m / R * R : 0;
#ifdef PANELKERN_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        panel_avx2(p, x, y, voll, n);
    else
#endif
        panel_schlicht(p, x, y, voll, n);
    rest_schlicht(w, x, y, voll, m, n);
}

} // namespace matrixkern
