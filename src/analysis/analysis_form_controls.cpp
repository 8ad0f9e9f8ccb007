// The analysis window's controls at work: display scales, zoom, pan, reset, cursor modes and
// the cursors placed with the mouse.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/analysis_form.h"
#include "foundation/number_format.h"
#include "platform/text_bridge.h"

namespace lab {

// --- display scales ---

void TPlsrAnalysisForm1::DispGainUpClick(int display) {
    if (!GainUp(Display(display).DisplayGain)) {
        platform_.prompts.Beep();
        return;
    }
    PaintDisplay(display);
}

void TPlsrAnalysisForm1::DispGainDownClick(int display) {
    if (!GainDown(Display(display).DisplayGain)) {
        platform_.prompts.Beep();
        return;
    }
    PaintDisplay(display);
}

// --- zoom, pan, reset ---

void TPlsrAnalysisForm1::ZmInBtnClick() {
    const ScaleStep step = ZoomIn(view_, Interval());
    if (step == ScaleStep::Unchanged) return;
    if (step == ScaleStep::ReachedLimit) {
        controls_.ZmInBtn->setEnabled(false);
        platform_.prompts.Beep();
    }
    controls_.ZmOutBtn->setEnabled(true);
    RepaintDisplays();
}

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
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        PlacedReadings placed;
        placed.refTime = PlaceColumnCursor(displays_[i], *controls_.DispBox[i],
                                           CursorLine::Reference, view_, Interval(), column);
        ShowReadings(r, placed);
    }
}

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

}  // namespace lab
