/*
 * Checks the number-to-text helpers. Fixed-point output rounds half away from zero on an
 * 18-significant-digit decimal form of the value. Exponent output is given a count of significant
 * digits. RoundHalfEven must send halves to the even neighbour in every processor rounding mode,
 * and the whole and fractional parts both truncate toward zero.
 */
#include "foundation/number_format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace lab {
namespace {

// Shared by both formatters; for FormatExponent the decimals field is the count of significant
// digits, so 5 turns 1234.56 into 1.2346E+03.
struct FixedCase {
    int decimals;
    long double value;
    const char* expected;
};

// 0.15L rounds to 0.2 while the double 0.15 rounds to 0.1, and 9.995 with 2 decimals carries to
// 10.00.
TEST(FormatFixedTest, RoundsHalfAwayOnEighteenDigits) {
    const FixedCase cases[] = {
        {0, 2.5L, "3"},
        {0, -2.5L, "-3"},
        {1, 0.25L, "0.3"},
        {1, 0.15L, "0.2"},
        {1, 0.15, "0.1"},  // the double 0.15 is 0.149999999999999994... on 18 digits
        {2, 3.14159L, "3.14"},
        {3, 1234.5L, "1234.500"},
        {2, 9.995L, "10.00"},
        {0, 999.5L, "1000"},
        {0, 0.5L, "1"},
        {0, 0.49L, "0"},
        {4, 0.00005L, "0.0001"},
        {4, 0.00001L, "0.0000"},
        {6, 0.1, "0.100000"},
        {20, 0.5L, "0.50000000000000000000"},
        {0, 123456789012345678.0L, "123456789012345678"},
        {2, 1e-30L, "0.00"},
        {-3, 7.6L, "8"},  // negative decimals count as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.decimals, c.value), c.expected)
            << "decimals " << c.decimals << ", value " << static_cast<double>(c.value);
}

// nextafter moves one unit below 2.5, yet on 18 digits it still reads 2.50000000000000000 and so
// rounds up to 3; rounding the binary value would give 2.
TEST(FormatFixedTest, RoundingUsesTheDecimalDigitsNotTheBinaryValue) {
    // Just below 2.5 in binary, but 2.50000000000000000 on 18 significant digits.
    const long double belowHalf = std::nextafter(2.5L, 0.0L);
    ASSERT_LT(belowHalf, 2.5L);
    EXPECT_EQ(FormatFixed(0, belowHalf), "3");
}

TEST(FormatFixedTest, NoMinusSignWhenEveryShownDigitIsZero) {
    EXPECT_EQ(FormatFixed(1, -0.04L), "0.0");
    EXPECT_EQ(FormatFixed(2, -0.0L), "0.00");
    EXPECT_EQ(FormatFixed(0, -0.4L), "0");
    EXPECT_EQ(FormatFixed(1, -0.05L), "-0.1");
    EXPECT_EQ(FormatFixed(3, -12.0L), "-12.000");
}

// 1e20 has 21 whole digits, so it is written with 18 significant digits in exponent form whatever
// the decimals.
TEST(FormatFixedTest, MoreThanEighteenWholeDigitsGoToExponentForm) {
    EXPECT_EQ(FormatFixed(2, 1e20L), "1.00000000000000000E+20");
    EXPECT_EQ(FormatFixed(0, -2.5e25L), "-2.50000000000000000E+25");
}

TEST(FormatFixedTest, NonFiniteValuesGiveWords) {
    EXPECT_EQ(FormatFixed(2, std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFixed(2, std::numeric_limits<long double>::infinity()), "INF");
    EXPECT_EQ(FormatFixed(2, -std::numeric_limits<long double>::infinity()), "-INF");
    EXPECT_EQ(FormatExponent(4, -std::numeric_limits<long double>::infinity()), "-INF");
}

// 9.96 to 2 digits rounds to 10 and becomes 1.0E+01; the exponent takes at least two digits, three
// when needed, and a count of 0 still shows one digit.
TEST(FormatExponentTest, SignificantDigitsAndExponent) {
    const FixedCase cases[] = {
        {5, 1234.56L, "1.2346E+03"}, {3, -0.000123456L, "-1.23E-04"},
        {4, 0.0L, "0.000E+00"},      {2, 9.96L, "1.0E+01"},  // the carry raises the exponent
        {3, 1e100L, "1.00E+100"},    {3, 2.5e-300L, "2.50E-300"},
        {1, 7.0L, "7E+00"},          {20, 1.0L, "1.0000000000000000000E+00"},
        {0, 123.0L, "1E+02"},  // at least one digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatExponent(c.decimals, c.value), c.expected)
            << "digits " << c.decimals << ", value " << static_cast<double>(c.value);
}

// 4503599627370497.5 lies past 2^52, where a double holds no fractions, so rounding it to
// 4503599627370498 needs the long double value.
TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        long double value;
        long double expected;
    };
    const Case cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999999L, 2},
        {2.5000001L, 3},
        {-2.7L, -3},
        {7.0L, 7},
        {1e20L, 1e20L},
        {4503599627370497.5L, 4503599627370498.0L},
    };
    // The same in every rounding mode a library might leave the processor in.
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        // fesetround returns 0 only when the mode was set, so a mode the platform lacks fails here
        // instead of being tested silently.
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const auto& c : cases)
            EXPECT_EQ(RoundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
        EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<long double>::quiet_NaN())));
        EXPECT_EQ(RoundHalfEven(std::numeric_limits<long double>::infinity()),
                  std::numeric_limits<long double>::infinity());
    }
    // Restores round-to-nearest so that later tests run in the usual mode.
    std::fesetround(FE_TONEAREST);
}

// -2.75 splits into -2 and -0.75, so both parts keep the sign of the value.
TEST(RoundingTest, WholeAndFractionalPartsTruncateTowardZero) {
    EXPECT_EQ(WholePart(-2.75L), -2);
    EXPECT_EQ(FractionalPart(-2.75L), -0.75L);
    EXPECT_EQ(WholePart(2.75L), 2);
    EXPECT_EQ(FractionalPart(2.75L), 0.75L);
}

}  // namespace
}  // namespace lab
