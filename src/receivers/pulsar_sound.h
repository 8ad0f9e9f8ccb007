#pragma once
// The pulse sound: while the master receiver receives, the student hears a crackle of noise with
// a click for every pulse, louder the better the pulsar is centred in the beam, and shifted when
// the frequency changes, as the dispersed pulses are. Pulse time is compressed by SyncFactor:
// one period P lasts SyncFactor x P seconds of sound.
//
// The sound is not made sample by sample with the display. Two loop buffers, each a whole
// number of (compressed) periods long, stay queued on the sound output and are written again
// as the device hands them back; they are rendered afresh only for the three returns after the
// beam response or the frequency changed. One-shot buffers of noise (numbers 4 to 6) delay the
// click loop: the lead-in before the first click, and the shift after a retune.
//
// One instance lives for the whole run (created at program start, freed by the main window at
// close) and only the master receiver drives it, on the user-interface thread, and only while
// its SoundOn is set. The device reports finished buffers on the same thread (AudioDevice), so
// a report renders from the values the master last handed over, never from half-changed ones.
//
// What the master receiver calls, and when (inputs = {&PulseSource(), Freq, AreaFactor,
// BeamFactor} as they are at that moment):
//
//   Start of reception, after regenerating the pulse buffer, when SoundOn:
//       sound.Open(&options, inputs);
//       sound.SetVolume(VolScroll position * 1024 - 1);
//   Right after that, once the slaves have started receiving, when SoundOn:
//       sound.StartClicks(source.FirstClickDelay(Freq));
//   Every timer tick while receiving and SoundOn, after the samples (BeamFactor is current):
//       sound.Follow(inputs);
//   Volume bar moved while receiving and SoundOn:
//       sound.SetVolume(position * 1024 - 1);
//   Frequency spin on the master while sound.Playing():
//       before the change:  if (!sound.CanRetune()) leave the frequency as it is;
//       after the change, when the pulsar is in the beam:
//           sound.Follow(inputs);  // the new Freq
//           sound.ShiftClicks(DispersionDelay(LastFreq) - DispersionDelay(Freq));
//           LastFreq = Freq;
//   The master's InBeam goes off while sound.Playing():
//       sound.Stop();  // the clicks do not come back during this reception
//   Reception ends (the stopping sweep reached its end), or any receiver closes:
//       sound.Stop(); sound.Close();  // Close before the master frees its pulse source
//
// Every call is harmless when the sound is not open (after a failed Open, too). A failing device
// call is reported in an error box (the error code's name, a blank line, the message) and the
// sound is closed; reception goes on silently.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/prompter.h"
#include "receivers/plsr_obj.h"
#include "settings/options_record.h"

namespace lab {

constexpr int SoundBufferCount = 6;           // loop buffers 1 and 2 (3 unused), one-shots 4..6
constexpr int DefaultSoundSampleRate = 5512;  // Hz, without options
constexpr long double DefaultSoundSyncFactor = 0.92L;  // without options
constexpr int SoundRefreshCount = 3;  // loop buffers rendered afresh after a change

// The sound's time scale, SyncFactor: one pulse period P lasts SyncFactor x P seconds of sound.
// The options' SoundSyncFactor, at most 1; 0.92 without options or with a factor that is not
// above 0 (it would stop pulse time). The receivers' trace runs on the same scale, so that the
// pulses drawn keep in step with the clicks.
long double SoundTimeScale(const OptionsRecord* options);

// What the sound reads from the master receiver.
struct SoundInputs {
    const PlsrObj* source = nullptr;  // the master's PulseSource (SampleAt, Period)
    long double freqMHz = 0;          // the master's Freq
    long double areaFactor = 0;       // the master's AreaFactor
    long double beamFactor = 0;       // the master's BeamFactor, 0..1
};

class PulsarSoundObj {
public:
    struct SoundBuffer {
        int Number = 0;                     // 1..6, as the device reports it
        std::vector<std::uint8_t> Samples;  // BufferSize bytes
        std::size_t Length = 0;             // bytes rendered for the next write
        bool InUse = false;                 // written to the device and not yet returned
    };

