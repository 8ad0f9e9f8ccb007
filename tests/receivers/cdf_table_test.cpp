#include "receivers/cdf_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "receivers/planck.h"

namespace lab {
namespace {

// The exact integral of the standard normal density from -5 to x.
double NormalFrom(double x) {
    return 0.5 * (std::erfc(-x / std::sqrt(2.0)) - std::erfc(5 / std::sqrt(2.0)));
}

TEST(CdfTable, TabulatesTheNormalDistributionFromMinusFiveSigma) {
    CdfTable table;
    table.Build(10, 1e-7L);
    ASSERT_EQ(table.Count, 100);
    ASSERT_EQ(table.Values.size(), 101u);

    EXPECT_EQ(table.Value(-5), 0);
    EXPECT_NEAR(static_cast<double>(table.Value(0)), 0.4999997, 1e-7);
    EXPECT_NEAR(static_cast<double>(table.Value(5)), 0.9999994, 1e-7);
    EXPECT_EQ(table.Value(-5.01L), 0);
    EXPECT_EQ(table.Value(7), 1);

    // Every table entry is the integral to 1e-7; between entries linear interpolation is off by
    // at most step^2 / 8 x the density's largest curvature, 0.01 / 8 x 0.4.
    for (int i = 0; i <= table.Count; ++i) {
        EXPECT_NEAR(static_cast<double>(table.Values[i]), NormalFrom(-5 + i * 0.1), 1e-7) << i;
    }
    for (const double x : {-4.95, -1.234, -0.05, 0.5, 1.96, 4.999}) {
        EXPECT_NEAR(static_cast<double>(table.Value(x)), NormalFrom(x), 5e-4) << x;
    }
    EXPECT_NEAR(static_cast<double>(table.Difference(-1, 1)), 0.682689, 1e-3);
}

// The Planck law against its two limits: Rayleigh-Jeans 2 nu^2 kT / c^2 where h nu << kT and
// Wien 2 h nu^3 / c^2 exp(-h nu / kT) where h nu >> kT.
TEST(PlanckSource, ApproachesRayleighJeansAndWienLimits) {
    PlanckSource source;
    source.SetTemperature(50);
    const long double c2 = SpeedOfLight * SpeedOfLight;
    const long double kT = BoltzmannConstant * 50;

    const long double low = 1e8L;  // h nu / kT ~ 1e-4
    EXPECT_NEAR(static_cast<double>(source.Value(low) / (2 * low * low * kT / c2)), 1, 1e-4);

    const long double high = 3e13L;  // h nu / kT ~ 29
    const long double wien =
        2 * PlanckConstant * high * high * high / c2 * std::exp(-PlanckConstant * high / kT);
    EXPECT_NEAR(static_cast<double>(source.Value(high) / wien), 1, 1e-6);

    source.SetTemperature(100);  // the Rayleigh-Jeans brightness doubles with the temperature
    EXPECT_NEAR(static_cast<double>(source.Value(low) / (4 * low * low * kT / c2)), 1, 1e-4);
}

}  // namespace
}  // namespace lab
