// Reception on the receiver windows: the Mode and Record buttons, the master's timer tick with
// the sample step of every receiver, the end of a sweep and of a recording, the volume, and the
// measuring cursors.

#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <chrono>

#include "foundation/number_format.h"
#include "receivers/pulsar_sound.h"
#include "receivers/rcvr_form.h"
#include "receivers/receiver_recording.h"
#include "receivers/receiver_texts.h"
#include "receivers/str_ip_dlg.h"

namespace lab {

namespace {
constexpr int kObjectNameLength = 40;
}

// Seconds on one steady time line; a tickClock in the context, when set, replaces the steady
// clock, and the pacer measures each tick against what this returns.
double TRcvr_Form1::Now() const {
    if (context_.tickClock) return context_.tickClock();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pulse source, frequency and beam and area factors the sound is built from, passed both when
// it opens and on each Follow.
SoundInputs TRcvr_Form1::Inputs() const {
    return {&sampler_->PulseSource(), freq_, sampler_->AreaFactor, sampler_->BeamFactor};
}

bool TRcvr_Form1::SoundPlaying() const {
    // A slave never reports sound playing, even while the master's sound plays.
    return IsMaster() && soundOn_ && context_.sound->Playing();
}

// --- Mode ---

void TRcvr_Form1::RcvBtnClick() {
    // Mode stays disabled from Stop until EndReception, so a second click while the sweep runs on
    // to the edge is dropped.
    if (!IsMaster() || !RcvBtn->isEnabled()) return;
    if (!sweeping_) {
        StartReception();
        return;
    }
    // Stop: the sweep runs on to the right edge; Mode and the cursor come back at its end.
    receiving_ = false;
    // SampleStep reads the master's stopping_ on every receiver: the sweep then ends at the right
    // edge instead of wrapping to column 0.
    stopping_ = true;
    RcvBtn->setEnabled(false);
    // busy_ records that BeginBusy ran, so EndReception calls EndBusy exactly once.
    busy_ = true;
    context_.platform.prompts.BeginBusy();
    for (int index : {1, 2}) {
        if (TRcvr_Form1* slave = Slave(index)) {
            slave->receiving_ = false;
            slave->Refresh();
        }
    }
    Refresh();
}

void TRcvr_Form1::StartReception() {
    ReceiverStack& stack = context_.stack;
    receiving_ = true;
    RcvBtn->setEnabled(false);
    BusyCursor busy(context_.platform.prompts);
    // Each receiver fixes sweepSecs_ now, so cursor read-outs keep this sweep's time scale even if
    // horzSecs_ changes later.
    for (TRcvr_Form1* r : stack.Receivers) {
        if (r == nullptr) continue;
        r->receiving_ = true;
        r->LockControls(stack.RecordArmed);
        r->stopping_ = false;
        r->RemoveCursors();
        r->sweepSecs_ = r->horzSecs_;
    }
    // Set before the Refresh calls so every receiver shows the sweeping state.
    sweeping_ = true;
    for (TRcvr_Form1* r : stack.Receivers) {
        if (r != nullptr) r->Refresh();  // read-outs, and the display without a stored trace
    }
    LayOutStack();
    // Sets sampleInterval_, which the sound, the recording header and the pacer below all depend
    // on.
    RegenerateBuffer();
    if (soundOn_) {
        context_.sound->Open(&options_, Inputs());
        // Each scroll position is worth 1024 volume units; position 32 gives 32767.
        context_.sound->SetVolume(VolScroll->value() * 1024L - 1);
    }
    if (stack.RecordArmed) {
        std::vector<RecordedChannel> channels;
        for (TRcvr_Form1* r : stack.Receivers) {
            if (r == nullptr) break;  // the slaves present, counting from slave 1
            channels.push_back({r->freq_, r->vertGain_ * r->baseGain_});
        }
        context_.recordedData.StartRecording(
            MakeRecordingHeader(sampler_->BeamRecord, options_.PulsarIdMode, options_.Aperture,
                                channels, sampler_->PulseSource().RefEpoch, sampleInterval_));
    }
    Timer1.setInterval(TimerIntervalMs);
    // The trace runs on the sound's time scale, with or without sound, so that it keeps the
    // same speed either way and the pulses drawn come with the clicks.
    pacer_.Start(Now(), sampleInterval_, SoundTimeScale(&options_));
    Timer1.start();
    RcvBtn->setEnabled(true);
    if (soundOn_) {
        context_.sound->StartClicks(sampler_->PulseSource().FirstClickDelay(freq_));
        lastFreq_ = freq_;
    }
}

// A fresh pulse buffer for the pulsar in the beam; the sweep starts again at the left edge.
void TRcvr_Form1::RegenerateBuffer() {
    // The master's first SampleStep wraps LastColumn to column 0, so the sweep starts at the left
    // edge.
    column_ = LastColumn;
    // Seconds per column, so one sweep of LastColumn steps takes horzSecs_.
    sampleInterval_ = horzSecs_ / LastColumn;
    trace_.Reset(sampleInterval_);
    sampler_->Regenerate(sampleInterval_, JulianDate(context_.stationTime));
    for (int index : {1, 2}) {
        if (TRcvr_Form1* slave = Slave(index)) {
            slave->trace_.Reset(sampleInterval_);
            slave->SetBeam(sampler_->BeamRecord, sampler_->Distance);
        }
    }
}

// --- the tick ---

void TRcvr_Form1::Timer1Timer() {
    if (!IsMaster() || !sweeping_) return;
    ReceiverStack& stack = context_.stack;
    // The number of samples due since the last tick: zero, one or several when the timer runs
    // late.
    const int steps = pacer_.Tick(Now());
    for (int i = 0; i < steps; ++i) {
        // The master steps first because each slave copies the master's drawnColumn_.
        const bool sweepEnded = SampleStep();
        for (int index : {1, 2}) {
            if (TRcvr_Form1* slave = Slave(index)) slave->SampleStep();
        }
        // One recorded point per step holds all three receivers' latest samples; a missing
        // receiver contributes 0.
        if (stack.RecordArmed) {
            const auto& s = stack.LatestSamples;
            context_.recordedData.AddPoint(s[0], s[1], s[2]);
        }
        if (sweepEnded) {
            // Flushing first puts the last sample on screen before reception ends; any further due
            // steps are dropped.
            FlushDisplays();
            EndReception();
            return;
        }
    }
    FlushDisplays();
    if (steps > 0 && soundOn_) context_.sound->Follow(Inputs());
}

void TRcvr_Form1::FlushDisplays() {
    for (TRcvr_Form1* r : context_.stack.Receivers) {
        if (r != nullptr) r->Display1->Flush();
    }
}

bool TRcvr_Form1::SampleStep() {
    TRcvr_Form1* master = Master();
    const bool wasInBeam = sampler_->InBeam;
    if (IsMaster()) {
        // Wraps from LastColumn to 0; column_ is 0 after a completed sweep, so the next step lands
        // on column 1.
        column_ = column_ >= LastColumn ? 0 : column_ + 1;
    } else {
        column_ = master->drawnColumn_;
    }
    sampler_->UpdateInBeam();
    if (IsMaster() && sampler_->InBeam != wasInBeam) {
        captionPrefix_ =
            CaptionPrefixText(0, sampler_->InBeam, sampler_->BeamRecord, options_.PulsarIdMode);
        if (!sampler_->InBeam && SoundPlaying()) context_.sound->Stop();
        ShowCaption();  // the only caption change a sample brings
    }
    Display1->ClearBand(column_);

    bool restarted = false;
    // RegenerateBuffer sets column_ to LastColumn, so this sample goes to the right edge and the
    // next step wraps to the left.
    if (IsMaster() && sampler_->NeedsRegeneration()) {
        // A new pulsar came into the beam: this sample goes to the right edge and the next
        // sweep starts at the left.
        RegenerateBuffer();
        restarted = true;
    }
    drawnColumn_ = column_;
    const long double sample = sampler_->Sample(freq_, horzSecs_);
    // Clamping keeps the int conversion in range; rows outside the picture are dropped at drawing.
    // Example: sample 0.5 with displayScale_ 100 gives 50, so y is 50 rows above TraceBaseRow.
    const long double scaled =
        std::clamp<long double>(RoundHalfEven(sample * displayScale_), -32000, 32000);
    const int y = TraceBaseRow - static_cast<int>(scaled);
    if (context_.stack.RecordArmed) {
        context_.stack.LatestSamples[static_cast<std::size_t>(rcvrIndex_)] =
            static_cast<double>(sample);
    }

    // The pen jumps instead of drawing at the left edge, after a restart, and when the pen lies
    // right of this column, as on a slave after the master wrapped, so no line crosses the
    // display.
    if (column_ == 0 || restarted || Display1->PenColumn() > column_) {
        Display1->MovePen(column_, y);
    } else {
        Display1->LineTo(column_, y);
    }
    trace_.Put(column_, y);

    const bool stopping = master->stopping_;
    // At the right edge the next sweep is prepared now: column 0 is cleared and takes this row,
    // which is why the master continues at column 1 and the stored trace holds all columns.
    if (column_ == LastColumn && !stopping) {
        Display1->ClearBand(0);
        Display1->MovePen(0, y);
        trace_.Put(0, y);
        trace_.LastIndex = LastColumn;
    }
    // Only the master's result ends the sweep; a slave always returns false.
    if (!IsMaster() || column_ < LastColumn) return false;
    if (!stopping) {
        column_ = 0;
        return false;
    }
    return true;
}

// The sweep in which Stop came has reached the right edge.
void TRcvr_Form1::EndReception() {
    ReceiverStack& stack = context_.stack;
    Timer1.stop();
    sweeping_ = false;
    stopping_ = false;
    if (soundOn_) {
        context_.sound->Stop();
        context_.sound->Close();
    }
    for (TRcvr_Form1* r : stack.Receivers) {
        if (r != nullptr) r->UnlockControls();
    }
    LayOutStack();
    RcvBtn->setEnabled(true);
    // Pairs with the BeginBusy from Stop; a sweep that ends without Stop leaves busy_ false.
    if (busy_) {
        busy_ = false;
        context_.platform.prompts.EndBusy();
    }
    if (stack.RecordArmed) {
        stack.RecordArmed = false;
        // The Record state is shown switched off before the recording questions appear.
        Refresh();
        // The student may close the receivers while the questions are shown.
        const QPointer<TRcvr_Form1> self(this);
        FinishRecording();
        if (self.isNull() || closed_) return;
    }
    Refresh();
}

void TRcvr_Form1::FinishRecording() {
    RecordingEndHooks hooks;
    ReceiverContext& context = context_;
    // Gives no name when the dialog is not accepted; otherwise it returns the text entered, which
    // starts out as the name passed in.
    hooks.askObjectName = [&context](const std::string& name) -> std::optional<std::string> {
        TStrIpDlg dialog;
        dialog.Ask("Identify Recorded Object", "Enter/Verify Name or ID of Object",
                   kObjectNameLength, name);
        if (context.platform.dialogs.Run(dialog) != QDialog::Accepted) return std::nullopt;
        return dialog.Text();
    };
    hooks.showDataProperties = context_.showDataProperties;
    hooks.saveRecordedData = context_.saveRecordedData;
    hooks.enableMainSave = context_.enableSaveRecordedData;
    hooks.showAnalysis = context_.showAnalysis;
    lab::FinishRecording(context.platform.prompts, context.recordedData, hooks);
}

// --- Record and volume ---

void TRcvr_Form1::RcrdBtnClick() {
    if (!IsMaster() || sweeping_) return;
    ReceiverStack& stack = context_.stack;
    // Arming can be refused by ConfirmRecording, which leaves Record off.
    stack.RecordArmed = !stack.RecordArmed;
    if (stack.RecordArmed && !ConfirmRecording(context_.platform.prompts, context_.recordedData,
                                               context_.saveRecordedData)) {
        stack.RecordArmed = false;
    }
    // Clears the previous recording's values so slots of absent receivers record as 0.
    if (stack.RecordArmed) stack.LatestSamples = {0, 0, 0};
    Refresh();
}

void TRcvr_Form1::VolScrollChange(int position) {
    // Volume follows the scroll bar only while a sweep has the sound open; StartReception applies
    // the position when it opens.
    if (soundOn_ && sweeping_) context_.sound->SetVolume(position * 1024L - 1);
}

// --- cursors ---

void TRcvr_Form1::SetCursorAt(int cursor, int column) {
    // cursorX_ mirrors the display's cursors so FormDblClick can tell whether cursor 1 is shown.
    cursorX_[static_cast<std::size_t>(cursor)] = column;
    Display1->SetCursor(cursor, column, CursorTimeText(column, sweepSecs_, LastColumn));
}

void TRcvr_Form1::RemoveCursors() {
    SetCursorAt(0, -1);
    SetCursorAt(1, -1);
}

void TRcvr_Form1::Display1MouseDown(Qt::MouseButton button, QPoint at) {
    if (Sweeping()) return;
    // Clicks outside the trace snap to the nearest edge column.
    const int column = std::clamp(at.x(), 0, LastColumn);
    if (button == Qt::LeftButton) {
        dragLeft_ = true;
        SetCursorAt(0, column);
    } else if (button == Qt::RightButton) {
        dragRight_ = true;
        // Cursor 1 is shared, placed on every receiver at the same column; cursor 0 belongs to
        // this receiver alone.
        for (TRcvr_Form1* r : context_.stack.Receivers) {
            if (r != nullptr) r->SetCursorAt(1, column);
        }
    }
}

void TRcvr_Form1::Display1MouseMove(Qt::MouseButtons held, QPoint at) {
    if (Sweeping()) return;
    // Dragging only moves a cursor whose press began on this display and whose button is still
    // held.
    if (dragLeft_ && (held & Qt::LeftButton)) Display1MouseDown(Qt::LeftButton, at);
    if (dragRight_ && (held & Qt::RightButton)) Display1MouseDown(Qt::RightButton, at);
}

void TRcvr_Form1::Display1MouseUp(Qt::MouseButton button, QPoint) {
    if (button == Qt::LeftButton) dragLeft_ = false;
    if (button == Qt::RightButton) dragRight_ = false;
}

// Removes cursor 1 from every receiver when it is shown, else cursor 0 of this one.
void TRcvr_Form1::FormDblClick() {
    if (cursorX_[1] >= 0) {
        for (TRcvr_Form1* r : context_.stack.Receivers) {
            if (r != nullptr) r->SetCursorAt(1, -1);
        }
    } else {
        SetCursorAt(0, -1);
    }
}

void TRcvr_Form1::mouseDoubleClickEvent(QMouseEvent* event) {
    FormDblClick();
    event->accept();
}

}  // namespace lab
