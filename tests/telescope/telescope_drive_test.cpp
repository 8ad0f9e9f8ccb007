// The station clock and the telescope drive: tracking, drifting, manual and target slews,
// the horizon limits and the pulsar in the beam.

#include "telescope/telescope_drive.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/angles.h"
#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "prompter_script.h"

namespace lab {
namespace {

// Indexes by the enumerator's integer value, in the order North, South, East, West. The names
// appear in limit messages and in recorded events.
const char* Name(SlewDirection d) {
    static const char* const kNames[] = {"North", "South", "East", "West"};
    return kNames[static_cast<int>(d)];
}

// Records what the drive tells the console, with the number of prompts shown before each event.
class RecordingListener : public DriveListener {
public:
    // Keeps a reference to the prompter, so the prompter must outlive the listener; the fixture
    // declares desktop first.
    explicit RecordingListener(const ScriptedPrompter& prompts) : prompts_(prompts) {}

    void DriveSwitched(bool on) override {
        Log(std::string("DriveSwitched ") + (on ? "on" : "off"));
    }
    void WesternLimitReached() override { Log("WesternLimitReached"); }
    void ManualSlewStarted(SlewDirection d) override {
        Log(std::string("ManualSlewStarted ") + Name(d));
    }
    void ManualSlewEnded(bool atLimit) override {
        Log(atLimit ? "ManualSlewEnded at limit" : "ManualSlewEnded");
    }
    void PoleCrossed(bool flipped) override {
        Log(flipped ? "PoleCrossed flipped" : "PoleCrossed back");
    }
    void TargetSlewStarted() override { Log("TargetSlewStarted"); }
    void TargetSlewPaused(bool paused) override {
        Log(paused ? "TargetSlewPaused" : "TargetSlewResumed");
    }
    void TargetSlewEnded() override { Log("TargetSlewEnded"); }
    // Counted instead of logged, so events holds only the discrete notices, which the tests
    // compare as whole lists.
    void PointingChanged() override { ++pointingChanges; }
    void RateChanged(int step) override { Log("RateChanged " + std::to_string(step)); }
    void MapStatusChanged(const std::string& status) override { Log("MapStatus " + status); }

    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // The number of prompts that had been shown when `event` first came.
    std::size_t PromptsBefore(const std::string& event) const {
        const auto it = std::find(events.begin(), events.end(), event);
        // An event never seen gives the largest size_t, which no prompt count can equal.
        return it == events.end() ? ~std::size_t{0} : promptsAt[it - events.begin()];
    }
    void Clear() {
        events.clear();
        promptsAt.clear();
        pointingChanges = 0;
    }

    std::vector<std::string> events;
    std::vector<std::size_t> promptsAt;
    int pointingChanges = 0;

private:
    void Log(std::string event) {
        events.push_back(std::move(event));
        // Each event is stored with the prompt history length at that moment, so a test can tell
        // whether a message box came before or after it.
        promptsAt.push_back(prompts_.History().size());
    }
    const ScriptedPrompter& prompts_;
};

std::string RaText(long double hours) {
    // RA text with two decimals of seconds, as in the drive's messages: "15 Hr   00 M   00.00 S".
    return FormatDms(2, " Hr   ", " M   ", " S", hours);
}
std::string DecText(long double degrees) {
    return FormatDms(1, " Deg   ", " '   ", " \"", degrees);
}
std::string Coordinates(long double ra, long double dec) {
    // Joined with CRLF, as in the expected confirmation texts.
    return "RA:  " + RaText(ra) + "\r\nDec: " + DecText(dec);
}

// Altitude in degrees of a pointing seen from `latitudeDeg`.
double AltitudeDeg(double latitudeDeg, double decDeg, double haHours) {
    const double lat = latitudeDeg * M_PI / 180, dec = decDeg * M_PI / 180;
    const double ha = haHours * M_PI / 12;
    // sin alt = sin dec sin lat + cos dec cos ha cos lat, with the hour angle converted at π/12 a
    // radian per hour. At latitude 40, hour angle 0 and declination 40 this gives 90.
    return std::asin(std::sin(dec) * std::sin(lat) + std::cos(dec) * std::cos(ha) * std::cos(lat)) *
           180 / M_PI;
}

// A station at latitude 40 N, longitude 80 W, five hours behind UT, horizon limit 10 degrees;
// the console has just been started and the clock has ticked once (RA = LST, at the zenith).
class DriveTest : public ::testing::Test {
protected:
    DriveTest() {
        options.Latitude = DegToRad(40.0L);
        options.Longitude = DegToRad(-80.0L);
        options.HorizonLimit = DegToRad(10.0L);
        // LimitSlewing on makes IsAboveHorizon apply the limit; HorizonTest switches it per row.
        options.LimitSlewing = 1;
        // At step 4, labelled 10, a base of 50 gives 500 arcseconds a tick. MaxSlewRate 5 allows
        // the fastest step.
        options.BaseSlewRate = 50;
        options.MaxSlewRate = 5;
        // The zone in days: five hours is 5/24.
        time.ZoneDays = 5.0L / 24;
        drive.Start();
        // One tick brings RA to the sidereal time. The listener is then cleared, so each test
        // starts with no recorded events.
        Tick();
        listener.Clear();
    }

