#pragma once
// The pulse source of one receiver stack: a buffer of 2000 samples holding a Poisson-noisy
// train of Gaussian pulses as they arrive at 400 MHz, built for the pulsar's period at the
// simulated date and played in a loop of whole periods. Receivers tuned elsewhere read the same
// buffer ahead by their dispersion delay and scale it by the pulsar's flux spectrum. Owned by
// the master receiver; the slaves read the master's.
//
// A period longer than the 2000 samples is played as a loop of one period (up to
// LongestPulseLoop samples). The buffer then holds the 2000 samples around the pulse, from
// loop position FirstStored + 1 on, and the rest of the period holds no pulse counts: the
// pulses keep their true spacing at every sweep speed, and the buffer keeps its size.

#include <cstdint>
#include <vector>

#include "catalogue/plsr_rec.h"
#include "receivers/cdf_table.h"
#include "receivers/poisson.h"

namespace lab {

constexpr int PulseBufferSize = 2000;             // samples in the pulse buffer
constexpr long double DispersionConstant = 4150;  // s MHz^2 per pc/cm^3
constexpr long double FwhmOverSigma = 2.35482L;   // Gaussian full width at half maximum / sigma
constexpr long double PulseReferenceFreq = 400;   // MHz, the frequency the buffer holds
constexpr long double NarrowestPulse = 0.1L;      // ms, narrower W50 are taken as this
constexpr long double FaintestPeakFlux = 1e-5L;   // mJy, least PeakFlux
// Samples in the loop of one long period at most (two weeks at 1.25 ms per sample); a longer
// period, if a catalogue held one, would show no pulse in any sweep anyway.
constexpr std::int32_t LongestPulseLoop = 1'000'000'000;

class PlsrObj {
public:
    // Builds the buffer for `record` (none: silence) at Julian Date `jd` with `dt` seconds per
    // sample (dt > 0). Pulses are profiles integrated over each sample while dt < 0.3 period,
    // else one Poisson count per pulse that passed in the sample. Fresh random counts each call.
    void Generate(const PlsrRec* record, long double dt, long double jd);

    // Advances the play position (back to 1 after Count) and returns the buffer value for a
    // receiver at `freqMHz`. The master calls it once per sample.
    long double Next(long double freqMHz);

    // The buffer value at the current play position for `freqMHz`: read ahead by the dispersion
    // delay (whole samples, wrapped into the loop) and scaled by FluxAt(f) / PeakFlux. Slaves
    // call it after the master's Next of the same step.
    long double Current(long double freqMHz) const { return Current(ReadingFor(freqMHz)); }

    // How a receiver at one frequency reads this buffer, worked out once per buffer and
    // frequency so that a sample costs one look-up.
    struct Reading {
        std::int32_t ahead = 0;  // samples ahead of the play position, 0..Count-1
        long double scale = 1;   // FluxAt(f) / PeakFlux; exactly 1 at 400 MHz
    };
    Reading ReadingFor(long double freqMHz) const;
    long double Next(const Reading& reading);
    long double Current(const Reading& reading) const;

    // The value at 400 MHz at loop position `position` (1..Count): the stored sample, or 0 in a
    // long period outside the stored stretch around the pulse.
    long double At(std::int32_t position) const;

    // Counts the buffer builds; a Reading holds for the build it was made for.
    std::uint32_t Generation() const { return generation_; }

    // How much earlier pulses arrive at `freqMHz` than at 400 MHz, s.
    long double DispersionDelay(long double freqMHz) const;

    // Seconds from the start of reception to the first click heard at `freqMHz`: the period
    // less the dispersion delay, raised by whole periods to 0 or more; 0 without a period.
    long double FirstClickDelay(long double freqMHz) const;

    // Flux density at `freqMHz`, mJy: straight lines through the 400, 600 and 1400 MHz values,
    // extended beyond them.
    long double FluxAt(long double freqMHz) const;

    // The buffer value `seconds` after buffer position 0 for `freqMHz`, interpolated between
    // samples, wrapping every 2000 samples (every Count samples when a long period loops beyond
    // them) and without dispersion shift (the pulse sound).
    long double SampleAt(long double freqMHz, long double seconds) const;

    std::vector<float> Samples;      // the pulse buffer, counts at 400 MHz; [0] is position
                                     // FirstStored + 1
    long double Period = 0;          // pulse period at the generation date, s
    long double RefEpoch = 0;        // JD - 2400000 of buffer position 0 (pulse phase one half)
    long double DispConst = 0;       // 4150 x DM, s MHz^2
    long double RefInvFreqSq = 0;    // 1 / 400^2, MHz^-2
    CdfTable Cdf;                    // normal distribution for the pulse profile
    PoissonState Counts;             // draws the pulse counts
    long double Spectrum[5] = {};    // S400, S600, S1400, S600 - S400, S1400 - S600, mJy
    long double SampleInterval = 0;  // dt, s
    long double Span = 0;            // 2000 x dt, s
    std::int32_t Count = 0;          // loop length, samples, 1..2000, or one long period
    long double PeakFlux = 0;        // S400, at least 1e-5, mJy
    std::int32_t Index = 0;          // play position, 1..Count
    std::int32_t FirstStored = 0;    // loop positions before the buffer; 0 but for long periods

private:
    std::uint32_t generation_ = 0;

    // The buffer value at 0-based loop position `position`.
    float StoredAt(std::int64_t position) const {
        // A position before the stored stretch wraps round to a count beyond it.
        const auto k = static_cast<std::uint64_t>(position - FirstStored);
        return k < Samples.size() ? Samples[k] : 0.0f;
    }
    // Sets Count, and FirstStored for a period longer than the buffer.
    void SetLoop();
    void FillSilence();
    void FillResolved(long double sigma);
    void FillUnresolved();
};

}  // namespace lab
