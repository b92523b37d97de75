// Hot kernels of the forward pass and the update: the plain loops and the
// fast forms. A fast form keeps every rounding step of the plain one (each
// output's sum in increasing k, products and sums rounded separately, no
// fused multiply-add), so all forms give the same bits.
#include "matrix.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#define MATRIXKERN_X86 1
#include <immintrin.h>
#endif

// a*b+c must stay two roundings in every form
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace matrixkern {

// --- plain loops ---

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

void matvec_zeilen_schlicht(const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        const double *r = w + static_cast<long>(zeilen[i]) * n;
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += r[k] * x[k];
        y[i] = s;
    }
}

void matvec_zeilen_mehrfach_schlicht(const double *w, const double *const *x, int eingaben, double *y, int n,
                                     const int *zeilen, int anzahl)
{
    for (int b = 0; b < eingaben; ++b)
        matvec_zeilen_schlicht(w, x[b], y + static_cast<long>(b) * anzahl, n, zeilen, anzahl);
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

#ifdef MATRIXKERN_X86

// --- SSE2 (every x86-64) ---

// Rows in blocks of 16: eight 2-lane accumulators, lane = output row. Two
// rows x two columns are loaded and transposed so that one vector holds
// column k of both rows; the sums run over k in increasing order per lane.
static void matvec_sse2(const double *w, const double *x, double *y, int m, int n)
{
    constexpr int B = 16;
    int j = 0;
    for (; j + B <= m; j += B) {
        __m128d acc[B / 2];
        for (auto &a : acc)
            a = _mm_setzero_pd();
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128d x0 = _mm_set1_pd(x[k]);
            const __m128d x1 = _mm_set1_pd(x[k + 1]);
            for (int p = 0; p < B / 2; ++p) {
                const double *r0 = w + (j + 2 * p) * static_cast<long>(n) + k;
                const __m128d a = _mm_loadu_pd(r0);     // row 2p:   k, k+1
                const __m128d b = _mm_loadu_pd(r0 + n); // row 2p+1: k, k+1
                const __m128d c0 = _mm_unpacklo_pd(a, b);
                const __m128d c1 = _mm_unpackhi_pd(a, b);
                acc[p] = _mm_add_pd(acc[p], _mm_mul_pd(c0, x0));
                acc[p] = _mm_add_pd(acc[p], _mm_mul_pd(c1, x1));
            }
        }
        for (; k < n; ++k) {
            const __m128d xk = _mm_set1_pd(x[k]);
            for (int p = 0; p < B / 2; ++p) {
                const double *r0 = w + (j + 2 * p) * static_cast<long>(n) + k;
                const __m128d c = _mm_set_pd(r0[n], r0[0]);
                acc[p] = _mm_add_pd(acc[p], _mm_mul_pd(c, xk));
            }
        }
        for (int p = 0; p < B / 2; ++p)
            _mm_storeu_pd(y + j + 2 * p, acc[p]);
    }
    if (j < m)
        matvec_schlicht(w + j * static_cast<long>(n), x, y + j, m - j, n);
}

static void aeusseres_abziehen_sse2(double *w, const double *s, const double *x, int m, int n)
{
    const __m128d null = _mm_setzero_pd();
    for (int j = 0; j < m; ++j) {
        double *z = w + j * static_cast<long>(n);
        const __m128d sj = _mm_set1_pd(s[j]);
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128d d = _mm_add_pd(null, _mm_mul_pd(sj, _mm_loadu_pd(x + k)));
            _mm_storeu_pd(z + k, _mm_sub_pd(_mm_loadu_pd(z + k), d));
        }
        for (; k < n; ++k)
            z[k] -= 0.0 + s[j] * x[k];
    }
}

// --- AVX2 (chosen at run time) ---

