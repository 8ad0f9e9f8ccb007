#include "receivers/pulsar_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/fake_audio_device.h"
#include "prompter_script.h"
#include "receivers/uniform_random.h"
#include "signal_test_support.h"
#include "sound_test_support.h"

namespace lab {
namespace {

using testing::Intervals;
using testing::kObservingJd;
using testing::MakePulsar;
using testing::PulsarSpec;

constexpr double kRate = 5512;
constexpr double kSync = 0.765;

OptionsRecord SoundOptions() {
    OptionsRecord o = testing::ObservatoryOptions();
    o.SoundSyncFactor = static_cast<float>(kSync);
    o.SoundSampleRate = static_cast<std::uint16_t>(kRate);
    o.SoundFeatures = 1;
    return o;
}

// A master receiver's view of one pulsar, a fake sound output and the sound object between them.
struct SoundRig {
    explicit SoundRig(std::optional<long double> period = 0.25L, long double dt = 0.00125L) {
        SeedUniform(11);
        if (period) {
            PulsarSpec params;
            params.P = *period;
            params.W50 = 5;
            record = MakePulsar(params);
            source.Generate(&record, dt, kObservingJd);
        } else {
            source.Generate(nullptr, dt, kObservingJd);
        }
        inputs = {&source, 400, 1, 1};
    }

    void Open() { sound.Open(&options, inputs); }
    void Start() {
        Open();
        sound.StartClicks(0);
    }
    // Lets the device play until `loops` loop buffers have come back.
    void PlayLoops(int loops) {
        while (loops > 0) {
            const std::vector<int> queued = device.QueuedNumbers();
            ASSERT_FALSE(queued.empty());
            if (queued.front() <= 3) --loops;
            device.FinishNext();
        }
    }
    // Everything written so far, in the order it plays.
    std::vector<std::uint8_t> Stream() const {
        std::vector<std::uint8_t> all;
        for (const auto& w : device.Writes()) all.insert(all.end(), w.bytes.begin(), w.bytes.end());
        return all;
    }
    std::vector<std::uint8_t> LastWriteOf(int number) const {
        for (auto it = device.Writes().rbegin(); it != device.Writes().rend(); ++it) {
            if (it->number == number) return it->bytes;
        }
        return {};
    }

