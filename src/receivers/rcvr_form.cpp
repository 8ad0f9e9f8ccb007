/*
 * Creates the receiver windows, builds their controls, keeps their read-outs, beam and caption up
 * to date, and closes them. Create takes the index from the stack's NewRcvrIndx, and the
 * constructor registers the window in stack.Receivers before building its controls and calling
 * Refresh. Refresh recomputes the beam for the current frequency; when the master leaves the beam
 * it stops the sound, and when the pulsar name changes it drops every receiver's stored trace.
 * Closing the master stops and closes the sound, closes the slaves, clears slot 0 and then calls
 * receiverClosed. The destructor only cleans up when no close came first.
 */
#include "receivers/rcvr_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "foundation/number_format.h"
#include "platform/text_bridge.h"
#include "receivers/pulsar_sound.h"
#include "receivers/receiver_texts.h"

namespace lab {

namespace {

// Opaque colours that Readout and SetBackground pass to QColor::fromRgb as a read-out's
// background, one per state.
constexpr QRgb kChangeable = 0xFFFFFFFF;  // read-out of a setting that can be changed
constexpr QRgb kLocked = 0xFF00FFFF;      // read-out locked while receiving
constexpr QRgb kArmed = 0xFFFF0000;       // "Record" read-out while a recording runs
// Starting position of the 1..64 volume bar; the master hands 32 x 1024 - 1 = 32767 to SetVolume.
constexpr int kVolumeStart = 32;

// The new control is a Qt child of `parent`, which deletes it. Control must have setText, which
// holds for QLabel and QPushButton.
template <typename Control>
Control* Place(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setText(QString::fromLatin1(caption));
    control->setGeometry(place);
    return control;
}

// A read-out: a framed box with black text on its state colour.
QLabel* Readout(QWidget* parent, const char* name, const QRect& place) {
    auto* label = Place<QLabel>(parent, name, "", place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kChangeable));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// Changes only the Window role, so the black text set by Readout stays.
void SetBackground(QLabel* label, QRgb colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    label->setPalette(palette);
}

}  // namespace

// Two 18x10 arrows stacked to fill the 18x20 spin place. Auto-repeat sends repeated clicks while
// an arrow is held.
SpinButton::SpinButton(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    const auto arrow = [this](const char* which, Qt::ArrowType type, int y, bool up) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(which));
        button->setArrowType(type);
        button->setGeometry(0, y, 18, 10);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, up] {
            // The callback is read at click time, so it can be set after construction, as the
            // setting lambda in BuildControls does; while it is empty a click does nothing.
            if (clicked) clicked(up);
        });
    };
    arrow("Up", Qt::UpArrow, 0, true);
    arrow("Down", Qt::DownArrow, 10, false);
}

// An open master is returned instead of a second one; otherwise slot 0 is chosen for Create.
TRcvr_Form1* TRcvr_Form1::CreateMaster(ReceiverContext& context) {
    if (TRcvr_Form1* master = context.stack.Master()) return master;
    context.stack.NewRcvrIndx = 0;
    return Create(context);
}

TRcvr_Form1* TRcvr_Form1::Create(ReceiverContext& context) {
    ReceiverStack& stack = context.stack;
    const int index = stack.NewRcvrIndx;
    // The index is used once and reset, so a later Create needs NewRcvrIndx set again.
    stack.NewRcvrIndx = ReceiverStack::Unset;
    // An index above 2, or a slave index while no master is open, gets a beep and a stop box, and
    // the program ends with code 1.
    if (index > 2 || (index > 0 && stack.Master() == nullptr)) {
        context.platform.prompts.Beep();
        context.platform.prompts.Message("Receiver Error", "NewRcvrIndx is Not Set!", Buttons::Ok,
                                         Icon::Stop);
        context.platform.programEnd.End(1);
        return nullptr;
    }
    // A slot that is already open returns its window, so a slot never gets two windows.
    if (TRcvr_Form1* open = stack.Receivers[static_cast<std::size_t>(index)]) return open;
    return new TRcvr_Form1(context, index);
}