    PulsarSoundObj(AudioDevice& device, Prompter& prompts);
    ~PulsarSoundObj();
    PulsarSoundObj(const PulsarSoundObj&) = delete;
    PulsarSoundObj& operator=(const PulsarSoundObj&) = delete;

    // A receiver's SoundOn: the options switch the pulse sounds on and the system has a sound
    // output.
    static bool SoundOn(const OptionsRecord* options, const AudioDevice& device);

    // Opens the device at the options' SoundSampleRate with their SoundSyncFactor (5512 Hz and
    // 0.92 without options) and renders the two loop buffers for `master`.
    void Open(const OptionsRecord* options, const SoundInputs& master);
    // Takes the master's current values for the buffers rendered from now on.
    void Follow(const SoundInputs& master);
    // `v` = volume bar position (1..64) x 1024 - 1, for both channels; nothing without volume
    // control.
    void SetVolume(long v);
    // Queues `delaySec` seconds of pulse time as noise, then starts the click loop.
    void StartClicks(long double delaySec);
    // Whether the frequency may change now: false while the last change is still being
    // rendered or no one-shot buffer is free.
    bool CanRetune();
    // Delays the clicks by `seconds` of pulse time, modulo a period, and renders the next three
    // returned loop buffers for the master's new frequency.
    void ShiftClicks(long double seconds);
    void Stop();
    void Close();

    // The device's name for an error code; empty for a code it does not know.
    static std::string ErrorName(int code);

    bool Ready() const { return ready_; }
    bool Playing() const { return playing_; }
    bool VolumeControl() const { return volumeControl_; }
    const AudioFormat& Format() const { return format_; }
    const std::array<SoundBuffer, SoundBufferCount>& Buffers() const { return buffers_; }
    int Spare() const { return spare_; }  // 4..6, or 0 for none
    bool PulsarPresent() const { return pulsarPresent_; }
    std::size_t BufferSize() const { return bufferSize_; }
    std::size_t LoopLength() const { return loopLength_; }
    std::size_t OneShotLength() const { return oneShotLength_; }
    std::uint64_t SampleCount() const { return sampleCount_; }
    int NoiseAmp() const { return noiseAmp_; }
    long double SyncFactor() const { return syncFactor_; }
    long double LastBeamFactor() const { return lastBeamFactor_; }
    int Refresh() const { return refresh_; }

private:
    void OnBufferDone(int number);
    int TakeOneShot() const;
    void RenderLoop(SoundBuffer& buffer);
    void RenderOneShot(SoundBuffer& buffer);
    // Pulse time, s, of audio sample `count`, kept within the pulse buffer's loop of whole
    // periods.
    long double PulseTime(std::uint64_t count) const;
    // Marks `buffer` in use and queues it; false (after the report) when the device refused.
    bool Queue(SoundBuffer& buffer);
    // Reports a failed device call (code 0 is no failure) and closes the sound.
    void Report(int code, const char* message);

    AudioDevice& device_;
    Prompter& prompts_;
    SoundInputs inputs_;

    bool ready_ = false;
    bool playing_ = false;
    bool volumeControl_ = false;
    AudioFormat format_{DefaultSoundSampleRate};
    std::array<SoundBuffer, SoundBufferCount> buffers_;
    int spare_ = 0;
    bool pulsarPresent_ = false;
    std::size_t bufferSize_ = 0;
    std::size_t loopLength_ = 0;
    std::size_t oneShotLength_ = 0;
    std::uint64_t sampleCount_ = 0;
    int noiseAmp_ = 0;
    long double syncFactor_ = DefaultSoundSyncFactor;
    long double lastBeamFactor_ = 0;
    int refresh_ = 0;
};

}  // namespace lab