// Rows in blocks of 16: four 4-lane accumulators. For two columns k, k+1,
// rows 0 and 2 (and 1 and 3) are loaded into the two halves of a vector
// (128-bit broadcast loads and a blend); one unpack then gives column k of
// the four rows, the other column k+1.
__attribute__((target("avx2"))) static void matvec_avx2(const double *w, const double *x, double *y, int m,
                                                         int n)
{
    constexpr int B = 16;
    const long N = n;
    int j = 0;
    for (; j + B <= m; j += B) {
        __m256d acc[B / 4];
        for (auto &a : acc)
            a = _mm256_setzero_pd();
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m256d x0 = _mm256_broadcast_sd(x + k);
            const __m256d x1 = _mm256_broadcast_sd(x + k + 1);
#pragma GCC unroll 4
            for (int p = 0; p < B / 4; ++p) {
                const double *r = w + (j + 4 * p) * N + k;
                const __m256d a = _mm256_blend_pd(_mm256_broadcast_pd(reinterpret_cast<const __m128d *>(r)),
                                                  _mm256_broadcast_pd(reinterpret_cast<const __m128d *>(r + 2 * N)),
                                                  0xc); // row 0: k, k+1 | row 2: k, k+1
                const __m256d b = _mm256_blend_pd(_mm256_broadcast_pd(reinterpret_cast<const __m128d *>(r + N)),
                                                  _mm256_broadcast_pd(reinterpret_cast<const __m128d *>(r + 3 * N)),
                                                  0xc); // rows 1 and 3
                acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(_mm256_unpacklo_pd(a, b), x0));
                acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(_mm256_unpackhi_pd(a, b), x1));
            }
        }
        for (; k < n; ++k) {
            const __m256d xk = _mm256_broadcast_sd(x + k);
            for (int p = 0; p < B / 4; ++p) {
                const double *r = w + (j + 4 * p) * N + k;
                const __m256d c = _mm256_set_pd(r[3 * N], r[2 * N], r[N], r[0]);
                acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(c, xk));
            }
        }
        for (int p = 0; p < B / 4; ++p)
            _mm256_storeu_pd(y + j + 4 * p, acc[p]);
    }
    if (j < m)
        matvec_sse2(w + j * N, x, y + j, m - j, n);
}

// Sixteen rows given by their starts r[0..15]: the loads and lanes of
// matvec_avx2, with each row's own pointer instead of a stride.
__attribute__((target("avx2"))) static void matvec16_zeilen_avx2(const double *const *r, const double *x, double *y,
                                                                  int n)
{
    __m256d acc[4];
    for (auto &a : acc)
        a = _mm256_setzero_pd();
    int k = 0;
    for (; k + 2 <= n; k += 2) {
        const __m256d x0 = _mm256_broadcast_sd(x + k);
        const __m256d x1 = _mm256_broadcast_sd(x + k + 1);
#pragma GCC unroll 4
        for (int p = 0; p < 4; ++p) {
            const double *const *q = r + 4 * p;
            const __m256d a = _mm256_blend_pd(_mm256_broadcast_pd(reinterpret_cast<const __m128d *>(q[0] + k)),
                                              _mm256_broadcast_pd(reinterpret_cast<const __m128d *>(q[2] + k)), 0xc);
            const __m256d b = _mm256_blend_pd(_mm256_broadcast_pd(reinterpret_cast<const __m128d *>(q[1] + k)),
                                              _mm256_broadcast_pd(reinterpret_cast<const __m128d *>(q[3] + k)), 0xc);
            acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(_mm256_unpacklo_pd(a, b), x0));
            acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(_mm256_unpackhi_pd(a, b), x1));
        }
    }
    for (; k < n; ++k) {
        const __m256d xk = _mm256_broadcast_sd(x + k);
        for (int p = 0; p < 4; ++p) {
            const double *const *q = r + 4 * p;
            const __m256d c = _mm256_set_pd(q[3][k], q[2][k], q[1][k], q[0][k]);
            acc[p] = _mm256_add_pd(acc[p], _mm256_mul_pd(c, xk));
        }
    }
    for (int p = 0; p < 4; ++p)
        _mm256_storeu_pd(y + 4 * p, acc[p]);
}

// Rows in groups of sixteen; the last group repeats its last row.
static void matvec_zeilen_avx2(const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl)
{
    for (int i = 0; i < anzahl; i += 16) {
        const double *r[16];
        double aus[16];
        for (int p = 0; p < 16; ++p)
            r[p] = w + static_cast<long>(zeilen[std::min(i + p, anzahl - 1)]) * n;
        matvec16_zeilen_avx2(r, x, aus, n);
        for (int p = 0; p < 16 && i + p < anzahl; ++p)
            y[i + p] = aus[p];
    }
}