    // No catalogue is passed, so no beam search runs on these ticks.
    void Tick() { drive.ClockTick(desktop.clock.Now(), nullptr); }

    // Puts the telescope at (ra, dec) at once through a test-mode slew.
    void PointAt(long double ra, long double dec) {
        // Test mode makes the slew land at once, and LimitSlewing off keeps the horizon check from
        // refusing the target. Only these two options are put back afterwards.
        const auto saved = options;
        options.TestMode = 1;
        options.LimitSlewing = 0;
        drive.SetTargetRA(ra);
        drive.SetTargetDec(dec);
        // The Yes answer must be queued before StartTargetSlew asks for it.
        desktop.prompts.ExpectMessage(
            "Confirm Slew", "Slew Telescope to Target Coordinates?\r\n\r\n" + Coordinates(ra, dec),
            Answer::Yes);
        drive.StartTargetSlew();
        options.TestMode = saved.TestMode;
        options.LimitSlewing = saved.LimitSlewing;
        listener.Clear();
    }

    // Runs the target slew to its end (the "Slew Completed" message must have been expected).
    int RunTargetSlew() {
        int ticks = 0;
        // Capped at 10000 ticks, so a slew that never ends fails the caller's checks instead of
        // hanging.
        while (drive.TargetSlewing() && ticks < 10000) {
            drive.TargetSlewTick();
            ++ticks;
        }
        return ticks;
    }

    void ExpectCompleted() {
        desktop.prompts.ExpectMessage("Slew Completed",
                                      "Telescope Has Reached the Target Coordinates", Answer::Ok,
                                      Buttons::Ok, Icon::Information);
    }

    testing::TestDesktop desktop;
    OptionsRecord options;
    StationTime time;
    RecordingListener listener{desktop.prompts};
    TelescopeDrive drive{desktop.prompts, options, time, listener};
};

TEST_F(DriveTest, StartsAtTheZenithWithTheDriveOff) {
    // Start resets the state the fixture's tick changed, putting RA back to 0.
    drive.Start();
    EXPECT_FALSE(drive.Tracking());
    EXPECT_FALSE(drive.ManualSlewing());
    EXPECT_FALSE(drive.TargetSlewing());
    EXPECT_FALSE(drive.PoleFlipped());
    EXPECT_EQ(drive.RateStep(), 4);
    EXPECT_EQ(drive.RateLabel(), "10");
    EXPECT_NEAR(static_cast<double>(drive.SlewRate()), 500, 1e-9);
    EXPECT_EQ(drive.TelescopeRA(), 0);
    EXPECT_EQ(drive.HourAngle(), 0);
    // The declination equals the latitude, 40, which with hour angle 0 is the zenith.
    EXPECT_NEAR(static_cast<double>(drive.TelescopeDec()), 40, 1e-12);
    // The first tick brings the right ascension to the local sidereal time.
    Tick();
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()), static_cast<double>(drive.Lst()), 1e-12);
    EXPECT_EQ(drive.HourAngle(), 0);
}

TEST_F(DriveTest, SkyDriftsThroughTheBeamUntilTheDriveTracks) {
    // Drive off: the hour angle stays and the right ascension follows the sidereal time.
    desktop.clock.AdvanceSeconds(3600);
    // One hour with the drive off: the hour angle stays 0 while RA follows LST, and the one tick
    // gives one pointing change.
    Tick();
    EXPECT_EQ(drive.HourAngle(), 0);
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()), static_cast<double>(drive.Lst()), 1e-12);
    EXPECT_EQ(listener.pointingChanges, 1);

    drive.DriveBtnClick();
    EXPECT_TRUE(drive.Tracking());
    const long double ra = drive.TelescopeRA();
    desktop.clock.AdvanceSeconds(3600);
    Tick();
    EXPECT_EQ(drive.TelescopeRA(), ra);
    // Tracking holds RA fixed, so the hour angle grows by one sidereal hour per solar hour,
    // 1.0027379.
    EXPECT_NEAR(static_cast<double>(drive.HourAngle()), 1.0027379, 1e-6);  // one sidereal hour

    drive.DriveBtnClick();
    const long double ha = drive.HourAngle();
    desktop.clock.AdvanceSeconds(3600);
    Tick();
    EXPECT_EQ(drive.HourAngle(), ha);
    // Once the drive is off again, the hour angle is frozen and RA is LST minus the hour angle,
    // wrapped into 0 to 24 hours.
    EXPECT_EQ(drive.TelescopeRA(), NormalizeHours(drive.Lst() - ha));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"DriveSwitched on", "DriveSwitched off"}));
}

