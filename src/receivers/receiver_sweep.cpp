/*
 * Pure arithmetic of a sweep: the spin steps, the increment table, samples per tick, the
 * SweepPacer's tick pacing and the axis tick columns.
 */
#include "receivers/receiver_sweep.h"

#include <algorithm>
#include <cmath>

#include "foundation/number_format.h"

namespace lab {

std::optional<long double> FreqStep(long double freqMHz, long double incrMHz, bool up) {
    long double next = up ? freqMHz + incrMHz : freqMHz - incrMHz;
    // Rounds half-even to the 0.01 MHz grid, then clamps. Stepping up from 1400 gives 1400 again,
    // which is unchanged, so the result is none.
    next = std::clamp(RoundHalfEven(next * 100) / 100, LowestFreqMHz, HighestFreqMHz);
    if (next == freqMHz) return std::nullopt;
    return next;
}

std::optional<int> IncrIndexStep(int incrIndex, bool up) {
    if (up && incrIndex < LargestIncrIndex) return incrIndex + 1;
    if (!up && incrIndex > SmallestIncrIndex) return incrIndex - 1;
    return std::nullopt;
}

std::optional<long double> GainStep(long double vertGain, bool up) {
    if (up && vertGain < LargestVertGain) return vertGain * 2;
    if (!up && vertGain > SmallestVertGain) return vertGain / 2;
    return std::nullopt;
}

std::optional<long double> HorzSecsStep(long double horzSecs, bool up) {
    if (up && horzSecs < LongestSweepSecs) return horzSecs * 2;
    if (!up && horzSecs > ShortestSweepSecs) return horzSecs / 2;
    return std::nullopt;
}

long double FreqIncrement(int incrIndex) {
    constexpr long double increments[] = {0.01L, 0.1L, 1, 10, 100};
    // The index is clamped to 1..5 and shifted to 0-based: index 3 gives 1 MHz.
    return increments[std::clamp(incrIndex, SmallestIncrIndex, LargestIncrIndex) - 1];
}

int StepsPerTickFor(long double horzSecs) {
    // 24 / 16 = 1.5 would round half-even to 2, so 16 s sweeps return 1 explicitly. A 0.5 s sweep
    // gives 48.
    if (horzSecs == LongestSweepSecs) return 1;
    return static_cast<int>(RoundHalfEven(24 / horzSecs));
}

void SweepPacer::Start(double nowSeconds, long double sampleInterval, long double timeScale) {
    StartTime = LastTick = nowSeconds;
    const long double perSample = sampleInterval * timeScale;
    // A non-positive product falls back to one second per sample, which avoids dividing by zero in
    // Tick.
    SecondsPerSample = perSample > 0 ? static_cast<double>(perSample) : 1;
    Drawn = 0;
}

int SweepPacer::Tick(double nowSeconds) {
    if (nowSeconds - LastTick < TickThrottleSeconds) return 0;
    LastTick = nowSeconds;
    // The sample that falls due exactly at this tick is drawn by it, whatever the rounding of
    // the clock.
    constexpr double kSlack = 1e-6;
    // For example, elapsed 0.3 s at 0.1 s per sample gives 2.999…; the slack lifts it to 3.
    const double due = std::floor((nowSeconds - StartTime) / SecondsPerSample + kSlack);
    if (!(due > static_cast<double>(Drawn))) return 0;
    long long steps = static_cast<long long>(due) - Drawn;
    if (steps > MostStepsPerTick) {
        // A stalled timer: the time beyond a full recording's worth of samples is passed over.
        StartTime += static_cast<double>(steps - MostStepsPerTick) * SecondsPerSample;
        steps = MostStepsPerTick;
    }
    Drawn += steps;
    return static_cast<int>(steps);
}

std::vector<AxisTick> AxisTicks(long double horzSecs, int width) {
    int intervals = 0, majors = 0;
    if (horzSecs == 0.5L) {
        intervals = 50, majors = 5;
    } else if (horzSecs == 1) {
        intervals = 100, majors = 10;
    } else if (horzSecs == LongestSweepSecs) {
        intervals = 80, majors = 16;
    } else {
        majors = static_cast<int>(RoundHalfEven(horzSecs));
        intervals = 10 * majors;
    }
    std::vector<AxisTick> ticks;
    // A sweep time that rounds to zero majors, such as 0.25, gives no ticks and avoids dividing by
    // zero.
    if (intervals <= 0 || majors <= 0) return ticks;
    const int perMajor = intervals / majors;
    // A 2 s sweep at width 401 has 20 intervals 20 px apart, with majors every 10 intervals at
    // columns 0, 200 and 400.
    const long double spacing = static_cast<long double>(width - 1) / intervals;
    for (int i = 0; i <= intervals; ++i) {
        const int column = static_cast<int>(RoundHalfEven(i * spacing));
        ticks.push_back({column, i == 0 || i == intervals || i % perMajor == 0});
    }
    return ticks;
}

}  // namespace lab
