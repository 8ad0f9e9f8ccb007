// The receiver stack on the screen: adding a receiver, Align, and the slaves kept under the
// master as it moves, comes to the front or is minimised.

#include "receivers/rcvr_form.h"

#include <QEvent>
#include <QPushButton>

#include "platform/desktop_place.h"

namespace lab {

void TRcvr_Form1::SlaveBtnClick() {
    if (!IsMaster() || Sweeping()) return;
    ReceiverStack& stack = context_.stack;
    const auto index = stack.FreeSlaveIndex();
    if (!index) return;
    stack.NewRcvrIndx = static_cast<std::uint8_t>(*index);
    TRcvr_Form1* slave = Create(context_);
    if (slave == nullptr) return;
    slave->SetBeam(sampler_->BeamRecord, sampler_->Distance);
    slave->PlaceSlave(*index);
    slave->show();
    if (*index == 2) SlaveBtn->setEnabled(false);
    LayOutStack();
    Refresh();  // a new receiver switches Record off
}

void TRcvr_Form1::AlignBtnClick() {
    if (!IsMaster()) return;
    ReceiverStack& stack = context_.stack;
    stack.AlignOn = !stack.AlignOn;
    if (stack.AlignOn) {
        for (int index : {2, 1}) {
            if (TRcvr_Form1* slave = Slave(index)) slave->showNormal();
        }
        stack.Arranged = false;
        LayOutStack();
    }
    Refresh();
}

// Puts the slaves under the master, once after every change, while Align is on.
void TRcvr_Form1::LayOutStack() {
    if (!IsMaster()) {
        if (TRcvr_Form1* master = Master()) master->LayOutStack();
        return;
    }
    ReceiverStack& stack = context_.stack;
    if (!stack.NeedsLayout()) return;
    for (int index : {2, 1}) {
        TRcvr_Form1* slave = Slave(index);
        if (slave == nullptr || slave->isMinimized()) continue;
        slave->PlaceSlave(index);
        slave->showNormal();
    }
    stack.Arranged = true;
    raise();
}

void TRcvr_Form1::PutSlavesBack() {
    for (int index : {2, 1}) {
        TRcvr_Form1* slave = Slave(index);
        if (slave != nullptr && !slave->isMinimized()) slave->PlaceSlave(index);
    }
}

void TRcvr_Form1::PlaceMaster() {
    const ScreenBox area = AvailableArea(*this);
    const ScreenBox frame = FrameOf(*this);
    ScreenBox place = AtCorner(frame.width, frame.height, Corner::TopLeft, area);
    if (context_.consoleMenu) {
        // The window's right border may lie on the console's edge; its inside keeps clear.
        ScreenBox menu = context_.consoleMenu();
        const int border = (frame.width - width()) / 2;
        menu.x += border;
        menu.width -= border;
        place = BelowWhereItCovers(place, menu, area);
    }
    MoveFrame(*this, place);
}

void TRcvr_Form1::PlaceSlave(int index) {
    const TRcvr_Form1* master = Master();
    if (master == nullptr || master == this) return;
    const ScreenBox frame = FrameOf(*master);
    const ScreenPoint at = SlavePlace({frame.x, frame.y}, frame.height, index);
    // A stack taller than the screen keeps its last window on the screen; the left edges stay
    // on the master's.
    ScreenBox place = FitInArea({at.x, at.y, frame.width, frame.height}, AvailableArea(*this));
    place.x = at.x;
    placing_ = true;
    MoveFrame(*this, place);
    placing_ = false;
}

void TRcvr_Form1::FormMove() {
    if (placing_ || Master() == nullptr) return;
    const MoveReaction reaction = context_.stack.WindowMoved(!IsMaster(), firstMove_);
    if (reaction.beep) context_.platform.prompts.Beep();
    if (reaction.restack) Master()->PutSlavesBack();
}

void TRcvr_Form1::FormActivate() {
    TRcvr_Form1* master = Master();
    if (master == nullptr) return;
    if (master->SoundPlaying()) {
        if (!IsMaster()) context_.stack.Arranged = false;
        return;
    }
    if (!IsMaster()) {
        receiving_ = master->receiving_;
        horzSecs_ = master->horzSecs_;
        context_.stack.Arranged = false;
    }
    master->LayOutStack();
    Refresh();
    dragLeft_ = dragRight_ = false;
}

bool TRcvr_Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TRcvr_Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FormMove();
}

// Minimising the master takes the slaves along and ends the alignment.
void TRcvr_Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !IsMaster() || !isMinimized()) return;
    for (int index : {2, 1}) {
        if (TRcvr_Form1* slave = Slave(index)) slave->showMinimized();
    }
    context_.stack.AlignOn = false;
    Refresh();
}

}  // namespace lab
