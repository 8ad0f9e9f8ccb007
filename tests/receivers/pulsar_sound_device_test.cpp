// The pulse sound through the system's real sound output: a pulsar is played on the default
// output while parec records that output's monitor, and the clicks in the recording must come
// every SyncFactor x P seconds without a gap. Skipped where the system has no sound output
// (./test starts a PulseAudio server with a null output when none runs).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/qt_audio_device.h"
#include "prompter_script.h"
#include "receivers/pulsar_sound.h"
#include "receivers/uniform_random.h"
#include "signal_test_support.h"
#include "sound_test_support.h"

namespace lab {
namespace {

constexpr int kRecordRate = 11025;  // Hz, mono 16-bit

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The samples of a mono 16-bit WAV file; a data chunk whose size was never filled in (a
// recorder stopped by a signal) runs to the end of the file.
std::optional<std::vector<double>> ReadWav16(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray all = file.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") return std::nullopt;
    auto u32 = [&](qsizetype at) {
        std::uint32_t v;
        std::memcpy(&v, all.constData() + at, 4);
        return v;
    };
    qsizetype at = 12;
    while (at + 8 <= all.size()) {
        const QByteArray id = all.mid(at, 4);
        qsizetype size = u32(at + 4);
        at += 8;
        if (id == "data") {
            if (size == 0 || at + size > all.size()) size = all.size() - at;
            std::vector<double> samples(static_cast<std::size_t>(size / 2));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                std::int16_t s;
                std::memcpy(&s, all.constData() + at + 2 * i, 2);
                samples[i] = s;
            }
            return samples;
        }
        at += size + (size & 1);
    }
    return std::nullopt;
}

TEST(PulsarSoundDevice, ClicksReachTheSoundOutputAtTheCompressedPeriod) {
    QtAudioDevice device;
    if (!device.HasOutput()) {
        GTEST_SKIP() << "This system has no sound output (no PulseAudio server is running), "
                        "so the pulse sound cannot be played and recorded here.";
    }
    const QString parec = QStandardPaths::findExecutable("parec");
    if (parec.isEmpty()) {
        GTEST_SKIP() << "parec (pulseaudio-utils) is not installed: nothing can record the "
                        "sound output.";
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wav = dir.filePath("clicks.wav");
    QProcess recorder;
    recorder.start(parec,
                   {"-d", "@DEFAULT_MONITOR@", "--latency-msec=50", "--file-format=wav",
                    QString("--rate=%1").arg(kRecordRate), "--channels=1", "--format=s16le", wav});
    ASSERT_TRUE(recorder.waitForStarted(5000)) << recorder.errorString().toStdString();
    RunEventLoop(700);  // the recorder connects before the first sound
    ASSERT_EQ(recorder.state(), QProcess::Running)
        << QString::fromLocal8Bit(recorder.readAllStandardError()).toStdString();

    // A bright 0.25 s pulsar in the middle of the beam at 400 MHz.
    SeedUniform(5);
    testing::PulsarSpec params;
    params.P = 0.25L;
    params.W50 = 5;
    const PlsrRec record = testing::MakePulsar(params);
    PlsrObj source;
    source.Generate(&record, 0.00125L, testing::kObservingJd);
    OptionsRecord options = testing::ObservatoryOptions();
    options.SoundSyncFactor = 0.765f;
    options.SoundSampleRate = 5512;
    options.SoundFeatures = 1;
    ASSERT_TRUE(PulsarSoundObj::SoundOn(&options, device));

    testing::TestPrompter prompts;  // any error box fails the test
    PulsarSoundObj sound(device, prompts);
    sound.Open(&options, {&source, 400, 1, 1});
    ASSERT_TRUE(sound.Ready());
    sound.SetVolume(64 * 1024 - 1);
    sound.StartClicks(0.1L);
    ASSERT_TRUE(sound.Playing());
    // Several passes of both loop buffers (1.9 s each). A null output may hold back a new
    // stream for up to two seconds before it plays.
    RunEventLoop(6000);
    sound.Stop();
    sound.Close();
    RunEventLoop(300);
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));

    const std::optional<std::vector<double>> samples = ReadWav16(wav);
    ASSERT_TRUE(samples.has_value()) << "no readable recording";

    // Clicks are bursts of loud random samples: their loudness is the change from one sample
    // to the next, which the steady floor of the sound hardly has.
    std::vector<double> loudness(samples->size(), 0);
    for (std::size_t i = 1; i < samples->size(); ++i) {
        loudness[i] = std::fabs((*samples)[i] - (*samples)[i - 1]);
    }
    const std::vector<double> clicks = testing::ClickPositions(loudness, 40);
    const double spacing = 0.765 * 0.25 * kRecordRate;  // 0.191 s
    ASSERT_GE(clicks.size(), 12u) << "too few clicks recorded";
    double sum = 0;
    for (double d : testing::Intervals(clicks)) {
        EXPECT_NEAR(d, spacing, 0.02 * spacing);
        sum += d;
    }
    EXPECT_NEAR(sum / (clicks.size() - 1), spacing, 0.005 * spacing);

    // No gap while playing: the floor of the sound never drops to silence between the clicks.
    const std::size_t from = static_cast<std::size_t>(clicks.front());
    const std::size_t to = static_cast<std::size_t>(clicks.back());
    const std::size_t gapSamples = kRecordRate / 100;  // 10 ms
    std::size_t quiet = 0, longestQuiet = 0;
    for (std::size_t i = from; i < to; ++i) {
        quiet = std::fabs((*samples)[i]) < 4000 ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LT(longestQuiet, gapSamples) << "the sound stopped for a while between clicks";
}

}  // namespace
}  // namespace lab
