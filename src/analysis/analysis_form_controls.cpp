// The analysis window's controls at work: display scales, zoom, pan, reset, cursor modes, the
// cursors placed with the mouse, and the measurement commands of the "&Results" menu.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/analysis_files.h"
#include "analysis/analysis_form.h"
#include "analysis/meas_form.h"
#include "analysis/meas_list_dlg.h"
#include "foundation/number_format.h"
#include "foundation/safe_file.h"
#include "platform/text_bridge.h"

namespace lab {

// --- display scales ---

void TPlsrAnalysisForm1::DispGainUpClick(int display) {
    // GainUp doubles this display's gain unless it is at kMaxScale. A refused step only beeps, and
    // only this display is repainted.
    if (!GainUp(Display(display).DisplayGain)) {
        platform_.prompts.Beep();
        return;
    }
    PaintDisplay(display);
}

// Halves the gain down to kMinScale, beeping when it is already there.
void TPlsrAnalysisForm1::DispGainDownClick(int display) {
    if (!GainDown(Display(display).DisplayGain)) {
        platform_.prompts.Beep();
        return;
    }
    PaintDisplay(display);
}

// --- zoom, pan, reset ---

void TPlsrAnalysisForm1::ZmInBtnClick() {
    // Unchanged means the limit was already reached, so nothing happens. ReachedLimit means this
    // step was taken but is the last one, so Zoom In is disabled with a beep. Zoom Out is enabled
    // after any step, since it can undo it.
    const ScaleStep step = ZoomIn(view_, Interval());
    if (step == ScaleStep::Unchanged) return;
    if (step == ScaleStep::ReachedLimit) {
        controls_.ZmInBtn->setEnabled(false);
        platform_.prompts.Beep();
    }
    controls_.ZmOutBtn->setEnabled(true);
    RepaintDisplays();
}

// At the lower limit Zoom Out is disabled the same way, and Zoom In is enabled after any step.
void TPlsrAnalysisForm1::ZmOutBtnClick() {
    const ScaleStep step = ZoomOut(view_, Interval());
    if (step == ScaleStep::Unchanged) return;
    if (step == ScaleStep::ReachedLimit) {
        controls_.ZmOutBtn->setEnabled(false);
        platform_.prompts.Beep();
    }
    controls_.ZmInBtn->setEnabled(true);
    RepaintDisplays();
}

void TPlsrAnalysisForm1::PRateSpinChange(int value) {
    view_.PanRate = PanRateForSpin(value);
}

// The step is fixed at the press from the pan rate and direction. One step is taken immediately,
// so a press shorter than the timer period still moves the view.
void TPlsrAnalysisForm1::StartPanning(int direction) {
    StartPan(view_, direction, Interval());
    PanTimerTimer();
    panTimer_.start();
}

void TPlsrAnalysisForm1::PanLftBtnMouseDown() {
    StartPanning(-1);
}
void TPlsrAnalysisForm1::PanRtBtnMouseDown() {
    StartPanning(+1);
}
void TPlsrAnalysisForm1::PanBtnMouseUp() {
    panTimer_.stop();
}

void TPlsrAnalysisForm1::PanTimerTimer() {
    PanOnce(view_);
    RepaintDisplays();
}

// Resetting moves the cursors, so the readings taken from them are cleared and can no longer be
// recorded.
void TPlsrAnalysisForm1::ZmRSetBtnClick() {
    ResetViewAndCursors();
    readings_.Clear();
    Item("Record1")->setEnabled(false);
    RepaintDisplays();
}

// --- cursors ---

void TPlsrAnalysisForm1::CrsrEdClick(int display) {
    SetCursorMode(display, CursorMode::Vertical);
    PaintDisplay(display);
}

void TPlsrAnalysisForm1::HorzEdClick(int display) {
    SetCursorMode(display, CursorMode::Horizontal);
    PaintDisplay(display);
}

// A left-button action in a display places the cursor of its mode.
void TPlsrAnalysisForm1::LeftAction(int display, QPoint at) {
    // Vertical mode turns the pointer's column into a time. Horizontal mode turns its row into an
    // intensity from the box's baseline and the trace gain. Only that field of `placed` is filled.
    const auto i = static_cast<std::size_t>(display);
    DisplayState& state = displays_[i];
    AnalysisDisplay& box = *controls_.DispBox[i];
    PlacedReadings placed;
    if (state.Mode == CursorMode::Vertical) {
        placed.vertTime =
            PlaceColumnCursor(state, box, CursorLine::Vertical, view_, Interval(), at.x());
    } else {
        placed.horzValue =
            PlaceHorizontalCursor(state, box, box.Baseline(), TraceGain(display), at.y(), true);
    }
    ShowReadings(display, placed);
}

// The reference cursor goes to the column in all three displays.
void TPlsrAnalysisForm1::PlaceReference(int column) {
    // Every display gets the same column, so the three reference times agree whichever display was
    // clicked.
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        PlacedReadings placed;
        placed.refTime = PlaceColumnCursor(displays_[i], *controls_.DispBox[i],
                                           CursorLine::Reference, view_, Interval(), column);
        ShowReadings(r, placed);
    }
}

// The drag flags remember which button started the action, so moves act only during that press;
// other buttons place nothing.
void TPlsrAnalysisForm1::DispBoxMouseDown(int display, Qt::MouseButton button, QPoint at) {
    if (button == Qt::LeftButton) {
        leftDrag_ = true;
        LeftAction(display, at);
    } else if (button == Qt::RightButton) {
        rightDrag_ = true;
        PlaceReference(at.x());
    }
}

