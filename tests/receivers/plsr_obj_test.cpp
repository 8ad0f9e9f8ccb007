#include "receivers/plsr_obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "receivers/uniform_random.h"
#include "signal_test_support.h"

namespace lab {
namespace {

using testing::kObservingJd;
using testing::MakePulsar;
using testing::PulsarSpec;
using testing::PulseTimes;
using testing::WrapToPeriod;

std::vector<double> BufferAsDoubles(const PlsrObj& source) {
    return std::vector<double>(source.Samples.begin(), source.Samples.end());
}

TEST(PlsrObj, WithoutAPulsarTheBufferIsSilent) {
    SeedUniform(1);
    PlsrObj source;
    source.Generate(nullptr, 0.01L, kObservingJd);
    ASSERT_EQ(source.Samples.size(), 2000u);
    EXPECT_EQ(source.Count, 2000);
    EXPECT_EQ(source.Index, 2000);
    EXPECT_EQ(source.Cdf.Count, 100);
    for (int i = 0; i < 2500; ++i) ASSERT_EQ(source.Next(600), 0);
    EXPECT_EQ(source.SampleAt(1400, 3.3L), 0);

    // A pulsar first, then none: the old pulses are gone.
    const PlsrRec pulsar = MakePulsar({});
    source.Generate(&pulsar, 0.01L, kObservingJd);
    source.Generate(nullptr, 0.01L, kObservingJd);
    for (float s : source.Samples) ASSERT_EQ(s, 0.0f);
}

// The loop is the longest run of whole periods that fits into 2000 samples, and Next plays it
// over and over from sample 1. A period longer than the buffer loops once per period, also when
// a receiver reads far ahead by a large dispersion delay.
TEST(PlsrObj, LoopsOverWholePeriods) {
    struct Case {
        long double period, dt;
        int count;
    };
    const Case cases[] = {
        {0.714519699726L, 0.01L, 1929},           // 27 periods
        {0.005757451936712637L, 0.00125L, 1999},  // 434 periods
        {0.033L, 0.01L, 2000},                    // unresolved, 606 periods
        {1.9L, 0.00125L, 1520},                   // one period
        {3.0L, 0.00125L, 2400},                   // no whole period fits: one period
        {40.0L, 0.04L, 2000},                     // two periods
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.period));
        SeedUniform(7);
        PulsarSpec params;
        params.P = c.period, params.W50 = 1, params.DM = 1000;
        const PlsrRec pulsar = MakePulsar(params);
        PlsrObj source;
        source.Generate(&pulsar, c.dt, kObservingJd);
        EXPECT_EQ(source.Count, c.count);
        EXPECT_EQ(source.Index, c.count);
        ASSERT_EQ(source.Samples.size(), 2000u);
        for (int i = 0; i < 2 * c.count + 10; ++i) {
            ASSERT_EQ(source.Next(400), source.At(i % c.count + 1)) << i;
            if (c.count <= 2000) {
                ASSERT_EQ(source.At(i % c.count + 1), source.Samples[i % c.count]);
            }
            ASSERT_GE(source.Current(1400), 0);  // 11 s ahead: must come back
        }
    }
}

// A period longer than the buffer plays a loop of one period, round(P / dt) samples, whatever
// its length; the buffer keeps its 2000 samples, and they hold the pulse, half a period into
// the loop. The pulse sound wraps with the same loop.
TEST(PlsrObj, LongPeriodsLoopOncePerPeriod) {
    struct Case {
        long double period, dt;
        int count;
        bool pulse;  // a pulse within the loop
    };
    const Case cases[] = {
        {2.5006L, 0.00125L, 2000, true},  // just above the buffer: the whole buffer is one period
        {3.0L, 0.00125L, 2400, true},
        {8.509827491L, 0.00125L, 6808, true},  // the catalogue's slowest at the fastest sweep
        {76.0L, 0.00125L, 60800, true},
        {1e30L, 0.00125L, LongestPulseLoop, false},  // beyond any sweep: the loop is capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.period));
        SeedUniform(17);
        PulsarSpec params;
        params.P = c.period, params.W50 = 5, params.S400 = 5000;
        const PlsrRec pulsar = MakePulsar(params);
        PlsrObj source;
        source.Generate(&pulsar, c.dt, kObservingJd);
        ASSERT_EQ(source.Count, c.count);
        ASSERT_EQ(source.Samples.size(), 2000u);
        ASSERT_GE(source.FirstStored, 0);
        ASSERT_LE(source.FirstStored, source.Count - 2000);
        if (!c.pulse) {
            for (float s : source.Samples) ASSERT_EQ(s, 0.0f);
            continue;
        }

        // Played twice round: one pulse per loop, at its centre, and nothing else.
        std::vector<double> played;
        for (int i = 0; i < 2 * c.count; ++i) {
            played.push_back(static_cast<double>(source.Next(400)));
        }
        const std::vector<double> times = PulseTimes(played, static_cast<double>(c.dt));
        ASSERT_EQ(times.size(), 2u);
        const double loop = static_cast<double>(c.count * c.dt);
        EXPECT_NEAR(times[1] - times[0], loop, static_cast<double>(c.dt));
        EXPECT_NEAR(loop, static_cast<double>(c.period), static_cast<double>(c.dt) / 2);
        EXPECT_NEAR(times[0], static_cast<double>(c.period) / 2, 2 * static_cast<double>(c.dt));
        double counts = 0;
        for (float s : source.Samples) counts += s;
        EXPECT_NEAR(counts, 5000, 5 * std::sqrt(5000.0));  // the whole pulse is in the buffer

        // The sound finds the same pulse, once per loop.
        const long double centre = static_cast<long double>(times[0]);
        const long double peak = source.SampleAt(400, centre);
        EXPECT_GT(peak, 0);
        for (int loops : {1, 3}) {
            EXPECT_NEAR(static_cast<double>(source.SampleAt(400, centre + loops * c.count * c.dt)),
                        static_cast<double>(peak), 1e-6 * static_cast<double>(peak))
                << loops;
        }
        if (c.count > 2000) {
            EXPECT_EQ(source.SampleAt(400, centre + source.Span), 0);
        }
    }
}

