#pragma once
// Figures the benchmarks share: elapsed milliseconds, the median and the largest of a run.

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace olcum {

inline double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The middle value (the mean of the two middle ones for an even count); 0 for no values.
inline double medyan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double enCok(const std::vector<double> &v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace olcum