// Several inputs at once, four in the lanes of a vector: xt holds their
// values k by k (xt[4 k + b]), so that each weight is read once for the
// four; four rows at a time, each lane's sum in increasing k.
__attribute__((target("avx2"))) static void matvec4_mehrfach_avx2(const double *const *r, const double *xt,
                                                                   double (*aus)[4], int n)
{
    __m256d acc0 = _mm256_setzero_pd(), acc1 = acc0, acc2 = acc0, acc3 = acc0;
    for (int k = 0; k < n; ++k) {
        const __m256d xv = _mm256_loadu_pd(xt + 4 * static_cast<long>(k));
        acc0 = _mm256_add_pd(acc0, _mm256_mul_pd(_mm256_broadcast_sd(r[0] + k), xv));
        acc1 = _mm256_add_pd(acc1, _mm256_mul_pd(_mm256_broadcast_sd(r[1] + k), xv));
        acc2 = _mm256_add_pd(acc2, _mm256_mul_pd(_mm256_broadcast_sd(r[2] + k), xv));
        acc3 = _mm256_add_pd(acc3, _mm256_mul_pd(_mm256_broadcast_sd(r[3] + k), xv));
    }
    _mm256_storeu_pd(aus[0], acc0);
    _mm256_storeu_pd(aus[1], acc1);
    _mm256_storeu_pd(aus[2], acc2);
    _mm256_storeu_pd(aus[3], acc3);
}

// Inputs in groups of four (a short last group padded with zeros), rows in
// groups of four (the last group repeats its last row).
static void matvec_zeilen_mehrfach_avx2(const double *w, const double *const *x, int eingaben, double *y, int n,
                                        const int *zeilen, int anzahl)
{
    std::vector<double> xt(4 * static_cast<std::size_t>(n));
    for (int b0 = 0; b0 < eingaben; b0 += 4) {
        const int im_satz = std::min(4, eingaben - b0);
        for (int k = 0; k < n; ++k)
            for (int b = 0; b < 4; ++b)
                xt[4 * static_cast<std::size_t>(k) + b] = b < im_satz ? x[b0 + b][k] : 0.0;
        for (int i = 0; i < anzahl; i += 4) {
            const double *r[4];
            for (int p = 0; p < 4; ++p)
                r[p] = w + static_cast<long>(zeilen[std::min(i + p, anzahl - 1)]) * n;
            double aus[4][4];
            matvec4_mehrfach_avx2(r, xt.data(), aus, n);
            for (int p = 0; p < 4 && i + p < anzahl; ++p)
                for (int b = 0; b < im_satz; ++b)
                    y[static_cast<long>(b0 + b) * anzahl + i + p] = aus[p][b];
        }
    }
}

__attribute__((target("avx2"))) static void aeusseres_abziehen_avx2(double *w, const double *s,
                                                                     const double *x, int m, int n)
{
    const __m256d null = _mm256_setzero_pd();
    for (int j = 0; j < m; ++j) {
        double *z = w + j * static_cast<long>(n);
        const __m256d sj = _mm256_set1_pd(s[j]);
        int k = 0;
        for (; k + 4 <= n; k += 4) {
            const __m256d d = _mm256_add_pd(null, _mm256_mul_pd(sj, _mm256_loadu_pd(x + k)));
            _mm256_storeu_pd(z + k, _mm256_sub_pd(_mm256_loadu_pd(z + k), d));
        }
        for (; k < n; ++k)
            z[k] -= 0.0 + s[j] * x[k];
    }
}

// --- AVX-512 (chosen at run time) ---

// GCC 12 warns about the undefined pass-through operand inside its own
// unpack/shuffle intrinsics; the operand is never read.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Rows in blocks of 16: two 8-lane accumulators. Eight rows x eight columns
// are transposed in registers (unpack, then two rounds of two-source
// permutes) into eight column vectors, added in k order. Written out by
// hand: with arrays GCC keeps the 8 x 8 block on the stack.
#define KERN_IMMER __attribute__((always_inline, target("avx512f"))) inline

