#include "foundation/extended80.h"

#include <cmath>
#include <limits>

namespace lab {

namespace {
constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
}  // namespace

Extended80Bytes EncodeExtended80(long double value) {
    std::uint64_t significand = 0;
    int exponent = 0;  // biased
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = kMaxExponent;
        significand = 0xC000000000000000ULL;  // the quiet NaN
    } else if (std::isinf(value)) {
        exponent = kMaxExponent;
        significand = 0x8000000000000000ULL;
    } else if (value != 0) {
        int e = 0;
        long double m = std::frexp(std::fabs(value), &e);  // value = m * 2^e, m in [0.5, 1)
        int biased = e - 1 + kBias;                        // of the form 1.xxx * 2^(e-1)
        int shift = 64;
        if (biased <= 0) {  // denormal: the exponent field is 0 and stands for 2^(1 - bias)
            shift = 64 - (1 - biased);
            biased = 0;
        }
        if (shift > 0) {
            long double scaled = std::nearbyint(std::ldexp(m, shift));
            if (scaled >= std::ldexp(1.0L, 64)) {  // rounding carried into a new bit
                scaled = std::ldexp(scaled, -1);
                biased += 1;
            }
            significand = static_cast<std::uint64_t>(scaled);
            if (biased == 0 && (significand >> 63) != 0) biased = 1;  // rounded up to normal
        }
        if (biased >= kMaxExponent) {  // too large for the format: infinity
            biased = kMaxExponent;
            significand = 0x8000000000000000ULL;
        }
        exponent = biased;
    }
    Extended80Bytes out{};
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned top = static_cast<unsigned>(exponent) | (negative ? 0x8000u : 0u);
    out[8] = static_cast<std::uint8_t>(top & 0xFF);
    out[9] = static_cast<std::uint8_t>(top >> 8);
    return out;
}

long double DecodeExtended80(const std::uint8_t* bytes) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);
    long double value;
    if (exponent == kMaxExponent) {
        const bool fractionBits = (significand & 0x7FFFFFFFFFFFFFFFULL) != 0;
        value = fractionBits ? std::numeric_limits<long double>::quiet_NaN()
                             : std::numeric_limits<long double>::infinity();
    } else {
        // Split the 64 bits so that each half converts exactly even where long double is a
        // plain double.
        const long double high = static_cast<long double>(significand >> 32);
        const long double low = static_cast<long double>(significand & 0xFFFFFFFFULL);
        const int scale = (exponent == 0 ? 1 : exponent) - kBias - 63;
        value = std::ldexp(high, scale + 32) + std::ldexp(low, scale);
    }
    return negative ? -value : value;
}

}  // namespace lab
