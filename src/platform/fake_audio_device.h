#pragma once
// A sound output for tests: it records what is opened, written and set, plays nothing, and
// reports buffers finished only when the test says so, the way the desktop's event loop would.
// Each call can be made to fail with a chosen error code.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio_device.h"

namespace lab {

class FakeAudioDevice : public AudioDevice {
public:
    struct Written {
        int number;
        std::vector<std::uint8_t> bytes;
    };

    // What the test sets up.
    bool hasOutput = true;
    bool volumeSupported = true;
    int openResult = 0;
    int writeResult = 0;
    int resetResult = 0;
    int volumeResult = 0;

    // What the device saw.
    bool IsOpen() const { return open_; }
    const AudioFormat& Format() const { return format_; }
    const std::vector<Written>& Writes() const { return writes_; }
    std::vector<int> QueuedNumbers() const;  // waiting to play, first to play first
    const std::vector<std::uint32_t>& Volumes() const { return volumes_; }
    int Resets() const { return resets_; }
    int Opens() const { return opens_; }

    // Reports the buffer at the head of the queue finished; false when the queue is empty.
    bool FinishNext();
    // Delivers the reports of the buffers a Reset returned.
    void DeliverReturned();

    bool HasOutput() const override { return hasOutput; }
    int Open(const AudioFormat& format, BufferDone onDone) override;
    bool VolumeSupported() const override { return volumeSupported; }
    int Write(int number, const std::uint8_t* data, std::size_t length) override;
    int Reset() override;
    int SetVolume(std::uint32_t packedLevels) override;
    void Close() override;

private:
    bool open_ = false;
    AudioFormat format_;
    BufferDone onDone_;
    std::deque<int> queue_;
    std::vector<int> returned_;
    std::vector<Written> writes_;
    std::vector<std::uint32_t> volumes_;
    int resets_ = 0;
    int opens_ = 0;
};

}  // namespace lab
