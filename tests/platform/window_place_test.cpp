// Placing windows on screens of every size: what a window holds stays in reach.

#include "platform/window_place.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lab {

std::ostream& operator<<(std::ostream& out, const ScreenBox& box) {
    return out << box.width << "x" << box.height << "+" << box.x << "+" << box.y;
}

namespace {

bool Inside(const ScreenBox& frame, const ScreenBox& area) {
    return frame.x >= area.x && frame.y >= area.y && frame.right() <= area.right() &&
           frame.bottom() <= area.bottom();
}

// Inside the area where it fits; a window too large for it keeps its top-left corner on it.
bool InReach(const ScreenBox& frame, const ScreenBox& area) {
    if (frame.width <= area.width && frame.height <= area.height) return Inside(frame, area);
    return Inside({frame.x, frame.y, 1, 1}, area);
}

// Available areas: a bare 1280 x 1024 desktop, the same at a scale factor of 2, a desktop
// panel at the top, a second screen to the right of the first, a small netbook screen.
const ScreenBox kScreens[] = {
    {0, 0, 1280, 1024},   {0, 0, 640, 512}, {0, 32, 1920, 1048},
    {1280, 0, 1024, 768}, {0, 0, 800, 600},
};

// Frames of the program's windows: the console, a receiver, the analysis window, Data
// Properties, a help window taller than small screens, and one larger than some screens.
const ScreenBox kFrames[] = {
    {0, 0, 642, 490}, {0, 0, 646, 182},  {0, 0, 640, 488},
    {0, 0, 430, 340}, {0, 0, 488, 1039}, {0, 0, 900, 700},
};

TEST(WindowPlace, EveryWindowFitsEveryScreenOrKeepsItsTitleBarOnIt) {
    for (const ScreenBox& area : kScreens) {
        for (const ScreenBox& size : kFrames) {
            for (const ScreenBox start :
                 {ScreenBox{-50, -40, size.width, size.height},
                  ScreenBox{area.right() - 10, area.bottom() - 15, size.width, size.height},
                  ScreenBox{area.x + 3, area.y + 5, size.width, size.height}}) {
                SCOPED_TRACE(testing::Message() << "screen " << area << ", window " << start);
                const ScreenBox fitted = FitInArea(start, area);
                EXPECT_EQ(fitted.width, start.width);
                EXPECT_EQ(fitted.height, start.height);
                EXPECT_TRUE(InReach(fitted, area));
                // A window already inside stays where the user put it.
                if (Inside(start, area)) {
                    EXPECT_EQ(fitted, start);
                }
                for (const Corner corner :
                     {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
                    const ScreenBox placed = AtCorner(size.width, size.height, corner, area);
                    EXPECT_EQ(placed, FitInArea(placed, area));
                    EXPECT_TRUE(InReach(placed, area));
                }
            }
        }
    }
}

TEST(WindowPlace, CornersOfABareDesktop) {
    const ScreenBox area{0, 0, 1280, 1024};
    const struct {
        Corner corner;
        ScreenBox placed;
    } cases[] = {
        {Corner::TopLeft, {0, 0, 642, 490}},
        {Corner::TopRight, {638, 0, 642, 490}},
        {Corner::BottomLeft, {0, 534, 642, 490}},
        {Corner::BottomRight, {638, 534, 642, 490}},
    };
    for (const auto& c : cases) EXPECT_EQ(AtCorner(642, 490, c.corner, area), c.placed);
}

TEST(WindowPlace, ReceiversLeaveTheConsoleMenuUncovered) {
    // The receiver stack starts in the top left corner; the console stands in the top right
    // one with its title bar and menu bar (50 pixels) on top.
    for (const ScreenBox& area : kScreens) {
        SCOPED_TRACE(testing::Message() << "screen " << area);
        const ScreenBox console = AtCorner(642, 490, Corner::TopRight, area);
        const ScreenBox menu{console.x, console.y, console.width, 50};
        const ScreenBox master = AtCorner(646, 182, Corner::TopLeft, area);
        const ScreenBox placed = BelowWhereItCovers(master, menu, area);
        EXPECT_FALSE(placed.Overlaps(menu));
        EXPECT_TRUE(InReach(placed, area));
        if (!master.Overlaps(menu)) {
            EXPECT_EQ(placed, master);
        }
        for (int slave = 1; slave <= 2; ++slave) {
            const ScreenBox below{placed.x, placed.y + slave * placed.height, placed.width,
                                  placed.height};
            const ScreenBox slaveAt = BelowWhereItCovers(below, menu, area);
            EXPECT_FALSE(slaveAt.Overlaps(menu));
            EXPECT_TRUE(InReach(slaveAt, area));
        }
    }
    // A menu strip too low for a window under it: the menu wins over the window's bottom edge.
    const ScreenBox area{0, 0, 640, 512};
    EXPECT_EQ(BelowWhereItCovers({0, 380, 600, 200}, {0, 400, 640, 50}, area),
              (ScreenBox{0, 450, 600, 200}));
}

TEST(WindowPlace, LargeWindowsGetTheRoomTheScreenHas) {
    const struct {
        int wanted;
        int decoration;
        int available;
        int length;
    } cases[] = {
        {1015, 24, 1024, 1000},  // a help topic of many lines on a 1280 x 1024 screen
        {600, 24, 1024, 600},   {1015, 24, 512, 488},  // the same at a scale factor of 2
        {1015, 24, 1048, 1015},                        // a 1920 x 1080 screen with a panel
        {1300, 8, 1280, 1272},                         // a topic of long lines
        {100, 600, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << c.available << ", wanted " << c.wanted);
        EXPECT_EQ(FittingLength(c.wanted, c.decoration, c.available), c.length);
    }
}

}  // namespace
}  // namespace lab