// The 8 x 8 block at r0 (row stride n), column by column into s.
KERN_IMMER static __m512d block8(const double *r0, long n, __m512d s, __m512d x0, __m512d x1, __m512d x2,
                                 __m512d x3, __m512d x4, __m512d x5, __m512d x6, __m512d x7)
{
    const __m512i paar_lo = _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13);
    const __m512i paar_hi = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
    const __m512i halb_lo = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
    const __m512i halb_hi = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
    const __m512d r0v = _mm512_loadu_pd(r0), r1v = _mm512_loadu_pd(r0 + n);
    const __m512d r2v = _mm512_loadu_pd(r0 + 2 * n), r3v = _mm512_loadu_pd(r0 + 3 * n);
    const __m512d r4v = _mm512_loadu_pd(r0 + 4 * n), r5v = _mm512_loadu_pd(r0 + 5 * n);
    const __m512d r6v = _mm512_loadu_pd(r0 + 6 * n), r7v = _mm512_loadu_pd(r0 + 7 * n);
    // pairs of rows: *g columns 0 2 4 6, *u columns 1 3 5 7
    const __m512d t01g = _mm512_shuffle_pd(r0v, r1v, 0x00), t01u = _mm512_shuffle_pd(r0v, r1v, 0xff);
    const __m512d t23g = _mm512_shuffle_pd(r2v, r3v, 0x00), t23u = _mm512_shuffle_pd(r2v, r3v, 0xff);
    const __m512d t45g = _mm512_shuffle_pd(r4v, r5v, 0x00), t45u = _mm512_shuffle_pd(r4v, r5v, 0xff);
    const __m512d t67g = _mm512_shuffle_pd(r6v, r7v, 0x00), t67u = _mm512_shuffle_pd(r6v, r7v, 0xff);
    // quads of rows: columns (0|4), (2|6), (1|5), (3|7)
    const __m512d u04 = _mm512_permutex2var_pd(t01g, paar_lo, t23g);
    const __m512d u26 = _mm512_permutex2var_pd(t01g, paar_hi, t23g);
    const __m512d u15 = _mm512_permutex2var_pd(t01u, paar_lo, t23u);
    const __m512d u37 = _mm512_permutex2var_pd(t01u, paar_hi, t23u);
    const __m512d v04 = _mm512_permutex2var_pd(t45g, paar_lo, t67g);
    const __m512d v26 = _mm512_permutex2var_pd(t45g, paar_hi, t67g);
    const __m512d v15 = _mm512_permutex2var_pd(t45u, paar_lo, t67u);
    const __m512d v37 = _mm512_permutex2var_pd(t45u, paar_hi, t67u);
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u04, halb_lo, v04), x0));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u15, halb_lo, v15), x1));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u26, halb_lo, v26), x2));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u37, halb_lo, v37), x3));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u04, halb_hi, v04), x4));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u15, halb_hi, v15), x5));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u26, halb_hi, v26), x6));
    s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_permutex2var_pd(u37, halb_hi, v37), x7));
    return s;
}

// one column k of eight rows
KERN_IMMER static __m512d spalte8(const double *r0, long n, __m512d s, __m512d xk)
{
    const __m512d c = _mm512_setr_pd(r0[0], r0[n], r0[2 * n], r0[3 * n], r0[4 * n], r0[5 * n], r0[6 * n],
                                     r0[7 * n]);
    return _mm512_add_pd(s, _mm512_mul_pd(c, xk));
}

__attribute__((target("avx512f"))) static void matvec_avx512(const double *w, const double *x, double *y,
                                                              int m, int n)
{
    const long N = n;
    int j = 0;
    for (; j + 16 <= m; j += 16) {
        const double *z = w + j * N;
        __m512d a0 = _mm512_setzero_pd(), a1 = a0;
        int k = 0;
        for (; k + 8 <= n; k += 8) {
            const __m512d x0 = _mm512_set1_pd(x[k]), x1 = _mm512_set1_pd(x[k + 1]);
            const __m512d x2 = _mm512_set1_pd(x[k + 2]), x3 = _mm512_set1_pd(x[k + 3]);
            const __m512d x4 = _mm512_set1_pd(x[k + 4]), x5 = _mm512_set1_pd(x[k + 5]);
            const __m512d x6 = _mm512_set1_pd(x[k + 6]), x7 = _mm512_set1_pd(x[k + 7]);
            a0 = block8(z + k, N, a0, x0, x1, x2, x3, x4, x5, x6, x7);
            a1 = block8(z + 8 * N + k, N, a1, x0, x1, x2, x3, x4, x5, x6, x7);
        }
        for (; k < n; ++k) {
            const __m512d xk = _mm512_set1_pd(x[k]);
            a0 = spalte8(z + k, N, a0, xk);
            a1 = spalte8(z + 8 * N + k, N, a1, xk);
        }
        _mm512_storeu_pd(y + j, a0);
        _mm512_storeu_pd(y + j + 8, a1);
    }
    if (j < m)
        matvec_sse2(w + j * N, x, y + j, m - j, n);
}

