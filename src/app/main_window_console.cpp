// The running console of the main window: its buttons and timers, the clock tick, what the
// telescope drive asks of the console, and the receivers it opens.

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/main_window.h"
#include "foundation/number_format.h"
#include "platform/qt_audio_device.h"
#include "platform/text_bridge.h"
#include "telescope/date_time_dlg.h"

namespace lab {

// Sets the tick rates (a 1000 ms clock, 100 ms for both kinds of slew) and routes the console's
// buttons. It dereferences console_ and drive_ in the lambdas and looks up the DateTime1 item, so
// the console, the drive and the menus must exist before it runs.
void TRadioLab::WireConsole() {
    clockTimer_.setInterval(1000);
    slewTimer_.setInterval(100);
    slewTimer2_.setInterval(100);
    connect(&clockTimer_, &QTimer::timeout, this, &TRadioLab::ClockTimerTimer);
    connect(&slewTimer_, &QTimer::timeout, this, &TRadioLab::SlewTimerTimer);
    connect(&slewTimer2_, &QTimer::timeout, this, &TRadioLab::SlewTimer2Timer);
    connect(console_->DriveBtn, &QPushButton::clicked, this, [this] { drive_->DriveBtnClick(); });
    connect(console_->RateUp, &QToolButton::clicked, this, [this] { drive_->RateUp(); });
    connect(console_->RateDown, &QToolButton::clicked, this, [this] { drive_->RateDown(); });
    connect(console_->CoordBtn, &QPushButton::clicked, this, &TRadioLab::CoordBtnClick);
    connect(console_->ViewBtn, &QPushButton::clicked, this, &TRadioLab::ViewBtnClick);
    connect(console_->Rcvr1Btn, &QPushButton::clicked, this, &TRadioLab::Rcvr1BtnClick);
    connect(Item("DateTime1"), &QAction::triggered, this, &TRadioLab::DateTime1Click);
    // The direction buttons get no clicked handler, because a click fires only on release. A slew
    // lasts from press to release, so this window filters their mouse events instead.
    for (QPushButton* button : {console_->NBtn, console_->SBtn, console_->EBtn, console_->WBtn}) {
        button->installEventFilter(this);
    }
}

// The direction buttons are pressed and held: a press starts the slew, the release ends it,
// also when the pointer has slid off the button meanwhile. Left button only. The second of two
// quick presses comes as a double click and is a press like any other.
bool TRadioLab::eventFilter(QObject* watched, QEvent* event) {
    // Maps each watched button to its slew direction; a watched object that is none of the four
    // buttons matches nothing below.
    const std::pair<QObject*, SlewDirection> buttons[] = {
        {console_->NBtn, SlewDirection::North},
        {console_->SBtn, SlewDirection::South},
        {console_->EBtn, SlewDirection::East},
        {console_->WBtn, SlewDirection::West}};
    const bool press = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonDblClick;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Events other than presses, double clicks and releases pass to the base filter untouched. So
    // does any mouse button but the left one.
    if (!press && !release) return QMainWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return QMainWindow::eventFilter(watched, event);
    for (const auto& [button, direction] : buttons) {
        if (button != watched) continue;
        if (press) {
            drive_->PressDirection(direction);
        } else if (drive_->ReleaseDirection(direction)) {
            ClockTimerTimer();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The catalogue is passed only while a master receiver is open, so the drive's beam search has a
// catalogue only then. The receiver is then told which pulsar, if any, lies in the beam and how
// far off it is.
void TRadioLab::ClockTimerTimer() {
    TRcvr_Form1* master = MasterReceiver();
    drive_->ClockTick(platform_.clock.Now(), master != nullptr ? catalogue_.get() : nullptr);
    if (master != nullptr) {
        master->SetBeam(drive_->BeamPulsar().IsNone() ? nullptr : &drive_->BeamPulsar(),
                        drive_->BeamDistance());
    }
    console_->DateTxt->setText(ToQt(LongDateText(stationTime_)));
    console_->LTTxt->setText(ToQt(TimeOfDayText(stationTime_.Local)));
    console_->JDTxt->setText(ToQt(FormatFixed(6, JulianDate(stationTime_))));
    console_->LSTImage->DrawTimeDigits(false, lstCache_, drive_->Lst());
    // The UT readout takes hours: a day fraction of 0.5 is drawn as 12.
    console_->UTImage->DrawTimeDigits(false, utCache_, DayFraction(stationTime_.UT) * 24);
    // The RA digits are redrawn here only while the telescope is neither tracking nor slewing;
    // DrawPointing also draws them.
    if (!drive_->Tracking() && !drive_->ManualSlewing() && !drive_->TargetSlewing()) {
        console_->RAImage->DrawTimeDigits(true, raCache_, drive_->TelescopeRA());
    }
    crt_->MoveMarker(drive_->TelescopeDec(), drive_->TelescopeRA());
}

void TRadioLab::SlewTimerTimer() { drive_->ManualSlewTick(); }

void TRadioLab::SlewTimer2Timer() { drive_->TargetSlewTick(); }

void TRadioLab::CoordBtnClick() {
    // The drive's current target seeds the dialog's pair. Only OK writes the edited pair back and
    // starts the slew; Cancel leaves the drive's target as it was.
    if (!drive_->CoordinatesRequested()) return;
    targetRA_ = drive_->TargetRA();
    targetDec_ = drive_->TargetDec();
    if (platform_.dialogs.Run(*skyCoordsDlg_) != QDialog::Accepted) return;
    drive_->SetTargetRA(targetRA_);
    drive_->SetTargetDec(targetDec_);
    drive_->StartTargetSlew();
}

void TRadioLab::DateTime1Click() {
    // Month 0 marks a dialog never opened: the first opening starts from the station time, and
    // later ones from the instant last entered.
    if (dateTimeCopy_.Month == 0) dateTimeCopy_ = stationTime_;
    TDateTimeDlg dialog(platform_, dateTimeCopy_, this);
    if (platform_.dialogs.Run(dialog) != QDialog::Accepted) return;
    // The new date and time are applied against the computer's present time. The view is then
    // reset for the new LST, and the clock readouts and pointing are redrawn at once.
    drive_->ApplyDateTime(dateTimeCopy_.LocalDateTime, platform_.clock.Now());
    crt_->ResetForNewLst(drive_->Lst());
    ClockTimerTimer();
    DrawPointing();
}

void TRadioLab::ViewBtnClick() {
    crt_->ToggleView();
    console_->ViewLbl->setText(crt_->TelescopeView() ? QStringLiteral("Telescope")
                                                     : QStringLiteral("Sky Map"));
}

void TRadioLab::DrawPointing() {
    console_->RAImage->DrawTimeDigits(true, raCache_, drive_->TelescopeRA());
    console_->DecImage->DrawAngleDigits(decCache_, drive_->TelescopeDec());
    crt_->MoveMarker(drive_->TelescopeDec(), drive_->TelescopeRA());
}

// except keeps one button enabled; a disabled Qt widget gets no mouse events, so the held button
// can still deliver its release.
void TRadioLab::SetDirectionButtons(bool enabled, QWidget* except) {
    for (QPushButton* button : {console_->NBtn, console_->SBtn, console_->EBtn, console_->WBtn}) {
        if (button != except) button->setEnabled(enabled);
    }
}

void TRadioLab::SetRateSpin(bool enabled) {
    console_->RateUp->setEnabled(enabled);
    console_->RateDown->setEnabled(enabled);
}

void TRadioLab::DriveSwitched(bool on) {
    console_->ClockLbl->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    Item("HotLst1")->setEnabled(on);
    console_->CoordBtn->setEnabled(on);
}

void TRadioLab::WesternLimitReached() { console_->ClockLbl->setText(QStringLiteral("Off")); }

void TRadioLab::ManualSlewStarted(SlewDirection direction) {
    // The cast indexes this array, which holds as long as the direction values 0 to 3 follow the
    // order N, S, E, W.
    QPushButton* held[] = {console_->NBtn, console_->SBtn, console_->EBtn, console_->WBtn};
    slewTimer_.start();
    // While a manual slew runs, the date/time item, the other direction buttons, the rate buttons,
    // the coordinate button and the hot list are disabled, so no second motion can start.
    Item("DateTime1")->setEnabled(false);
    SetDirectionButtons(false, held[static_cast<int>(direction)]);
    SetRateSpin(false);
    console_->CoordBtn->setEnabled(false);
    Item("HotLst1")->setEnabled(false);
}

void TRadioLab::ManualSlewEnded(bool atHorizonLimit) {
    slewTimer_.stop();
    Item("DateTime1")->setEnabled(true);
    SetRateSpin(true);
    SetDirectionButtons(true);
    console_->CoordBtn->setEnabled(true);
    Item("HotLst1")->setEnabled(true);
    // A slew stopped at the horizon leaves nothing addable, so "Add Current Item" stays off until
    // something enables it again.
    if (atHorizonLimit) Item("PListAdd")->setEnabled(false);
}

void TRadioLab::PoleCrossed(bool flipped) {
    // The two labels swap while the pointing is flipped past the pole, and crossing back restores
    // them.
    console_->NBtn->setText(flipped ? QStringLiteral("S") : QStringLiteral("N"));
    console_->SBtn->setText(flipped ? QStringLiteral("N") : QStringLiteral("S"));
}

void TRadioLab::TargetSlewStarted() {
    slewTimer2_.start();
    Item("DateTime1")->setEnabled(false);
    // Remembers whether adding was allowed, so that TargetSlewEnded re-enables the item only in
    // that case.
    addBeforeSlew_ = Item("PListAdd")->isEnabled();
    Item("PListAdd")->setEnabled(false);
    SetDirectionButtons(false);
    SetRateSpin(false);
    Item("HotLst1")->setEnabled(false);
}

void TRadioLab::TargetSlewPaused(bool paused) {
    // A pause only stops the ticks; the buttons stay disabled until TargetSlewEnded.
    if (paused) {
        slewTimer2_.stop();
    } else {
        slewTimer2_.start();
    }
}

void TRadioLab::TargetSlewEnded() {
    slewTimer2_.stop();
    Item("DateTime1")->setEnabled(true);
    // The pointing stands still again: the current item may be added as before the slew.
    if (addBeforeSlew_) Item("PListAdd")->setEnabled(true);
    SetDirectionButtons(true);
    Item("HotLst1")->setEnabled(true);
    SetRateSpin(true);
}

void TRadioLab::PointingChanged() { DrawPointing(); }

void TRadioLab::RateChanged(int) { console_->RateLbl->setText(ToQt(drive_->RateLabel())); }

void TRadioLab::MapStatusChanged(const std::string& status) { crt_->SetStatus(status); }

// Opens the master receiver, or brings back the open one (also from a minimised window), on
// the pulsar within 2 degrees of the pointing.
void TRadioLab::Rcvr1BtnClick() {
    // Without a catalogue no receiver opens.
    if (!catalogue_) return;
    // The shared receiver context, the sound and the audio device are built on the first opening
    // and kept for the rest of the run. A makeAudioDevice set after that point has no effect.
    if (!rx_) {
        audioDevice_ = makeAudioDevice ? makeAudioDevice() : std::make_unique<QtAudioDevice>();
        pulseSound_ = std::make_unique<PulsarSoundObj>(*audioDevice_, platform_.prompts);
        rx_ = std::make_unique<ReceiverContext>(platform_, options_, recordedData_, stationTime_);
        rx_->sound = pulseSound_.get();
        rx_->audioDevice = audioDevice_.get();
        rx_->tickClock = receiverTickClock;
        // Saving reports false when no analysis window exists.
        rx_->saveRecordedData = [this] { return analysis_ && analysis_->SaveRecordedData(); };
        rx_->showAnalysis = [this] { DataAnalysis1Click(); };
        rx_->showDataProperties = [this] { hdrDisp_->ShowOnTop(); };
        rx_->enableSaveRecordedData = [this] { Item("SvRcData1")->setEnabled(true); };
        rx_->receiverClosed = [this] { ReceiverClosed(); };
        rx_->consoleMenu = [this] { return MenuOnScreen(); };
    }
    // A null result opens nothing and leaves the menus as they are.
    TRcvr_Form1* master = TRcvr_Form1::CreateMaster(*rx_);  // the open one, if any
    if (master == nullptr) return;
    const bool found = drive_->SearchBeam(*catalogue_, kAskedBeamRadiusDeg);
    // When the search finds no pulsar, the receiver gets no pulsar but still gets the distance.
    master->SetBeam(found ? &drive_->BeamPulsar() : nullptr, drive_->BeamDistance());
    // showNormal brings a minimised receiver back before it is raised and focused.
    master->showNormal();
    master->raise();
    master->activateWindow();
    // While a receiver is open, date/time is off. Preferences is off only where the instructor's
    // access shows it, and the pulsar list only where AccessPulsarList is set; ReceiverClosed
    // reverses each under the same test.
    Item("DateTime1")->setEnabled(false);
    if (optionsAccess_) Item("Preferences1")->setEnabled(false);
    if (options_.AccessPulsarList != 0) Item("PulsarList1")->setEnabled(false);
    Item("PListAdd")->setEnabled(true);
}

// "Add Current Item" is left as the receiver set it.
void TRadioLab::ReceiverClosed() {
    Item("DateTime1")->setEnabled(true);
    if (optionsAccess_) Item("Preferences1")->setEnabled(true);
    if (options_.AccessPulsarList != 0) Item("PulsarList1")->setEnabled(true);
}

}  // namespace lab
