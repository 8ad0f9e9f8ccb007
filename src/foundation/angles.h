#pragma once
// Angle and number helpers of the telescope arithmetic, in extended precision.

namespace lab {

constexpr long double Pi = 3.1415926535897932385L;
constexpr long double HalfPi = 1.5707963267948966193L;
constexpr long double TwoPi = 6.283185307179586477L;

constexpr long double DegToRad(long double degrees) {
    return degrees * Pi / 180;
}
constexpr long double RadToDeg(long double radians) {
    return radians * 180 / Pi;
}

// +1 for values >= 0 (zero counts as positive), else -1.
constexpr long double SignOf(long double x) {
    return x >= 0 ? 1 : -1;
}

// The arcsine in radians, with inputs a little beyond +-1 (from rounding) taken as +-1, so that
// the altitude of a star at the zenith never fails: SafeArcSin(1.0000001) is pi/2.
long double SafeArcSin(long double x);

// |base| to the power `exponent` (the sign of base is ignored); for base 0 the result is 1 when
// the exponent is 0, else 0.
long double RealPower(long double base, long double exponent);

// An hour angle or right ascension brought into [0, 24) hours: -1 -> 23, 25.5 -> 1.5, 24 -> 0.
long double NormalizeHours(long double hours);

}  // namespace lab