    PlsrRec record;
    PlsrObj source;
    SoundInputs inputs;
    OptionsRecord options = SoundOptions();
    FakeAudioDevice device;
    testing::TestPrompter prompts;
    PulsarSoundObj sound{device, prompts};
};

// Where a listener hears the clicks in a stream of sound bytes (a click is about 40 samples
// wide at 5512 Hz).
std::vector<double> ClickPositions(const std::vector<std::uint8_t>& bytes) {
    return testing::ClickPositions(std::vector<double>(bytes.begin(), bytes.end()), 15);
}

double Mean(const std::vector<std::uint8_t>& bytes) {
    double s = 0;
    for (auto b : bytes) s += b;
    return bytes.empty() ? 0 : s / bytes.size();
}

// The sum of the bytes above the noise at 400 MHz (which stays below 8).
double ClickEnergy(const std::vector<std::uint8_t>& bytes) {
    double s = 0;
    for (auto b : bytes) s += b >= 8 ? b : 0;
    return s;
}

TEST(PulsarSound, SoundOnNeedsTheOptionAndAnOutput) {
    FakeAudioDevice device;
    OptionsRecord options = SoundOptions();
    EXPECT_TRUE(PulsarSoundObj::SoundOn(&options, device));
    EXPECT_FALSE(PulsarSoundObj::SoundOn(nullptr, device));
    device.hasOutput = false;
    EXPECT_FALSE(PulsarSoundObj::SoundOn(&options, device));
    device.hasOutput = true;
    options.SoundFeatures = 0;
    EXPECT_FALSE(PulsarSoundObj::SoundOn(&options, device));
}

// A loop buffer holds whole compressed periods, at least half a second of sound; the start of
// the clicks queues the lead-in first, then the two loop buffers.
TEST(PulsarSound, LoopBuffersHoldWholeCompressedPeriods) {
    struct Case {
        std::optional<long double> period;
        std::size_t loop;
    };
    const Case cases[] = {
        {1.0L, 4217},          // x = 0.765 s, one period
        {0.033L, 10993},       // x = 0.0252 s, k = 79
        {0.25L, 10542},        // x = 0.191 s, k = 10
        {std::nullopt, 5512},  // no pulsar: one second of noise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period ? static_cast<double>(*c.period) : 0.0);
        SoundRig rig(c.period, 0.01L);
        rig.Open();
        ASSERT_TRUE(rig.sound.Ready());
        EXPECT_EQ(rig.device.Format().SampleRate, 5512);
        EXPECT_EQ(rig.sound.PulsarPresent(), c.period.has_value());
        EXPECT_EQ(rig.sound.LoopLength(), c.loop);
        EXPECT_EQ(rig.sound.BufferSize(), c.loop + 10);

        rig.sound.StartClicks(0.5L);
        EXPECT_TRUE(rig.sound.Playing());
        ASSERT_EQ(rig.device.Writes().size(), 3u);
        EXPECT_EQ(rig.device.QueuedNumbers(), (std::vector<int>{4, 1, 2}));
        EXPECT_EQ(rig.device.Writes()[0].bytes.size(), 2108u);  // 0.5 s x 0.765 x 5512
        EXPECT_EQ(rig.device.Writes()[1].bytes.size(), c.loop);
        EXPECT_EQ(rig.device.Writes()[2].bytes.size(), c.loop);
    }
}

// Without options the sound runs at 5512 Hz with pulse time compressed by 0.92.
TEST(PulsarSound, DefaultsWithoutOptions) {
    SoundRig rig(1.0L);
    rig.sound.Open(nullptr, rig.inputs);
    EXPECT_EQ(rig.device.Format().SampleRate, 5512);
    EXPECT_DOUBLE_EQ(static_cast<double>(rig.sound.SyncFactor()), 0.92);
    EXPECT_EQ(rig.sound.LoopLength(), 5071u);  // 0.92 s
}

// The clicks come every SyncFactor x P seconds, also across the returns of the loop buffers,
// re-rendered ones included, and across the point where the 2000-sample pulse buffer is not a
// whole number of periods (a 0.3 s pulsar at 1.25 ms: 8.33 periods).
TEST(PulsarSound, ClicksKeepTheCompressedPeriod) {
    for (long double period : {0.25L, 0.3L}) {
        SCOPED_TRACE(static_cast<double>(period));
        SoundRig rig(period);
        rig.Start();
        // A beam wavering by 10 % keeps every returned loop buffer being rendered afresh.
        for (int i = 0; i < 12; ++i) {
            rig.inputs.beamFactor = i % 2 ? 1.0L : 0.9L;
            rig.sound.Follow(rig.inputs);
            rig.PlayLoops(1);
        }
        const std::vector<double> clicks = ClickPositions(rig.Stream());
        const double spacing = kSync * static_cast<double>(period) * kRate;
        const double seconds = rig.Stream().size() / kRate;
        EXPECT_NEAR(clicks.size(), seconds * kRate / spacing, 2);
        for (double d : Intervals(clicks)) ASSERT_NEAR(d, spacing, 0.02 * spacing);
    }
}

// A pulsar slower than the 2000-sample pulse buffer clicks at its own period too, not at the
// buffer's 2.5 s: 3 s, and the catalogue's slowest, 8.5 s, at the fastest sweep (1.25 ms).
TEST(PulsarSound, LongPeriodsClickAtTheirTruePeriod) {
    for (long double period : {3.0L, 8.509827491L}) {
        SCOPED_TRACE(static_cast<double>(period));
        SoundRig rig(period, 0.00125L);
        rig.Start();
        for (int i = 0; i < 8; ++i) {
            rig.inputs.beamFactor = i % 4 == 3 ? 0.9L : 1.0L;  // now and then rendered afresh
            rig.sound.Follow(rig.inputs);
            rig.PlayLoops(1);
        }
        const std::vector<double> clicks = ClickPositions(rig.Stream());
        const double spacing = kSync * static_cast<double>(period) * kRate;
        ASSERT_GE(clicks.size(), 6u);
        for (double d : Intervals(clicks)) ASSERT_NEAR(d, spacing, 0.01 * spacing);
    }
}

// A returned loop buffer is played again as it was while the beam holds within 1 %; after a
// larger change the next three returns are rendered afresh, at the new level.
TEST(PulsarSound, BeamChangesRenderThreeLoopBuffersAfresh) {
    SoundRig rig(1.0L);
    rig.Start();
    rig.device.FinishNext();  // the lead-in
    const std::vector<std::uint8_t> first = rig.LastWriteOf(1);

    rig.inputs.beamFactor = 0.995L;
    rig.sound.Follow(rig.inputs);
    rig.PlayLoops(2);
    EXPECT_EQ(rig.LastWriteOf(1), first);
    EXPECT_EQ(rig.sound.Refresh(), 0);

    rig.inputs.beamFactor = 0.1L;
    rig.sound.Follow(rig.inputs);
    std::vector<std::uint8_t> previous = rig.LastWriteOf(1);
    for (int i = 0; i < 3; ++i) {
        const int number = rig.device.QueuedNumbers().front();
        const std::vector<std::uint8_t> before = rig.LastWriteOf(number);
        rig.PlayLoops(1);
        EXPECT_NE(rig.LastWriteOf(number), before) << "return " << i;
        EXPECT_EQ(rig.sound.Refresh(), 2 - i);
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(rig.sound.LastBeamFactor()), 0.1);
    const int number = rig.device.QueuedNumbers().front();
    const std::vector<std::uint8_t> before = rig.LastWriteOf(number);
    rig.PlayLoops(1);
    EXPECT_EQ(rig.LastWriteOf(number), before);
    // A tenth of the beam response: the clicks are much quieter than at full response.
    EXPECT_LT(ClickEnergy(rig.LastWriteOf(number)), 0.4 * ClickEnergy(first));
}

// The lead-in and the shifts are noise only, its level growing with the square of the
// frequency: the mean byte of floor(U1 x N) x U2 is (N - 1) / 4.
TEST(PulsarSound, OneShotBuffersAreNoiseOfTheReceiversLevel) {
    struct Case {
        long double freq;
        int noiseAmp;
    };
    for (const Case& c : {Case{400, 8}, Case{1400, 92}}) {
        SCOPED_TRACE(static_cast<double>(c.freq));
        SoundRig rig(1.0L);
        rig.inputs.freqMHz = c.freq;
        rig.Open();
        rig.sound.StartClicks(0.9L);
        EXPECT_EQ(rig.sound.NoiseAmp(), c.noiseAmp);
        const std::vector<std::uint8_t>& lead = rig.device.Writes()[0].bytes;
        ASSERT_EQ(lead.size(), 3795u);
        for (auto b : lead) ASSERT_LT(b, c.noiseAmp);
        const double n = c.noiseAmp;
        const double expected = (n - 1) / 4.0;
        const double variance = (n - 1) * (2 * n - 1) / 18.0 - expected * expected;
        EXPECT_NEAR(Mean(lead), expected, 4 * std::sqrt(variance / lead.size()) + 0.1);
    }
}

// A retune delays the clicks by the difference of the dispersion delays, modulo the period,
// and renders the next three loop buffers for it; a second retune before they are done is
// refused.
TEST(PulsarSound, RetuningShiftsTheClicksAndWaitsForTheRendering) {
    struct Case {
        long double shiftSec;     // DispersionDelay(old) - DispersionDelay(new)
        std::size_t lengthBytes;  // the one-shot buffer queued behind the loop
    };
    const Case cases[] = {
        {-0.1L, 3795},  // 1 s pulsar: -0.0765 s of sound + 0.765 = 0.6885 s
        {2.3L, 1265},   // 1.7595 s of sound, modulo 0.765 = 0.2295 s
        {0.4L, 1687},   // 0.306 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.shiftSec));
        SoundRig rig(1.0L);
        rig.Start();
        ASSERT_TRUE(rig.sound.CanRetune());
        rig.inputs.freqMHz = 500;
        rig.sound.Follow(rig.inputs);
        rig.sound.ShiftClicks(c.shiftSec);
        ASSERT_EQ(rig.device.Writes().size(), 4u);
        EXPECT_EQ(rig.device.Writes()[3].number, 5);  // the lead-in still holds buffer 4
        EXPECT_EQ(rig.device.Writes()[3].bytes.size(), c.lengthBytes);
        EXPECT_EQ(rig.sound.Refresh(), 3);

        EXPECT_FALSE(rig.sound.CanRetune());
        rig.PlayLoops(2);
        EXPECT_FALSE(rig.sound.CanRetune());
        rig.PlayLoops(1);
        EXPECT_TRUE(rig.sound.CanRetune());
    }
}

// What the listener hears across a retune: one interval between clicks longer by the shift.
TEST(PulsarSound, ShiftedClicksFollowTheNoiseStretch) {
    SoundRig rig(0.25L);
    rig.Start();
    rig.PlayLoops(1);
    rig.inputs.freqMHz = 420;
    rig.sound.Follow(rig.inputs);
    rig.sound.ShiftClicks(0.05L);  // 0.03825 s of sound
    rig.PlayLoops(5);

    const double spacing = kSync * 0.25 * kRate;
    const double shift = 0.05 * kSync * kRate;
    int longer = 0;
    for (double d : Intervals(ClickPositions(rig.Stream()))) {
        if (std::fabs(d - spacing - shift) < 0.03 * spacing) {
            ++longer;
        } else {
            ASSERT_NEAR(d, spacing, 0.03 * spacing);
        }
    }
    EXPECT_EQ(longer, 1);
}

// With the three one-shot buffers in flight there is none for a retune: it is refused and a
// shift writes nothing, until the device returns one and the rendering is done.
TEST(PulsarSound, RetuneRefusedWhileNoOneShotBufferIsFree) {
    SoundRig rig(1.0L);
    rig.Start();                  // the lead-in in buffer 4
    rig.sound.ShiftClicks(0.1L);  // 5
    rig.sound.ShiftClicks(0.1L);  // 6
    EXPECT_EQ(rig.device.QueuedNumbers(), (std::vector<int>{4, 1, 2, 5, 6}));
    EXPECT_FALSE(rig.sound.CanRetune());
    EXPECT_EQ(rig.sound.Spare(), 0);
    rig.sound.ShiftClicks(0.1L);
    EXPECT_EQ(rig.device.Writes().size(), 5u);

    rig.device.FinishNext();              // 4 comes back
    EXPECT_FALSE(rig.sound.CanRetune());  // still rendering
    EXPECT_EQ(rig.sound.Spare(), 4);
    rig.PlayLoops(3);
    EXPECT_TRUE(rig.sound.CanRetune());
}

TEST(PulsarSound, VolumeReachesTheDeviceOnlyWithVolumeControl) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        SoundRig rig;
        rig.device.volumeSupported = supported;
        rig.Open();
        EXPECT_EQ(rig.sound.VolumeControl(), supported);
        rig.sound.SetVolume(32 * 1024 - 1);
        rig.sound.SetVolume(64 * 1024 - 1);
        const std::vector<std::uint32_t> expected =
            supported ? std::vector<std::uint32_t>{0x7FFF7FFFu, 0xFFFFFFFFu}
                      : std::vector<std::uint32_t>{};
        EXPECT_EQ(rig.device.Volumes(), expected);
    }
}

