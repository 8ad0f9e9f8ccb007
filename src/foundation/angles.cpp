#include "foundation/angles.h"

#include <algorithm>
#include <cmath>

namespace lab {

long double SafeArcSin(long double x) {
    const long double square = std::min(x * x, 1.0L);
    const long double cosine = std::sqrt(1 - square);
    if (cosine <= 1e-20L) return SignOf(x) * HalfPi;
    return std::atan(x / cosine);
}

long double RealPower(long double base, long double exponent) {
    if (base == 0) return exponent == 0 ? 1 : 0;
    return std::exp(exponent * std::log(std::fabs(base)));
}

long double NormalizeHours(long double hours) {
    long double h = std::fmod(hours, 24.0L);  // keeps the sign of `hours`, exactly
    if (h < 0) h += 24;
    // A tiny negative hour plus 24 rounds to 24 itself, which is 0 hours.
    return h >= 24 ? 0 : h;
}

}  // namespace lab
