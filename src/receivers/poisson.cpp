/*
 * Draws Poisson counts by a method chosen by the mean, caching per-mean constants in PoissonState
 * so that repeated draws with one mean skip the exponential and logarithms. LogGamma supplies the
 * log-factorials for the rejection branch. All randomness comes from the shared uniform generator
 * that Init seeds.
 */
#include "receivers/poisson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/angles.h"
#include "receivers/uniform_random.h"

namespace lab {

long double LogGamma(long double x) {
    static constexpr long double kCoefficients[6] = {76.18009173L,  -86.50532033L,  24.01409822L,
                                                     -1.231739516L, 0.00120858003L, -5.36382e-6L};
    const long double y = x - 1;
    const long double temp = y + 5.5L;
    if (temp <= 0) {
        std::puts("Temp is Zero!");
        return 0;
    }
    long double series = 1;
    for (int j = 0; j < 6; ++j) series += kCoefficients[j] / (y + (j + 1));
    const long double argument = 2.50662827465L * series;
    if (argument <= 0) {
        std::puts("Ln argument is Zero!");
        return 0;
    }
    return (y + 0.5L) * std::log(temp) - temp + std::log(argument);
}

void PoissonState::Init(std::uint32_t seed) {
    OldMean = -1;
    SeedUniform(seed);
}

long double PoissonState::Deviate(long double mean) {
    // A NaN mean fails both threshold tests and would otherwise reach the rejection loop.
    if (std::isnan(mean)) return 0;
    if (mean >= LargestDrawnMean) {
        // The spread is a millionth of the mean or less, and the rejection method would lose
        // itself in rounding (or never end for an infinite mean).
        return std::trunc(std::min(mean, LargestCount));
    }
    // For a mean of 0 or below, G is 1 or more, so the first uniform ends the loop with count 0.
    if (mean < 12) {
        if (mean != OldMean) {
            OldMean = mean;
            G = std::exp(-mean);
        }
        long double count = -1;
        long double product = 1;
        do {
            count += 1;
            // The count is one less than the number of uniforms needed to bring the product to
            // exp(-mean) or below.
            product *= UniformDeviate();
        } while (product > G);
        return count;
    }
    if (mean != OldMean) {
        OldMean = mean;
        SqrtTwoMean = std::sqrt(2 * mean);
        LogMean = std::log(mean);
        G = mean * LogMean - LogGamma(mean + 1);
    }
    for (;;) {
        long double y;
        long double count;
        do {
            // tan(pi u) is a Lorentzian deviate, centred here on the mean with width sqrt(2 mean);
            // negative candidates are drawn again.
            y = std::tan(Pi * UniformDeviate());
            count = SqrtTwoMean * y + mean;
        } while (count < 0);
        count = std::trunc(count);
        const long double x = count * LogMean - LogGamma(count + 1) - G;
        // Below -30 the exponential is negligible, so the candidate is rejected outright.
        const long double acceptance = x < -30 ? 0 : 0.9L * (1 + y * y) * std::exp(x);
        if (UniformDeviate() <= acceptance) return count;
    }
}

}  // namespace lab