// Stopping resets the device: the loop comes back and is not queued again, and each buffer's
// in-use flag clears only when the device has returned it. Closing frees the buffers.
TEST(PulsarSound, StopReturnsTheLoopForGood) {
    SoundRig rig;
    rig.Start();
    for (int n : {1, 2, 4}) EXPECT_TRUE(rig.sound.Buffers()[n - 1].InUse) << n;
    rig.PlayLoops(1);
    const std::size_t written = rig.device.Writes().size();

    rig.sound.Stop();
    EXPECT_FALSE(rig.sound.Playing());
    EXPECT_TRUE(rig.sound.Ready());
    EXPECT_EQ(rig.device.Resets(), 1);
    EXPECT_TRUE(rig.sound.Buffers()[0].InUse);  // not yet returned
    rig.device.DeliverReturned();
    for (const auto& b : rig.sound.Buffers()) EXPECT_FALSE(b.InUse) << b.Number;
    EXPECT_EQ(rig.device.Writes().size(), written);
    EXPECT_TRUE(rig.device.QueuedNumbers().empty());

    rig.sound.Stop();  // already stopped: the device is left alone
    EXPECT_EQ(rig.device.Resets(), 1);
    rig.sound.Close();
    EXPECT_FALSE(rig.sound.Ready());
    EXPECT_FALSE(rig.device.IsOpen());
    for (const auto& b : rig.sound.Buffers()) EXPECT_EQ(b.Samples.capacity(), 0u) << b.Number;
}

