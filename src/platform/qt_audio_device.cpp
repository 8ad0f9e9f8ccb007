/*
 * Plays unsigned 8-bit buffers through Qt's default audio output. Write queues a numbered buffer,
 * and Feed pushes as many bytes as the sink has room for, both at once and on a precise timer. A
 * buffer counts as done once its last byte is handed to the sink, and its number is reported
 * through a queued call. The generation counter, raised by Open and Close, silences reports posted
 * for an earlier session.
 */
#include "platform/qt_audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>

namespace lab {

QtAudioDevice::QtAudioDevice() : context_(std::make_unique<QObject>()) {
    feedTimer_.setInterval(FeedIntervalMs);
    feedTimer_.setTimerType(Qt::PreciseTimer);
    // The lambda is tied to context_, so the connection ends when the device and its context
    // object are destroyed.
    QObject::connect(&feedTimer_, &QTimer::timeout, context_.get(), [this] { Feed(); });
}

QtAudioDevice::~QtAudioDevice() {
    Close();
}

bool QtAudioDevice::HasOutput() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

int QtAudioDevice::Open(const AudioFormat& format, BufferDone onDone) {
    Close();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return audio_error::BadDeviceId;

    QAudioFormat qtFormat;
    qtFormat.setSampleRate(format.SampleRate);
    qtFormat.setChannelCount(AudioFormat::Channels);
    qtFormat.setSampleFormat(QAudioFormat::UInt8);
    if (format.SampleRate <= 0 || !output.isFormatSupported(qtFormat)) {
        return audio_error::BadFormat;
    }

    format_ = format;
    sink_ = std::make_unique<QAudioSink>(output, qtFormat);
    // The sink holds SinkLatencySec of sound and at least one byte; for example, 0.1 s at a byte
    // rate of 11025 gives lround(1102.5) = 1103 bytes.
    sink_->setBufferSize(std::max<qsizetype>(
        1, static_cast<qsizetype>(std::lround(SinkLatencySec * format.ByteRate()))));
    if (const int result = StartSink(); result != 0) {
        sink_.reset();
        return result;
    }
    onDone_ = std::move(onDone);
    ++generation_;
    feedTimer_.start();
    return 0;
}

int QtAudioDevice::StartSink() {
    sink_->setVolume(volume_);
    io_ = sink_->start();
    // A sink that starts in error counts as failed, and io_ is cleared so that Write and Feed
    // refuse until a later start succeeds.
    if (io_ == nullptr || sink_->error() != QAudio::NoError) {
        io_ = nullptr;
        return audio_error::Allocated;
    }
    return 0;
}

int QtAudioDevice::Write(int number, const std::uint8_t* data, std::size_t length) {
    if (!sink_ || io_ == nullptr) return audio_error::InvalidHandle;
    queue_.push_back({number, std::vector<std::uint8_t>(data, data + length)});
    Feed();
    return 0;
}

void QtAudioDevice::Feed() {
    if (!sink_ || io_ == nullptr) return;
    while (!queue_.empty()) {
        Queued& head = queue_.front();
        // A buffer of zero bytes skips writing and is reported done at once.
        const std::size_t left = head.bytes.size() - head.sent;
        if (left > 0) {
            const qsizetype room = sink_->bytesFree();
            if (room <= 0) return;
            const qint64 n = std::min<qint64>(room, static_cast<qint64>(left));
            const qint64 written =
                io_->write(reinterpret_cast<const char*>(head.bytes.data() + head.sent), n);
            if (written <= 0) return;
            head.sent += static_cast<std::size_t>(written);
            // A partly written buffer stays at the head of the queue; the timer resumes it when
            // the sink has room again.
            if (head.sent < head.bytes.size()) return;
        }
        const int number = head.number;
        queue_.pop_front();
        PostDone(number);
    }
}

void QtAudioDevice::PostDone(int number) {
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        context_.get(),
        [this, number, generation] {
            if (generation == generation_ && onDone_) onDone_(number);
        },
        Qt::QueuedConnection);
}

int QtAudioDevice::Reset() {
    if (!sink_) return audio_error::InvalidHandle;
    // The sink drops what it holds only when stopped; it is started again at once so that the
    // device stays open for further buffers.
    sink_->reset();
    // Buffers dropped by the reset are still reported, queued like normal completions under the
    // current generation.
    for (const Queued& q : queue_) PostDone(q.number);
    queue_.clear();
    return StartSink();
}

int QtAudioDevice::SetVolume(std::uint32_t packedLevels) {
    if (!sink_) return audio_error::InvalidHandle;
    // The low 16 bits are the left level and the high 16 the right; 0xFFFF0000 gives left 0, right
    // 1 and volume 0.5.
    const double left = (packedLevels & 0xFFFFu) / 65535.0;
    const double right = (packedLevels >> 16) / 65535.0;
    volume_ = (left + right) / 2;  // one channel: the mean of the two levels
    sink_->setVolume(volume_);
    return 0;
}

void QtAudioDevice::Close() {
    feedTimer_.stop();
    ++generation_;
    queue_.clear();
    onDone_ = nullptr;
    io_ = nullptr;
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
}

}  // namespace lab
