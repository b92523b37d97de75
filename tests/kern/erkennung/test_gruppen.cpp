// The split of sorted values into two groups (zwei_gruppen) that the
// x-height, the line's word gap and the section's word gap share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gruppen.h"

namespace {

// The split of sorted values: index of the first high value, 0 for one
// group; equal values are never parted.
TEST(Gruppen, ZweiGruppen)
{
    struct Fall {
        std::vector<double> werte;
        size_t erste_hohe;
    };
    const std::vector<Fall> faelle = {
        {{}, 0},
        {{4}, 0},
        {{3, 3, 3}, 0},
        {{1, 9}, 1},
        {{1, 1, 2, 8, 9}, 3},
        {{2, 2, 2, 2, 3, 3, 7, 8}, 6},
        {{1, 5, 5, 5}, 1},     // the split never parts the three fives
        {{1, 5, 9}, 1},        // equally good splits: the first
        {{0.3, 0.35, 0.4, 1.2, 1.3}, 3},
    };
    for (const Fall &f : faelle) {
        std::string name;
        for (double v : f.werte)
            name += std::to_string(v) + " ";
        EXPECT_EQ(zwei_gruppen(f.werte), f.erste_hohe) << name;
    }
}

} // namespace