TEST_F(DriveTest, WesternLimitTurnsTheDriveOff) {
    drive.DriveBtnClick();
    listener.Clear();
    for (int hour = 1; hour <= 7; ++hour) {  // 7 hours west the zenith is 15 degrees high
        desktop.clock.AdvanceSeconds(3600);
        Tick();
    }
    EXPECT_TRUE(drive.Tracking());
    const long double lastHa = drive.HourAngle();

    // Queued before the tick that takes the pointing below the limit; with Ok answered, the tick
    // returns with the drive off.
    desktop.prompts.ExpectMessage(
        "Horizon Limit Reached!",
        "The Scope Has Reached the Western Limit!\r\n\r\nThe Clock Drive Has Been Turned Off.",
        Answer::Ok, Buttons::Ok, Icon::Stop);
    desktop.clock.AdvanceSeconds(3600);  // 8 hours: below 10 degrees
    Tick();
    EXPECT_FALSE(drive.Tracking());
    // Only the label changes (no DriveSwitched), before the message.
    EXPECT_EQ(listener.events, std::vector<std::string>{"WesternLimitReached"});
    EXPECT_EQ(listener.PromptsBefore("WesternLimitReached"), 0u);
    // The telescope keeps its last hour angle above the limit and drifts with the sky.
    EXPECT_EQ(drive.HourAngle(), lastHa);
    EXPECT_EQ(drive.TelescopeRA(), NormalizeHours(drive.Lst() - lastHa));
    EXPECT_TRUE(drive.IsAboveHorizon(drive.TelescopeDec(), drive.HourAngle()));
}

TEST_F(DriveTest, HorizonTest) {
    struct Case {
        double dec, ha;
        bool limited, above;
    };
    // At hour angle 0 a star's altitude here is 90 - |40 - dec|: -39.99 gives 10.01 degrees and
    // -40.01 gives 9.99. At hour angle 12 it is dec - 50, so 59.99 gives 9.99 and 60.01 gives
    // 10.01. With limits off, -60 passes although it never rises.
    const Case cases[] = {
        {40, 0, true, true},     {-39.99, 0, true, true}, {-40.01, 0, true, false},
        {40, 12, true, false},   {-60, 0, false, true},   {59.99, 12, true, false},
        {60.01, 12, true, true},
    };
    for (const Case& c : cases) {
        options.LimitSlewing = c.limited;
        EXPECT_EQ(drive.IsAboveHorizon(c.dec, c.ha), c.above) << c.dec << " " << c.ha;
    }
}

TEST_F(DriveTest, HoldingNorthCrossesThePoleAndBack) {
    const long double ra0 = drive.TelescopeRA(), ha0 = drive.HourAngle();
    drive.PressDirection(SlewDirection::North);
    EXPECT_TRUE(drive.ManualSlewing());
    // The click changes nothing while the manual slew runs.
    drive.DriveBtnClick();  // ignored during a manual slew
    EXPECT_FALSE(drive.Tracking());

    int ticks = 0;
    while (!drive.PoleFlipped() && ticks++ < 1000) drive.ManualSlewTick();
    // Crossing the pole moves RA and the hour angle by 12 hours, beeps once, and leaves the
    // declination just under 90.
    ASSERT_TRUE(drive.PoleFlipped());
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()),
                static_cast<double>(NormalizeHours(ra0 + 12)), 1e-12);
    EXPECT_EQ(drive.HourAngle(), ha0 + 12);
    EXPECT_GT(drive.TelescopeDec(), 89.8);
    EXPECT_LT(drive.TelescopeDec(), 90);
    long double dec = drive.TelescopeDec();
    drive.ManualSlewTick();  // the declination falls again on the far side
    EXPECT_LT(drive.TelescopeDec(), dec);
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    // North and South releases return false; only East or West with the drive off asks for an
    // immediate clock tick.
    EXPECT_FALSE(drive.ReleaseDirection(SlewDirection::North));
    EXPECT_FALSE(drive.ManualSlewing());

    // The other button, now captioned "N", brings it back over the pole.
    drive.PressDirection(SlewDirection::South);
    ticks = 0;
    while (drive.PoleFlipped() && ticks++ < 1000) drive.ManualSlewTick();
    EXPECT_FALSE(drive.PoleFlipped());
    // The second crossing beeps again and brings RA back to its starting value.
    EXPECT_EQ(desktop.prompts.Beeps(), 2);
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()), static_cast<double>(ra0), 1e-12);
    EXPECT_EQ(drive.HourAngle(), ha0 + 24);  // the hour angle is never reduced
    dec = drive.TelescopeDec();
    drive.ManualSlewTick();
    EXPECT_LT(drive.TelescopeDec(), dec);
    drive.ReleaseDirection(SlewDirection::South);

    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ManualSlewStarted North", "PoleCrossed flipped",
                                        "ManualSlewEnded", "ManualSlewStarted South",
                                        "PoleCrossed back", "ManualSlewEnded"}));
}