// Pulses fall where the timing solution puts them: buffer position 0 is RefEpoch, and a pulse
// arrives whenever the pulse phase since PEpoch is whole, phase(t) = ln(1 + PDot t / P) / PDot.
// Every pulse holds PeakFlux counts in all.
TEST(PlsrObj, ResolvedPulsesFollowTheTimingSolution) {
    struct Case {
        long double pDot;
        long double daysSinceEpoch;
    };
    for (const Case& c : {Case{0, 0}, Case{0, 0.123456789L}, Case{1e-13L, 115.74L}}) {
        SCOPED_TRACE(static_cast<double>(c.pDot));
        SeedUniform(11);
        PulsarSpec params;
        params.P = 0.1L, params.PDot = c.pDot, params.W50 = 20, params.S400 = 10000;
        params.PEpoch = kObservingJd - c.daysSinceEpoch;
        const PlsrRec pulsar = MakePulsar(params);
        const long double dt = 0.001L;
        PlsrObj source;
        source.Generate(&pulsar, dt, kObservingJd);

        const long double elapsed = c.daysSinceEpoch * 86400;
        const long double period = params.P + elapsed * params.PDot;
        EXPECT_NEAR(static_cast<double>(source.Period), static_cast<double>(period), 1e-15);

        const std::vector<double> times = PulseTimes(BufferAsDoubles(source), 0.001);
        ASSERT_GE(times.size(), 18u);
        const long double startSinceEpoch = (source.RefEpoch + 2400000 - params.PEpoch) * 86400;
        for (double t : times) {
            const long double since = startSinceEpoch + t;
            const long double phase = params.PDot == 0
                                          ? since / params.P
                                          : std::log1p(params.PDot * since / params.P) / params.PDot;
            EXPECT_NEAR(WrapToPeriod(static_cast<double>(phase), 1.0), 0, 0.005)
                << "pulse at " << t;
        }

        // Counts per period: PeakFlux, to 5 standard errors of the Poisson total.
        double total = 0;
        for (int i = 0; i < source.Count; ++i) total += source.Samples[i];
        const double periods = std::round(source.Count * 0.001 / static_cast<double>(period));
        EXPECT_NEAR(total / periods, 10000, 5 * std::sqrt(10000 / periods));
    }
}

// Samples as long as a third of the period or more hold one count of PeakFlux per pulse that
// passed: nonzero samples come every floor or ceil(P / dt) samples, once per pulse.
TEST(PlsrObj, UnresolvedPulsesGiveOneCountPerPassedPulse) {
    struct Case {
        const char* name;
        long double period, dt;
        float s400;
    };
    const Case cases[] = {{"33 ms at 10 ms", 0.033L, 0.01L, 1000},
                          {"1.56 ms at 1.25 ms", 0.00155780656108493L, 0.00125L, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedUniform(5);
        PulsarSpec params;
        params.P = c.period, params.W50 = 0.04f, params.S400 = c.s400;
        const PlsrRec pulsar = MakePulsar(params);
        PlsrObj source;
        source.Generate(&pulsar, c.dt, kObservingJd);

        std::vector<int> pulses;
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            if (source.Samples[i] > 0) pulses.push_back(i), sum += source.Samples[i];
        }
        const double expectedPulses = static_cast<double>(2000 * c.dt / c.period);
        EXPECT_NEAR(pulses.size(), expectedPulses, 1.0);
        const double perPulse = sum / pulses.size();
        EXPECT_NEAR(perPulse, c.s400, 5 * std::sqrt(c.s400 / pulses.size()));
        const int shortest = static_cast<int>(std::floor(c.period / c.dt));
        for (std::size_t k = 1; k < pulses.size(); ++k) {
            const int spacing = pulses[k] - pulses[k - 1];
            ASSERT_TRUE(spacing == shortest || spacing == shortest + 1) << spacing;
        }
    }
}

