#pragma once
// Black-body brightness of a noise source at a temperature: the mean of the receivers' sky and
// detector noise follows it. cgs units throughout.

namespace lab {

// Physical constants of the noise model, cgs.
constexpr long double PlanckConstant = 6.6260755e-27L;       // erg s
constexpr long double TwicePlanckConstant = 1.3252151e-26L;  // erg s
constexpr long double SpeedOfLight = 29979245800.0L;         // cm/s
constexpr long double BoltzmannConstant = 1.380658e-16L;     // erg/K

struct PlanckSource {
    long double Coef = 0;  // 2h / c^2
    long double KT = 0;    // k * T, erg

    void SetTemperature(long double kelvin);

    // B(nu) = Coef * nu^3 / (exp(h nu / kT) - 1), erg s^-1 cm^-2 Hz^-1 sr^-1, for nu in Hz.
    long double Value(long double hertz) const;
};

}  // namespace lab
