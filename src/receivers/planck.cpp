/*
 * Planck brightness in cgs units; SetTemperature caches 2h/c^2 and kT, which Value needs first.
 */
#include "receivers/planck.h"

#include <cmath>

namespace lab {

void PlanckSource::SetTemperature(long double kelvin) {
    Coef = TwicePlanckConstant / (SpeedOfLight * SpeedOfLight);
    KT = BoltzmannConstant * kelvin;
}

long double PlanckSource::Value(long double hertz) const {
    // expm1 keeps the low-frequency values accurate.
    return Coef * hertz * hertz * hertz / std::expm1(PlanckConstant * hertz / KT);
}

}  // namespace lab
