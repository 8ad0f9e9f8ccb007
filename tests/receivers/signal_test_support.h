#pragma once
// Pulsars, observatory settings and a student's pulse finder shared by the signal-model tests.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/plsr_rec.h"
#include "settings/options_record.h"

namespace lab::testing {

// A simulated date, JD (1 January 2026, 0h UT).
constexpr long double kObservingJd = 2461041.5L;

struct PulsarSpec {
    long double P = 0.5;                         // s
    float DM = 0;                                // pc/cm^3
    float W50 = 10;                              // ms
    float S400 = 1000, S600 = 500, S1400 = 100;  // mJy
    long double PDot = 0;
    long double PEpoch = kObservingJd;
    float Bkg = 50;  // K
    std::string name = "J0000+0000";
};

inline PlsrRec MakePulsar(const PulsarSpec& s) {
    PlsrRec r;
    r.J00Name = s.name;
    r.P = s.P, r.PDot = s.PDot, r.PEpoch = s.PEpoch, r.DM = s.DM, r.W50 = s.W50;
    r.S400 = s.S400, r.S600 = s.S600, r.S1400 = s.S1400, r.Bkg = s.Bkg;
    return r;
}

// The default observatory: 100 m dish, background base 5, detector at 50 K, computed beam.
inline OptionsRecord ObservatoryOptions() {
    OptionsRecord o;
    o.Aperture = 100;
    o.BaseGain = 1;
    o.BackgroundBase = 5;
    o.BeamWidth = 0;
    o.DetectorTemp = 50;
    return o;
}

// What a student reads off a trace with the cursors: the arrival time, s, of every pulse, taken
// as the centre of the counts above a quarter of the way from the median to the highest sample.
// Sample i covers [i*dt, (i+1)*dt). Pulses cut by the start or the end of the trace are left out.
inline std::vector<double> PulseTimes(const std::vector<double>& samples, double dt) {
    std::vector<double> sorted = samples;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double base = sorted[sorted.size() / 2];
    const double peak = *std::max_element(samples.begin(), samples.end());
    const double threshold = base + 0.25 * (peak - base);
    std::vector<double> times;
    double weight = 0, moment = 0;
    bool cut = false;
    for (std::size_t i = 0; i <= samples.size(); ++i) {
        if (i < samples.size() && samples[i] > threshold) {
            cut = cut || i == 0 || i + 1 == samples.size();
            weight += samples[i] - base;
            moment += (samples[i] - base) * (i + 0.5) * dt;
        } else if (weight > 0) {
            if (!cut) times.push_back(moment / weight);
            weight = moment = 0;
            cut = false;
        }
    }
    return times;
}

// `x` brought into (-period/2, period/2].
inline double WrapToPeriod(double x, double period) {
    return x - period * std::ceil(x / period - 0.5);
}

}  // namespace lab::testing
