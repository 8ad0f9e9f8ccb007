#pragma once
// The sound output on the desktop: a QAudioSink in push mode, fed from a queue of numbered
// buffers by a short timer on the owner's thread. A buffer counts as finished when its last
// byte has been handed to the sink. The sink's own buffer (SinkLatencySec) is long enough to
// ride out a busy moment of the user-interface thread, and short beside the loop buffers
// queued behind it.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_device.h"

class QAudioSink;
class QIODevice;

namespace lab {

class QtAudioDevice : public AudioDevice {
public:
    static constexpr double SinkLatencySec = 0.5;  // audio held by the sink ahead of playing
    static constexpr int FeedIntervalMs = 50;      // how often the sink is topped up

    QtAudioDevice();
    ~QtAudioDevice() override;
    QtAudioDevice(const QtAudioDevice&) = delete;
    QtAudioDevice& operator=(const QtAudioDevice&) = delete;

    bool HasOutput() const override;
    int Open(const AudioFormat& format, BufferDone onDone) override;
    bool VolumeSupported() const override { return true; }
    int Write(int number, const std::uint8_t* data, std::size_t length) override;
    int Reset() override;
    int SetVolume(std::uint32_t packedLevels) override;
    void Close() override;

private:
    struct Queued {
        int number;
        std::vector<std::uint8_t> bytes;
        std::size_t sent = 0;  // bytes already handed to the sink
    };

    int StartSink();
    void Feed();
    // Reports `number` finished from the event loop, unless the device is closed or reopened
    // before then.
    void PostDone(int number);

    std::unique_ptr<QObject> context_;  // receiver of the posted reports; dies with the device
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;  // the sink's input, owned by the sink
    QTimer feedTimer_;
    std::deque<Queued> queue_;
    BufferDone onDone_;
    AudioFormat format_;
    double volume_ = 1.0;           // linear level 0..1
    std::uint64_t generation_ = 0;  // counts opens and closes; stale reports are dropped
};

}  // namespace lab
