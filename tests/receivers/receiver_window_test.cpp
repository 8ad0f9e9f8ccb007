// The receiver windows as the students use them: spins, the sweep driven through the ticks,
// Stop, the stack of master and slaves, closing, cursors.

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include "platform/fake_audio_device.h"
#include "receiver_window_fixture.h"
#include "receivers/pulsar_sound.h"

namespace lab {
namespace {

using testing::B0329;
using testing::ReceiverWindowTest;
using testing::TurnFrequencyKnobs;

QRgb Background(const QLabel* label) {
    return label->palette().color(QPalette::Window).rgb();
}
constexpr QRgb kWhite = 0xFFFFFFFF, kAqua = 0xFF00FFFF, kRed = 0xFFFF0000;

TEST_F(ReceiverWindowTest, FrequencyStopsAt1400WithABeep) {
    TRcvr_Form1* rx = Open();
    TurnFrequencyKnobs(rx, 1350);
    rx->FreqSpin2Click(true);
    rx->FreqSpin2Click(true);
    EXPECT_EQ(rx->Freq2Disp->text(), "100");
    const int beeps = desktop.prompts.Beeps();

    rx->FreqSpin1Click(true);
    EXPECT_EQ(rx->Freq(), 1400);
    EXPECT_EQ(rx->Freq1Disp->text(), "1400.00");
    EXPECT_EQ(desktop.prompts.Beeps(), beeps);
    rx->FreqSpin1Click(true);
    EXPECT_EQ(rx->Freq(), 1400);
    EXPECT_EQ(desktop.prompts.Beeps(), beeps + 1);

    // The beam narrows with the frequency: the caption's half-power width follows.
    EXPECT_NE(rx->CaptionInfo().find("Beam (HPBW): 0 Deg 18.0'"), std::string::npos)
        << rx->CaptionInfo();
}

// The sweep advances by the samples of each tick: 1 and 2 alternately at 16 s, 48 at 0.5 s; a
// tick within 30.24 ms of the last one draws nothing.
TEST_F(ReceiverWindowTest, TicksDrawTheSamplesOfTheTimeScale) {
    struct Case {
        int horzClicks;  // time-scale spin clicks from 4 s, up when positive
        long double horzSecs;
        std::vector<int> columns;  // after successive ticks
    };
    for (const Case& c : {Case{2, 16, {0, 2, 3, 5, 6}},
                          Case{-3, 0.5L, {47, 95, 143, 191, 239, 287, 335, 383, 31}}}) {
        TRcvr_Form1* rx = Open(nullptr);
        TRcvr_Form1* slave = AddSlave();
        for (int i = 0; i < std::abs(c.horzClicks); ++i) rx->HorzSpinClick(c.horzClicks > 0);
        ASSERT_EQ(rx->HorzSecs(), c.horzSecs);
        EXPECT_EQ(slave->HorzSecs(), c.horzSecs);
        rx->RcvBtnClick();
        std::vector<int> columns;
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            Tick();
            columns.push_back(rx->Column());
            Tick(20);  // passed over
            EXPECT_EQ(rx->Column(), columns.back());
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(slave->Column(), c.columns.back());
        EXPECT_EQ(rx->Trace().LastIndex, c.columns.back());
        if (c.columns.back() < c.columns.front()) {
            // Past the right edge: both traces hold a noise sample there, near the zero line.
            for (TRcvr_Form1* r : {rx, slave}) {
                EXPECT_GE(r->Trace().Get(400), 90);
                EXPECT_LE(r->Trace().Get(400), 110);
            }
        }
        master->close();
        FlushDeletes();
    }
}

// Stop in mid-sweep: the sweep runs on to the right edge, the controls stay locked and Mode
// disabled under the hourglass until then.
TEST_F(ReceiverWindowTest, StopLetsTheSweepReachTheRightEdge) {
    TRcvr_Form1* rx = Open(nullptr);
    rx->RcvBtnClick();
    EXPECT_EQ(rx->ModeDisp->text(), "Receive");
    EXPECT_FALSE(rx->HorzSpin->isEnabled());
    EXPECT_EQ(Background(rx->HorzDisp), kAqua);
    EXPECT_EQ(Background(rx->Freq1Disp), kWhite);  // not recording: the frequency stays free
    EXPECT_EQ(Background(rx->RcrdDisp), kAqua);
    for (int i = 0; i < 20; ++i) Tick();
    ASSERT_EQ(rx->Column(), 119);

    rx->RcvBtnClick();
    EXPECT_EQ(rx->ModeDisp->text(), "Stop");
    EXPECT_FALSE(rx->RcvBtn->isEnabled());
    EXPECT_EQ(desktop.prompts.BusyDepth(), 1);
    int ticks = 0;
    while (rx->Column() < 400) {
        ASSERT_TRUE(rx->TimerRunning()) << rx->Column();
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 47);  // 281 samples, 6 a tick
    EXPECT_FALSE(rx->TimerRunning());
    EXPECT_EQ(rx->Column(), 400);
    EXPECT_TRUE(rx->RcvBtn->isEnabled());
    EXPECT_TRUE(rx->HorzSpin->isEnabled());
    EXPECT_EQ(Background(rx->HorzDisp), kWhite);
    EXPECT_EQ(desktop.prompts.BusyDepth(), 0);
    EXPECT_EQ(rx->Trace().LastIndex, 400);
    const int y = rx->Trace().Get(400);
    ASSERT_TRUE(y >= 0 && y <= 110) << y;
    EXPECT_EQ(rx->Display().Picture().pixel(400, y), ReceiverDisplay::kYellow);
    Tick();
    EXPECT_EQ(rx->Column(), 400);
}

// The beam narrows as the frequency rises: B0329+54 0.8 deg off the pointing is in the 100 m
// dish's beam at 600 MHz (accept radius 0.89 deg) and out of it at 700 MHz (0.76 deg). A
// retune that takes it out stops its clicks at once, as moving the telescope off it does, and
// they do not come back in this reception; a retune that keeps it in keeps them.
TEST_F(ReceiverWindowTest, RetuningThePulsarOutOfTheBeamStopsItsClicks) {
    struct Case {
        long double distanceDeg;
        bool inBeamAt700;
        const char* prefixAt700;
    };
    for (const Case& c :
         {Case{0.8L, false, "No Pulsar in Beam!"}, Case{0.5L, true, "Pulsar B0329+54"}}) {
        SCOPED_TRACE(static_cast<double>(c.distanceDeg));
        FakeAudioDevice device;
        PulsarSoundObj sound(device, desktop.prompts);
        options.SoundFeatures = 1;
        context.sound = &sound;
        context.audioDevice = &device;
        TRcvr_Form1* rx = Open(&B0329(), c.distanceDeg);
        rx->RcvBtnClick();
        for (int i = 0; i < 5; ++i) {
            Tick();
            device.FinishNext();
        }
        ASSERT_TRUE(rx->Sampler().InBeam);
        ASSERT_TRUE(sound.Playing());

        rx->FreqSpin1Click(true);
        ASSERT_EQ(rx->Freq(), 700);
        EXPECT_EQ(rx->Sampler().InBeam, c.inBeamAt700);
        EXPECT_EQ(rx->CaptionPrefix(), c.prefixAt700);
        EXPECT_EQ(sound.Playing(), c.inBeamAt700);
        EXPECT_EQ(device.Resets(), c.inBeamAt700 ? 0 : 1);

        device.DeliverReturned();
        const std::size_t written = device.Writes().size();
        for (int i = 0; i < 20; ++i) {
            Tick();
            device.FinishNext();
        }
        EXPECT_EQ(sound.Playing(), c.inBeamAt700);
        EXPECT_EQ(device.Writes().size() > written, c.inBeamAt700) << "loop buffers queued again";
        EXPECT_EQ(device.QueuedNumbers().empty(), !c.inBeamAt700);

        rx->RcvBtnClick();
        TickUntilStopped();
        EXPECT_FALSE(device.IsOpen());
        master->close();
        FlushDeletes();
        context.sound = nullptr;
        context.audioDevice = nullptr;
    }
}

// A sample above 110 / DisplayScale counts is drawn off the top of the display, not folded back.
TEST_F(ReceiverWindowTest, LargeSampleIsDrawnAboveTheDisplay) {
    TRcvr_Form1* rx = Open();
    TurnFrequencyKnobs(rx, 408);
    for (int i = 0; i < 3; ++i) rx->VertSpinClick(true);
    EXPECT_EQ(rx->DisplayScale(), 8);
    rx->RcvBtnClick();
    rx->RcvBtnClick();
    TickUntilStopped();

    // A pulse that rises from the display: the sample before it lies on the display.
    int peak = 0;
    for (int c = 1; c <= 400 && peak == 0; ++c) {
        const int before = rx->Trace().Get(c - 1);
        if (rx->Trace().Get(c) < -110 && before >= 0 && before <= 110) peak = c;
    }
    ASSERT_GT(peak, 0) << "B0329+54 at gain 8 rises far above the display";
    const int before = rx->Trace().Get(peak - 1);
    // The line climbs from the sample before through every row to the top.
    const QImage& p = rx->Display().Picture();
    for (int row = 0; row <= before; ++row) {
        EXPECT_TRUE(p.pixel(peak, row) == ReceiverDisplay::kYellow ||
                    p.pixel(peak - 1, row) == ReceiverDisplay::kYellow)
            << row;
    }
}

// Align on: the slaves stand under the master and follow it; a dragged slave snaps back with a
// beep. Align off: they stay where they are. Minimising the master takes the slaves along and
// switches Align off.
TEST_F(ReceiverWindowTest, AlignKeepsTheSlavesUnderTheMaster) {
    TRcvr_Form1* rx = Open();
    TRcvr_Form1* slave1 = AddSlave();
    TRcvr_Form1* slave2 = AddSlave();
    EXPECT_EQ(desktop.prompts.Beeps(), 0);
    EXPECT_FALSE(rx->SlaveBtn->isEnabled());
    EXPECT_EQ(rx->AlignDisp->text(), "Yes");
    const auto under = [rx](int index) {
        const QRect frame = rx->frameGeometry();
        return QPoint(frame.x(), frame.y() + index * frame.height());
    };

    rx->move(100, 50);
    EXPECT_EQ(slave1->pos(), under(1));
    EXPECT_EQ(slave2->pos(), under(2));
    slave2->move(500, 400);
    EXPECT_EQ(slave2->pos(), under(2));
    EXPECT_EQ(desktop.prompts.Beeps(), 1);

    rx->AlignBtnClick();
    EXPECT_EQ(rx->AlignDisp->text(), "No");
    rx->move(300, 60);
    EXPECT_EQ(slave1->pos(), QPoint(100, 50 + rx->frameGeometry().height()));
    slave2->move(500, 400);
    EXPECT_EQ(slave2->pos(), QPoint(500, 400));
    EXPECT_EQ(desktop.prompts.Beeps(), 1);

    rx->AlignBtnClick();
    EXPECT_EQ(slave1->pos(), under(1));
    EXPECT_EQ(slave2->pos(), under(2));

    rx->showMinimized();
    EXPECT_TRUE(slave1->isMinimized());
    EXPECT_TRUE(slave2->isMinimized());
    EXPECT_EQ(rx->AlignDisp->text(), "No");
}

// Slave 1 cannot close while slave 2 is open; closing the master closes all and tells the
// main window.
TEST_F(ReceiverWindowTest, ClosingSlave1BeforeSlave2IsRefused) {
    TRcvr_Form1* rx = Open();
    QPointer<TRcvr_Form1> slave1 = AddSlave();
    QPointer<TRcvr_Form1> slave2 = AddSlave();
    EXPECT_EQ(slave2->windowTitle().left(18), "Receiver 3 (Slave)");
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{slave1->RcvBtn, slave1->SlaveBtn, slave1->AlignBtn,
                                         slave1->RcrdBtn, slave1->HorzSpin}) {
        EXPECT_TRUE(hidden->isHidden() && !hidden->isEnabled());
    }

