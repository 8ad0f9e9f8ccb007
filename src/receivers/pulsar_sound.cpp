#include "receivers/pulsar_sound.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/number_format.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

constexpr int FirstOneShot = 4;
constexpr int LastLoopNumber = 3;             // reports of 1..3 are loop buffers
constexpr long double NoPeriod = 1e-9L;       // s, a source with no longer period has no pulsar
constexpr long double ShortestLoop = 0.5L;    // s of sound; shorter periods loop several times
constexpr long double BeamTolerance = 0.01L;  // relative change of BeamFactor that re-renders
constexpr long double SignalScale = 2.55L;    // sample level per count of pulse signal
constexpr std::size_t BufferSlack = 10;       // bytes allocated beyond the loop length
constexpr const char* ErrorTitle = "Error";
constexpr long double LongestLoop = 100;  // s of sound; a slower pulsar loops its first 100 s

// `samples` rounded to a whole count within 0..limit; no count at all for a value that is not a
// number.
std::size_t WholeSamples(long double samples, std::size_t limit) {
    const long double rounded = RoundHalfEven(samples);
    if (!(rounded > 0)) return 0;
    return rounded >= static_cast<long double>(limit) ? limit : static_cast<std::size_t>(rounded);
}

// A random integer in 0..n-1, 0 when n is 0.
int RandomBelow(int n) {
    return n > 0 ? static_cast<int>(UniformDeviate() * n) : 0;
}

std::uint8_t ToSampleByte(long double level) {
    if (!(level > 0)) return 0;  // also a level that is not a number
    return static_cast<std::uint8_t>(std::min<long double>(RoundHalfEven(level), 255));
}

// The noise level for a dish of `areaFactor` at `freqMHz`: it grows with the square of the
// frequency.
int NoiseAmplitude(long double areaFactor, long double freqMHz) {
    const long double ratio = freqMHz / 400;
    const long double amp =
        std::sqrt(std::max<long double>(areaFactor, 0)) * 15 * 0.5L * ratio * ratio;
    return static_cast<int>(RoundHalfEven(amp));
}

}  // namespace

long double SoundTimeScale(const OptionsRecord* options) {
    if (options == nullptr || !(options->SoundSyncFactor > 0)) return DefaultSoundSyncFactor;
    return std::min<long double>(options->SoundSyncFactor, 1);
}

PulsarSoundObj::PulsarSoundObj(AudioDevice& device, Prompter& prompts)
    : device_(device), prompts_(prompts) {
    for (int i = 0; i < SoundBufferCount; ++i) buffers_[i].Number = i + 1;
}

PulsarSoundObj::~PulsarSoundObj() {
    Close();
}

bool PulsarSoundObj::SoundOn(const OptionsRecord* options, const AudioDevice& device) {
    return options != nullptr && options->SoundFeatures != 0 && device.HasOutput();
}

std::string PulsarSoundObj::ErrorName(int code) {
    static constexpr const char* general[] = {
        "",
        "MMSYSERR_ERROR",
        "MMSYSERR_BADDEVICEID",
        "MMSYSERR_NOTENABLED",
        "MMSYSERR_ALLOCATED",
        "MMSYSERR_INVALHANDLE",
        "MMSYSERR_NODRIVER",
        "MMSYSERR_NOMEM",
        "MMSYSERR_NOTSUPPORTED",
        "MMSYSERR_BADERRNUM",
        "MMSYSERR_INVALFLAG",
        "MMSYSERR_INVALPARAM",
        "MMSYSERR_HANDLEBUSY",
        "MMSYSERR_INVALIDALIAS",
        "MMSYSERR_BADDB",
        "MMSYSERR_KEYNOTFOUND",
        "MMSYSERR_READERROR",
        "MMSYSERR_WRITEERROR",
        "MMSYSERR_DELETEERROR",
        "MMSYSERR_VALNOTFOUND",
        "MMSYSERR_NODRIVERCB",
    };
    static constexpr const char* wave[] = {"WAVERR_BADFORMAT", "WAVERR_STILLPLAYING",
                                           "WAVERR_UNPREPARED", "WAVERR_SYNC"};
    if (code >= 1 && code <= 20) return general[code];
    if (code >= 32 && code <= 35) return wave[code - 32];
    return "";
}

