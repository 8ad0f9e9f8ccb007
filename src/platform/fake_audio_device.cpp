/*
 * Imitates a sound output in memory: Open stores the completion callback, Write records the bytes
 * and queues the buffer number, and a buffer finishes only when the test calls FinishNext, or
 * DeliverReturned after Reset has moved the queue aside. Close drops the callback and both pending
 * lists without reporting them.
 */
#include "platform/fake_audio_device.h"

#include <utility>

namespace lab {

std::vector<int> FakeAudioDevice::QueuedNumbers() const {
    return std::vector<int>(queue_.begin(), queue_.end());
}

bool FakeAudioDevice::FinishNext() {
    if (queue_.empty()) return false;
    const int number = queue_.front();
    queue_.pop_front();
    if (onDone_) onDone_(number);
    return true;
}

void FakeAudioDevice::DeliverReturned() {
    // The list is taken out before the loop, so a callback that writes and resets again fills a
    // fresh list instead of the one being walked.
    const std::vector<int> returned = std::exchange(returned_, {});
    for (int number : returned) {
        if (onDone_) onDone_(number);
    }
}

int FakeAudioDevice::Open(const AudioFormat& format, BufferDone onDone) {
    Close();
    // Counted even when openResult makes the open fail; the earlier session is closed first either
    // way, so a failed reopen leaves the device closed.
    ++opens_;
    if (openResult != 0) return openResult;
    open_ = true;
    format_ = format;
    onDone_ = std::move(onDone);
    return 0;
}

int FakeAudioDevice::Write(int number, const std::uint8_t* data, std::size_t length) {
    if (!open_) return audio_error::InvalidHandle;
    if (writeResult != 0) return writeResult;
    writes_.push_back({number, std::vector<std::uint8_t>(data, data + length)});
    queue_.push_back(number);
    return 0;
}

int FakeAudioDevice::Reset() {
    if (!open_) return audio_error::InvalidHandle;
    ++resets_;
    if (resetResult != 0) return resetResult;
    returned_.insert(returned_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    return 0;
}

int FakeAudioDevice::SetVolume(std::uint32_t packedLevels) {
    if (!open_) return audio_error::InvalidHandle;
    if (volumeResult != 0) return volumeResult;
    volumes_.push_back(packedLevels);
    return 0;
}

void FakeAudioDevice::Close() {
    open_ = false;
    onDone_ = nullptr;
    queue_.clear();
    returned_.clear();
}

}  // namespace lab
