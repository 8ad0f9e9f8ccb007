#pragma once
// What a listener picks out of the pulse sound: where the clicks are.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lab::testing {

// Positions, in samples, of the clicks in a stream of levels (bytes, or the loudness of a
// recording): the stream is smoothed by a running mean over 2 x halfWidth + 1 samples; a click
// begins where the smoothed level rises above a quarter of the way from the median to the
// loudest point and lasts until it falls back below a twentieth of that way, and sits at the
// centre of its level above the median. Clicks cut by the start or end are left out.
inline std::vector<double> ClickPositions(const std::vector<double>& levels, int halfWidth) {
    const std::size_t n = levels.size();
    const std::size_t window = 2 * static_cast<std::size_t>(halfWidth) + 1;
    std::vector<double> smooth(n, 0);
    double sum = 0;
    for (std::size_t i = 0; i < n + halfWidth; ++i) {
        if (i < n) sum += levels[i];
        if (i >= window) sum -= levels[i - window];
        if (i >= static_cast<std::size_t>(halfWidth)) smooth[i - halfWidth] = sum / window;
    }
    if (n == 0) return {};
    std::vector<double> sorted = smooth;
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.end());
    const double base = sorted[n / 2];
    const double peak = *std::max_element(smooth.begin(), smooth.end());
    const double enter = base + 0.25 * (peak - base);
    const double leave = base + 0.05 * (peak - base);

    std::vector<double> clicks;
    bool inside = false, cut = false;
    double weight = 0, moment = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!inside && smooth[i] > enter) {
            inside = true;
            cut = i < window;
            weight = moment = 0;
            // Take in the rising edge back to where the level left the floor.
            std::size_t j = i;
            while (j > 0 && smooth[j - 1] > leave) --j;
            for (std::size_t k = j; k < i; ++k) {
                weight += smooth[k] - base;
                moment += (smooth[k] - base) * k;
            }
        }
        if (inside) {
            if (smooth[i] > leave) {
                weight += smooth[i] - base;
                moment += (smooth[i] - base) * i;
            } else {
                if (!cut && weight > 0) clicks.push_back(moment / weight);
                inside = false;
            }
        }
    }
    return clicks;
}

inline std::vector<double> Intervals(const std::vector<double>& positions) {
    std::vector<double> d;
    for (std::size_t i = 1; i < positions.size(); ++i) d.push_back(positions[i] - positions[i - 1]);
    return d;
}

}  // namespace lab::testing
