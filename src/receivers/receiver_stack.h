#pragma once
// The receiver family: the master (receiver 1) and up to two slaves (receivers 2 and 3), the
// state they share, and the rules that keep them stacked under each other. Plain C++: the
// windows ask these rules and then move themselves.

#include <array>
#include <cstdint>
#include <optional>

namespace lab {

class TRcvr_Form1;

// A window's top-left corner on the screen, pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What a move of a receiver window calls for.
struct MoveReaction {
    bool beep = false;     // a slave was dragged away from the stack
    bool restack = false;  // the open slaves go back under the master
};

struct ReceiverStack {
    static constexpr std::uint8_t Unset = 255;

    // The open windows: master at 0, slaves at 1 and 2; none where no window is open.
    std::array<TRcvr_Form1*, 3> Receivers{};
    // The index the next receiver window takes; the creator sets it just before creating the
    // window and the window resets it to Unset.
    std::uint8_t NewRcvrIndx = Unset;
    bool AlignOn = true;       // the slaves are kept stacked under the master ("Align")
    bool Arranged = false;     // the stack has been laid out since the last change
    bool RecordArmed = false;  // "Record" is on
    // The latest sample of each receiver, counts: one recorded point.
    std::array<double, 3> LatestSamples{};

    TRcvr_Form1* Master() const { return Receivers[0]; }
    bool IsOpen(int index) const { return Receivers[static_cast<std::size_t>(index)] != nullptr; }

    // The index "Add Channel" gives the next slave: 1, else 2; none when both are open.
    std::optional<int> FreeSlaveIndex() const;

    // Slave 1 may not close while slave 2 is open (the stack would get a hole).
    bool MayClose(int index) const;

    // The stack needs laying out: Align is on and it has not been laid out since the last change.
    bool NeedsLayout() const { return AlignOn && !Arranged; }

    // A receiver window was moved by the user (not by the stack). With Align off the stack is no
    // longer arranged and nothing else happens. With Align on the slaves go back under the master
    // and a dragged slave beeps, except for its first move after creation (its placement).
    MoveReaction WindowMoved(bool isSlave, bool& firstMove);
};

// Where slave `index` goes: left edge on the master's, top `index` window heights below the
// master's top, so that the windows stand one under the other.
ScreenPoint SlavePlace(ScreenPoint masterTopLeft, int masterHeight, int index);

}  // namespace lab