void PulsarSoundObj::Open(const OptionsRecord* options, const SoundInputs& master) {
    ready_ = false;
    Close();
    inputs_ = master;
    syncFactor_ = SoundTimeScale(options);
    format_.SampleRate = DefaultSoundSampleRate;
    // A rate of 0 would stop the sound: it keeps the default.
    if (options != nullptr && options->SoundSampleRate > 0) {
        format_.SampleRate = options->SoundSampleRate;
    }

    if (const int result = device_.Open(format_, [this](int number) { OnBufferDone(number); });
        result != 0) {
        Report(result, "Error in waveOutOpen");
        return;
    }
    volumeControl_ = device_.VolumeSupported();

    const PlsrObj* source = inputs_.source;
    pulsarPresent_ = source != nullptr && source->Period > NoPeriod;
    const long double rate = format_.SampleRate;
    if (pulsarPresent_) {
        const long double x = syncFactor_ * source->Period;
        const long double k = x >= ShortestLoop ? 1 : RoundHalfEven(2 / x);
        const auto longest = static_cast<std::size_t>(LongestLoop * rate);
        loopLength_ = std::max<std::size_t>(WholeSamples(x * k * rate, longest), 1);
    } else {
        loopLength_ = static_cast<std::size_t>(format_.SampleRate);
    }
    bufferSize_ = loopLength_ + BufferSlack;

    try {
        for (SoundBuffer& buffer : buffers_) {
            buffer.Samples.assign(bufferSize_, 0);
            buffer.Length = 0;
            buffer.InUse = false;
        }
    } catch (const std::bad_alloc&) {
        Report(1, "Cannot allocate WAVE buffers");
        return;
    }

    RenderLoop(buffers_[0]);
    RenderLoop(buffers_[1]);

    spare_ = FirstOneShot;
    sampleCount_ = 0;  // the loops hold whole periods: pulse time 0 again
    oneShotLength_ = 0;
    refresh_ = 0;
    ready_ = true;
}

void PulsarSoundObj::Follow(const SoundInputs& master) {
    inputs_ = master;
}

void PulsarSoundObj::SetVolume(long v) {
    if (!ready_ || !volumeControl_) return;
    const auto level = static_cast<std::uint32_t>(std::clamp<long>(v, 0, 0xFFFF));
    Report(device_.SetVolume(level * 0x10001u), "Error in waveOutSetVolume");
}

int PulsarSoundObj::TakeOneShot() const {
    for (int number = FirstOneShot; number <= SoundBufferCount; ++number) {
        if (!buffers_[number - 1].InUse) return number;
    }
    return 0;
}

void PulsarSoundObj::StartClicks(long double delaySec) {
    if (!ready_) return;
    if (spare_ == 0) spare_ = TakeOneShot();
    if (spare_ == 0) return;

    const long double samples = delaySec * syncFactor_ * format_.SampleRate;
    oneShotLength_ = WholeSamples(samples, bufferSize_);
    SoundBuffer& spare = buffers_[spare_ - 1];
    RenderOneShot(spare);
    if (!Queue(spare)) return;
    spare_ = 0;

    if (ready_ && !playing_) {
        if (!Queue(buffers_[0]) || !Queue(buffers_[1])) return;
        playing_ = true;
    }
}

bool PulsarSoundObj::CanRetune() {
    if (!ready_) return true;
    if (spare_ == 0) spare_ = TakeOneShot();
    return spare_ != 0 && refresh_ == 0;
}

void PulsarSoundObj::ShiftClicks(long double seconds) {
    if (!ready_) return;
    if (spare_ == 0) spare_ = TakeOneShot();
    if (spare_ == 0 || !pulsarPresent_ || inputs_.source == nullptr) return;

    refresh_ = SoundRefreshCount;
    const long double p = syncFactor_ * inputs_.source->Period;
    long double x = seconds * syncFactor_;
    if (x < 0) x -= p * std::floor(x / p);  // whole periods added until it is not negative
    if (x > p) x = p * FractionalPart(x / p);

    oneShotLength_ = WholeSamples(x * format_.SampleRate, bufferSize_);
    SoundBuffer& spare = buffers_[spare_ - 1];
    RenderOneShot(spare);
    if (!Queue(spare)) return;
    spare_ = 0;
}

