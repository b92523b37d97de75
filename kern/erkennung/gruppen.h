// Zwei Gruppen: the split of sorted values into a low and a high group,
// shared by the x-height of a line (zeilen.cpp), the word gap of a line in
// x-heights (kontext.cpp) and the word gap of a section (abschnitt.cpp).
#pragma once
#include <cstddef>
#include <vector>

// The split of the sorted values s with the largest spread between the two
// groups' means (and so the least within them); equal values stay in one
// group, the first of equally good splits wins. Returns the index of the
// first high value, 0 when all values are equal or there are fewer than two.
size_t zwei_gruppen(const std::vector<double> &s);
