// The receiver window's setting spins: the frequency and its increment, the vertical gain and
// the time scale of a sweep.

#include "receivers/rcvr_form.h"

#include "receivers/pulsar_sound.h"

namespace lab {

// Beeps at a frequency limit. While sound plays and cannot retune, the click is dropped. With a
// pulsar in the beam, the sound follows the new inputs and its clicks shift by the difference in
// dispersion delay between the old and new frequency; lastFreq_ records the frequency the clicks
// were aligned to.
void TRcvr_Form1::FreqSpin1Click(bool up) {
    const auto next = FreqStep(freq_, freqIncr_, up);
    if (!next) {
        context_.platform.prompts.Beep();
        return;
    }
    const bool playing = SoundPlaying();
    if (playing && !context_.sound->CanRetune()) return;
    freq_ = *next;
    Refresh();
    if (playing && sampler_->InBeam) {
        const PlsrObj& source = sampler_->PulseSource();
        context_.sound->Follow(Inputs());
        context_.sound->ShiftClicks(source.DispersionDelay(lastFreq_) -
                                    source.DispersionDelay(freq_));
        lastFreq_ = freq_;
    }
    // During a sweep the labels are redrawn at once to show the new frequency.
    if (Sweeping()) Display1->DrawLabels(horzSecs_, freq_);
}

void TRcvr_Form1::FreqSpin2Click(bool up) {
    const auto next = IncrIndexStep(incrIndex_, up);
    if (!next) {
        context_.platform.prompts.Beep();
        return;
    }
    incrIndex_ = *next;
    freqIncr_ = FreqIncrement(incrIndex_);
    Refresh();
}

void TRcvr_Form1::VertSpinClick(bool up) {
    const auto next = GainStep(vertGain_, up);
    if (!next) {
        context_.platform.prompts.Beep();
        return;
    }
    vertGain_ = *next;
    // The display scale is the product of the two gains: gain 2 times base gain 3 gives 6.
    displayScale_ = vertGain_ * baseGain_;
    Refresh();
}

void TRcvr_Form1::HorzSpinClick(bool up) {
    // Only the master may change the sweep time, and only between sweeps; the new value goes to
    // every open receiver so that all of them share it.
    if (!IsMaster() || Sweeping()) return;
    const auto next = HorzSecsStep(horzSecs_, up);
    if (!next) {
        context_.platform.prompts.Beep();
        return;
    }
    for (TRcvr_Form1* r : context_.stack.Receivers) {
        if (r == nullptr) continue;
        r->horzSecs_ = *next;
        if (r != this) r->Refresh();
    }
    Refresh();
}

}  // namespace lab
