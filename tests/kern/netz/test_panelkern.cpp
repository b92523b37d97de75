// The forward pass over the panel copy against the plain loop, bit for bit,
// over awkward shapes (no full panel, one row past a panel, one column) and
// values whose sums depend on the order (large and tiny, both signs, -0).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "matrix.h"
#include "panelkern.h"

namespace {

TEST(Panelkern, GleicheBitsWieDieSchlichteSchleife)
{
    const struct {
        int m, n;
    } formen[] = {{1, 1}, {31, 7}, {32, 1}, {32, 785}, {33, 2}, {64, 3}, {128, 785}, {130, 17}, {200, 100}};
    unsigned zustand = 12345;
    auto zufall = [&] {
        zustand = zustand * 1103515245u + 12345u;
        const double werte[] = {1e16, -1e16, 1e-3, -0.0, 0.0, 3.0, -7.25, 1e-300};
        const double v = werte[(zustand >> 16) % 8];
        return v * (1.0 + ((zustand >> 8) % 1000) * 1e-3);
    };
    for (const auto &f : formen) {
        std::vector<double> w(static_cast<size_t>(f.m) * f.n), x(f.n), soll(f.m), ist(f.m, 42.0);
        for (double &v : w) v = zufall();
        for (double &v : x) v = zufall();
        std::vector<double> p(matrixkern::panel_groesse(f.m, f.n));
        matrixkern::panel_aufbauen(w.data(), p.data(), f.m, f.n);
        matrixkern::matvec_schlicht(w.data(), x.data(), soll.data(), f.m, f.n);
        matrixkern::matvec_panel(w.data(), p.data(), x.data(), ist.data(), f.m, f.n);
        EXPECT_EQ(std::memcmp(soll.data(), ist.data(), sizeof(double) * f.m), 0) << f.m << " x " << f.n;
    }
}

} // namespace
