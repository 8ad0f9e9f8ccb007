// A catalogue edited by hand can hold any number the reader accepts. Receiving such a pulsar on
// three receivers with sound, retuning while the clicks play, must neither hang nor step outside
// the arithmetic (the sanitizer build checks every conversion on the way).

#include <limits>

#include "platform/fake_audio_device.h"
#include "receiver_window_fixture.h"
#include "receivers/pulsar_sound.h"

namespace lab {
namespace {

using testing::B0329;
using testing::ReceiverWindowTest;
using testing::TurnFrequencyKnobs;

// The largest finite float, and its negation, serve as the extreme values for the dispersion
// measure, width, flux and background fields.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Pairs a trace label with an edit applied to a copy of the catalogue record; the lambdas below
// capture nothing, so they convert to this function pointer.
struct Extreme {
    const char* what;
    void (*edit)(PlsrRec&);
};

// The comma operator sets several fields in one statement. Setting PDot to 0 beside an extreme
// period keeps the period derivative from interfering.
const Extreme kExtremes[] = {
    {"tiny period", [](PlsrRec& r) { r.P = 1e-30L, r.PDot = 0; }},
    {"period near the least long double", [](PlsrRec& r) { r.P = 1e-4900L, r.PDot = 0; }},
    {"huge period", [](PlsrRec& r) { r.P = 1e30L, r.PDot = 0; }},
    {"huge period derivative", [](PlsrRec& r) { r.PDot = 1e30L; }},
    {"huge negative period derivative", [](PlsrRec& r) { r.PDot = -1e30L; }},
    {"epoch far in the past", [](PlsrRec& r) { r.PEpoch = -1e30L; }},
    {"largest dispersion measure", [](PlsrRec& r) { r.DM = kFloatMax; }},
    {"largest negative dispersion measure", [](PlsrRec& r) { r.DM = -kFloatMax; }},
    {"dispersion measure with a tiny period",
     [](PlsrRec& r) { r.DM = kFloatMax, r.P = 1e-30L, r.PDot = 0; }},
    {"widest pulse", [](PlsrRec& r) { r.W50 = kFloatMax; }},
    {"negative width", [](PlsrRec& r) { r.W50 = -kFloatMax; }},
    {"brightest at every frequency", [](PlsrRec& r) { r.S400 = r.S600 = r.S1400 = kFloatMax; }},
    {"bright with a tiny period",
     [](PlsrRec& r) { r.S400 = r.S600 = r.S1400 = kFloatMax, r.P = 1e-4900L, r.PDot = 0; }},
    {"opposite fluxes", [](PlsrRec& r) { r.S400 = -kFloatMax, r.S1400 = kFloatMax; }},
    {"hottest sky", [](PlsrRec& r) { r.Bkg = kFloatMax; }},
    {"coldest sky", [](PlsrRec& r) { r.Bkg = -kFloatMax; }},
};

TEST_F(ReceiverWindowTest, ExtremeCatalogueValuesAreReceivedSafely) {
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE(extreme.what);
        // Each case starts from the same fixture pulsar, so it differs only in the fields its edit
        // changes.
        PlsrRec pulsar = B0329();
        extreme.edit(pulsar);

        // The device and the sound object are locals of this iteration. The context pointers to
        // them are cleared at the end of the loop so that no later case sees them.
        FakeAudioDevice device;
        PulsarSoundObj sound(device, desktop.prompts);
        options.SoundFeatures = 1;
        context.sound = &sound;
        context.audioDevice = &device;
        TRcvr_Form1* rx = Open(&pulsar);
        TRcvr_Form1* high = AddSlave();
        TRcvr_Form1* low = AddSlave();
        ASSERT_NE(high, nullptr);
        ASSERT_NE(low, nullptr);
        // The master and two slaves are tuned to three different frequencies, so the dispersion
        // delay between them comes into play.
        TurnFrequencyKnobs(high, 1400);
        TurnFrequencyKnobs(low, 400);

        rx->RcvBtnClick();
        // Each tick completes one queued buffer on the fake device, so sound keeps flowing while
        // the clicks play.
        for (int i = 0; i < 30; ++i) {
            Tick();
            device.FinishNext();
        }
        rx->FreqSpin1Click(true);  // a retune shifts the clicks by the dispersion delay
        for (int i = 0; i < 30; ++i) {
            Tick();
            device.FinishNext();
        }
        // The second click stops reception; staying under 2000 ticks until the stop is the check
        // that nothing hangs.
        rx->RcvBtnClick();
        EXPECT_LT(TickUntilStopped(), 2000);

        for (TRcvr_Form1* r : {rx, high, low}) EXPECT_TRUE(r->Trace().HoldsData());
        // The windows are closed and flushed while the sound object and the device still exist,
        // before both go out of scope at the end of the iteration.
        master->close();
        FlushDeletes();
        context.sound = nullptr;
        context.audioDevice = nullptr;
    }
}

}  // namespace
}  // namespace lab
