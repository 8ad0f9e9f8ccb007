/*
 * Checks conversion between long double and the ten-byte x87 extended format. Bytes 0 to 7 hold
 * the 64-bit significand, low byte first and with its leading bit stored explicitly; bytes 8 and 9
 * hold the sign bit and a 15-bit exponent biased so that 1.0 has 0x3FFF. Known bit patterns are
 * checked in both directions, including infinities, the smallest denormal and the largest finite
 * value. Further cases check negative zero and NaN, and a run of generated values must survive
 * encoding and decoding bit for bit.
 */
#include "foundation/extended80.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lab {
namespace {

// Builds the expected bytes, placing the significand low byte first in bytes 0 to 7 and the
// sign-and-exponent word low byte first in bytes 8 and 9.
Extended80Bytes Bytes(std::uint64_t significand, std::uint16_t signAndExponent) {
    Extended80Bytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(signAndExponent & 0xFF);
    b[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return b;
}

// Known bit patterns of the x87 format.
TEST(Extended80, KnownPatterns) {
    struct Case {
        long double value;
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    };
    const Case cases[] = {
        {0.0L, 0, 0x0000},
        {1.0L, 0x8000000000000000ULL, 0x3FFF},
        {-1.0L, 0x8000000000000000ULL, 0xBFFF},
        {2.0L, 0x8000000000000000ULL, 0x4000},
        {0.5L, 0x8000000000000000ULL, 0x3FFE},
        {3.0L, 0xC000000000000000ULL, 0x4000},
        {10.0L, 0xA000000000000000ULL, 0x4002},
        {0.1L, 0xCCCCCCCCCCCCCCCDULL, 0x3FFB},
        {3.1415926535897932385L, 0xC90FDAA22168C235ULL, 0x4000},
        {std::numeric_limits<long double>::infinity(), 0x8000000000000000ULL, 0x7FFF},
        {-std::numeric_limits<long double>::infinity(), 0x8000000000000000ULL, 0xFFFF},
        // The smallest denormal and the largest finite value.
        {std::ldexp(1.0L, -16445), 1, 0x0000},
        {std::numeric_limits<long double>::max(), 0xFFFFFFFFFFFFFFFFULL, 0x7FFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        const Extended80Bytes expected = Bytes(c.significand, c.signAndExponent);
        EXPECT_EQ(EncodeExtended80(c.value), expected);
        EXPECT_EQ(DecodeExtended80(expected), c.value);
    }
}

// Negative zero must keep the sign bit 0x8000 in both directions; for a NaN only its NaN-ness is
// checked, not its bits.
TEST(Extended80, NegativeZeroAndNaNSurvive) {
    EXPECT_EQ(EncodeExtended80(-0.0L), Bytes(0, 0x8000));
    EXPECT_TRUE(std::signbit(DecodeExtended80(Bytes(0, 0x8000))));
    EXPECT_TRUE(std::isnan(DecodeExtended80(EncodeExtended80(std::nanl("")))));
}

// Each step multiplies by -1.0001 and adds 1e-7·i, so the values alternate in sign and drift in
// size.
TEST(Extended80, RoundTripIsBitExact) {
    // Values of the kind the options file holds: angles in radians of odd degrees.
    long double value = -1.3479473437L;
    for (int i = 0; i < 1000; ++i) {
        const Extended80Bytes bytes = EncodeExtended80(value);
        EXPECT_EQ(EncodeExtended80(DecodeExtended80(bytes)), bytes);
        EXPECT_EQ(DecodeExtended80(bytes), value);
        value = value * -1.0001L + 1e-7L * i;
    }
}

}  // namespace
}  // namespace lab