TRcvr_Form1::TRcvr_Form1(ReceiverContext& context, int rcvrIndex)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context),
      options_(context.options),
      rcvrIndex_(rcvrIndex) {
    // Qt deletes the window after an accepted close, which is why the destructor checks closed_.
    setAttribute(Qt::WA_DeleteOnClose);
    ReceiverStack& stack = context_.stack;
    if (IsMaster()) {
        sampler_ = std::make_unique<ReceiverSampler>(options_);
    } else {
        TRcvr_Form1* master = Master();
        // Master() is non-null here because Create refuses slave indices while no master is open.
        sampler_ = std::make_unique<ReceiverSampler>(options_, *master->sampler_);
        // A new slave takes up the master's mode and time scale at once.
        receiving_ = master->receiving_;
        horzSecs_ = sweepSecs_ = master->horzSecs_;
    }
    // Registered before Refresh, whose DropStoredTraces walks stack.Receivers.
    stack.Receivers[static_cast<std::size_t>(rcvrIndex_)] = this;
    baseGain_ = options_.BaseGain;
    // For example, gain 1 with a BaseGain of 2.5 gives a scale of 2.5.
    displayScale_ = vertGain_ * baseGain_;
    // Only the master can sound; slaves are always silent. Both context pointers must be set.
    soundOn_ = IsMaster() && context_.sound != nullptr && context_.audioDevice != nullptr &&
               PulsarSoundObj::SoundOn(&options_, *context_.audioDevice);
    sampler_->UpdateBeam(freq_);

    Timer1.setInterval(TimerIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &TRcvr_Form1::Timer1Timer);
    BuildControls();

    if (IsMaster()) {
        PlaceMaster();
    } else {
        PlaceSlave(rcvrIndex_);
    }
    // Every new receiver turns the shared Align on, asks for the stack to be laid out again and
    // disarms recording.
    stack.AlignOn = true;
    stack.Arranged = false;
    stack.RecordArmed = false;
    Refresh();
}

TRcvr_Form1::~TRcvr_Form1() {
    // A closed window gave everything back when it closed. Its deletion comes later, when the
    // stack may hold a new family and the context may be gone: it touches neither.
    if (closed_) return;
    ReceiverStack& stack = context_.stack;
    if (IsMaster()) {
        // Deleted without closing: the slaves read this window's pulse source.
        for (int index : {2, 1}) delete Slave(index);
        if (soundOn_ && !closed_) {
            context_.sound->Stop();
            context_.sound->Close();
        }
        // Ends the busy cursor that was left showing, so that it does not outlive the family.
        if (busy_) context_.platform.prompts.EndBusy();
    }
    // The slot is cleared only while it still points here, so a newer window in that slot stays
    // registered.
    if (stack.Receivers[static_cast<std::size_t>(rcvrIndex_)] == this) {
        stack.Receivers[static_cast<std::size_t>(rcvrIndex_)] = nullptr;
    }
}

void TRcvr_Form1::BuildControls() {
    setFixedSize(kClientWidth, kClientHeight);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    Display1 = new ReceiverDisplay(this);
    Display1->move(4, 4);
    Display1->mousePressed = [this](Qt::MouseButton b, QPoint at) { Display1MouseDown(b, at); };
    Display1->mouseMoved = [this](Qt::MouseButtons b, QPoint at) { Display1MouseMove(b, at); };
    Display1->mouseReleased = [this](Qt::MouseButton b, QPoint at) { Display1MouseUp(b, at); };

    // Four settings one under the other: caption, read-out and spin.
    const auto setting = [this](int row, const char* labelName, const char* caption,
                                const char* readoutName, const char* spinName, QLabel*& readout,
                                SpinButton*& spin, void (TRcvr_Form1::*handler)(bool)) {
        // Rows are 37 px apart: row 3's caption is at y 115 and its read-out at 130.
        const int top = 4 + row * 37;
        Place<QLabel>(this, labelName, caption, {412, top, 110, 14});
        readout = Readout(this, readoutName, {412, top + 15, 88, 20});
        spin = new SpinButton(spinName, this);
        spin->setGeometry(502, top + 15, 18, 20);
        spin->clicked = [this, handler](bool up) { (this->*handler)(up); };
    };
    setting(0, "FreqLbl1", "Freq MHz", "Freq1Disp", "FreqSpin1", Freq1Disp, FreqSpin1,
            &TRcvr_Form1::FreqSpin1Click);
    setting(1, "FreqLbl2", "Freq Incr.", "Freq2Disp", "FreqSpin2", Freq2Disp, FreqSpin2,
            &TRcvr_Form1::FreqSpin2Click);
    setting(2, "VertLbl", "Vert. Gain", "VertDisp", "VertSpin", VertDisp, VertSpin,
            &TRcvr_Form1::VertSpinClick);
    setting(3, "HorzLbl", "Horz. Secs", "HorzDisp", "HorzSpin", HorzDisp, HorzSpin,
            &TRcvr_Form1::HorzSpinClick);

    SlaveBtn = Place<QPushButton>(this, "SlaveBtn", "Add Channel", {528, 4, 106, 24});
    AlignBtn = Place<QPushButton>(this, "AlignBtn", "Align", {528, 34, 52, 22});
    AlignDisp = Readout(this, "AlignDisp", {584, 34, 50, 22});
    RcvBtn = Place<QPushButton>(this, "RcvBtn", "Mode", {528, 60, 52, 22});
    ModeDisp = Readout(this, "ModeDisp", {584, 60, 50, 22});
    RcrdBtn = Place<QPushButton>(this, "RcrdBtn", "Record", {528, 86, 52, 22});
    RcrdDisp = Readout(this, "RcrdDisp", {584, 86, 50, 22});
    VolLbl = Place<QLabel>(this, "VolLbl", "Volume", {528, 114, 106, 14});
    VolScroll = new QScrollBar(Qt::Horizontal, this);
    VolScroll->setObjectName(QStringLiteral("VolScroll"));
    VolScroll->setGeometry(528, 130, 106, 16);
    // The range matches the 1..64 position that SetVolume's formula expects.
    VolScroll->setRange(1, 64);
    VolScroll->setPageStep(8);
    VolScroll->setValue(kVolumeStart);
    connect(SlaveBtn, &QPushButton::clicked, this, &TRcvr_Form1::SlaveBtnClick);
    connect(AlignBtn, &QPushButton::clicked, this, &TRcvr_Form1::AlignBtnClick);
    connect(RcvBtn, &QPushButton::clicked, this, &TRcvr_Form1::RcvBtnClick);
    connect(RcrdBtn, &QPushButton::clicked, this, &TRcvr_Form1::RcrdBtnClick);
    // Connected after setValue, so the starting position does not call the handler during
    // construction.
    connect(VolScroll, &QScrollBar::valueChanged, this, &TRcvr_Form1::VolScrollChange);

    // Slaves follow the master's mode, time scale and recording, so those controls are hidden and
    // disabled. HorzDisp stays visible.
    if (!IsMaster()) {
        for (QWidget* w : std::initializer_list<QWidget*>{RcvBtn, ModeDisp, SlaveBtn, AlignBtn,
                                                          AlignDisp, RcrdBtn, RcrdDisp, HorzSpin}) {
            w->hide();
            w->setEnabled(false);
        }
    }
    // The volume bar appears only on a receiver with sound.
    VolLbl->setVisible(soundOn_);
    VolScroll->setVisible(soundOn_);
    VolScroll->setEnabled(soundOn_);
    RepaintDisplay();
}

