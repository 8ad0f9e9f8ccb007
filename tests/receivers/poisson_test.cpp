#include "receivers/poisson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "receivers/uniform_random.h"

namespace lab {
namespace {

TEST(UniformRandom, FixedSeedRepeatsAndClockSeedingDoesNotUndoIt) {
    SeedUniform(4711);
    std::vector<double> first(5);
    for (double& u : first) u = UniformDeviate();
    SeedUniform(4711);
    SeedUniform(0);  // what a receiver's creation asks for
    for (double u : first) EXPECT_EQ(UniformDeviate(), u);

    // Deviates cover [0, 1) evenly: mean 1/2 and variance 1/12, within 5 standard errors.
    constexpr int kDraws = 200000;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double u = UniformDeviate();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u, sumSq += u * u;
    }
    const double mean = sum / kDraws;
    EXPECT_NEAR(mean, 0.5, 5 * std::sqrt(1.0 / 12 / kDraws));
    EXPECT_NEAR(sumSq / kDraws - mean * mean, 1.0 / 12, 5 * std::sqrt(1.0 / 180 / kDraws));
}

// Sample mean and variance of many draws against the Poisson distribution's: the standard error
// of the mean is sqrt(m / n), that of the variance sqrt((m + 2 m^2) / n); allowed: 5 of each.
TEST(PoissonState, MeansAndVariancesFollowThePoissonDistribution) {
    constexpr int kDraws = 200000;
    for (const long double m : {0.5L, 5.0L, 11.9L, 12.0L, 40.0L, 500.0L}) {
        SCOPED_TRACE(static_cast<double>(m));
        SeedUniform(20260101);
        PoissonState state;
        state.Init(0);
        double sum = 0, sumSq = 0;
        for (int i = 0; i < kDraws; ++i) {
            const long double k = state.Deviate(m);
            ASSERT_GE(k, 0);
            ASSERT_EQ(k, std::trunc(k));
            sum += k, sumSq += k * k;
        }
        const double mean = sum / kDraws;
        const double variance = sumSq / kDraws - mean * mean;
        const double mm = static_cast<double>(m);
        EXPECT_NEAR(mean, mm, 5 * std::sqrt(mm / kDraws));
        EXPECT_NEAR(variance, mm, 5 * std::sqrt((mm + 2 * mm * mm) / kDraws));
    }
}

TEST(PoissonState, MeanZeroOrBelowGivesZeroAndTwelveUsesRejection) {
    SeedUniform(99);
    PoissonState state;
    state.Init(0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(state.Deviate(0), 0);
        EXPECT_EQ(state.Deviate(-3), 0);
    }
    // Mean 12 caches the constant of the rejection method, not exp(-12).
    state.Deviate(12);
    EXPECT_NEAR(static_cast<double>(state.G), 12 * std::log(12.0) - std::lgamma(13.0), 1e-9);
    EXPECT_NEAR(static_cast<double>(state.SqrtTwoMean), std::sqrt(24.0), 1e-12);
    state.Deviate(11.9L);
    EXPECT_NEAR(static_cast<double>(state.G), std::exp(-11.9), 1e-15);
}

// Means no real pulsar gives (a hand-edited catalogue's) end at once: the rejection method
// would round itself into a loop that never accepts.
TEST(PoissonState, HugeInfiniteAndMissingMeansEndAtOnce) {
    SeedUniform(5);
    PoissonState state;
    state.Init(0);
    const long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double mean, count;
    } cases[] = {
        {1e12L + 0.5L, 1e12L},
        {3.4e38L, 1e30L},
        {inf, 1e30L},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {-inf, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.mean));
        EXPECT_EQ(state.Deviate(c.mean), c.count);
    }
    // Just below the limit the count is still drawn.
    const long double below = state.Deviate(1e12L - 1);
    EXPECT_NE(below, 1e12L - 1);
    EXPECT_NEAR(static_cast<double>(below), 1e12, 1e7);
}

TEST(LogGamma, MatchesTheLibraryOverTheRangeInUse) {
    for (const double x : {1.0, 1.5, 2.0, 7.25, 13.0, 41.0, 501.0, 2.0e4, 1.0e7}) {
        EXPECT_NEAR(static_cast<double>(LogGamma(x)), std::lgamma(x),
                    1e-9 * std::max(1.0, std::fabs(std::lgamma(x))))
            << "x = " << x;
    }
}

TEST(LogGamma, GuardsReportArgumentsOutsideTheSeries) {
    struct Case {
        long double x;
        const char* message;
    };
    for (const Case& c : {Case{-5, "Temp is Zero!\n"}, Case{-0.01L, "Ln argument is Zero!\n"}}) {
        ::testing::internal::CaptureStdout();
        const long double value = LogGamma(c.x);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(value, 0);
    }
}

}  // namespace
}  // namespace lab
