#pragma once
// The sound output as the pulse audio sees it: one stream of 8-bit unsigned mono PCM at a
// chosen rate, fed with numbered buffers that play one after the other in the order they were
// written. The device reports each buffer it has finished with, so that its owner can render it
// again and put it back in the queue.
//
// Threading: every call is made on the thread that owns the device (the user-interface
// thread), and finished buffers are reported on that same thread, from its event loop; never
// from inside a call into the device, and never after Close or for an earlier Open.
//
// Results: 0 for success, otherwise one of the wave-output error codes below, which the pulse
// audio names in its error report.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lab {

namespace audio_error {
constexpr int BadDeviceId = 2;    // there is no output device
constexpr int Allocated = 4;      // the device is busy or could not be started
constexpr int InvalidHandle = 5;  // the device is not open
constexpr int BadFormat = 32;     // the device cannot play this format
}  // namespace audio_error

// The stream format: unsigned 8-bit samples, one channel, so one byte per sample and a byte
// rate equal to the sample rate.
struct AudioFormat {
    static constexpr int Channels = 1;
    static constexpr int BitsPerSample = 8;
    static constexpr int BlockAlign = 1;  // bytes per sample frame
    int SampleRate = 0;                   // samples per second
    int ByteRate() const { return SampleRate * BlockAlign; }
};

class AudioDevice {
public:
    // Called with the number of each buffer the device has finished with.
    using BufferDone = std::function<void(int number)>;

    virtual ~AudioDevice() = default;

    // Whether the system has at least one sound output.
    virtual bool HasOutput() const = 0;

    // Opens the default output for `format`; `onDone` receives the finished buffers until
    // Close. Opening an open device closes it first.
    virtual int Open(const AudioFormat& format, BufferDone onDone) = 0;

    // Whether SetVolume changes the level of the open device.
    virtual bool VolumeSupported() const = 0;

    // Appends `length` bytes to the queue as buffer `number`. The device copies the bytes; the
    // buffer still counts as the caller's in-flight buffer until it is reported finished. An
    // empty buffer is reported finished when its turn comes.
    virtual int Write(int number, const std::uint8_t* data, std::size_t length) = 0;

    // Stops the sound at once; every buffer still queued is reported finished.
    virtual int Reset() = 0;

    // Output level, both channels packed: the low 16 bits the left, the high 16 bits the
    // right channel, 0xFFFF full level.
    virtual int SetVolume(std::uint32_t packedLevels) = 0;

    // Stops and closes the device; buffers still queued are dropped without a report.
    virtual void Close() = 0;
};

}  // namespace lab