void TPlsrAnalysisForm1::DispBoxMouseMove(int display, Qt::MouseButtons held, QPoint at) {
    if (leftDrag_ && (held & Qt::LeftButton)) {
        LeftAction(display, at);
    } else if (rightDrag_ && (held & Qt::RightButton)) {
        PlaceReference(at.x());
    }
}

// The release point is placed once more. The pending check below runs after any release, and it
// never disables Record1.
void TPlsrAnalysisForm1::DispBoxMouseUp(int display, Qt::MouseButton button, QPoint at) {
    if (button == Qt::LeftButton && leftDrag_) {
        leftDrag_ = false;
        LeftAction(display, at);
    } else if (button == Qt::RightButton && rightDrag_) {
        PlaceReference(at.x());
        rightDrag_ = false;
    }
    // The display's readings wait to be recorded when its receiver holds data.
    DisplayState& state = Display(display);
    state.ReadingPending = !data_.Points.IsEmpty() && ReceiverRecorded(display, data_.SlaveCount);
    if (state.ReadingPending) Item("Record1")->setEnabled(true);
}

// --- measurements ---

bool TPlsrAnalysisForm1::AnyReadingPending() const {
    for (const DisplayState& state : displays_) {
        if (state.ReadingPending) return true;
    }
    return false;
}

// One TMeasForm runs per pending display, in display order; CurrentReceiver names the receiver
// being recorded. Record1 stays enabled only when a dialog was cancelled, because those readings
// are still pending.
void TPlsrAnalysisForm1::Record1Click() {
    bool cancelled = false;
    for (int r = 0; r < 3; ++r) {
        DisplayState& state = Display(r);
        if (!state.ReadingPending) continue;
        readings_.CurrentReceiver = static_cast<std::uint8_t>(r);
        TMeasForm form(readings_, data_, this);
        if (platform_.dialogs.Run(form) != QDialog::Accepted) {
            cancelled = true;  // the typed comment is dropped, the readings stay pending
            continue;
        }
        RecordMeasurement(measurements_, readings_, data_, form.Comment());
        state.ReadingPending = false;
        measurementsSaved_ = false;
        Item("Save2")->setEnabled(true);
        Item("Review1")->setEnabled(true);
    }
    Item("Record1")->setEnabled(cancelled);
}

// An accepted dialog's list replaces the whole list and marks it unsaved, even when nothing was
// changed.
void TPlsrAnalysisForm1::Review1Click() {
    TMeasListDlg dialog(platform_, search_, measurements_, this);
    if (platform_.dialogs.Run(dialog) != QDialog::Accepted) return;
    measurements_ = dialog.List();
    measurementsSaved_ = false;
    Item("Save2")->setEnabled(true);
}

// ChooseMeasurementFile is told whether readings are still pending and returns the path and
// whether to append. No result stops here with nothing changed, and so does a failed write.
void TPlsrAnalysisForm1::Save2Click() {
    const auto target = ChooseMeasurementFile(
        platform_.prompts, measurements_, AnyReadingPending(), csvFolder_, csvName_,
        Login().StudentId.str(), [](const std::string& path) { return FileExists(path); });
    if (!target) return;
    if (!WriteMeasurements(platform_.prompts, platform_.clock, target->path, target->append,
                           measurements_, Login(), readings_)) {
        return;
    }
    // After a write no reading counts as pending, and the file's folder and name become the
    // defaults for the next save and for the spreadsheet.
    Item("Record1")->setEnabled(false);
    Item("Save2")->setEnabled(false);
    Item("Review1")->setEnabled(true);
    for (DisplayState& state : displays_) state.ReadingPending = false;
    measurementsSaved_ = true;
    csvFolder_ = FolderOf(target->path);
    csvName_ = NameOf(target->path);
}

// measurementsSaved_ changes only on a successful write, so the result is false after a cancel or
// a failure whenever it was false before.
bool TPlsrAnalysisForm1::SaveMeasurementsNow() {
    Save2Click();
    return measurementsSaved_;
}

// A false answer from ConfirmClearMeasurements, which may save first through SaveMeasurementsNow,
// keeps the list.
void TPlsrAnalysisForm1::Clear1Click() {
    if (!ConfirmClearMeasurements(platform_.prompts, measurementsSaved_,
                                  [this] { return SaveMeasurementsNow(); })) {
        return;
    }
    measurements_.Clear();
    for (const char* name : {"Record1", "Review1", "Save2"}) Item(name)->setEnabled(false);
}

// With unsaved measurements, a false answer from SettleUnsavedMeasurements stops here. Otherwise
// the last measurements file written is handed to the spreadsheet, and launcher_ is passed so it
// can be created on first use.
void TPlsrAnalysisForm1::Spreadsheet1Click() {
    if (!measurementsSaved_ &&
        !SettleUnsavedMeasurements(
            platform_.prompts,
            "You have not saved all your recorded measurements!  You must save measurements you "
            "want to transfer to the spreadsheet.\r\n\r\nSave Recorded Measurements Now?",
            [this] { return SaveMeasurementsNow(); })) {
        return;
    }
    StartSpreadsheet(platform_, launcher_, Options().SpreadsheetProgram.str(), csvName_,
                     csvFolder_);
}

}  // namespace lab
