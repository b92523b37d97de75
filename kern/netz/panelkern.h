// The forward pass over a panel copy of the weights: the rows of w taken in
// panels of PANEL_ZEILEN, each panel stored column by column, so that one
// column k of a panel's rows lies in one contiguous stretch and no register
// transpose is needed. Same bits as matrixkern::matvec_schlicht: each
// output's sum runs in increasing k, products and sums rounded separately.
// The copy must be built anew whenever w changes.
#pragma once

#include <cstddef>

namespace matrixkern {

constexpr int PANEL_ZEILEN = 32;

// Doubles a panel copy of an m x n matrix holds (the full panels only; the
// m % PANEL_ZEILEN last rows are read from w itself).
std::size_t panel_groesse(int m, int n);
// p[j * n + PANEL_ZEILEN * k + r] = w[(j + r) * n + k] for every full panel
// starting at row j.
void panel_aufbauen(const double *w, double *p, int m, int n);
// y (m) = w (m x n) . x (n) from the panel copy p of w (and w for the rows
// after the last full panel).
void matvec_panel(const double *w, const double *p, const double *x, double *y, int m, int n);

} // namespace matrixkern
