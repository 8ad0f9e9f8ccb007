// The N, S, E and W buttons of the running console, driven with the mouse as a student drives
// them: press and hold moves the telescope, letting go stops it, and nothing else can be
// touched in between.

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <optional>

#include "foundation/angles.h"
#include "lab_desk.h"

namespace lab {
namespace {

class DirectionButtonsTest : public testing::LabDesk {
protected:
    DirectionButtonsTest() { SaveDemoOptions(); }

    static void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        MouseAt(widget, QEvent::MouseButtonPress, button, widget->rect().center());
    }
    // The mouse button comes up over the button's middle, or at `at` when the pointer has slid
    // elsewhere meanwhile.
    static void Release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                        std::optional<QPoint> at = std::nullopt) {
        MouseAt(widget, QEvent::MouseButtonRelease, button, at.value_or(widget->rect().center()));
    }

    // The console running with the clock drive on, so that "Set Coordinates" and the "Hot
    // List" menu are in use as well.
    std::unique_ptr<TRadioLab> RunWithDriveOn() {
        auto window = Start();
        window->Item("Run1")->trigger();
        window->Console().DriveBtn->click();
        EXPECT_EQ(window->Console().ClockLbl->text(), "On");
        return window;
    }

    QPushButton* Button(TRadioLab& window, SlewDirection d) {
        ConsolePanel& c = window.Console();
        QPushButton* const buttons[] = {c.NBtn, c.SBtn, c.EBtn, c.WBtn};
        return buttons[static_cast<int>(d)];
    }

    // Every control that a manual slew takes away, by name, and whether it can be used.
    std::vector<std::pair<std::string, bool>> OtherControls(TRadioLab& window, SlewDirection held) {
        ConsolePanel& c = window.Console();
        std::vector<std::pair<std::string, bool>> controls = {
            {"Date/Time...", window.Item("DateTime1")->isEnabled()},
            {"rate up", c.RateUp->isEnabled()},
            {"rate down", c.RateDown->isEnabled()},
            {"Set Coordinates", c.CoordBtn->isEnabled()},
            {"Hot List", window.Item("HotLst1")->isEnabled()},
        };
        for (const SlewDirection d : {SlewDirection::North, SlewDirection::South,
                                      SlewDirection::East, SlewDirection::West}) {
            if (d != held) {
                QPushButton* button = Button(window, d);
                controls.emplace_back(button->objectName().toStdString(), button->isEnabled());
            }
        }
        return controls;
    }
    void ExpectOtherControls(TRadioLab& window, SlewDirection held, bool enabled) {
        for (const auto& [name, isEnabled] : OtherControls(window, held)) {
            EXPECT_EQ(isEnabled, enabled) << name;
        }
    }
};

// Step of one slew tick at the rate "10" (10 x 50 arcseconds): degrees, or hours of RA.
constexpr long double kDecStep = 500.0L / 3600;
constexpr long double kRaStep = kDecStep / 15;