bool TRcvr_Form1::Sweeping() const {
    const TRcvr_Form1* master = Master();
    return master != nullptr && master->sweeping_;
}

TRcvr_Form1* TRcvr_Form1::Slave(int index) const {
    return context_.stack.Receivers[static_cast<std::size_t>(index)];
}

void TRcvr_Form1::SetBeam(const PlsrRec* pulsar, long double distanceDeg) {
    sampler_->SetBeamRecord(pulsar, distanceDeg);
}

// Read-outs, beam, caption; when no sweep runs also the display.
void TRcvr_Form1::Refresh() {
    Freq1Disp->setText(ToQt(FormatFixed(2, freq_)));
    Freq2Disp->setText(ToQt(IncrementText(incrIndex_)));
    VertDisp->setText(ToQt(FormatFixed(2, vertGain_)));
    HorzDisp->setText(ToQt(FormatFixed(1, horzSecs_)));
    ModeDisp->setText(receiving_ ? QStringLiteral("Receive") : QStringLiteral("Stop"));
    AlignDisp->setText(context_.stack.AlignOn ? QStringLiteral("Yes") : QStringLiteral("No"));
    RcrdDisp->setText(context_.stack.RecordArmed ? QStringLiteral("On") : QStringLiteral("Off"));

    // The beam is recomputed for freq_ before InBeam. wasInBeam is taken first, so that a change
    // from in to out can be seen.
    sampler_->UpdateBeam(freq_);
    captionInfo_ =
        CaptionInfoText(options_.Aperture, options_.BeamWidth, sampler_->BeamShape.BeamHalfWidth);
    const bool wasInBeam = sampler_->InBeam;
    sampler_->UpdateInBeam();
    // A retune can narrow the beam past the pulsar: its clicks stop as when the telescope
    // moves off it.
    if (IsMaster() && wasInBeam && !sampler_->InBeam && SoundPlaying()) context_.sound->Stop();
    const std::string prefix = CaptionPrefixText(rcvrIndex_, sampler_->InBeam, sampler_->BeamRecord,
                                                 options_.PulsarIdMode);
    // The first Refresh finds captionPrefix_ empty, so opening a window never drops traces.
    const bool prefixChanged = prefix != captionPrefix_ && !captionPrefix_.empty();
    captionPrefix_ = prefix;
    // During a sweep the traces are kept, and only the master drops them.
    if (IsMaster() && prefixChanged && !Sweeping()) DropStoredTraces();
    ShowCaption();
    // While sweeping, the timer does the drawing.
    if (!Sweeping()) RepaintDisplay();
}