TEST_F(DriveTest, PoleIsNotCrossedWhenTheFarSideIsBelowTheLimit) {
    // The pole stands 40 degrees high; with the limit just below, the far side of the pole is
    // out of reach and the slew stops short of it without changing sides.
    options.HorizonLimit = DegToRad(39.95L);
    options.BaseSlewRate = 70;  // steps of 0.194 degrees, which do not land on the pole
    drive.Start();
    Tick();
    const long double ra0 = drive.TelescopeRA(), ha0 = drive.HourAngle();
    // The North limit message is queued before the press, since the slew stops during the ticks.
    desktop.prompts.ExpectMessage("Slew Limit Reached!",
                                  "The Scope Has Reached the North Horizon Limit!", Answer::Ok,
                                  Buttons::Ok, Icon::Stop);
    drive.PressDirection(SlewDirection::North);
    for (int ticks = 0; drive.ManualSlewing() && ticks < 1000; ++ticks) drive.ManualSlewTick();
    EXPECT_FALSE(drive.ManualSlewing());
    EXPECT_FALSE(drive.PoleFlipped());
    EXPECT_EQ(desktop.prompts.Beeps(), 0);
    // RA and hour angle are unchanged: the slew ended on the near side, short of the pole.
    EXPECT_EQ(drive.TelescopeRA(), ra0);
    EXPECT_EQ(drive.HourAngle(), ha0);
    EXPECT_GT(drive.TelescopeDec(), 89.8);
    EXPECT_FALSE(listener.Has("PoleCrossed flipped"));
}

// Presses while a slew runs (the held button again, or another one) change nothing; only the
// release of the held button ends the slew.
TEST_F(DriveTest, PressesDuringASlewAreIgnoredAndItsReleaseEndsIt) {
    drive.PressDirection(SlewDirection::East);
    drive.ManualSlewTick();
    drive.PressDirection(SlewDirection::East);
    drive.PressDirection(SlewDirection::North);
    EXPECT_TRUE(drive.ManualSlewing());
    EXPECT_EQ(drive.SlewDirection(), SlewDirection::East);

    const long double ra = drive.TelescopeRA(), ha = drive.HourAngle();
    // 500 arcseconds in hours is 500 / 3600 degrees divided by 15 degrees an hour, about 0.00926
    // h. East raises RA and lowers the hour angle by that amount.
    const long double step = 500.0L / 3600 / 15;
    drive.ManualSlewTick();
    EXPECT_NEAR(static_cast<double>(drive.TelescopeRA()),
                static_cast<double>(NormalizeHours(ra + step)), 1e-12);
    EXPECT_NEAR(static_cast<double>(drive.HourAngle()), static_cast<double>(ha - step), 1e-12);

    // Releasing a button other than the held one returns false and leaves the slew running.
    EXPECT_FALSE(drive.ReleaseDirection(SlewDirection::North));
    EXPECT_TRUE(drive.ManualSlewing());
    EXPECT_TRUE(drive.ReleaseDirection(SlewDirection::East));
    EXPECT_FALSE(drive.ManualSlewing());
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ManualSlewStarted East", "ManualSlewEnded"}));
}

TEST_F(DriveTest, EastWestReleaseWithTheDriveOffAsksForAClockTick) {
    struct Case {
        SlewDirection direction;
        bool tracking, tickNow;
    };
    // Only East or West released with the drive off returns true. With the drive tracking, or for
    // North, it returns false.
    const Case cases[] = {
        {SlewDirection::East, false, true},
        {SlewDirection::West, false, true},
        {SlewDirection::West, true, false},
        {SlewDirection::North, false, false},
    };
    for (const Case& c : cases) {
        // Toggled only when needed, since the drive's state carries over from the previous row.
        if (drive.Tracking() != c.tracking) drive.DriveBtnClick();
        drive.PressDirection(c.direction);
        EXPECT_EQ(drive.ReleaseDirection(c.direction), c.tickNow) << Name(c.direction);
    }
}

TEST_F(DriveTest, ManualSlewStopsAtTheHorizonLimitOfItsDirection) {
    for (const SlewDirection d :
         {SlewDirection::North, SlewDirection::South, SlewDirection::East, SlewDirection::West}) {
        SCOPED_TRACE(Name(d));
        // Each direction restarts at the zenith at 5000 arcseconds a tick, so the limit is reached
        // well inside the 1000-tick cap.
        drive.Start();
        Tick();
        drive.RateUp();  // 5000 arcseconds a tick
        listener.Clear();
        desktop.prompts.ExpectMessage(
            "Slew Limit Reached!",
            std::string("The Scope Has Reached the ") + Name(d) + " Horizon Limit!", Answer::Ok,
            Buttons::Ok, Icon::Stop);
        const std::size_t promptsBefore = desktop.prompts.History().size();
        drive.PressDirection(d);
        for (int ticks = 0; drive.ManualSlewing() && ticks < 1000; ++ticks) drive.ManualSlewTick();
        EXPECT_FALSE(drive.ManualSlewing());
        EXPECT_EQ(listener.events.back(), "ManualSlewEnded at limit");
        // promptsAt equal to the count before the press shows the slew-end notice came before the
        // limit message.
        EXPECT_EQ(listener.promptsAt.back(), promptsBefore);
        // Stopped at the last position above the limit, within one step of it.
        const double altitude = AltitudeDeg(40, static_cast<double>(drive.TelescopeDec()),
                                            static_cast<double>(drive.HourAngle()));
        EXPECT_GT(altitude, 10);
        // One step at 5000 arcseconds is about 1.39 degrees.
        EXPECT_LT(altitude, 10 + 5000.0 / 3600);
        desktop.prompts.VerifyDone();
    }
}

