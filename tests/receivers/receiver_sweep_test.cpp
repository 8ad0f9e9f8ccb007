#include "receivers/receiver_sweep.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <random>
#include <utility>

#include "receivers/receiver_display.h"
#include "receivers/receiver_recording.h"
#include "receivers/receiver_stack.h"
#include "receivers/receiver_texts.h"

namespace lab {
namespace {

// Every spin step from its limits: a step that would leave the range clamps, and a step that
// changes nothing returns none (the window then only beeps).
TEST(ReceiverSpins, StepsStopAtTheirLimits) {
    struct Case {
        long double freq, incr;
        bool up;
        std::optional<long double> next;
    };
    for (const Case& c : {Case{1350, 100, true, 1400}, Case{1400, 100, true, std::nullopt},
                          Case{1400, 0.01L, true, std::nullopt}, Case{450, 100, false, 400},
                          Case{400, 0.01L, false, std::nullopt}, Case{600, 0.01L, true, 600.01L},
                          Case{1399.99L, 0.01L, true, 1400}}) {
        const auto next = FreqStep(c.freq, c.incr, c.up);
        ASSERT_EQ(next.has_value(), c.next.has_value()) << static_cast<double>(c.freq);
        if (next) {
            EXPECT_EQ(*next, *c.next) << static_cast<double>(c.freq);
        }
    }
    // 0.01 MHz steps stay on the grid: a hundred of them make exactly one megahertz.
    long double freq = 600;
    for (int i = 0; i < 100; ++i) freq = *FreqStep(freq, FreqIncrement(1), true);
    EXPECT_EQ(freq, 601);

    EXPECT_EQ(IncrIndexStep(5, true), std::nullopt);
    EXPECT_EQ(IncrIndexStep(1, false), std::nullopt);
    EXPECT_EQ(IncrIndexStep(3, true), 4);
    const long double increments[] = {0.01L, 0.1L, 1, 10, 100};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(FreqIncrement(i), increments[i - 1]) << i;

    // Gain and sweep run through powers of two.
    EXPECT_EQ(GainStep(4, true), 8);
    EXPECT_EQ(GainStep(8, true), std::nullopt);
    EXPECT_EQ(GainStep(0.125L, false), std::nullopt);
    EXPECT_EQ(HorzSecsStep(8, true), 16);
    EXPECT_EQ(HorzSecsStep(16, true), std::nullopt);
    EXPECT_EQ(HorzSecsStep(1, false), 0.5L);
    EXPECT_EQ(HorzSecsStep(0.5L, false), std::nullopt);
}

// A tick draws the samples that fell due since reception started: at true speed (pulse time as
// fast as the clock, ticks 60 ms apart) 24 / seconds-per-sweep samples, alternately 1 and 2 at
// 16 s; on a compressed time scale the samples come that much sooner, and ticks of any other
// length draw what their time is worth.
TEST(SweepPacer, DrawsTheSamplesThatFellDue) {
    struct Case {
        long double horzSecs, timeScale;
        double tickSecs;
        std::vector<int> steps;  // on successive ticks tickSecs apart
    };
    for (const Case& c :
         {Case{16, 1, 0.06, {1, 2, 1, 2}}, Case{8, 1, 0.06, {3, 3}}, Case{4, 1, 0.06, {6, 6}},
          Case{1, 1, 0.06, {24, 24}}, Case{0.5L, 1, 0.06, {48, 48}},
          Case{4, 0.765L, 0.0459, {6, 6, 6}}, Case{16, 2 / 3.0L, 0.04, {1, 2, 1, 2}},
          Case{4, 1, 0.04, {4, 4, 4}}, Case{4, 0.765L, 0.04, {5, 5, 5, 5, 6}},
          Case{0.5L, 0.92L, 0.033, {28, 29, 29, 28, 29}}}) {
        SweepPacer pacer;
        pacer.Start(100, c.horzSecs / LastColumn, c.timeScale);
        std::vector<int> steps;
        for (int i = 1; i <= static_cast<int>(c.steps.size()); ++i) {
            steps.push_back(pacer.Tick(100 + c.tickSecs * i));
        }
        EXPECT_EQ(steps, c.steps) << static_cast<double>(c.horzSecs) << " s, scale "
                                  << static_cast<double>(c.timeScale) << ", ticks " << c.tickSecs;
    }
}

// Ticks closer than 30.24 ms to the last drawing tick draw nothing and do not count as the last
// tick; the next drawing tick catches up. After a stall a tick draws at most a full recording's
// worth, and the time beyond it is passed over.
TEST(SweepPacer, ThrottleAndStall) {
    SweepPacer pacer;
    pacer.Start(100, 0.01L, 1);
    EXPECT_EQ(pacer.Tick(100.030), 0);
    EXPECT_EQ(pacer.Tick(100.0303), 3);
    EXPECT_EQ(pacer.Tick(100.050), 0);  // 19.7 ms after the last drawing tick
    EXPECT_EQ(pacer.Tick(100.061), 3);  // 6 samples due by now
    EXPECT_EQ(pacer.Tick(130.061), MostStepsPerTick);
    EXPECT_EQ(pacer.Tick(130.121), 6);
}

// The time axis: both edges and every major tick long, the rest short, evenly spaced.
TEST(AxisTicks, FollowTheTable) {
    struct Case {
        long double horzSecs;
        int intervals, majors, spacing;
    };
    for (const Case& c : {Case{0.5L, 50, 5, 8}, Case{1, 100, 10, 4}, Case{2, 20, 2, 20},
                          Case{4, 40, 4, 10}, Case{8, 80, 8, 5}, Case{16, 80, 16, 5}}) {
        const auto ticks = AxisTicks(c.horzSecs);
        ASSERT_EQ(static_cast<int>(ticks.size()), c.intervals + 1);
        EXPECT_EQ(ticks.front().column, 0);
        EXPECT_EQ(ticks.back().column, 400);
        EXPECT_TRUE(ticks.front().major && ticks.back().major);
        const auto majors =
            std::count_if(ticks.begin(), ticks.end(), [](const AxisTick& t) { return t.major; });
        EXPECT_EQ(majors, c.majors + 1) << static_cast<double>(c.horzSecs);
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i].column - ticks[i - 1].column, c.spacing);
        }
    }
}

