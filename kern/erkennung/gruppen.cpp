// The split of sorted values into two groups (see gruppen.h).
#include "gruppen.h"

size_t zwei_gruppen(const std::vector<double> &s)
{
    const size_t n = s.size();
    std::vector<double> summe(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        summe[i + 1] = summe[i] + s[i];
    // k (n - k) (m1 - m0)^2: n times the spread between the groups
    double best = -1.0;
    size_t teilung = 0;
    for (size_t k = 1; k < n; ++k) {
        if (s[k] == s[k - 1])
            continue;
        const double m0 = summe[k] / k, m1 = (summe[n] - summe[k]) / (n - k);
        const double zwischen = static_cast<double>(k) * (n - k) * (m1 - m0) * (m1 - m0);
        if (zwischen > best) {
            best = zwischen;
            teilung = k;
        }
    }
    return teilung;
}
