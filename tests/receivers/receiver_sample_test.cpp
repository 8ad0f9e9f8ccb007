#include "receivers/receiver_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "receivers/uniform_random.h"
#include "signal_test_support.h"

namespace lab {
namespace {

using testing::kObservingJd;
using testing::MakePulsar;
using testing::ObservatoryOptions;
using testing::PulsarSpec;

// With no pulsar near the pointing a sample is Poisson noise of the sky and the detector: at
// 600 MHz, 50 K each, 100 m, a 4 s sweep and background base 5 the mean is about 1.64 counts.
TEST(ReceiverSampler, PureNoiseWithoutAPulsar) {
    SeedUniform(42);
    const OptionsRecord options = ObservatoryOptions();
    ReceiverSampler master(options);
    master.UpdateBeam(600);
    master.SetBeamRecord(nullptr, 0);
    master.Regenerate(4.0L / 400, kObservingJd);
    master.UpdateInBeam();
    EXPECT_FALSE(master.InBeam);
    EXPECT_EQ(master.BeamName.str(), "No Object Identified");
    EXPECT_EQ(master.BeamFactor, 0);

    const double mean = static_cast<double>(master.NoiseMean(600, 4));
    EXPECT_NEAR(mean, 1.64, 0.005);
    constexpr int kSamples = 200000;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double x = static_cast<double>(master.Sample(600, 4));
        sum += x, sumSq += x * x;
    }
    const double sampleMean = sum / kSamples;
    EXPECT_NEAR(sampleMean, mean, 5 * std::sqrt(mean / kSamples));
    EXPECT_NEAR(sumSq / kSamples - sampleMean * sampleMean, mean,
                5 * std::sqrt((mean + 2 * mean * mean) / kSamples));
}

// The master's sky takes the beam pulsar's background temperature when it regenerates, and
// returns to 50 K without one; slaves keep 50 K.
TEST(ReceiverSampler, SkyTemperatureFollowsTheBeamPulsar) {
    SeedUniform(1);
    const OptionsRecord options = ObservatoryOptions();
    ReceiverSampler master(options);
    ReceiverSampler slave(options, master);
    PulsarSpec params;
    params.Bkg = 93.81f;
    const PlsrRec pulsar = MakePulsar(params);
    const long double quiet = master.NoiseMean(600, 4);

    master.SetBeamRecord(&pulsar, 0);
    master.Regenerate(0.01L, kObservingJd);
    EXPECT_NEAR(static_cast<double>(master.SkySource.KT / BoltzmannConstant), 93.81, 1e-4);
    EXPECT_GT(master.NoiseMean(600, 4), quiet);
    EXPECT_EQ(slave.SkySource.KT, BoltzmannConstant * 50);
    EXPECT_EQ(slave.NoiseMean(600, 4), quiet);

    master.SetBeamRecord(nullptr, 0);
    master.Regenerate(0.01L, kObservingJd);
    EXPECT_EQ(master.NoiseMean(600, 4), quiet);
}

// The signal is the buffer weighted by the dish area, (Aperture / 100 m)^2, and by the beam
// response; a pulsar outside the beam gives no signal and does not advance the buffer.
TEST(ReceiverSampler, SignalIsWeightedByAreaAndBeam) {
    SeedUniform(2);
    OptionsRecord options = ObservatoryOptions();
    options.Aperture = 200;
    options.BackgroundBase = 0;  // no noise
    ReceiverSampler master(options);
    master.UpdateBeam(400);
    PulsarSpec params;
    params.P = 0.2L, params.W50 = 15;
    const PlsrRec pulsar = MakePulsar(params);
    const long double sigma = master.BeamShape.BeamSigma;
    master.SetBeamRecord(&pulsar, sigma);
    master.UpdateInBeam();
    ASSERT_TRUE(master.InBeam);
    master.Regenerate(0.005L, kObservingJd);
    EXPECT_NEAR(static_cast<double>(master.BeamFactor), std::exp(-0.5), 1e-12);
    const std::vector<float>& buffer = master.PulseSource().Samples;

    int position = 0;
    for (; position < 150; ++position) {
        ASSERT_NEAR(static_cast<double>(master.Sample(400, 2)),
                    buffer[position] * 4 * std::exp(-0.5), 1e-6 * (1 + buffer[position]));
    }
    master.SetBeamRecord(&pulsar, master.BeamShape.AcceptRadius * 1.01L);
    master.UpdateInBeam();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(master.Sample(400, 2), 0);
    master.SetBeamRecord(&pulsar, 0);
    master.UpdateInBeam();
    for (; position < 300; ++position) {
        ASSERT_NEAR(static_cast<double>(master.Sample(400, 2)), buffer[position] * 4,
                    1e-6 * (1 + buffer[position]));
    }
}

// Master and slaves read one buffer: the master advances it once per step, a slave at the same
// frequency sees the same values, a slave at 1400 MHz sees them s = delay / dt samples earlier,
// scaled by the spectrum; slaves follow the master in and out of the beam.
TEST(ReceiverSampler, MasterAndSlavesShareOnePulseSource) {
    SeedUniform(3);
    OptionsRecord options = ObservatoryOptions();
    options.BackgroundBase = 0;
    ReceiverSampler master(options);
    ReceiverSampler same(options, master);
    ReceiverSampler high(options, master);
    EXPECT_EQ(&same.PulseSource(), &master.PulseSource());
    master.UpdateBeam(400), same.UpdateBeam(400), high.UpdateBeam(1400);

    PulsarSpec params;
    params.P = 0.3L, params.W50 = 20, params.S400 = 900, params.S1400 = 90;
    params.DM = static_cast<float>(37 * 0.005 / (4150 * (1.0 / 400 / 400 - 1.0 / 1400 / 1400)));
    const PlsrRec pulsar = MakePulsar(params);
    master.SetBeamRecord(&pulsar, 0);
    master.UpdateInBeam();
    master.Regenerate(0.005L, kObservingJd);
    constexpr int kShift = 37;

    std::vector<double> at400, atSame, at1400;
    for (int step = 0; step < 1500; ++step) {
        master.UpdateInBeam();
        ASSERT_FALSE(master.NeedsRegeneration());
        at400.push_back(static_cast<double>(master.Sample(400, 2)));
        same.UpdateInBeam();
        atSame.push_back(static_cast<double>(same.Sample(400, 2)));
        high.UpdateInBeam();
        at1400.push_back(static_cast<double>(high.Sample(1400, 2)));
    }
    EXPECT_EQ(atSame, at400);
    for (int i = 0; i + kShift < 1500; ++i) {
        ASSERT_NEAR(at1400[i], at400[i + kShift] / 10, 1e-6 * (1 + at400[i + kShift])) << i;
    }

    master.SetBeamRecord(nullptr, 0);
    master.UpdateInBeam();
    high.UpdateInBeam();
    EXPECT_FALSE(high.InBeam);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(high.Sample(1400, 2), 0);
}

// The main window overwrites its beam pulsar copy in place; the master notices a different
// pulsar by its J2000 name and asks for a new buffer, only while the pulsar is in the beam.
TEST(ReceiverSampler, NewPulsarInTheBeamAsksForRegeneration) {
    SeedUniform(4);
    const OptionsRecord options = ObservatoryOptions();
    ReceiverSampler master(options);
    ReceiverSampler slave(options, master);
    master.UpdateBeam(600), slave.UpdateBeam(600);
    PulsarSpec first;
    first.name = "J0332+5434";
    PlsrRec beamPulsar = MakePulsar(first);

    master.SetBeamRecord(&beamPulsar, 0);
    master.Regenerate(0.01L, kObservingJd);  // reception starts
    master.UpdateInBeam();
    EXPECT_EQ(master.BeamName.str(), "J0332+5434");
    EXPECT_FALSE(master.NeedsRegeneration());

    PulsarSpec second;
    second.name = "J1644-4559";
    beamPulsar = MakePulsar(second);
    master.SetBeamRecord(&beamPulsar, 10);  // far outside the beam
    master.UpdateInBeam();
    EXPECT_FALSE(master.NeedsRegeneration());
    master.SetBeamRecord(&beamPulsar, 0);
    master.UpdateInBeam();
    EXPECT_TRUE(master.NeedsRegeneration());
    slave.UpdateInBeam();
    EXPECT_FALSE(slave.NeedsRegeneration());

    master.Regenerate(0.01L, kObservingJd);
    EXPECT_EQ(master.BeamName.str(), "J1644-4559");
    EXPECT_FALSE(master.NeedsRegeneration());
}

}  // namespace
}  // namespace lab