void PulsarSoundObj::Stop() {
    if (!ready_ || !playing_) return;
    playing_ = false;
    Report(device_.Reset(), "Error in waveOutReset");
}

void PulsarSoundObj::Close() {
    if (playing_) Stop();
    spare_ = 0;
    ready_ = false;
    playing_ = false;
    for (SoundBuffer& buffer : buffers_) {
        buffer.Samples = std::vector<std::uint8_t>();  // frees them; "= {}" would keep the storage
        buffer.Length = 0;
        buffer.InUse = false;
    }
    device_.Close();
}

void PulsarSoundObj::OnBufferDone(int number) {
    if (number < 1 || number > SoundBufferCount) return;
    SoundBuffer& buffer = buffers_[number - 1];
    buffer.InUse = false;
    if (number > LastLoopNumber || !playing_ || buffer.Samples.empty()) return;

    const long double beam = inputs_.beamFactor;
    if (lastBeamFactor_ == 0 ||
        std::fabs(beam - lastBeamFactor_) > BeamTolerance * lastBeamFactor_) {
        refresh_ = SoundRefreshCount;
    }
    if (refresh_ > 0) RenderLoop(buffer);
    Queue(buffer);
}

long double PulsarSoundObj::PulseTime(std::uint64_t count) const {
    const PlsrObj& source = *inputs_.source;
    const long double t = count / (format_.SampleRate * syncFactor_);
    // The pulse buffer repeats after Count samples, a whole number of periods; reading it
    // across its full 2000 samples would break the rhythm of the clicks once per pass.
    const long double loop = source.Count * source.SampleInterval;
    return loop > 0 ? t - loop * std::floor(t / loop) : t;
}

void PulsarSoundObj::RenderLoop(SoundBuffer& buffer) {
    const long double a = inputs_.beamFactor;
    const long double b = inputs_.areaFactor;
    const long double f = inputs_.freqMHz;
    lastBeamFactor_ = a;
    if (refresh_ > 0) --refresh_;
    noiseAmp_ = NoiseAmplitude(b, f);

    const bool pulses = pulsarPresent_ && inputs_.source != nullptr;
    buffer.Length = loopLength_;
    for (std::size_t i = 0; i < loopLength_; ++i) {
        long double level;
        if (pulses) {
            ++sampleCount_;
            const long double s = inputs_.source->SampleAt(f, PulseTime(sampleCount_));
            level = a * b * SignalScale * s + RandomBelow(noiseAmp_);
        } else {
            level = RandomBelow(noiseAmp_);
        }
        buffer.Samples[i] = ToSampleByte(UniformDeviate() * level);
    }
}

void PulsarSoundObj::RenderOneShot(SoundBuffer& buffer) {
    noiseAmp_ = NoiseAmplitude(inputs_.areaFactor, inputs_.freqMHz);
    buffer.Length = std::min(oneShotLength_, bufferSize_);
    for (std::size_t i = 0; i < buffer.Length; ++i) {
        const long double noise = RandomBelow(noiseAmp_);
        buffer.Samples[i] = ToSampleByte(noise * UniformDeviate());
    }
}

bool PulsarSoundObj::Queue(SoundBuffer& buffer) {
    buffer.InUse = true;
    const int result = device_.Write(buffer.Number, buffer.Samples.data(), buffer.Length);
    if (result == 0) return true;
    Report(result, "Error in waveOutWrite");
    return false;
}

void PulsarSoundObj::Report(int code, const char* message) {
    if (code == 0) return;
    // Closed before the box is shown: the box waits in an event loop, where further reports
    // of finished buffers must find the sound already closed.
    Close();
    prompts_.Message(ErrorTitle, ErrorName(code) + "\r\n\r\n" + message, Buttons::Ok, Icon::Stop);
}

}  // namespace lab
