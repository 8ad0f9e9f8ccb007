// A catalogue pulsar with any values its reader lets through (an instructor's own catalogue),
// received by a master and a slave at any time scale and frequency, with the pulse sound: the
// pulse buffer, the samples, the first click and a retune's click shift, and the sound's loop
// and one-shot buffers. Nothing may hang (libFuzzer's -timeout), step outside the arithmetic
// (UndefinedBehaviorSanitizer with float-cast-overflow) or give a sample that is not a number.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/plsr_rec.h"
#include "fuzz_support.h"
#include "platform/fake_audio_device.h"
#include "receivers/plsr_obj.h"
#include "receivers/pulsar_sound.h"
#include "receivers/receiver_sample.h"
#include "receivers/uniform_random.h"
#include "settings/options_record.h"

namespace {

using namespace lab;

constexpr long double kJd = 2461000.5L;  // a date in 2025

// Mostly a value of the range the catalogue holds, sometimes any double.
long double Value(FuzzedDataProvider& input, double low, double high) {
    if (input.ConsumeBool()) return input.ConsumeFloatingPoint<double>();
    return input.ConsumeFloatingPointInRange(low, high);
}

// A float field as the reader stores it: any value that fits a float.
float FloatField(FuzzedDataProvider& input, double low, double high) {
    const long double v = Value(input, low, high);
    constexpr long double kMax = 3.4028234e38L;
    return static_cast<float>(std::isfinite(v) && std::fabs(v) <= kMax ? v : 0);
}

PlsrRec Pulsar(FuzzedDataProvider& input) {
    PlsrRec r;
    r.J00Name = std::string("J0332+5434");
    r.RA = 3.5L, r.Dec = 54.5L;
    r.P = Value(input, 0.0014, 10);
    r.PDot = Value(input, -1e-12, 1e-12);
    r.PEpoch = Value(input, 2440000, 2470000);
    r.Bkg = FloatField(input, 0, 1000);
    r.DM = FloatField(input, 0, 1500);
    r.W50 = FloatField(input, 0, 500);
    r.S400 = FloatField(input, 0, 5000);
    r.S600 = FloatField(input, 0, 5000);
    r.S1400 = FloatField(input, 0, 5000);
    return r;
}

void CheckSample(long double sample, const char* what) {
    if (std::isnan(sample)) fuzz::Fail(std::string(what) + " is not a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    SeedUniform(input.ConsumeIntegral<std::uint32_t>() | 1);  // 0 would seed from the clock
    const PlsrRec pulsar = Pulsar(input);
    // The receivers' time scales run from 0.5 s to 40 s a sweep of 400 samples.
    const long double sweep = input.ConsumeFloatingPointInRange(0.5, 40.0);
    const long double freqs[2] = {input.ConsumeFloatingPointInRange(400.0, 1400.0),
                                  input.ConsumeFloatingPointInRange(400.0, 1400.0)};

    // One receiver pair for the whole run, as a session keeps its receivers: the pulse
    // profile's table is built once.
    static OptionsRecord options;
    static ReceiverSampler master(options);
    static ReceiverSampler slave(options, master);
    options.Aperture = 100, options.BaseGain = 1, options.BackgroundBase = 5;
    options.BeamWidth = 0, options.DetectorTemp = 50;
    options.SoundFeatures = 1;
    options.SoundSyncFactor = static_cast<float>(input.ConsumeFloatingPointInRange(0.0, 1.0));
    // Up to 4000 Hz: a loop holds up to 100 s of sound, and at the higher rates rendering a
    // few of them in the sanitizer build would take longer than the timeout without being a
    // different path (0 takes the default rate).
    options.SoundSampleRate = input.ConsumeIntegralInRange<std::uint16_t>(0, 4000);

    master.UpdateBeam(freqs[0]);
    slave.UpdateBeam(freqs[1]);
    master.SetBeamRecord(&pulsar, input.ConsumeFloatingPointInRange(0.0, 2.0));
    master.UpdateInBeam();
    master.Regenerate(sweep / 400, kJd);

    const PlsrObj& source = master.PulseSource();
    const int steps = input.ConsumeIntegralInRange(1, 800);
    for (int i = 0; i < steps; ++i) {
        master.UpdateInBeam();
        CheckSample(master.Sample(freqs[0], sweep), "a master sample");
        slave.UpdateInBeam();
        CheckSample(slave.Sample(freqs[1], sweep), "a slave sample");
    }
    CheckSample(source.SampleAt(freqs[0], input.ConsumeFloatingPointInRange(0.0, 1e6)),
                "the sound's pulse value");
    const long double firstClick = source.FirstClickDelay(freqs[0]);
    if (!(firstClick >= 0) || (source.Period > 0 && firstClick > source.Period &&
                               source.DispersionDelay(freqs[0]) > 0)) {
        fuzz::Fail("the first click does not come within one period");
    }

    FakeAudioDevice device;
    fuzz::OkPrompter prompts;
    PulsarSoundObj sound(device, prompts);
    SoundInputs inputs;
    inputs.source = &source;
    inputs.freqMHz = freqs[0];
    inputs.areaFactor = input.ConsumeFloatingPointInRange(0.0, 4.0);
    inputs.beamFactor = input.ConsumeFloatingPointInRange(0.0, 1.0);
    sound.Open(&options, inputs);
    sound.StartClicks(firstClick);
    for (int i = 0; i < 2 && device.FinishNext(); ++i) {
        sound.Follow(inputs);
    }
    sound.ShiftClicks(source.DispersionDelay(freqs[0]) - source.DispersionDelay(freqs[1]));
    for (int i = 0; i < 2 && device.FinishNext(); ++i) {
    }
    sound.Stop();
    device.DeliverReturned();
    sound.Close();
    return 0;
}