TEST_F(DriveTest, RateSteps) {
    struct Step {
        int step;
        const char* label;
        double rate;  // arcseconds per tick with a base of 50
    };
    // Each step is ten times the one below. With base 50, step 3 is the base itself and step 1 is
    // 0.5 arcseconds.
    const Step steps[] = {
        {1, "1/100", 0.5}, {2, "1/10", 5}, {3, "1", 50}, {4, "10", 500}, {5, "100", 5000},
    };
    // Three calls reach step 1, and the further calls show it stays there.
    for (int i = 0; i < 4; ++i) drive.RateDown();
    drive.RateDown();  // no step below 1
    for (const Step& s : steps) {
        EXPECT_EQ(drive.RateStep(), s.step);
        EXPECT_EQ(drive.RateLabel(), s.label);
        EXPECT_NEAR(static_cast<double>(drive.SlewRate()), s.rate, s.rate * 1e-12);
        drive.RateUp();
    }
    EXPECT_EQ(drive.RateStep(), 5);  // no sixth step

    // Without fast slewing the spin stops at 4, and a change of the options steps down to it.
    options.MaxSlewRate = 4;
    // A lower MaxSlewRate does not move the current step by itself. Only LimitRateTo brings it
    // down, reporting the new step.
    drive.RateUp();
    EXPECT_EQ(drive.RateStep(), 5);
    listener.Clear();
    drive.LimitRateTo(options.MaxSlewRate);
    EXPECT_EQ(drive.RateStep(), 4);
    EXPECT_EQ(drive.RateLabel(), "10");
    EXPECT_EQ(listener.events, std::vector<std::string>{"RateChanged 4"});
    drive.RateUp();
    EXPECT_EQ(drive.RateStep(), 4);
    drive.LimitRateTo(0);  // a maximum below the first step ends at the first step
    EXPECT_EQ(drive.RateStep(), 1);
}

// A new base slew rate in the options moves the telescope at once, also in a slew under way,
// each direction keeping its sense.
TEST_F(DriveTest, NewBaseSlewRateTakesEffectAtOnce) {
    struct Case {
        SlewDirection direction;
        long double decPerTick, raPerTick;  // with a base of 20 at step 4: 200 arcsec a tick
    };
    const Case cases[] = {
        {SlewDirection::North, 200.0L / 3600, 0},
        {SlewDirection::South, -200.0L / 3600, 0},
        {SlewDirection::East, 0, 200.0L / 3600 / 15},
        {SlewDirection::West, 0, -200.0L / 3600 / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.direction));
        // Each row resets the base to 50 and has the drive reread it, since the previous row left
        // it at 20.
        options.BaseSlewRate = 50;
        drive.FollowOptions();
        EXPECT_EQ(drive.SlewRate(), 500);
        drive.PressDirection(c.direction);
        drive.ManualSlewTick();
        options.BaseSlewRate = 20;
        drive.FollowOptions();
        // At step 4 the rate is ten times the base, so 20 gives 200.
        EXPECT_EQ(drive.SlewRate(), 200);
        const long double dec = drive.TelescopeDec(), ra = drive.TelescopeRA();
        // The tick after the change moves at the new rate in the direction's own sense: North
        // raises the declination and East raises RA.
        drive.ManualSlewTick();
        EXPECT_NEAR(static_cast<double>(drive.TelescopeDec() - dec),
                    static_cast<double>(c.decPerTick), 1e-12);
        EXPECT_NEAR(static_cast<double>(drive.TelescopeRA() - ra), static_cast<double>(c.raPerTick),
                    1e-12);
        drive.ReleaseDirection(c.direction);
    }
}

