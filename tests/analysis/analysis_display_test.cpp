// The pictures of the analysis displays: axes, centre marks, colours, and cursor lines that come
// and go without the picture being drawn again.

#include <gtest/gtest.h>

#include <memory>

#include "analysis/analysis_display.h"

namespace lab {
namespace {

using D = AnalysisDisplay;

// Pixels of `colour` in a run of one row.
int CountInRow(const QImage& picture, int row, int fromColumn, int toColumn, QRgb colour) {
    int count = 0;
    for (int x = fromColumn; x <= toColumn; ++x) count += picture.pixel(x, row) == colour ? 1 : 0;
    return count;
}

// A trace that runs flat along `row`.
DisplayContent Flat(int row, bool printMode = false) {
    DisplayContent content;
    content.printMode = printMode;
    content.frequencyText = "408.00 MHz";
    content.trace = {{0, row}, {400, row}};
    return content;
}

TEST(AnalysisDisplayTest, AxesTicksAndCentreMarks) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        D box(index, nullptr);
        const int b = box.Baseline();
        DisplayContent empty;
        empty.noData = true;
        box.Paint(empty);
        const QImage& p = box.Picture();
        EXPECT_EQ(p.size(), QSize(400, kDisplayBoxes[static_cast<std::size_t>(index)].height));
        EXPECT_EQ(CountInRow(p, b, 0, 399, D::kYellow), 400);  // the baseline
        // The vertical axis runs 100 rows up from the baseline, and no further.
        for (int y = b - 100; y <= b; ++y) EXPECT_EQ(p.pixel(0, y), D::kYellow) << y;
        EXPECT_EQ(p.pixel(0, b - 101), D::kNavy);
        // Ticks: minor ones 8 pixels long, major ones 15 at 50 and 100 pixels.
        struct Tick {
            int height, length;
        };
        for (const Tick t : {Tick{10, 8}, Tick{20, 8}, Tick{40, 8}, Tick{50, 15}, Tick{60, 8},
                             Tick{90, 8}, Tick{100, 15}}) {
            EXPECT_EQ(CountInRow(p, b - t.height, 0, 30, D::kYellow), t.length) << t.height;
        }
        EXPECT_EQ(CountInRow(p, b - 55, 0, 30, D::kYellow), 1);  // the axis alone
        // Centre marks: 10 pixels at column 200 on top of the second and third boxes.
        const int topMark = index == 0 ? 0 : 10;
        int marked = 0;
        for (int y = 0; y < 20; ++y) marked += p.pixel(200, y) == D::kYellow ? 1 : 0;
        EXPECT_EQ(marked, topMark);
        if (index == 2) {
            for (int y = 125; y < 135; ++y) EXPECT_EQ(p.pixel(200, y), D::kYellow) << y;
            EXPECT_EQ(p.pixel(200, 135), D::kNavy);
        }
    }
}

TEST(AnalysisDisplayTest, PrintModeDrawsBlackOnWhite) {
    struct Case {
        bool printMode;
        QRgb background, axes, trace;
    };
    for (const Case c : {Case{false, D::kNavy, D::kYellow, D::kWhite},
                         Case{true, D::kWhite, D::kBlack, D::kBlack}}) {
        D box(0, nullptr);
        box.Paint(Flat(69, c.printMode));
        const QImage& p = box.Picture();
        EXPECT_EQ(p.pixel(300, 100), c.background);
        EXPECT_EQ(p.pixel(300, box.Baseline()), c.axes);
        EXPECT_EQ(CountInRow(p, 69, 20, 399, c.trace), 380);
        // The labels: some pixels of the text colour where the frequency is written.
        int inked = 0;
        for (int y = 15; y < 28; ++y) inked += CountInRow(p, y, 310, 399, c.axes);
        EXPECT_GT(inked, 20);
    }
}

// A display with a flat trace and the picture it shows before any cursor is drawn.
struct Drawn {
    std::unique_ptr<D> box = std::make_unique<D>(1, nullptr);
    QImage clean;
    Drawn() {
        box->Paint(Flat(74));
        clean = box->Picture().copy();
    }
};