    desktop.prompts.ExpectMessage(
        "Cannot Close Receiver!",
        "Close the Lowest Receiver First, or Close the Master Receiver to Close All.", Answer::Ok,
        Buttons::Ok, Icon::Stop);
    EXPECT_FALSE(slave1->close());
    EXPECT_EQ(context.stack.Receivers[1], slave1.data());
    EXPECT_EQ(desktop.prompts.Beeps(), 1);

    EXPECT_TRUE(slave2->close());
    EXPECT_TRUE(rx->SlaveBtn->isEnabled());
    EXPECT_EQ(context.stack.Receivers[2], nullptr);
    AddSlave();

    EXPECT_TRUE(rx->close());
    FlushDeletes();
    EXPECT_EQ(closedNotices, 1);
    EXPECT_TRUE(master.isNull() && slave1.isNull());
    for (TRcvr_Form1* r : context.stack.Receivers) EXPECT_EQ(r, nullptr);
}

// A closed family is deleted only later, from the event loop: by then the student may have
// opened the receivers again, and the new family must stay as it is.
TEST_F(ReceiverWindowTest, ClosedReceiversLeaveTheNextFamilyAlone) {
    const QPointer<TRcvr_Form1> closed = Open();
    AddSlave();
    AddSlave();
    EXPECT_TRUE(closed->close());

    const QPointer<TRcvr_Form1> reopened = Open();
    const QPointer<TRcvr_Form1> slave1 = AddSlave();
    const QPointer<TRcvr_Form1> slave2 = AddSlave();
    ASSERT_NE(reopened, closed);
    FlushDeletes();
    EXPECT_TRUE(closed.isNull());
    ASSERT_FALSE(reopened.isNull() || slave1.isNull() || slave2.isNull());
    EXPECT_EQ(context.stack.Receivers[0], reopened.data());
    EXPECT_EQ(context.stack.Receivers[1], slave1.data());
    EXPECT_EQ(context.stack.Receivers[2], slave2.data());
}

// Left button: this receiver's cursor 0; right button: cursor 1 on every receiver. Cursors lie
// over the picture and leave the trace as it was; a double click removes cursor 1 first.
TEST_F(ReceiverWindowTest, CursorsMeasureTheStoppedTrace) {
    TRcvr_Form1* rx = Open();
    TRcvr_Form1* slave = AddSlave();
    rx->RcvBtnClick();
    rx->Display1MouseDown(Qt::LeftButton, {100, 50});
    EXPECT_EQ(rx->Cursor0X(), -1);  // not while receiving
    rx->RcvBtnClick();
    TickUntilStopped();

    const QImage trace = rx->Display().Picture().copy();
    rx->Display1MouseDown(Qt::LeftButton, {100, 50});
    rx->Display1MouseMove(Qt::LeftButton, {150, 60});
    rx->Display1MouseUp(Qt::LeftButton, {150, 60});
    slave->Display1MouseDown(Qt::RightButton, {250, 10});
    EXPECT_EQ(rx->Cursor0X(), 150);
    EXPECT_EQ(slave->Cursor0X(), -1);
    EXPECT_EQ(rx->Cursor1X(), 250);
    EXPECT_EQ(slave->Cursor1X(), 250);
    EXPECT_EQ(rx->Display().Picture(), trace);
    const QImage shown = rx->Display().Shown();
    EXPECT_EQ(shown.pixel(150, 80), ReceiverDisplay::kAqua);
    EXPECT_EQ(shown.pixel(250, 80), ReceiverDisplay::kWhite);
    EXPECT_EQ(shown.pixel(149, 80), trace.pixel(149, 80));

    rx->FormDblClick();
    EXPECT_EQ(slave->Cursor1X(), -1);
    EXPECT_EQ(rx->Cursor0X(), 150);
    rx->FormDblClick();
    EXPECT_EQ(rx->Cursor0X(), -1);
    EXPECT_EQ(rx->Display().Shown(), trace);
}

// A screen reader hears what the trace display's labels and cursor read-outs show, as they
// change.
TEST_F(ReceiverWindowTest, TraceDisplayTellsAScreenReaderWhatItShows) {
    TRcvr_Form1* rx = Open();
    const ReceiverDisplay& display = rx->Display();
    EXPECT_EQ(display.accessibleName(), "Receiver Trace");
    EXPECT_EQ(display.accessibleDescription(), "4.0 Sec sweep at 600.00 MHz");
    rx->FreqSpin1Click(true);
    rx->HorzSpinClick(true);
    const QString labels = display.accessibleDescription();
    EXPECT_TRUE(labels.endsWith(" Sec sweep at 700.00 MHz")) << labels.toStdString();
    EXPECT_FALSE(labels.startsWith("4.0 ")) << labels.toStdString();

    rx->RcvBtnClick();
    rx->RcvBtnClick();
    TickUntilStopped();
    rx->Display1MouseDown(Qt::LeftButton, {150, 60});
    rx->Display1MouseUp(Qt::LeftButton, {150, 60});
    const QString withCursor = display.accessibleDescription();
    EXPECT_TRUE(withCursor.startsWith(labels + ", cursor 1: ")) << withCursor.toStdString();
    EXPECT_GT(withCursor.size(), (labels + ", cursor 1: ").size());
    rx->FormDblClick();
    EXPECT_EQ(display.accessibleDescription(), labels);
}

}  // namespace
}  // namespace lab