// The drawn axis of a 16 s sweep: a major tick every 25 pixels down to row 130, minor ticks
// between them down to row 120, the zero line on row 111, the labels in lime at row 124.
TEST(ReceiverDisplay, DrawsTheAxisOfTheSweep) {
    ReceiverDisplay display(nullptr);
    display.Paint(16, 408, nullptr);
    const QImage& p = display.Picture();
    constexpr QRgb lime = ReceiverDisplay::kLime, teal = ReceiverDisplay::kTeal;
    for (int x = 0; x < 401; ++x) EXPECT_EQ(p.pixel(x, 111), lime) << x;
    for (int x : {0, 100, 200, 300, 400}) {
        EXPECT_EQ(p.pixel(x, 130), lime) << x;
        EXPECT_EQ(p.pixel(x, 131), teal) << x;
    }
    for (int x : {105, 210, 295}) {
        EXPECT_EQ(p.pixel(x, 120), lime) << x;
        EXPECT_EQ(p.pixel(x, 121), teal) << x;
    }
    EXPECT_EQ(p.pixel(102, 115), teal);  // between ticks
    EXPECT_EQ(p.pixel(200, 50), teal);   // no trace
    int labelPixels = 0;
    for (int y = 124; y < 138; ++y) {
        for (int x = 307; x < 400; ++x) labelPixels += p.pixel(x, y) == lime ? 1 : 0;
    }
    EXPECT_GT(labelPixels, 20);
}

// Every line from a column to the same or the next column within the picture, set directly, has
// the pixels Qt's painter gives it; the first and the last column included. A line wholly above
// or below the picture draws nothing. Other lines are left to the painter.
TEST(ReceiverDisplay, NeighbourLinesHaveThePaintersPixels) {
    constexpr QRgb black = 0xFF000000, yellow = ReceiverDisplay::kYellow;
    QImage painted(3, DisplayHeight, QImage::Format_RGB32), plotted = painted.copy();
    for (int x0 : {0, 1}) {
        for (int x1 : {x0, x0 + 1}) {
            for (int y0 = 0; y0 < DisplayHeight; ++y0) {
                for (int y1 = 0; y1 < DisplayHeight; ++y1) {
                    painted.fill(black);
                    plotted.fill(black);
                    {
                        QPainter painter(&painted);
                        painter.setPen(QColor::fromRgb(yellow));
                        painter.drawLine(x0, y0, x1, y1);
                    }
                    ASSERT_TRUE(PlotNeighbourLine(plotted, {x0, y0}, {x1, y1}, yellow));
                    ASSERT_EQ(plotted, painted) << x0 << "," << y0 << " to " << x1 << "," << y1;
                }
            }
        }
    }
    // Pulses far off the display: lines with no pixel in the picture, of any length, have
    // nothing to draw.
    plotted.fill(black);
    const QImage blank = plotted.copy();
    const std::pair<QPoint, QPoint> outside[] = {{{0, -76}, {1, -129}}, {{1, 200}, {1, 32000}},
                                                 {{0, -5}, {2, -9}},    {{2, -32000}, {9, -1}},
                                                 {{2, 142}, {0, 143}},  {{1, -1}, {2, -1}}};
    for (const auto& [from, to] : outside) {
        painted.fill(black);
        {
            QPainter painter(&painted);
            painter.setPen(QColor::fromRgb(yellow));
            painter.drawLine(from, to);
        }
        ASSERT_EQ(painted, blank);
        EXPECT_TRUE(PlotNeighbourLine(plotted, from, to, yellow));
    }
    // Lines cut by the picture's edge are the painter's: its clipping decides where they step.
    const std::pair<QPoint, QPoint> others[] = {{{0, 5}, {2, 9}},       // two columns on
                                                {{1, 5}, {0, 9}},       // back a column
                                                {{1, -1}, {2, 9}},      // from above the picture
                                                {{1, 5}, {2, 142}},     // to below it
                                                {{0, -2368}, {1, 53}},  // from far above
                                                {{2, 5}, {3, 9}}};      // beyond its right edge
    for (const auto& [from, to] : others) {
        EXPECT_FALSE(PlotNeighbourLine(plotted, from, to, yellow));
    }
    EXPECT_EQ(plotted, blank);
}

