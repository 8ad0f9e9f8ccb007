#pragma once
// Number text of the program: fixed and exponent forms with "." as the decimal separator
// whatever the locale, and the rounding rules that every read-out shares.

#include <string>

namespace lab {

// Fixed-point text with exactly `decimals` digits after the point (0..255; values outside are
// clamped). The value is first taken to 18 significant decimal digits and then rounded half away
// from zero on those digits, so FormatFixed(0, 2.5) is "3" and FormatFixed(1, 0.25) is "0.3".
// No thousands separators; a minus sign only when some shown digit is not zero. A value with
// more than 18 digits before the point comes out as FormatExponent(18, value).
// Not-a-number and infinities give "NAN", "INF" and "-INF".
std::string FormatFixed(int decimals, long double value);

// Scientific text with `digits` significant digits in all (1..255, clamped), one before the
// point, then "E", the exponent's sign and at least two exponent digits:
// FormatExponent(5, 1234.56) is "1.2346E+03". Rounding as in FormatFixed.
std::string FormatExponent(int digits, long double value);

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever
// the floating-point environment's rounding mode. Not-a-number and infinities pass through.
long double RoundHalfEven(long double value);

// The whole part of a value: its truncation toward zero (-2.7 -> -2).
long double WholePart(long double value);

// What is left after the whole part; it keeps the sign of the value (-2.75 -> -0.75).
long double FractionalPart(long double value);

}  // namespace lab
