#pragma once
// The arithmetic of a receiver's sweep, without any window: the limits and steps of the
// frequency, increment, gain and time-scale spins, the pacing of the timer ticks (the throttle
// and the samples per tick), and the time axis under the trace display.

#include <optional>
#include <vector>

namespace lab {

// The trace display: 401 x 142 pixels; a sweep runs over columns 0..LastColumn.
constexpr int DisplayWidth = 401;
constexpr int DisplayHeight = 142;
constexpr int LastColumn = DisplayWidth - 1;
constexpr int TraceBaseRow = 110;  // a sample of 0 counts is drawn on this row
constexpr int AxisRow = 111;       // the zero line and the top of the axis ticks
constexpr int LabelRow = 124;      // top of the sweep-time and frequency labels

// Tuning range and frequency increments of a receiver, MHz.
constexpr long double LowestFreqMHz = 400;
constexpr long double HighestFreqMHz = 1400;
constexpr int SmallestIncrIndex = 1;  // 0.01 MHz
constexpr int LargestIncrIndex = 5;   // 100 MHz
// Vertical gain and seconds per sweep run through powers of two between these.
constexpr long double SmallestVertGain = 0.125L;
constexpr long double LargestVertGain = 8;
constexpr long double ShortestSweepSecs = 0.5L;
constexpr long double LongestSweepSecs = 16;

// The master's timer period, and the least time between two ticks that draw (3.5e-7 day):
// ticks arriving sooner are passed over, so that a fast timer cannot speed up the trace.
constexpr int TimerIntervalMs = 40;
constexpr double TickThrottleSeconds = 0.03024;

// Each spin step gives the new value, or none when the value would not change (at a limit);
// the spin then only beeps.
//
// Frequency up or down by `incrMHz`, held within 400..1400 MHz and kept on the 0.01 MHz grid.
std::optional<long double> FreqStep(long double freqMHz, long double incrMHz, bool up);
// Increment index 1..5.
std::optional<int> IncrIndexStep(int incrIndex, bool up);
// Gain doubled while below 8, halved while above 0.125.
std::optional<long double> GainStep(long double vertGain, bool up);
// Seconds per sweep doubled while below 16, halved while above 0.5.
std::optional<long double> HorzSecsStep(long double horzSecs, bool up);

// The frequency increment of an increment index: 10^(index - 3) MHz.
long double FreqIncrement(int incrIndex);

// Samples that a tick at true speed (one tick every 60 ms of pulse time) computes: 24 / seconds
// per sweep, or 1 for 16 s sweeps (where such ticks alternate 1 and 2).
int StepsPerTickFor(long double horzSecs);

// A tick never computes more samples than a full recording holds: after a longer stall of the
// timer the rest of the time is passed over.
constexpr int MostStepsPerTick = 1600;

// Paces the master's timer by the time that has passed, whatever the real interval between its
// ticks. The trace shows pulse time compressed by the pulse sound's time scale: one sample
// interval dt lasts timeScale x dt seconds on the screen, so one period P lasts timeScale x P,
// as it does between the clicks. A tick computes the samples that have fallen due since
// reception started and were not drawn yet; ticks that come less than TickThrottleSeconds after
// the last one that drew are passed over (the next drawing tick catches up). At true speed
// (timeScale 1, ticks 60 ms apart) that is 24 / horzSecs samples a tick. Times are seconds on a
// clock that only increases.
class SweepPacer {
public:
    // Reception starts at `nowSeconds`, with samples `sampleInterval` seconds of pulse time apart
    // and pulse time running 1 / `timeScale` times as fast as the clock.
    void Start(double nowSeconds, long double sampleInterval, long double timeScale);
    // The samples to compute at a tick arriving at `nowSeconds`: 0 for a tick passed over.
    int Tick(double nowSeconds);

    double StartTime = 0;         // the clock when reception started, s
    double LastTick = 0;          // time of the last tick that drew, s
    double SecondsPerSample = 1;  // clock time per sample, s
    long long Drawn = 0;          // samples computed since reception started
};

// One tick mark of the time axis: its column, and whether it is a major (long) one.
struct AxisTick {
    int column = 0;
    bool major = false;
};

// The ticks under the trace for a sweep of `horzSecs` (0.5, 1, 2, 4, 8 or 16) on a display
// `width` pixels wide: both edges and the major ticks run from row 111 to 130, the minor ticks
// to row 120; ticks are (width - 1) / n apart for n intervals:
//   0.5 s: 50 intervals, 5 majors; 1 s: 100, 10; 2, 4, 8 s: 10 x horzSecs, horzSecs; 16 s: 80, 16.
std::vector<AxisTick> AxisTicks(long double horzSecs, int width = DisplayWidth);
constexpr int MajorTickEndRow = 130;
constexpr int MinorTickEndRow = 120;

}  // namespace lab
