/*
 * Plain integer geometry. FitSpan moves one axis of a box, FitInArea applies it to both axes, and
 * AtCorner and BelowWhereItCovers build a frame and then fit it.
 */
#include "platform/window_place.h"

#include <algorithm>

namespace lab {

namespace {

// The start of a span of `length` moved into [low, high): as little as needed, and never
// before `low`.
int FitSpan(int start, int length, int low, int high) {
    // Start 900, length 300 in [0, 1000) gives max(0, min(900, 700)) = 700; with length 1200 the
    // result is max(0, -200) = 0, pinned to the low edge.
    return std::max(low, std::min(start, high - length));
}

}  // namespace

ScreenBox FitInArea(ScreenBox frame, const ScreenBox& area) {
    frame.x = FitSpan(frame.x, frame.width, area.x, area.right());
    frame.y = FitSpan(frame.y, frame.height, area.y, area.bottom());
    return frame;
}

ScreenBox AtCorner(int width, int height, Corner corner, const ScreenBox& area) {
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    // A right or bottom corner puts the far edge on the area's edge; fitting then pins a frame too
    // large for the area to the top and left.
    const ScreenBox frame{right ? area.right() - width : area.x,
                          bottom ? area.bottom() - height : area.y, width, height};
    return FitInArea(frame, area);
}

ScreenBox BelowWhereItCovers(ScreenBox frame, const ScreenBox& keep, const ScreenBox& area) {
    if (!frame.Overlaps(keep)) return FitInArea(frame, area);
    frame.y = keep.bottom();
    const ScreenBox fitted = FitInArea(frame, area);
    // If fitting would slide the frame back over keep, the fitted x is taken but y stays just
    // below keep.
    if (fitted.Overlaps(keep)) frame.x = fitted.x;
    return fitted.Overlaps(keep) ? frame : fitted;
}

int FittingLength(int wanted, int decoration, int available) {
    // Wanted 800, decoration 30, available 700 gives 670; when decoration exceeds available, the
    // result is 0.
    return std::max(0, std::min(wanted, available - decoration));
}

}  // namespace lab
