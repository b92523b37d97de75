// The slant estimate's column counts: the vector lanes count exactly as the
// plain loop does, over the values where rounding is delicate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zeilen.h"

namespace {

TEST(Neigung, VektorZaehltWieSchlicht)
{
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "kein AVX2";
    // columns on and beside halves (after the shear too), negative ones,
    // ones that fall outside the counts, and counts not a multiple of four
    std::vector<double> px, ueber;
    const double spalten_werte[] = {0, 1, 2.5, -2.5, 3.4999999999999996, -0.5, 0.5, 7, 39, 40, 41, -1, 1e6};
    const double hoehen[] = {0, 1, -1, 2, 10, -10, 0.3, 7.5, 20, 123.456};
    for (double x : spalten_werte)
        for (double h : hoehen) {
            px.push_back(x);
            ueber.push_back(h);
        }
    for (std::size_t anzahl : {px.size(), px.size() - 1, std::size_t{3}, std::size_t{0}})
        for (int stufe = 0; stufe < 25; ++stufe) {
            const double n = -0.1 + 0.025 * stufe;
            for (long versatz : {0L, 5L, -3L}) {
                std::vector<int> schlicht(40, 0), vektor(40, 0);
                neigung_spalten(px.data(), ueber.data(), anzahl, n, versatz, schlicht, false);
                neigung_spalten(px.data(), ueber.data(), anzahl, n, versatz, vektor, true);
                ASSERT_EQ(vektor, schlicht) << "n " << n << " versatz " << versatz << " anzahl " << anzahl;
            }
        }
    // the plain loop rounds halves away from zero, as std::lround
    std::vector<int> z(10, 0);
    const double x[] = {2.5, -2.5, 1.49}, u[] = {0, 0, 0};
    neigung_spalten(x, u, 3, 0.0, 4, z, false);
    EXPECT_EQ(z, (std::vector<int>{0, 1, 0, 0, 0, 1, 0, 1, 0, 0})); // -3+4, 1+4, 3+4
}

} // namespace
