#pragma once
// Poisson deviates for photon counts: the receivers' sky and detector noise and the pulse
// counts of the pulse buffer. One PoissonState per noise source keeps the constants of the
// last mean, so that a run of draws with one mean costs one exponential at most.

#include <cstdint>

namespace lab {

// ln Gamma(x) by the six-term Lanczos series; meant for x >= 1 (relative error below 1e-10).
// Arguments the series cannot take write "Temp is Zero!" or "Ln argument is Zero!" as a line to
// the standard output and return 0.
long double LogGamma(long double x);

constexpr long double LargestDrawnMean = 1e12L;  // larger means give the mean itself
constexpr long double LargestCount = 1e30L;      // no count is larger: it fits a float

struct PoissonState {
    long double OldMean = -1;     // mean of the previous draw; -1 before the first
    long double SqrtTwoMean = 0;  // sqrt(2 * mean), rejection method
    long double LogMean = 0;      // ln(mean), rejection method
    long double G = 0;            // exp(-mean) below 12, else mean * ln(mean) - lnGamma(mean + 1)

    // Forgets the cached mean and seeds the program's uniform generator (0: from the clock,
    // see SeedUniform).
    void Init(std::uint32_t seed);

    // A count drawn from the Poisson distribution with `mean` (0 for a mean of 0 or below or
    // not a number), as a whole number: by multiplying uniforms below a mean of 12, else by
    // rejection from a Lorentzian envelope; from LargestDrawnMean on the mean itself, whole and
    // at most LargestCount.
    long double Deviate(long double mean);
};

}  // namespace lab