__attribute__((target("avx512f"))) static void aeusseres_abziehen_avx512(double *w, const double *s,
                                                                         const double *x, int m, int n)
{
    const __m512d null = _mm512_setzero_pd();
    for (int j = 0; j < m; ++j) {
        double *z = w + j * static_cast<long>(n);
        const __m512d sj = _mm512_set1_pd(s[j]);
        int k = 0;
        for (; k + 8 <= n; k += 8) {
            const __m512d d = _mm512_add_pd(null, _mm512_mul_pd(sj, _mm512_loadu_pd(x + k)));
            _mm512_storeu_pd(z + k, _mm512_sub_pd(_mm512_loadu_pd(z + k), d));
        }
        for (; k < n; ++k)
            z[k] -= 0.0 + s[j] * x[k];
    }
}

#pragma GCC diagnostic pop

#endif // MATRIXKERN_X86

// --- choice by name and at run time ---

bool verfuegbar(Kern kern)
{
    switch (kern) {
    case Kern::schlicht:
        return true;
#ifdef MATRIXKERN_X86
    case Kern::sse2:
        return true;
    case Kern::avx2:
        return __builtin_cpu_supports("avx2");
    case Kern::avx512:
        return __builtin_cpu_supports("avx512f");
#endif
    default:
        return false;
    }
}

static Kern bester()
{
    static const Kern kern = verfuegbar(Kern::avx512) ? Kern::avx512
                             : verfuegbar(Kern::avx2) ? Kern::avx2
                             : verfuegbar(Kern::sse2) ? Kern::sse2
                                                      : Kern::schlicht;
    return kern;
}

void matvec_mit(Kern kern, const double *w, const double *x, double *y, int m, int n)
{
    switch (kern) {
#ifdef MATRIXKERN_X86
    case Kern::sse2:
        matvec_sse2(w, x, y, m, n);
        return;
    case Kern::avx2:
        matvec_avx2(w, x, y, m, n);
        return;
    case Kern::avx512:
        matvec_avx512(w, x, y, m, n);
        return;
#endif
    default:
        matvec_schlicht(w, x, y, m, n);
    }
}

void aeusseres_abziehen_mit(Kern kern, double *w, const double *s, const double *x, int m, int n)
{
    switch (kern) {
#ifdef MATRIXKERN_X86
    case Kern::sse2:
        aeusseres_abziehen_sse2(w, s, x, m, n);
        return;
    case Kern::avx2:
        aeusseres_abziehen_avx2(w, s, x, m, n);
        return;
    case Kern::avx512:
        aeusseres_abziehen_avx512(w, s, x, m, n);
        return;
#endif
    default:
        aeusseres_abziehen_schlicht(w, s, x, m, n);
    }
}

void matvec_zeilen_mit(Kern kern, const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl)
{
#ifdef MATRIXKERN_X86
    if ((kern == Kern::avx2 || kern == Kern::avx512) && verfuegbar(Kern::avx2)) {
        matvec_zeilen_avx2(w, x, y, n, zeilen, anzahl);
        return;
    }
#endif
    (void)kern;
    matvec_zeilen_schlicht(w, x, y, n, zeilen, anzahl);
}

void matvec_zeilen(const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl)
{
    matvec_zeilen_mit(bester(), w, x, y, n, zeilen, anzahl);
}

void matvec_zeilen_mehrfach_mit(Kern kern, const double *w, const double *const *x, int eingaben, double *y, int n,
                                const int *zeilen, int anzahl)
{
#ifdef MATRIXKERN_X86
    if ((kern == Kern::avx2 || kern == Kern::avx512) && verfuegbar(Kern::avx2)) {
        matvec_zeilen_mehrfach_avx2(w, x, eingaben, y, n, zeilen, anzahl);
        return;
    }
#endif
    (void)kern;
    matvec_zeilen_mehrfach_schlicht(w, x, eingaben, y, n, zeilen, anzahl);
}

void matvec_zeilen_mehrfach(const double *w, const double *const *x, int eingaben, double *y, int n,
                            const int *zeilen, int anzahl)
{
    matvec_zeilen_mehrfach_mit(bester(), w, x, eingaben, y, n, zeilen, anzahl);
}

void matvec(const double *w, const double *x, double *y, int m, int n)
{
    matvec_mit(bester(), w, x, y, m, n);
}

void aeusseres_abziehen(double *w, const double *s, const double *x, int m, int n)
{
    aeusseres_abziehen_mit(bester(), w, s, x, m, n);
}

} // namespace matrixkern