TEST_F(DriveTest, TargetSlewGoesDeclinationFirstThenTheShorterWayInRightAscension) {
    // Limits are off so no leg of the path can be refused.
    options.LimitSlewing = 0;
    PointAt(2.0L, 30.0L);
    // Leaves step 3, so the start of the target slew can be seen stepping the rate up to 5.
    drive.RateDown();
    listener.Clear();
    const long double ha0 = drive.HourAngle();

    drive.SetTargetRA(15.0L);  // 13 hours east, 11 hours west
    drive.SetTargetDec(45.0L);
    desktop.prompts.ExpectMessage("Confirm Slew",
                                  "Slew Telescope to Target Coordinates?\r\n\r\n"
                                  "RA:    15 Hr   00 M   00.00 S\r\nDec:   45 Deg   00 '   00.0 \"",
                                  Answer::Yes, Buttons::YesNo, Icon::Question);
    drive.StartTargetSlew();
    EXPECT_TRUE(drive.TargetSlewing());
    EXPECT_EQ(drive.RateStep(), 5);  // stepped up to the fastest rate
    EXPECT_EQ(drive.SlewDirection(), SlewDirection::North);
    EXPECT_EQ(drive.MapStatus(), "Slewing to Target Declination");

    int ticks = 0;
    while (drive.SlewDirection() == SlewDirection::North && ticks++ < 1000) {
        // RA does not change during the declination leg.
        EXPECT_EQ(drive.TelescopeRA(), 2.0L);
        drive.TargetSlewTick();
    }
    EXPECT_EQ(drive.TelescopeDec(), 45.0L);
    EXPECT_EQ(drive.SlewDirection(), SlewDirection::West);
    EXPECT_EQ(drive.MapStatus(), "Slewing to Target Right Ascension");

    ExpectCompleted();
    RunTargetSlew();
    EXPECT_EQ(drive.TelescopeRA(), 15.0L);
    EXPECT_EQ(drive.TelescopeDec(), 45.0L);
    // West raises the hour angle, here by the 11 hours of the shorter way.
    EXPECT_NEAR(static_cast<double>(drive.HourAngle() - ha0), 11, 1e-12);
    EXPECT_EQ(drive.MapStatus(), "");
    EXPECT_EQ(listener.events.back(), "TargetSlewEnded");
    // The end notice comes after every prompt but one, so the Slew Completed message is shown
    // after it.
    EXPECT_EQ(listener.PromptsBefore("TargetSlewEnded"), desktop.prompts.History().size() - 1);
    EXPECT_TRUE(listener.Has("TargetSlewStarted"));
}

TEST_F(DriveTest, TargetSlewInRightAscensionEndsOnTheTargetAcrossZeroHours) {
    options.LimitSlewing = 0;
    struct Case {
        long double from, to;
        SlewDirection direction;
        double path;  // hours
    };
    // Each row gives the direction of the shorter way and its length. From 23.9 to 0.1 h the path
    // is 0.2 h east across 0 h, not 23.8 h west. A target of 24 h becomes 0 h, so 13 to 0 is 11 h
    // east.
    const Case cases[] = {
        {2.0L, 15.0L, SlewDirection::West, 11},     {15.0L, 2.0L, SlewDirection::East, 11},
        {23.9L, 0.1L, SlewDirection::East, 0.2},    {0.1L, 23.9L, SlewDirection::West, 0.2},
        {23.95L, 0.01L, SlewDirection::East, 0.06}, {0.01L, 23.95L, SlewDirection::West, 0.06},
        {13.0L, 24.0L, SlewDirection::East, 11},  // a target of 24 h is 0 h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatFixed(2, c.from) + " -> " + FormatFixed(2, c.to));
        PointAt(c.from, 30);
        drive.SetTargetRA(c.to);
        drive.SetTargetDec(31);
        const long double target = NormalizeHours(c.to);
        EXPECT_EQ(drive.TargetRA(), target);
        desktop.prompts.ExpectMessage(
            "Confirm Slew",
            "Slew Telescope to Target Coordinates?\r\n\r\n" + Coordinates(target, 31), Answer::Yes);
        drive.StartTargetSlew();
        const long double ha0 = drive.HourAngle();
        ExpectCompleted();
        for (int ticks = 0; drive.TargetSlewing() && ticks < 1000; ++ticks) {
            drive.TargetSlewTick();
            // Declination-leg ticks report North and are skipped; only the RA leg's direction and
            // progress are checked.
            if (drive.SlewDirection() == SlewDirection::North) continue;
            EXPECT_EQ(drive.SlewDirection(), c.direction);
            // Never past the target: the hour angle has moved at most the whole path.
            EXPECT_LE(std::fabs(static_cast<double>(drive.HourAngle() - ha0)), c.path + 1e-12);
        }
        EXPECT_FALSE(drive.TargetSlewing());
        EXPECT_EQ(drive.TelescopeRA(), target);
        // East lowers the hour angle and West raises it.
        const double sense = c.direction == SlewDirection::East ? -1 : 1;
        EXPECT_NEAR(static_cast<double>(drive.HourAngle() - ha0), sense * c.path, 1e-12);
        desktop.prompts.VerifyDone();
    }
}

TEST_F(DriveTest, TestModeSlewsAtOnce) {
    options.TestMode = 1;
    // 1.5 hours west of the meridian at declination 35, well above the limit from latitude 40.
    const long double ra = NormalizeHours(drive.Lst() - 1.5L);  // 1.5 hours west
    drive.SetTargetRA(ra);
    drive.SetTargetDec(35);
    desktop.prompts.ExpectMessage(
        "Confirm Slew", "Slew Telescope to Target Coordinates?\r\n\r\n" + Coordinates(ra, 35),
        Answer::Yes);
    drive.StartTargetSlew();
    EXPECT_FALSE(drive.TargetSlewing());
    EXPECT_EQ(drive.TelescopeRA(), ra);
    EXPECT_EQ(drive.TelescopeDec(), 35);
    // The hour angle is exactly LST minus RA, unwrapped, as set by the immediate move.
    EXPECT_EQ(drive.HourAngle(), drive.Lst() - ra);
    EXPECT_FALSE(listener.Has("TargetSlewStarted"));
    EXPECT_EQ(listener.pointingChanges, 1);
    drive.TargetSlewTick();  // no slew runs, and no "Slew Completed" follows
    EXPECT_EQ(drive.TelescopeDec(), 35);
}

