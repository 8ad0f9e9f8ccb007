#include "foundation/number_format.h"

#include <algorithm>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <string_view>

namespace lab {

namespace {

// Significant decimal digits every number text is built from.
constexpr int kPrecision = 18;
constexpr int kMaxDecimals = 255;

// A value as kPrecision decimal digits d0.d1d2... x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // kPrecision characters '0'..'9'; all '0' for zero
    int exponent = 0;    // power of ten of digits[0]
};

DecimalDigits ToDecimalDigits(long double value) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kPrecision - 1);
    // The text reads "d.ddddddddddddddddde+XX".
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    std::size_t pos = e + 1;
    const bool negativeExponent = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+') ++pos;
    std::from_chars(text.data() + pos, text.data() + text.size(), d.exponent);
    if (negativeExponent) d.exponent = -d.exponent;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next digit.
void RoundDigits(DecimalDigits& d, int keep) {
    if (keep >= kPrecision) return;
    if (keep < 0) {
        std::fill(d.digits.begin(), d.digits.end(), '0');
        return;
    }
    const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    std::fill(d.digits.begin() + keep, d.digits.end(), '0');
    if (!roundUp) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits[0] = '1';  // 9.99 -> 10.0: one more digit before the point
        ++d.exponent;
    }
}

bool AllZero(const DecimalDigits& d) {
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// The digit standing for 10^power.
char DigitAt(const DecimalDigits& d, int power) {
    const int index = d.exponent - power;
    return index >= 0 && index < kPrecision ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFixed(int decimals, long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    DecimalDigits d = ToDecimalDigits(value);
    if (!AllZero(d) && d.exponent >= kPrecision) return FormatExponent(kPrecision, value);
    RoundDigits(d, d.exponent + 1 + decimals);

    std::string text;
    if (d.negative && !AllZero(d)) text.push_back('-');
    for (int power = std::max(d.exponent, 0); power >= 0; --power)
        text.push_back(DigitAt(d, power));
    if (decimals > 0) {
        text.push_back('.');
        for (int power = -1; power >= -decimals; --power) text.push_back(DigitAt(d, power));
    }
    return text;
}

std::string FormatExponent(int digits, long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    digits = std::clamp(digits, 1, kMaxDecimals);
    DecimalDigits d = ToDecimalDigits(value);
    RoundDigits(d, digits);
    const bool zero = AllZero(d);

    std::string text;
    if (d.negative && !zero) text.push_back('-');
    text.push_back(d.digits[0]);
    if (digits > 1) {
        text.push_back('.');
        for (int i = 1; i < digits; ++i)
            text.push_back(i < kPrecision ? d.digits[static_cast<std::size_t>(i)] : '0');
    }
    const int exponent = zero ? 0 : d.exponent;
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    const std::string_view exponentDigits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (exponentDigits.size() < 2) text.push_back('0');
    text.append(exponentDigits);
    return text;
}

long double RoundHalfEven(long double value) {
    // The processor's own rounding in its default mode, round to nearest with ties to even, is
    // this rounding and quicker; every receiver sample passes here. (rint, not nearbyint: the
    // latter saves and restores the whole floating-point state to keep the inexact flag, which
    // makes it several times slower than the arithmetic below.)
    if (std::fegetround() == FE_TONEAREST) return std::rint(value);
    if (!std::isfinite(value)) return value;
    long double whole = std::floor(value);
    const long double rest = value - whole;  // exact in binary floating point
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
    return whole;
}

long double WholePart(long double value) {
    return std::trunc(value);
}

long double FractionalPart(long double value) {
    if (std::isinf(value)) return 0;
    return value - std::trunc(value);
}

}  // namespace lab