// Reading at 400 MHz gives the buffer itself; elsewhere the buffer is scaled by the spectrum,
// and with DM 0 read at the same position at every frequency.
TEST(PlsrObj, OtherFrequenciesScaleTheBufferBySpectrum) {
    SeedUniform(3);
    PulsarSpec params;
    params.P = 0.25L, params.DM = 0, params.S400 = 800, params.S600 = 400, params.S1400 = 80;
    const PlsrRec pulsar = MakePulsar(params);
    PlsrObj source;
    source.Generate(&pulsar, 0.005L, kObservingJd);

    struct Reading {
        long double freq, flux;
    };
    const Reading readings[] = {{400, 800},  {400.01L, 799.98L}, {500, 600},  {600, 400},
                                {1000, 240}, {1400, 80},         {300, 1000}, {1500, 40}};
    for (const Reading& r : readings) {
        EXPECT_NEAR(static_cast<double>(source.FluxAt(r.freq)), static_cast<double>(r.flux), 1e-9);
    }
    for (int i = 0; i < source.Count; ++i) {
        const long double raw = source.Next(400);
        ASSERT_EQ(raw, source.Samples[i]);
        for (const Reading& r : readings) {
            ASSERT_NEAR(static_cast<double>(source.Current(r.freq)),
                        static_cast<double>(raw * r.flux / 800), 1e-9)
                << static_cast<double>(r.freq);
        }
    }
}

TEST(PlsrObj, DispersionDelayAtReferenceValues) {
    PulsarSpec params;
    params.DM = 26.7641f;
    const PlsrRec pulsar = MakePulsar(params);
    PlsrObj source;
    source.Generate(&pulsar, 0.01L, kObservingJd);
    // 4150 s MHz^2 x DM x (1/400^2 - 1/f^2): pulses at 1400 MHz lead those at 400 MHz by
    // 0.638 s for B0329+54.
    EXPECT_NEAR(static_cast<double>(source.DispersionDelay(1400)), 0.637525, 1e-6);
    EXPECT_NEAR(static_cast<double>(source.DispersionDelay(600)), 0.385663, 1e-6);
    EXPECT_EQ(source.DispersionDelay(400), 0);
}

// The first click comes a whole number of periods after "period less dispersion delay", within
// one period of the start; delays of millions of periods take no longer than one.
TEST(PlsrObj, FirstClickComesWithinOnePeriod) {
    const struct {
        long double period;
        float dm;
        long double freq;
    } cases[] = {
        {0.714519699726L, 26.7641f, 1400},  // less than a period: as it is
        {0.714519699726L, 26.7641f, 400},   // no delay: one period
        {0.0014L, 1000, 1400},              // 17,000 periods
        {0.0014L, 1000, 700},               // 12,000 periods
        {1e-8L, 3e38f, 1400},               // far beyond the precision of the period
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.period));
        PulsarSpec params;
        params.P = c.period, params.DM = c.dm;
        const PlsrRec pulsar = MakePulsar(params);
        PlsrObj source;
        source.Generate(&pulsar, 0.01L, kObservingJd);
        const long double delay = source.FirstClickDelay(c.freq);
        ASSERT_GE(delay, 0);
        ASSERT_LE(delay, source.Period);
        const long double periods = (delay - source.Period + source.DispersionDelay(c.freq)) /
                                    source.Period;
        if (std::fabs(periods) < 1e9L) {
            EXPECT_NEAR(static_cast<double>(periods - std::round(periods)), 0, 1e-6);
        }
    }
    PlsrObj silent;
    silent.Generate(nullptr, 0.01L, kObservingJd);
    EXPECT_EQ(silent.FirstClickDelay(1400), 0);
}

// The pulse sound looks the buffer up at any time: linear between samples, wrapping every 2000
// samples (sample 2000 runs on into sample 1), scaled by the spectrum, silent before time 0.
TEST(PlsrObj, SampleAtInterpolatesAndWraps) {
    SeedUniform(13);
    PulsarSpec params;
    params.P = 0.05L, params.W50 = 8, params.S400 = 500, params.S600 = 250;
    const PlsrRec pulsar = MakePulsar(params);
    PlsrObj source;
    const long double dt = 0.002L;
    source.Generate(&pulsar, dt, kObservingJd);
    const auto& s = source.Samples;
    source.Samples.back() = 123;  // a pulse count at the very end, to see the wrap

    EXPECT_EQ(source.SampleAt(400, -1e-9L), 0);
    for (int k : {0, 12, 13, 700}) {
        const long double expected = 0.75L * s[k] + 0.25L * s[k + 1];
        EXPECT_NEAR(static_cast<double>(source.SampleAt(400, (k + 0.25L) * dt)),
                    static_cast<double>(expected), 1e-6);
        EXPECT_NEAR(static_cast<double>(source.SampleAt(600, (k + 0.25L) * dt)),
                    static_cast<double>(expected / 2), 1e-6);
        EXPECT_NEAR(static_cast<double>(source.SampleAt(400, 3 * source.Span + (k + 0.25L) * dt)),
                    static_cast<double>(expected), 1e-6);
    }
    EXPECT_NEAR(static_cast<double>(source.SampleAt(400, 1999.5L * dt)), (123 + s[0]) / 2.0, 1e-6);
}

}  // namespace
}  // namespace lab