TEST_F(DriveTest, TransitTelescopeMovesInDeclinationOnly) {
    // With TelescopeType 1 the drive takes the meridian transit path that the messages below name.
    options.TelescopeType = 1;
    const long double ra = drive.TelescopeRA(), ha = drive.HourAngle();
    // The target's own right ascension would put it 12 hours away, below the horizon; the
    // transit telescope tests the declination at its own hour angle.
    drive.SetTargetRA(NormalizeHours(drive.Lst() + 12));
    drive.SetTargetDec(20);

    const std::string transit = "Telescope Can Slew in Declination Only.";
    // Cancel on the transit notice ends the request without a slew.
    desktop.prompts.ExpectMessage("Meridian Transit Telescope", transit, Answer::Cancel,
                                  Buttons::OkCancel, Icon::Information);
    drive.StartTargetSlew();
    EXPECT_FALSE(drive.TargetSlewing());

    desktop.prompts.ExpectMessage("Meridian Transit Telescope", transit, Answer::Ok)
        .ExpectMessage(
            "Confirm Slew",
            "Slew Telescope to Target Declination?\r\n\r\nDec:   20 Deg   00 '   00.0 \"",
            Answer::Yes, Buttons::YesNo, Icon::Question);
    drive.StartTargetSlew();
    // From the zenith at 40 down to 20 the slew runs South, and RA and the hour angle stay put.
    EXPECT_EQ(drive.SlewDirection(), SlewDirection::South);
    ExpectCompleted();
    RunTargetSlew();
    EXPECT_EQ(drive.TelescopeDec(), 20);
    EXPECT_EQ(drive.TelescopeRA(), ra);
    EXPECT_EQ(drive.HourAngle(), ha);

    drive.SetTargetDec(-60);
    desktop.prompts.ExpectMessage("Meridian Transit Telescope", transit, Answer::Ok)
        .ExpectMessage(
            "Cannot Perform Slew",
            "Target Declination is Below the Horizon!\r\n\r\nDec:  -60 Deg   00 '   00.0 \"",
            Answer::Ok, Buttons::Ok, Icon::Stop);
    // At the telescope's own hour angle, -60 is below the limit, so after the notice the slew is
    // refused with the declination-only message.
    drive.StartTargetSlew();
    EXPECT_FALSE(drive.TargetSlewing());
    EXPECT_EQ(drive.TelescopeDec(), 20);
}

TEST_F(DriveTest, RefusesNeedlessAndBelowHorizonTargets) {
    drive.SetTargetRA(drive.TelescopeRA());
    drive.SetTargetDec(drive.TelescopeDec());
    desktop.prompts.ExpectMessage("No Slew Needed!", "Telescope is at Target Coordinates!",
                                  Answer::Ok, Buttons::Ok, Icon::Warning);
    // A target equal to the pointing is refused with a warning.
    drive.StartTargetSlew();

    drive.SetTargetRA(6.5L);
    drive.SetTargetDec(-60.5L);  // never higher than -10.5 degrees here
    desktop.prompts.ExpectMessage("Cannot Perform Slew",
                                  "Target Coordinates are Below the Horizon!\r\n\r\n"
                                  "RA:     6 Hr   30 M   00.00 S\r\n"
                                  "Dec:  -60 Deg   30 '   00.0 \"",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    drive.StartTargetSlew();
    EXPECT_FALSE(drive.TargetSlewing());
    // A refused target leaves the rate at step 4, whereas a started slew steps up to 5, and it
    // sends the listener nothing.
    EXPECT_EQ(drive.RateStep(), 4);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(listener.pointingChanges, 0);
}

TEST_F(DriveTest, SetCoordinatesSuspendsARunningSlew) {
    // The first time, the dialog opens on the pointing.
    EXPECT_TRUE(drive.CoordinatesRequested());
    EXPECT_EQ(drive.TargetRA(), drive.TelescopeRA());
    EXPECT_EQ(drive.TargetDec(), drive.TelescopeDec());

    options.LimitSlewing = 0;
    PointAt(2, 30);
    drive.SetTargetRA(10);
    drive.SetTargetDec(60);
    desktop.prompts.ExpectMessage(
        "Confirm Slew", "Slew Telescope to Target Coordinates?\r\n\r\n" + Coordinates(10, 60),
        Answer::Yes);
    drive.StartTargetSlew();
    drive.TargetSlewTick();
    listener.Clear();

    desktop.prompts.ExpectMessage("Slew Suspended", "Terminate Current Slew?", Answer::No,
                                  Buttons::YesNo, Icon::Question);
    // With a slew running, the request pauses it and asks whether to end it. No resumes it and
    // returns false, with the resume notice one prompt after the pause.
    EXPECT_FALSE(drive.CoordinatesRequested());
    EXPECT_TRUE(drive.TargetSlewing());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"TargetSlewPaused", "TargetSlewResumed"}));
    EXPECT_EQ(listener.PromptsBefore("TargetSlewResumed"),
              listener.PromptsBefore("TargetSlewPaused") + 1);

    listener.Clear();
    desktop.prompts.ExpectMessage("Slew Suspended", "Terminate Current Slew?", Answer::Yes);
    // Yes ends the slew: the map status is cleared to an empty string before TargetSlewEnded, and
    // the request still returns false, so the dialog does not open.
    EXPECT_FALSE(drive.CoordinatesRequested());
    EXPECT_FALSE(drive.TargetSlewing());
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"TargetSlewPaused", "MapStatus ", "TargetSlewEnded"}));
    const long double dec = drive.TelescopeDec();
    // A tick after the end moves nothing.
    drive.TargetSlewTick();
    EXPECT_EQ(drive.TelescopeDec(), dec);

    // With no slew running, the dialog opens on the last target.
    EXPECT_TRUE(drive.CoordinatesRequested());
    EXPECT_EQ(drive.TargetRA(), 10);
    EXPECT_EQ(drive.TargetDec(), 60);
}