TEST_F(DirectionButtonsTest, HoldingAButtonMovesTheTelescopeAndLettingGoAnywhereStopsIt) {
    auto window = RunWithDriveOn();
    struct Case {
        SlewDirection direction;
        long double decPerTick, raPerTick;
    };
    const Case cases[] = {
        {SlewDirection::North, kDecStep, 0},
        {SlewDirection::South, -kDecStep, 0},
        {SlewDirection::East, 0, kRaStep},
        {SlewDirection::West, 0, -kRaStep},
    };
    // Where the pointer is when the mouse button comes up: on the button, or dragged off it
    // past any of its four edges.
    const std::pair<const char*, QPoint (*)(QSize)> releases[] = {
        {"on the button", [](QSize s) { return QPoint(s.width() / 2, s.height() / 2); }},
        {"beyond the right edge", [](QSize s) { return QPoint(s.width() + 20, s.height() / 2); }},
        {"beyond the bottom edge", [](QSize s) { return QPoint(s.width() / 2, s.height() + 20); }},
        {"beyond the left edge", [](QSize s) { return QPoint(-20, s.height() / 2); }},
        {"beyond the top edge", [](QSize s) { return QPoint(s.width() / 2, -20); }},
    };
    for (const Case& c : cases) {
        for (const auto& [where, releasePoint] : releases) {
            QPushButton* button = Button(*window, c.direction);
            SCOPED_TRACE(button->objectName().toStdString() + " released " + where);
            const TelescopeDrive& drive = window->Drive();
            const long double dec0 = drive.TelescopeDec(), ra0 = drive.TelescopeRA();

            Press(button);
            ASSERT_TRUE(drive.ManualSlewing());
            EXPECT_TRUE(window->ManualSlewTimerRunning());
            EXPECT_TRUE(button->isEnabled());
            ExpectOtherControls(*window, c.direction, false);
            for (int tick = 0; tick < 3; ++tick) window->SlewTimerTimer();
            EXPECT_NEAR(static_cast<double>(drive.TelescopeDec() - dec0),
                        static_cast<double>(3 * c.decPerTick), 1e-9);
            EXPECT_NEAR(static_cast<double>(drive.TelescopeRA() - ra0),
                        static_cast<double>(3 * c.raPerTick), 1e-9);

            Release(button, Qt::LeftButton, releasePoint(button->size()));
            EXPECT_FALSE(drive.ManualSlewing());
            EXPECT_FALSE(window->ManualSlewTimerRunning());
            ExpectOtherControls(*window, c.direction, true);
            const long double dec1 = drive.TelescopeDec(), ra1 = drive.TelescopeRA();
            window->SlewTimerTimer();  // a tick already queued moves nothing
            EXPECT_EQ(drive.TelescopeDec(), dec1);
            EXPECT_EQ(drive.TelescopeRA(), ra1);
        }
    }
}

TEST_F(DirectionButtonsTest, OnlyTheLeftButtonOfTheMouseSlews) {
    auto window = RunWithDriveOn();
    const TelescopeDrive& drive = window->Drive();
    const long double dec0 = drive.TelescopeDec(), ra0 = drive.TelescopeRA();
    for (const SlewDirection d :
         {SlewDirection::North, SlewDirection::South, SlewDirection::East, SlewDirection::West}) {
        for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
            QPushButton* button = Button(*window, d);
            SCOPED_TRACE(button->objectName().toStdString());
            Press(button, other);
            EXPECT_FALSE(drive.ManualSlewing());
            EXPECT_FALSE(window->ManualSlewTimerRunning());
            ExpectOtherControls(*window, d, true);
            Release(button, other);
        }
    }
    window->SlewTimerTimer();
    EXPECT_EQ(drive.TelescopeDec(), dec0);
    EXPECT_EQ(drive.TelescopeRA(), ra0);

    // While "N" is held, the other mouse buttons and the disabled buttons change nothing.
    QPushButton* north = window->Console().NBtn;
    Press(north);
    ASSERT_TRUE(drive.ManualSlewing());
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        Press(north, other);
        Release(north, other);
    }
    Press(window->Console().SBtn);
    Release(window->Console().SBtn);
    EXPECT_TRUE(drive.ManualSlewing());
    EXPECT_EQ(drive.SlewDirection(), SlewDirection::North);
    window->SlewTimerTimer();
    EXPECT_NEAR(static_cast<double>(drive.TelescopeDec() - dec0), static_cast<double>(kDecStep),
                1e-9);
    Release(north);
    EXPECT_FALSE(drive.ManualSlewing());
}