// The sweep's band clears and trace lines wait for Flush and are then drawn all at once; the
// picture is the one that drawing every stroke at once with a painter of its own gives, rows far
// off the display, long lines, the band cut by the right edge and a repaint with a stored trace
// halfway included. A copy of the picture taken before keeps its own pixels.
TEST(ReceiverDisplay, FlushedStrokesMatchStrokesDrawnOneByOne) {
    ReceiverDisplay display(nullptr);
    display.Paint(4, 408, nullptr);
    QImage expected = display.Picture().copy();
    const QImage copyBefore = display.Picture();
    const QImage pixelsBefore = copyBefore.copy();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> near(-20, 130), far(-32000, 32000), pick(0, 19);
    int penColumn = 0, penRow = TraceBaseRow, column = 0;
    display.MovePen(penColumn, penRow);
    for (int tick = 0; tick < 40; ++tick) {
        for (int step = 0; step < 48; ++step) {
            column = column >= LastColumn ? 0 : column + 1;
            if (pick(random) == 0) column = std::min(column + 60, LastColumn);  // a long line
            const int row = pick(random) == 0 ? far(random) : near(random);
            display.ClearBand(column);
            {
                QPainter painter(&expected);
                painter.fillRect(QRect(column, 0, 10, TraceBaseRow + 1),
                                 QColor::fromRgb(ReceiverDisplay::kTeal));
            }
            if (column == 0 || pick(random) == 1) {
                display.MovePen(column, row);
            } else {
                display.LineTo(column, row);
                QPainter painter(&expected);
                painter.setPen(QColor::fromRgb(ReceiverDisplay::kYellow));
                painter.drawLine(penColumn, penRow, column, row);
            }
            penColumn = column, penRow = row;
        }
        display.Flush();
        ASSERT_EQ(display.Picture(), expected) << "tick " << tick;
        if (tick == 20) {
            PlotDataObj stored(DisplayWidth);
            for (int x = 0; x < DisplayWidth; ++x) stored.Put(x, near(random));
            display.Paint(4, 408, &stored);
            expected = display.Picture().copy();
        }
    }
    EXPECT_EQ(copyBefore, pixelsBefore);
}

TEST(ReceiverTexts, CaptionParts) {
    EXPECT_EQ(CaptionInfoText(100, 0.5f, 0.3L),
              "   Aperture: 100 Meters    Effective FOV: 0.50 Deg");
    // 408 MHz on 100 m: half width 0.514 degrees, HPBW 1 degree 01.7 minutes.
    const long double halfWidth = 3.66e8L / 408e6L / 100 * 180 / 3.14159265358979323846L;
    EXPECT_EQ(CaptionInfoText(100, 0, halfWidth),
              "   Aperture: 100 Meters    \rBeam (HPBW): 1 Deg 01.7'");
    EXPECT_EQ(CaptionInfoText(2000000000, 0, 12.345L).size(), 60u);

    PlsrRec pulsar;
    pulsar.J00Name = "J0332+5434";
    pulsar.B50Name = "B0329+54";
    struct Case {
        int index;
        bool inBeam;
        int mode;
        const char* prefix;
    };
    for (const Case& c :
         {Case{0, true, 0, "Receiver 1"}, Case{0, false, 0, "Receiver 1"},
          Case{0, true, 1, "Pulsar B0329+54"}, Case{0, true, 2, "Pulsar J0332+5434"},
          Case{0, false, 1, "No Pulsar in Beam!"}, Case{0, false, 2, "No Pulsar in Beam!"},
          Case{1, true, 2, "Receiver 2 (Slave)"}, Case{2, false, 1, "Receiver 3 (Slave)"}}) {
        EXPECT_EQ(CaptionPrefixText(c.index, c.inBeam, &pulsar, static_cast<std::uint8_t>(c.mode)),
                  c.prefix);
    }
    // A pulsar without a B1950 name is named by its J2000 name, not left unnamed.
    PlsrRec jOnly;
    jOnly.J00Name = "J1915+1647";
    EXPECT_EQ(CaptionPrefixText(0, true, &jOnly, 1), "Pulsar J1915+1647");
}