TEST_F(DriveTest, NewDateAndTimeKeepTheHourAngle) {
    drive.DriveBtnClick();
    desktop.clock.AdvanceSeconds(3600);
    Tick();
    const long double ha = drive.HourAngle(), lst = drive.Lst();
    const double now = desktop.clock.Now();

    // Takes the new local time and the clock's current time. Their difference, 0.25 days, becomes
    // the clock offset.
    drive.ApplyDateTime(now + 0.25, now);  // six hours later
    EXPECT_NEAR(drive.ClockOffset(), 0.25, 1e-9);
    EXPECT_NEAR(time.LocalDateTime, now + 0.25, 1e-9);
    // Six solar hours move the sidereal time on by 6 × 1.0027379 hours. The hour angle is kept,
    // and RA follows from it.
    EXPECT_NEAR(static_cast<double>(NormalizeHours(drive.Lst() - lst)), 6 * 1.0027379, 1e-5);
    EXPECT_EQ(drive.HourAngle(), ha);
    EXPECT_EQ(drive.TelescopeRA(), NormalizeHours(drive.Lst() - ha));

    // The clock runs on with the offset.
    const long double ra = drive.TelescopeRA();
    // The clock has not advanced, so after a tick LocalDateTime is still offset by exactly 0.25,
    // and tracking keeps RA fixed.
    Tick();
    EXPECT_NEAR(time.LocalDateTime, now + 0.25, 1e-9);
    EXPECT_EQ(drive.TelescopeRA(), ra);
    EXPECT_NEAR(static_cast<double>(drive.HourAngle()), static_cast<double>(ha), 1e-9);
}

TEST_F(DriveTest, PulsarInTheBeam) {
    // One pulsar three degrees north of the pointing.
    std::string line(454, ' ');
    const auto put = [&line](std::size_t column, const std::string& text) {
        line.replace(column, text.size(), text);
    };
    // RA is written in degrees, 15 times the hour value, with ten decimals.
    put(0, "J1234+4321"), put(20, FormatFixed(10, drive.TelescopeRA() * 15));
    put(62, FormatFixed(10, drive.TelescopeDec() + 3)), put(208, "1.0"), put(240, "0");
    put(266, "50000.0"), put(336, "20"), put(350, "10"), put(410, "5"), put(430, "10");
    put(438, "5"), put(446, "1");
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/PULSARS.DAT";
    // Binary mode, so the line ends in a bare newline.
    std::ofstream(path, std::ios::binary) << line << "\n";
    PlsrList catalogue(path);
    ASSERT_TRUE(catalogue.Opened());
    const double now = desktop.clock.Now();

    drive.ClockTick(now, nullptr);  // no receiver: no search
    EXPECT_TRUE(drive.BeamPulsar().IsNone());
    // The pulsar lies 3 degrees from the pointing.
    drive.ClockTick(now, &catalogue);  // within 5 degrees
    EXPECT_EQ(drive.BeamPulsar().J00Name.str(), "J1234+4321");
    EXPECT_NEAR(static_cast<double>(drive.BeamDistance()), 3, 1e-6);
    drive.ClockTick(now, nullptr);  // kept while no receiver exists
    EXPECT_EQ(drive.BeamPulsar().J00Name.str(), "J1234+4321");

    // A 2-degree radius misses the pulsar at 3 degrees, returns false, and clears both the beam
    // pulsar and its distance. A 3.5-degree radius finds it again.
    EXPECT_FALSE(drive.SearchBeam(catalogue, 2));  // the Receiver button's narrower search
    EXPECT_TRUE(drive.BeamPulsar().IsNone());
    EXPECT_EQ(drive.BeamDistance(), 0);
    EXPECT_TRUE(drive.SearchBeam(catalogue, 3.5));
    EXPECT_FALSE(drive.BeamPulsar().IsNone());
}

}  // namespace
}  // namespace lab