// A failing device call shows the code's name, a blank line and the message, and closes the
// sound; every later call is silent and reception goes on.
TEST(PulsarSound, DeviceFailuresAreReportedOnceAndCloseTheSound) {
    struct Case {
        const char* what;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"open", 4, "MMSYSERR_ALLOCATED\r\n\r\nError in waveOutOpen"},
        {"write", 33, "WAVERR_STILLPLAYING\r\n\r\nError in waveOutWrite"},
        {"volume", 8, "MMSYSERR_NOTSUPPORTED\r\n\r\nError in waveOutSetVolume"},
        {"reset", 99, "\r\n\r\nError in waveOutReset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundRig rig;
        const std::string what = c.what;
        if (what == "open") rig.device.openResult = c.code;
        if (what == "write") rig.device.writeResult = c.code;
        if (what == "volume") rig.device.volumeResult = c.code;
        if (what == "reset") rig.device.resetResult = c.code;
        rig.prompts.ExpectMessage("Error", c.text, Answer::Ok, Buttons::Ok, Icon::Stop);

        rig.Open();
        rig.sound.SetVolume(32 * 1024 - 1);
        rig.sound.StartClicks(0.1L);
        rig.sound.Stop();
        rig.prompts.VerifyDone();
        EXPECT_FALSE(rig.sound.Ready());
        EXPECT_FALSE(rig.sound.Playing());
        EXPECT_FALSE(rig.device.IsOpen());

        // The receiver carries on: none of these may show anything more.
        EXPECT_TRUE(rig.sound.CanRetune());
        rig.sound.ShiftClicks(0.2L);
        rig.sound.SetVolume(1023);
        rig.sound.StartClicks(0.1L);
        rig.sound.Stop();
        rig.sound.Close();
        EXPECT_TRUE(rig.device.QueuedNumbers().empty());
    }
}

}  // namespace
}  // namespace lab
