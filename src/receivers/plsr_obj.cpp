#include "receivers/plsr_obj.h"

#include <algorithm>
#include <cmath>

#include "foundation/number_format.h"

namespace lab {
namespace {

constexpr long double kSecondsPerDay = 86400;
constexpr long double kResolvedLimit = 0.3L;  // samples shorter than this x period show the profile

// Where buffer time `time` (s after the loop start) lies in the pulse profile: the pulse phase in
// (-0.5, 0.5] and the distance from the nearest pulse centre in widths `sigma`.
struct ProfilePoint {
    long double phase, edge;
};
ProfilePoint ProfileAt(long double time, long double period, long double sigma) {
    long double phase = FractionalPart(time / period);
    if (phase > 0.5L) phase -= 1;
    return {phase, phase * period / sigma};
}

}  // namespace

void PlsrObj::Generate(const PlsrRec* record, long double dt, long double jd) {
    ++generation_;
    SampleInterval = dt;
    Span = PulseBufferSize * dt;
    if (Samples.empty()) {
        Samples.assign(PulseBufferSize, 0.0f);
        Cdf.Build(10, 1e-7L);
        Counts.Init(0);
    }
    if (record == nullptr || record->IsNone()) {
        FillSilence();
        return;
    }

    // Period and pulse phase at jd from the catalogue's timing solution.
    const long double elapsed = (jd - record->PEpoch) * kSecondsPerDay;
    Period = record->P + elapsed * record->PDot;
    if (!(Period > 0)) {  // a record without a usable period is silent
        FillSilence();
        return;
    }
    const long double phase = FractionalPart(elapsed / (record->P + elapsed * record->PDot / 2));
    RefEpoch = (jd - 2400000) + (0.5L - phase) * Period / kSecondsPerDay;

    const long double widthMs = record->W50 > NarrowestPulse ? record->W50 : NarrowestPulse;
    const long double sigma = widthMs * 0.001L / FwhmOverSigma;  // s

    Spectrum[0] = record->S400;
    Spectrum[1] = record->S600;
    Spectrum[2] = record->S1400;
    Spectrum[3] = Spectrum[1] - Spectrum[0];
    Spectrum[4] = Spectrum[2] - Spectrum[1];
    PeakFlux = std::max(FluxAt(PulseReferenceFreq), FaintestPeakFlux);
    DispConst = record->DM * DispersionConstant;
    RefInvFreqSq = 1 / (PulseReferenceFreq * PulseReferenceFreq);

    SetLoop();
    if (dt < kResolvedLimit * Period) {
        FillResolved(sigma);
    } else {
        FillUnresolved();
    }
    Index = Count;
}

void PlsrObj::SetLoop() {
    const long double dt = SampleInterval;
    FirstStored = 0;
    // The longest loop of whole periods that fits into the buffer.
    const long double periods = WholePart(PulseBufferSize * dt / Period);
    if (periods >= 1) {
        const long double loop = RoundHalfEven(periods * Period / dt);
        Count = static_cast<std::int32_t>(std::clamp<long double>(loop, 1, PulseBufferSize));
        return;
    }
    // A period longer than the buffer loops once per period; the buffer holds the samples
    // around the pulse, whose centre falls half a period after the start of the loop.
    const long double loop = RoundHalfEven(Period / dt);
    Count = loop < LongestPulseLoop
                ? static_cast<std::int32_t>(std::max<long double>(loop, PulseBufferSize))
                : LongestPulseLoop;
    const long double first = RoundHalfEven(Period / 2 / dt) - PulseBufferSize / 2;
    const std::int32_t lastFirst = Count - PulseBufferSize;
    FirstStored =
        first < lastFirst ? static_cast<std::int32_t>(std::max<long double>(first, 0)) : lastFirst;
}

void PlsrObj::FillSilence() {
    std::fill(Samples.begin(), Samples.end(), 0.0f);
    Count = PulseBufferSize;
    Index = PulseBufferSize;
    FirstStored = 0;
}

// Each sample holds the counts of the pulse profile between the previous sample's end and its
// own; pulse centres fall on whole multiples of the period after buffer time P/2.
void PlsrObj::FillResolved(long double sigma) {
    const long double dt = SampleInterval;
    long double time = Period / 2;
    long double previousEdge = 0;  // profile coordinate of the previous sample's end, sigmas
    if (FirstStored > 0) {         // a long period: the buffer starts FirstStored samples in
        time += FirstStored * dt;
        previousEdge = ProfileAt(time, Period, sigma).edge;
    }
    for (float& sample : Samples) {
        time += dt;
        const auto [phase, edge] = ProfileAt(time, Period, sigma);
        const long double fraction = Cdf.Difference(previousEdge, edge);
        sample = std::fabs(phase) <= 0.3L ? static_cast<float>(Counts.Deviate(PeakFlux * fraction))
                                          : 0.0f;
        previousEdge = edge;
    }
}

// Samples as long as a third of the period or more: one Poisson count of PeakFlux per pulse
// that passed during the sample.
void PlsrObj::FillUnresolved() {
    const long double dt = SampleInterval;
    long double time = Period / 2;
    long double pulsesBefore = 0;
    for (float& sample : Samples) {
        time += dt;
        const long double pulses = time / Period;
        const long double passed = RoundHalfEven(pulses - pulsesBefore);
        sample = static_cast<float>(Counts.Deviate(PeakFlux * passed));
        pulsesBefore = RoundHalfEven(pulses);
    }
}

long double PlsrObj::Next(long double freqMHz) {
    return Next(ReadingFor(freqMHz));
}

long double PlsrObj::Next(const Reading& reading) {
    if (++Index > Count) Index = 1;
    return Current(reading);
}

PlsrObj::Reading PlsrObj::ReadingFor(long double freqMHz) const {
    Reading reading;
    if (freqMHz == PulseReferenceFreq || Count < 1) return reading;
    const long double shift = RoundHalfEven(DispersionDelay(freqMHz) / SampleInterval);
    long double ahead = std::fmod(shift, static_cast<long double>(Count));
    if (ahead < 0) ahead += Count;
    reading.ahead = static_cast<std::int32_t>(ahead);
    reading.scale = PeakFlux > 0 ? FluxAt(freqMHz) / PeakFlux : 0;
    return reading;
}

long double PlsrObj::Current(const Reading& reading) const {
    if (Samples.empty() || Count < 1) return 0;
    std::int32_t position = Index - 1 + reading.ahead;  // 0-based
    if (position >= Count) position -= Count;
    return reading.scale * StoredAt(position);
}

long double PlsrObj::At(std::int32_t position) const {
    return StoredAt(static_cast<std::int64_t>(position) - 1);
}

long double PlsrObj::DispersionDelay(long double freqMHz) const {
    return DispConst * (RefInvFreqSq - 1 / (freqMHz * freqMHz));
}

long double PlsrObj::FirstClickDelay(long double freqMHz) const {
    if (!(Period > 0)) return 0;
    // fmod, not a loop of additions: a delay of many periods (or one beyond the precision of
    // the period) must not take seconds or forever.
    long double delay = Period - DispersionDelay(freqMHz);
    if (delay < 0) {
        delay = std::fmod(delay, Period);
        if (delay < 0) delay += Period;
    }
    return std::isfinite(delay) ? delay : 0;
}

long double PlsrObj::FluxAt(long double freqMHz) const {
    if (freqMHz >= 600) return Spectrum[1] + (freqMHz - 600) * Spectrum[4] / 800;
    return Spectrum[0] + (freqMHz - 400) * Spectrum[3] / 200;
}

long double PlsrObj::SampleAt(long double freqMHz, long double seconds) const {
    if (seconds < 0 || Samples.empty()) return 0;
    // The sound wraps with the buffer, or with the loop of a period longer than the buffer.
    const std::int32_t length = std::max(Count, PulseBufferSize);
    const long double span = Count > PulseBufferSize ? Count * SampleInterval : Span;
    if (seconds > span) seconds = FractionalPart(seconds / span) * span;
    const long double q = seconds / SampleInterval;
    const long double whole = WholePart(q);
    long double i = whole + 1;
    if (i > length) i = 1;
    long double j = i + 1;
    if (j > length) j = 1;
    const long double ratio = PeakFlux > 0 ? FluxAt(freqMHz) / PeakFlux : 0;
    const long double here = ratio * StoredAt(static_cast<std::int64_t>(i) - 1);
    const long double after = ratio * StoredAt(static_cast<std::int64_t>(j) - 1);
    return here + (q - whole) * (after - here);
}

}  // namespace lab
