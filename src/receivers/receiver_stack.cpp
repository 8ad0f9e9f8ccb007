/*
 * Rules of the receiver stack: the free slave slot, closing order, replies to user moves, and
 * slave placement.
 */
#include "receivers/receiver_stack.h"

namespace lab {

std::optional<int> ReceiverStack::FreeSlaveIndex() const {
    if (!IsOpen(1)) return 1;
    if (!IsOpen(2)) return 2;
    return std::nullopt;
}

bool ReceiverStack::MayClose(int index) const {
    return !(index == 1 && IsOpen(2));
}

MoveReaction ReceiverStack::WindowMoved(bool isSlave, bool& firstMove) {
    MoveReaction reaction;
    if (!AlignOn) {
        Arranged = false;
        return reaction;
    }
    if (isSlave) {
        reaction.beep = !firstMove;
        firstMove = false;
    }
    reaction.restack = IsOpen(1);
    return reaction;
}

// Master at (100, 50) with height 200 puts slave 2 at (100, 450).
ScreenPoint SlavePlace(ScreenPoint masterTopLeft, int masterHeight, int index) {
    return {masterTopLeft.x, masterTopLeft.y + index * masterHeight};
}

}  // namespace lab