TEST(ReceiverTexts, ReadoutsAndLabels) {
    const char* increments[] = {"0.01", "0.10", "1.00", "10.0", "100"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(IncrementText(i), increments[i - 1]);
    EXPECT_EQ(SweepLabelText(0.5L), "0.5 Sec ");
    EXPECT_EQ(FreqLabelText(408), " 408.00 MHz ");
    EXPECT_EQ(FreqLabelText(1400), "1400.00 MHz ");

    struct Case {
        int column;
        long double sweepSecs;
        const char* text;
    };
    for (const Case& c :
         {Case{200, 0.5L, "0.25000 Sec"}, Case{100, 1, "0.2500 Sec"}, Case{100, 2, "0.500 Sec"},
          Case{150, 4, "1.50 Sec"}, Case{50, 16, "  2.00 Sec"}, Case{400, 16, "16.00 Sec"},
          Case{0, 8, "0.00 Sec"}}) {
        EXPECT_EQ(CursorTimeText(c.column, c.sweepSecs, 400), c.text);
    }
}

// Align on: a slave's first move (its placement) is silent, later drags beep; every move puts
// the slaves back. Align off: the stack just stops being arranged.
TEST(ReceiverStack, MovesFollowAlign) {
    ReceiverStack stack;
    stack.Receivers[1] = reinterpret_cast<TRcvr_Form1*>(&stack);  // slave 1 open; never used
    bool firstMove = true;
    stack.Arranged = true;
    EXPECT_EQ(stack.WindowMoved(true, firstMove).beep, false);
    const MoveReaction drag = stack.WindowMoved(true, firstMove);
    EXPECT_TRUE(drag.beep && drag.restack);
    EXPECT_FALSE(stack.WindowMoved(false, firstMove).beep);
    stack.AlignOn = false;
    const MoveReaction free = stack.WindowMoved(true, firstMove);
    EXPECT_FALSE(free.beep || free.restack);
    EXPECT_FALSE(stack.Arranged);

    EXPECT_EQ(SlavePlace({10, 20}, 180, 2), (ScreenPoint{10, 380}));
}

// The header names the pulsar only as the identification mode allows, and holds one frequency
// and gain per receiver present.
TEST(RecordingHeader, NamesAndChannels) {
    PlsrRec pulsar;
    pulsar.J00Name = "J0332+5434";
    pulsar.B50Name = "B0329+54";
    EXPECT_EQ(RecordedObjectName(&pulsar, 0), "");
    EXPECT_EQ(RecordedObjectName(&pulsar, 1), "B0329+54");
    EXPECT_EQ(RecordedObjectName(&pulsar, 2), "J0332+5434");
    EXPECT_EQ(RecordedObjectName(nullptr, 2), "");
    const PlsrRec none;
    EXPECT_EQ(RecordedObjectName(&none, 1), "");
    PlsrRec jOnly;  // no B1950 name: the J2000 name is proposed
    jOnly.J00Name = "J1915+1647";
    EXPECT_EQ(RecordedObjectName(&jOnly, 1), "J1915+1647");

    const RecordingHeader h =
        MakeRecordingHeader(&pulsar, 2, 100, {{408, 1}, {1400, 4}}, 61041.25L, 0.01L);
    EXPECT_EQ(h.ObjectName, "J0332+5434");
    EXPECT_EQ(h.Aperture, 100);
    EXPECT_EQ(h.SlaveCount, 1);
    EXPECT_EQ(h.Freqs[1], 1400);
    EXPECT_EQ(h.Gains[1], 4);
    EXPECT_EQ(h.Freqs[2], 0);
    EXPECT_EQ(h.RefEpoch, 61041.25L);
}

}  // namespace
}  // namespace lab
