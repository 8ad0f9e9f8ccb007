#pragma once
// Where the program's windows go on the screen. Plain arithmetic on the frames of windows (the
// window with its title bar and border) and the screen's available area (the screen without
// the desktop's panels), all in the desktop's pixels.

namespace lab {

// A rectangle on the screen: top-left corner and size, pixels.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }    // first column past the box
    int bottom() const { return y + height; }  // first row past the box
    bool Overlaps(const ScreenBox& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// The frame moved as little as needed to lie inside the area. A frame wider or taller than the
// area keeps its top or left edge on the area, so that its title bar and menu stay in reach.
ScreenBox FitInArea(ScreenBox frame, const ScreenBox& area);

// A frame of the given size in a corner of the area (fitted, whatever its size).
ScreenBox AtCorner(int width, int height, Corner corner, const ScreenBox& area);

// The frame moved down to just below `keep` where it would cover it, then fitted in the area
// -- unless fitting would bring it back over `keep`, when it stays just below `keep` (what
// `keep` holds, a menu bar, matters more than the frame's bottom edge).
ScreenBox BelowWhereItCovers(ScreenBox frame, const ScreenBox& keep, const ScreenBox& area);

// The largest width or height of a window's inside (without its title bar and border,
// `decoration` pixels in all) that lets its frame fit in `available` pixels; at most `wanted`.
int FittingLength(int wanted, int decoration, int available);

}  // namespace lab
