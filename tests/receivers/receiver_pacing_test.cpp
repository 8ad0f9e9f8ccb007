// The pace of the trace against the pulse sound: whatever the real interval between the timer's
// ticks, a pulse is drawn when its click is heard, at every sound time scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/fake_audio_device.h"
#include "receiver_window_fixture.h"
#include "receivers/pulsar_sound.h"
#include "sound_test_support.h"

namespace lab {
namespace {

using testing::ClickPositions;
using testing::PulseTimes;
using testing::ReceiverWindowTest;

constexpr double kRate = 5512;  // sound samples per second
constexpr double kListenSeconds = 12;

// The sound output as the desktop plays it: from the moment reception starts it plays the
// buffers queued on it one after the other, at the sample rate, and hands each back when its
// last sample has been played.
struct PlayingOutput {
    FakeAudioDevice device;
    double startSeconds = 0;
    std::size_t finished = 0;       // buffers handed back
    std::size_t finishedBytes = 0;  // their samples

    void PlayUntil(double seconds) {
        const double played = (seconds - startSeconds) * kRate;
        while (finished < device.Writes().size() &&
               static_cast<double>(finishedBytes + device.Writes()[finished].bytes.size()) <=
                   played) {
            finishedBytes += device.Writes()[finished].bytes.size();
            ++finished;
            device.FinishNext();
        }
    }

    // The seconds after the start of reception at which the clicks sound.
    std::vector<double> ClickSeconds() const {
        std::vector<double> levels;
        for (const FakeAudioDevice::Written& w : device.Writes()) {
            levels.insert(levels.end(), w.bytes.begin(), w.bytes.end());
        }
        std::vector<double> seconds;
        for (double at : ClickPositions(levels, 5)) seconds.push_back(at / kRate);
        return seconds;
    }
};

// B0329+54 on the dish at 600 MHz with the pulse sounds on, received for a while with the
// timer's ticks `tickMs` apart (the pattern repeated): the time after the start of reception at
// which each pulse shows on the master's trace is the time its click sounds, within one tick
// interval (and the two sample intervals a pulse is wide). Ticks too close to the last one are
// passed over by the throttle; the time is drawn up at the next.
TEST_F(ReceiverWindowTest, PulsesAreDrawnWhenTheirClicksSound) {
    struct Case {
        float syncFactor;
        std::vector<double> tickMs;
    };
    for (const Case& c : {Case{0.765f, {40}}, Case{0.92f, {33}}, Case{1.0f, {31, 47, 20, 38, 55}},
                          Case{0.5f, {40}}, Case{0.765f, {25, 61, 34, 45, 29, 40}}}) {
        SCOPED_TRACE(::testing::Message() << "sync factor " << c.syncFactor << ", first tick "
                                          << c.tickMs.front() << " ms");
        PlayingOutput output;
        PulsarSoundObj sound(output.device, desktop.prompts);
        options.SoundFeatures = 1;
        options.SoundSampleRate = static_cast<std::uint16_t>(kRate);
        options.SoundSyncFactor = c.syncFactor;
        context.sound = &sound;
        context.audioDevice = &output.device;
        TRcvr_Form1* rx = Open();
        output.startSeconds = seconds;
        rx->RcvBtnClick();
        ASSERT_TRUE(sound.Playing());

        // Every sample the master draws, in order, and when it was drawn.
        std::vector<double> drawn, drawnAt;
        int column = rx->Column();
        double longestTick = 0;
        for (std::size_t i = 0; seconds - output.startSeconds < kListenSeconds; ++i) {
            const double ms = c.tickMs[i % c.tickMs.size()];
            longestTick = std::max(longestTick, ms / 1000);
            Tick(ms);
            output.PlayUntil(seconds);
            // The first sweep starts at column 0, every later one at column 1 (column 0 takes
            // the last sample of the sweep before); a sweep that has just ended shows column 0.
            const int last = rx->Column() == 0 && !drawn.empty() ? LastColumn : rx->Column();
            for (; column != last; drawnAt.push_back(seconds - output.startSeconds)) {
                column = column < LastColumn ? column + 1 : drawn.empty() ? 0 : 1;
                drawn.push_back(TraceBaseRow - rx->Trace().Get(column));
            }
        }
        const double secondsPerSample =
            c.syncFactor * static_cast<double>(rx->HorzSecs()) / LastColumn;
        EXPECT_NEAR(static_cast<double>(drawn.size()), drawnAt.back() / secondsPerSample, 1);

        const std::vector<double> clicks = output.ClickSeconds();
        const std::vector<double> pulses = PulseTimes(drawn, 1);  // in samples drawn
        ASSERT_GE(pulses.size(), 10u);
        ASSERT_GE(clicks.size(), 10u);
        const double tolerance = longestTick + 2 * secondsPerSample;
        for (double pulse : pulses) {
            const double at = drawnAt[static_cast<std::size_t>(pulse)];
            const auto nearest = std::min_element(
                clicks.begin(), clicks.end(),
                [at](double a, double b) { return std::fabs(a - at) < std::fabs(b - at); });
            EXPECT_NEAR(*nearest, at, tolerance) << "pulse drawn at " << at << " s";
        }

        master->close();
        FlushDeletes();
        context.sound = nullptr;
        context.audioDevice = nullptr;
    }
}

}  // namespace
}  // namespace lab