// The caption's line break shows as a blank in the title bar.
void TRcvr_Form1::ShowCaption() {
    QString title = ToQt(captionPrefix_ + captionInfo_);
    title.replace(QLatin1Char('\r'), QLatin1Char(' '));
    setWindowTitle(title);
}

void TRcvr_Form1::RepaintDisplay() {
    // While sweeping, the display gets no stored trace.
    Display1->Paint(horzSecs_, freq_, Sweeping() ? nullptr : &trace_);
}

// A new pulsar name while no sweep runs: the traces belong to the pulsar that was in the beam.
void TRcvr_Form1::DropStoredTraces() {
    for (TRcvr_Form1* r : context_.stack.Receivers) {
        if (r == nullptr) continue;
        // LastIndex 0 empties the stored trace. This window repaints at the end of its own
        // Refresh.
        r->trace_.LastIndex = 0;
        if (r != this) r->RepaintDisplay();
    }
}

void TRcvr_Form1::SetReadoutLocked(QLabel* readout, bool locked) {
    SetBackground(readout, locked ? kLocked : kChangeable);
}

// Reception starts: the time scale is locked; while recording also the frequency, increment and
// gain, which the recording's header holds.
void TRcvr_Form1::LockControls(bool recordArmed) {
    HorzSpin->setEnabled(false);
    SetReadoutLocked(HorzDisp, true);
    for (auto [spin, readout] : {std::pair{FreqSpin1, Freq1Disp}, std::pair{FreqSpin2, Freq2Disp},
                                 std::pair{VertSpin, VertDisp}}) {
        // With recording armed, the spins are disabled and their read-outs are coloured as locked;
        // otherwise they stay usable and changeable.
        spin->setEnabled(!recordArmed);
        SetReadoutLocked(readout, recordArmed);
    }
    if (IsMaster()) {
        SlaveBtn->setEnabled(false);
        RcrdBtn->setEnabled(false);
        SetBackground(RcrdDisp, recordArmed ? kArmed : kLocked);
    }
}

void TRcvr_Form1::UnlockControls() {
    // HorzSpin comes back only on the master. The loop includes it just to reset its read-out
    // colour.
    HorzSpin->setEnabled(IsMaster());
    for (auto [spin, readout] : {std::pair{FreqSpin1, Freq1Disp}, std::pair{FreqSpin2, Freq2Disp},
                                 std::pair{VertSpin, VertDisp}, std::pair{HorzSpin, HorzDisp}}) {
        if (spin != HorzSpin) spin->setEnabled(true);
        SetReadoutLocked(readout, false);
    }
    if (IsMaster()) {
        // Add Channel is enabled only while the stack has a free slave slot.
        SlaveBtn->setEnabled(context_.stack.FreeSlaveIndex().has_value());
        RcrdBtn->setEnabled(true);
        SetBackground(RcrdDisp, kChangeable);
    }
}

// --- closing ---

void TRcvr_Form1::closeEvent(QCloseEvent* event) {
    ReceiverStack& stack = context_.stack;
    // Refused closes leave the window open and untouched.
    if (!stack.MayClose(rcvrIndex_)) {
        context_.platform.prompts.Beep();
        context_.platform.prompts.Message(
            "Cannot Close Receiver!",
            "Close the Lowest Receiver First, or Close the Master Receiver to Close All.",
            Buttons::Ok, Icon::Stop);
        event->ignore();
        return;
    }
    // The timer stops first, so no tick runs against a family that is half closed.
    Timer1.stop();
    // Set before the slaves close and before Qt's deletion, so the destructor skips its cleanup.
    closed_ = true;
    if (IsMaster()) {
        sweeping_ = false;
        if (soundOn_) {
            // Stop and Close come before the slaves close, while the pulse source still exists.
            context_.sound->Stop();
            context_.sound->Close();
        }
        for (int index : {2, 1}) {
            // Each slave's closeEvent runs and clears its slot. It sees sweeping_ false, so it
            // also re-enables this window's SlaveBtn.
            if (TRcvr_Form1* slave = Slave(index)) slave->close();
        }
        if (busy_) {
            busy_ = false;
            context_.platform.prompts.EndBusy();
        }
        // Cleared before receiverClosed, so the hook finds no master.
        stack.Receivers[0] = nullptr;
        event->accept();
        if (context_.receiverClosed) context_.receiverClosed();
        return;
    }
    stack.Receivers[static_cast<std::size_t>(rcvrIndex_)] = nullptr;
    stack.LatestSamples[static_cast<std::size_t>(rcvrIndex_)] = 0;
    // Add Channel stays off during a sweep, as LockControls left it.
    if (TRcvr_Form1* master = Master(); master != nullptr && !master->sweeping_) {
        master->SlaveBtn->setEnabled(true);
    }
    event->accept();
}

}  // namespace lab