TEST(AnalysisDisplayTest, CursorLinesComeAndGoWithoutRedrawing) {
    Drawn d;
    D& box = *d.box;
    const int b = box.Baseline();
    box.SetColumn(CursorLine::Vertical, 100);
    box.SetColumn(CursorLine::Reference, 150);
    box.SetRow(40);
    const QImage& p = box.Picture();
    // The vertical lines end above the baseline; the horizontal one spares the axis column.
    for (int y = 0; y < b; ++y) {
        ASSERT_EQ(p.pixel(100, y) == D::kAqua || y == 40, true) << y;
        ASSERT_EQ(p.pixel(150, y) == D::kLime || y == 40, true) << y;
    }
    EXPECT_EQ(p.pixel(100, b), D::kYellow);
    EXPECT_EQ(p.pixel(0, 40), d.clean.pixel(0, 40));
    EXPECT_EQ(p.pixel(399, 40), d.clean.pixel(399, 40));
    EXPECT_EQ(CountInRow(p, 40, 1, 398, D::kFuchsia), 398);  // drawn last, over the columns

    // Drag the vertical cursor across the other lines and back, then remove all of them.
    for (int x = 90; x <= 160; ++x) box.SetColumn(CursorLine::Vertical, x);
    box.SetRow(41);
    box.SetRow(39);
    for (int x = 160; x >= 95; --x) box.SetColumn(CursorLine::Vertical, x);
    EXPECT_EQ(p.pixel(95, 39), D::kAqua);  // drawn last at the crossing
    EXPECT_EQ(p.pixel(150, 39), D::kFuchsia);
    EXPECT_EQ(CountInRow(p, 39, 1, 398, D::kFuchsia), 397);
    box.SetColumn(CursorLine::Vertical, -1);
    box.SetColumn(CursorLine::Reference, -1);
    box.SetRow(-1);
    EXPECT_EQ(p, d.clean);  // not one pixel of a line is left behind
    EXPECT_EQ(box.PictureCount(), 1);
}

TEST(AnalysisDisplayTest, LinesOutsideTheBoxAreNotDrawn) {
    Drawn d;
    D& box = *d.box;
    box.SetColumn(CursorLine::Vertical, 400);
    box.SetColumn(CursorLine::Reference, -3);
    box.SetRow(box.Picture().height());
    EXPECT_EQ(box.Picture(), d.clean);
    // A line that leaves the box is removed.
    box.SetColumn(CursorLine::Vertical, 399);
    EXPECT_EQ(box.Picture().pixel(399, 0), D::kAqua);
    box.SetColumn(CursorLine::Vertical, 450);
    EXPECT_EQ(box.Picture(), d.clean);
}

TEST(AnalysisDisplayTest, APaintRemovesTheLinesForGood) {
    Drawn d;
    D& box = *d.box;
    box.SetColumn(CursorLine::Vertical, 100);
    box.SetRow(40);
    box.Paint(Flat(74));
    EXPECT_EQ(box.Picture(), d.clean);
    // Nothing saved before the paint is written back afterwards.
    box.SetColumn(CursorLine::Vertical, 200);
    box.SetColumn(CursorLine::Vertical, -1);
    box.SetRow(-1);
    EXPECT_EQ(box.Picture(), d.clean);
}

// A screen reader hears which display it is and what its picture shows, after every paint.
TEST(AnalysisDisplayTest, TellsAScreenReaderWhatItShows) {
    struct Case {
        int index;
        DisplayContent content;
        const char* description;
    };
    DisplayContent named = Flat(60);
    named.objectName = "B0329+54";
    named.frequencyText = "408.00 MHz";
    DisplayContent unnamed = named;
    unnamed.objectName.clear();
    DisplayContent none;
    none.noData = true;
    const Case cases[] = {
        {0, named, "B0329+54, 408.00 MHz"},
        {1, named, "408.00 MHz"},  // the name is written in the first display only
        {0, unnamed, "408.00 MHz"},
        {2, none, "No Data"},
    };
    for (const Case& c : cases) {
        AnalysisDisplay display(c.index, nullptr);
        EXPECT_EQ(display.accessibleName(), QStringLiteral("Display %1").arg(c.index + 1));
        display.Paint(c.content);
        EXPECT_EQ(display.accessibleDescription().toStdString(), c.description);
    }
    // A later paint replaces what the description said.
    AnalysisDisplay display(0, nullptr);
    display.Paint(named);
    display.Paint(none);
    EXPECT_EQ(display.accessibleDescription(), "No Data");
}

}  // namespace
}  // namespace lab
