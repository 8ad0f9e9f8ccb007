/*
 * Checks the angle helpers against fixed cases: degree and radian conversion, a sign function that
 * treats zero as positive, an arc sine that accepts arguments slightly past ±1, a power that uses
 * only the size of its base, and folding of hour angles into one day.
 */
#include "foundation/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lab {
namespace {

// Absolute bound for most checks; the Pi check against acos and the power cases use their own,
// tighter bounds.
constexpr long double kTolerance = 1e-15L;

TEST(AnglesTest, DegreesAndRadians) {
    EXPECT_EQ(DegToRad(180), Pi);
    EXPECT_NEAR(DegToRad(-90), -HalfPi, kTolerance);
    EXPECT_NEAR(RadToDeg(Pi / 4), 45, kTolerance);
    EXPECT_NEAR(RadToDeg(DegToRad(123.456L)), 123.456L, kTolerance);
    EXPECT_NEAR(Pi, std::acos(-1.0L), 1e-18L);
}

TEST(AnglesTest, SignOfCountsZeroAsPositive) {
    EXPECT_EQ(SignOf(0), 1);
    EXPECT_EQ(SignOf(-0.0L), 1);
    EXPECT_EQ(SignOf(3.5L), 1);
    EXPECT_EQ(SignOf(-1e-30L), -1);
}

// An argument that rounding has pushed just past ±1, such as 1.0000001, gives ±π/2 instead of
// failing.
TEST(AnglesTest, SafeArcSinToleratesRoundingBeyondOne) {
    struct Case {
        long double x;
        long double expected;
    };
    const Case cases[] = {
        {1.0000001L, HalfPi}, {-1.0000001L, -HalfPi}, {1, HalfPi}, {-1, -HalfPi}, {0, 0},
        {0.5L, Pi / 6},       {-0.5L, -Pi / 6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SafeArcSin(c.x), c.expected, kTolerance) << static_cast<double>(c.x);
}

// (-10)^2 gives 100 and (-8)^(1/3) gives 2, so only the size of the base counts; a zero base gives
// 0 except 0^0, which gives 1.
TEST(AnglesTest, RealPowerIgnoresTheSignOfTheBase) {
    struct Case {
        long double base, exponent, expected;
    };
    const Case cases[] = {
        {10, -2, 0.01L},   {-10, 2, 100}, {0, 0, 1},
        {0, 2.5L, 0},      {0, -1, 0},    {2, 0.5L, std::sqrt(2.0L)},
        {-8, 1.0L / 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RealPower(c.base, c.exponent), c.expected, 1e-16L)
            << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent);
}

TEST(AnglesTest, NormalizeHoursBringsIntoOneDay) {
    struct Case {
        long double hours, expected;
    };
    const Case cases[] = {
        {-1, 23}, {25.5L, 1.5L}, {24, 0}, {0, 0}, {23.75L, 23.75L}, {-49, 23}, {1e-30L, 1e-30L},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NormalizeHours(c.hours), c.expected, kTolerance)
            << static_cast<double>(c.hours);
    // A tiny negative hour angle is 0 hours, not 24.
    EXPECT_EQ(NormalizeHours(-1e-30L), 0);
}

}  // namespace
}  // namespace lab
