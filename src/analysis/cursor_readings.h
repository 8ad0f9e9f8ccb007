#pragma once
// The cursor readings of the analysis window that the Record command writes down as
// measurements: one program-wide record, shared by the analysis window and the measurement
// dialogs.

#include <array>
#include <cstdint>

#include "foundation/short_string.h"

namespace lab {

struct CursorReadings {
    double RefTime = 0;                 // reference cursor, s
    std::array<double, 3> HorzValue{};  // horizontal cursor of each display, relative intensity
    std::array<double, 3> VertTime{};   // vertical cursor of each display, s
    std::array<ShortString<81>, 3> Comment;  // the students' comment per receiver
    std::uint8_t CurrentReceiver = 0;        // 0..2, the receiver being recorded

    // Zero times and values and empty comments; the current receiver stays.
    void Clear() {
        RefTime = 0;
        HorzValue = {};
        VertTime = {};
        Comment = {};
    }
};

}  // namespace lab