// Tapping a button to nudge the telescope: the desktop reports the second of two quick presses
// as a double click, and it moves the telescope like any other press.
TEST_F(DirectionButtonsTest, EveryTapOfQuickTapsMovesTheTelescope) {
    auto window = RunWithDriveOn();
    const TelescopeDrive& drive = window->Drive();
    QPushButton* north = window->Console().NBtn;
    const QPoint centre = north->rect().center();
    const long double dec0 = drive.TelescopeDec();
    for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        MouseAt(north, press, Qt::LeftButton, centre);
        EXPECT_TRUE(drive.ManualSlewing());
        window->SlewTimerTimer();
        MouseAt(north, QEvent::MouseButtonRelease, Qt::LeftButton, centre);
        EXPECT_FALSE(drive.ManualSlewing());
    }
    EXPECT_NEAR(static_cast<double>(drive.TelescopeDec() - dec0), static_cast<double>(4 * kDecStep),
                1e-9);
    MouseAt(north, QEvent::MouseButtonDblClick, Qt::RightButton, centre);
    EXPECT_FALSE(drive.ManualSlewing());
}

// Holding "N" through the celestial pole: the telescope swings round 12 hours, comes down the
// far side, and the two buttons trade captions so that each names where it moves the telescope.
TEST_F(DirectionButtonsTest, CaptionsSwapWhenTheTelescopeGoesOverThePole) {
    auto window = RunWithDriveOn();
    window->Console().RateUp->click();
    ASSERT_EQ(window->Console().RateLbl->text(), "100");
    const TelescopeDrive& drive = window->Drive();
    QPushButton* nBtn = window->Console().NBtn;
    QPushButton* sBtn = window->Console().SBtn;
    const long double ra0 = drive.TelescopeRA();

    Press(nBtn);
    for (int tick = 0; tick < 100 && !drive.PoleFlipped(); ++tick) window->SlewTimerTimer();
    ASSERT_TRUE(drive.PoleFlipped());
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    EXPECT_EQ(nBtn->text(), "S");
    EXPECT_EQ(sBtn->text(), "N");
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()),
                static_cast<double>(NormalizeHours(ra0 + 12)), 1e-9);
    long double dec = drive.TelescopeDec();
    window->SlewTimerTimer();
    EXPECT_LT(drive.TelescopeDec(), dec);  // the button captioned "S" now moves it south
    Release(nBtn);
    EXPECT_FALSE(drive.ManualSlewing());

    // The button now captioned "N" takes it back over the pole, and the captions come back.
    Press(sBtn);
    dec = drive.TelescopeDec();
    window->SlewTimerTimer();
    EXPECT_GT(drive.TelescopeDec(), dec);
    for (int tick = 0; tick < 100 && drive.PoleFlipped(); ++tick) window->SlewTimerTimer();
    EXPECT_FALSE(drive.PoleFlipped());
    Release(sBtn);
    EXPECT_EQ(desktop.prompts.Beeps(), 2);
    EXPECT_EQ(nBtn->text(), "N");
    EXPECT_EQ(sBtn->text(), "S");
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()), static_cast<double>(ra0), 1e-9);
}

// With the drive off the sky drifts: letting go of "E" or "W" brings the clock up to date at
// once; "N" and "S" wait for the next second.
TEST_F(DirectionButtonsTest, EastWestReleaseWithTheDriveOffUpdatesTheClockAtOnce) {
    auto window = Start();
    window->Item("Run1")->trigger();
    ASSERT_EQ(window->Console().LTTxt->text(), "12:00:00");
    const std::pair<SlewDirection, const char*> cases[] = {
        {SlewDirection::North, "12:00:00"},
        {SlewDirection::East, "12:00:30"},
        {SlewDirection::South, "12:00:30"},
        {SlewDirection::West, "12:01:00"},
    };
    for (const auto& [direction, shown] : cases) {
        QPushButton* button = Button(*window, direction);
        SCOPED_TRACE(button->objectName().toStdString());
        Press(button);
        desktop.clock.AdvanceSeconds(15);
        Release(button);
        EXPECT_EQ(window->Console().LTTxt->text(), shown);
    }
}

}  // namespace
}  // namespace lab
