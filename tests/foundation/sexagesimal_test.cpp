/*
 * Checks the sexagesimal helpers. SplitSexagesimal breaks a value into degrees, minutes, seconds
 * and a separate sign. SplitSexagesimalRounded does the same but lets the shown rounding carry
 * into minutes and degrees. FormatDms and FormatDm turn values into fixed-width read-outs with
 * separators the caller chooses. Each table test streams its input as a double, so a failure names
 * the case.
 */
#include "foundation/sexagesimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace lab {
namespace {

// Seconds come from arithmetic on fractions in long double, so they are compared within this
// margin rather than exactly.
constexpr long double kSecondTolerance = 1e-9L;

TEST(SplitSexagesimalTest, SplitsMagnitudeAndKeepsSign) {
    struct Case {
        long double value;
        DmsParts expected;
    };
    // The parts are magnitudes and the sign is kept apart: -12.2625 gives 0.2625 × 60 = 15.75, so
    // 15 minutes, then 0.75 × 60 = 45 seconds, with Sign -1; only zero has Sign 0.
    const Case cases[] = {
        {12.5L, {12, 30, 0, 1}}, {-12.2625L, {12, 15, 45, -1}},
        {-0.5L, {0, 30, 0, -1}},  // the minus survives a zero degree part
        {0.0L, {0, 0, 0, 0}},    {359.999L, {359, 59, 56.4L, 1}},
    };
    for (const auto& c : cases) {
        const DmsParts p = SplitSexagesimal(c.value);
        EXPECT_EQ(p.Degrees, c.expected.Degrees) << static_cast<double>(c.value);
        EXPECT_EQ(p.Minutes, c.expected.Minutes) << static_cast<double>(c.value);
        EXPECT_NEAR(p.Seconds, c.expected.Seconds, kSecondTolerance)
            << static_cast<double>(c.value);
        EXPECT_EQ(p.Sign, c.expected.Sign) << static_cast<double>(c.value);
    }
}

// NaN gives Sign 0 and Degrees 0, and a magnitude beyond the int32 range is held at its maximum
// with the sign kept; formatting infinity does not throw.
TEST(SplitSexagesimalTest, UnrepresentableValuesDoNotFail) {
    const DmsParts nan = SplitSexagesimal(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(nan.Sign, 0);
    EXPECT_EQ(nan.Degrees, 0);
    const DmsParts huge = SplitSexagesimal(-1e30L);
    EXPECT_EQ(huge.Sign, -1);
    EXPECT_EQ(huge.Degrees, std::numeric_limits<std::int32_t>::max());
    EXPECT_NO_THROW(FormatDms(2, " ", " ", " ", std::numeric_limits<long double>::infinity()));
}

// The seconds themselves are not rounded; the decimals only decide whether they would read 60 and
// so carry. At 0 decimals, 59.7 s shows 60, so 5°10' becomes 5°11'00". At 1 decimal, 59.94 s shows
// 59.9, so it stays 59.94 with no carry.
TEST(SplitSexagesimalTest, RoundedSecondsCarryIntoMinutesAndDegrees) {
    struct Case {
        long double value;
        int decimals;
        DmsParts expected;
    };
    const Case cases[] = {
        {10.999999L, 1, {11, 0, 0, 1}},
        {0.9999999L, 0, {1, 0, 0, 1}},
        {-2.99999999L, 2, {3, 0, 0, -1}},
        {5.0L + 59.0L / 60 + 59.96L / 3600, 1, {6, 0, 0, 1}},
        {5.0L + 59.0L / 60 + 59.94L / 3600, 1, {5, 59, 59.94L, 1}},  // 59.9 is shown: no carry
        {5.0L + 10.0L / 60 + 59.7L / 3600, 0, {5, 11, 0, 1}},
    };
    for (const auto& c : cases) {
        const DmsParts p = SplitSexagesimalRounded(c.value, c.decimals);
        EXPECT_EQ(p.Degrees, c.expected.Degrees) << static_cast<double>(c.value);
        EXPECT_EQ(p.Minutes, c.expected.Minutes) << static_cast<double>(c.value);
        EXPECT_NEAR(p.Seconds, c.expected.Seconds, kSecondTolerance)
            << static_cast<double>(c.value);
        EXPECT_EQ(p.Sign, c.expected.Sign) << static_cast<double>(c.value);
    }
}

struct FormatCase {
    int decimals;
    long double value;
    const char* expected;
};

// Degrees fill a four-character field that includes the sign, and minutes and whole seconds take
// two digits with leading zeros. Degrees wrap past 360: 725.5 − 720 = 5.5 gives 5d30m, and
// 359.99999 rounds up to 360, which shows as 0.
TEST(FormatDmsTest, FieldsCarriesAndPadding) {
    const FormatCase cases[] = {
        {1, 10.999999L, "  11d00m00.0s"},  // never 60.0 seconds
        {1, -0.25L, "  -0d15m00.0s"},
        {0, 5.0L, "   5d00m00s"},
        {0, -5.0L, "  -5d00m00s"},
        {0, -123.5L, "-123d30m00s"},
        {2, 12.0L + 34.0L / 60 + 56.78L / 3600, "  12d34m56.78s"},
        {1, 1.0L + 5.5L / 3600, "   1d00m05.5s"},
        {0, 359.99999L, "   0d00m00s"},  // carries to 360, shown as 0
        {0, 725.5L, "   5d30m00s"},
        {0, 0.0L, "   0d00m00s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDms(c.decimals, "d", "m", "s", c.value), c.expected)
            << static_cast<double>(c.value);
}

// The separators are copied into the text unchanged, so all spacing comes from them; 7.26 seconds
// at one decimal reads 07.3.
TEST(FormatDmsTest, ReadOutSeparators) {
    EXPECT_EQ(FormatDms(1, " Hr   ", " M   ", " S", 6.0L + 30.0L / 60 + 7.26L / 3600),
              "   6 Hr   30 M   07.3 S");
    EXPECT_EQ(FormatDms(0, "\xB0", "'", "\"", -45.5L),
              " -45\xB0"
              "30'00\"");
    EXPECT_EQ(FormatDms(0, " ", " ", " ", 8.25L), "   8 15 00 ");
}

// Starting 40 representable values below each edge and stepping upward 80 times covers both sides
// of 59.95 at long double precision.
TEST(FormatDmsTest, NoReadOutShowsSixtyNearTheRoundingEdge) {
    // Values a few units in the last place around 59.95 seconds and 59.95 minutes: whatever
    // way the last bits fall, the read-out carries instead of showing 60.
    long double seconds = 59.95L / 3600;
    long double minutes = 59.95L / 60;
    for (int i = 0; i < 40; ++i) seconds = std::nextafter(seconds, 0.0L);
    for (int i = 0; i < 40; ++i) minutes = std::nextafter(minutes, 0.0L);
    for (int step = 0; step < 80; ++step) {
        const std::string dms = FormatDms(1, "d", "m", "s", seconds);
        EXPECT_TRUE(dms == "   0d00m59.9s" || dms == "   0d01m00.0s") << dms;
        const std::string dm = FormatDm(1, "d", "m", minutes);
        EXPECT_TRUE(dm == "   0d59.9m" || dm == "   1d00.0m") << dm;
        seconds = std::nextafter(seconds, 1.0L);
        minutes = std::nextafter(minutes, 1.0L);
    }
}

// FormatDm carries the same way. 1.99999° is 119.9994', so 59.9994' rounds to 60.00 at two
// decimals and becomes 2d00.00m. 400.75 wraps to 40.75, which is 40d45.000m.
TEST(FormatDmTest, DecimalMinutesWithCarries) {
    const FormatCase cases[] = {
        {1, 359.9999L, "   0d00.0m"},  // carries to 360, shown as 0
        {1, 12.5L, "  12d30.0m"},
        {2, -5.1L, "  -5d06.00m"},
        {2, 1.99999L, "   2d00.00m"},
        {0, 10.0L + 9.6L / 60, "  10d10m"},  // 9.6 minutes show as 10: no leading zero
        {0, 10.0L + 9.4L / 60, "  10d09m"},
        {3, 400.75L, "  40d45.000m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDm(c.decimals, "d", "m", c.value), c.expected)
            << static_cast<double>(c.value);
}

}  // namespace
}  // namespace lab
