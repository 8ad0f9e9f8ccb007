#include "foundation/station_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/angles.h"
#include "foundation/date_time.h"
#include "foundation/sexagesimal.h"

namespace lab {
namespace {

// Hours as "h m s" for failure messages of the sidereal time checks.
std::string Hms(long double hours) {
    return FormatDms(4, "h ", "m ", "s", hours);
}

// Agreement to a tenth of a millisecond of time.
constexpr long double kLstTolerance = 1e-4L / 3600;

TEST(StationTimeTest, UtMayBelongToTheNextDate) {
    // Five hours west of Greenwich, 19:30 local time on 31 December 2025.
    StationTime t;
    SetZone(t, 5.0f, EncodeDate(2025, 12, 31) + EncodeTime(19, 30, 0, 0));
    EXPECT_EQ(t.Year, 2025);
    EXPECT_EQ(t.Month, 12);
    EXPECT_EQ(t.Day, 31);
    EXPECT_EQ(t.Local.Hour, 19);
    EXPECT_EQ(t.Local.Minute, 30);
    EXPECT_EQ(t.UT.Hour, 0);
    EXPECT_EQ(t.UT.Minute, 30);
    EXPECT_EQ(t.UT.Second, 0.0f);
    EXPECT_DOUBLE_EQ(t.UT.DateTime, EncodeDate(2026, 1, 1) + EncodeTime(0, 30, 0, 0));
    // 1 January 2026 00:30 UT.
    EXPECT_NEAR(JulianDate(t), 2461041.5L + 0.5L / 24, 1e-9L);
}

TEST(StationTimeTest, UtMayBelongToThePreviousDate) {
    // Five and a half hours east of Greenwich, 02:00:07.25 local time on 1 March 2024.
    StationTime t;
    SetZone(t, -5.5f, EncodeDate(2024, 3, 1) + EncodeTime(2, 0, 7, 250));
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.Month, 3);
    EXPECT_EQ(t.UT.Hour, 20);
    EXPECT_EQ(t.UT.Minute, 30);
    EXPECT_FLOAT_EQ(t.UT.Second, 7.25f);
    EXPECT_FLOAT_EQ(t.Local.Second, 7.25f);
    EXPECT_NEAR(DayFraction(t.UT) * 24, 20.5L + 7.25L / 3600, 1e-6L);
}

TEST(StationTimeTest, JulianDateOfJ2000) {
    StationTime t;
    SetZone(t, 0.0f, EncodeDate(2000, 1, 1) + 0.5);
    EXPECT_EQ(JulianDate(t), 2451545.0L);
    EXPECT_NEAR(LocalSiderealTime(t, 0), 18.697374558L, 1e-9L);
}

TEST(StationTimeTest, SiderealTimeMatchesPublishedValues) {
    struct Case {
        const char* what;
        long double julianDate;
        long double longitudeDeg;  // east positive
        long double lstHours;
    };
    const Case cases[] = {
        {"J2000.0 at Greenwich", 2451545.0L, 0, 18.697374558L},
        // Mean sidereal time at Greenwich, 1987 April 10, 0h UT: 13h 10m 46.3668s.
        {"1987-04-10 0h UT", 2446895.5L, 0, 13 + 10 / 60.0L + 46.3668L / 3600},
        // 1987 April 10, 19h 21m 00s UT: 8h 34m 57.0896s.
        {"1987-04-10 19:21 UT", 2446896.30625L, 0, 8 + 34 / 60.0L + 57.0896L / 3600},
        // Local sidereal time runs ahead by the east longitude in hours.
        {"J2000.0 at 75 W", 2451545.0L, -75, 13.697374558L},
        {"J2000.0 at 90 E, past 24 h", 2451545.0L, 90, 0.697374558L},
    };
    for (const auto& c : cases) {
        const long double lst = LocalSiderealTimeAt(c.julianDate, DegToRad(c.longitudeDeg));
        EXPECT_NEAR(lst, c.lstHours, kLstTolerance)
            << c.what << ": computed " << Hms(lst) << ", published " << Hms(c.lstHours);
    }
}

TEST(StationTimeTest, SiderealTimeStaysWithinOneDay) {
    for (long double jd = 2440000.0L; jd < 2470000.0L; jd += 37.123L) {
        for (long double lon = -Pi; lon <= Pi; lon += 0.25L) {
            const long double lst = LocalSiderealTimeAt(jd, lon);
            ASSERT_GE(lst, 0) << static_cast<double>(jd);
            ASSERT_LE(lst, 24) << static_cast<double>(jd);
        }
    }
}

TEST(StationTimeTest, SetFromDateTimeCarriesARoundedMidnight) {
    StationTime t;
    const double justBeforeMidnight = EncodeDate(2026, 2, 28) + (86400 - 0.0003) / 86400.0;
    SetFromDateTime(t, justBeforeMidnight);
    EXPECT_EQ(t.Month, 3);
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.Local.Hour, 0);
    EXPECT_EQ(t.Local.Second, 0.0f);
    EXPECT_EQ(t.Local.DateTime, justBeforeMidnight);
    EXPECT_EQ(t.LocalDateTime, justBeforeMidnight);
}

TEST(StationTimeTest, TimeOfDayTexts) {
    struct Case {
        std::int8_t hour;
        std::uint8_t minute;
        float second;
        const char* text;
    };
    const Case cases[] = {
        {9, 5, 9.6f, " 9:05:10"},   {23, 59, 59.7f, "24:00:00"}, {14, 5, 9.0f, "14:05:09"},
        {0, 0, 0.0f, " 0:00:00"},   {9, 5, 0.0f, " 9:05:00"},    {12, 59, 59.4f, "12:59:59"},
        {10, 0, 59.6f, "10:01:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeOfDayText(TimeOfDay{c.hour, c.minute, c.second, 0}), c.text) << c.text;
}

TEST(StationTimeTest, DayFractionOfATimeOfDay) {
    EXPECT_NEAR(DayFraction(TimeOfDay{18, 0, 0, 0}), 0.75L, 1e-18L);
    EXPECT_NEAR(DayFraction(TimeOfDay{12, 30, 30.5f, 0}) * 86400, 45030.5L, 1e-9L);
}

TEST(StationTimeTest, DateTexts) {
    StationTime t;
    SetToNow(t, EncodeDate(2026, 12, 7) + 0.3);
    EXPECT_EQ(LongDateText(t), "December 7, 2026");
    EXPECT_EQ(ShortDateText(t), "12-07-2026");
    SetToNow(t, EncodeDate(987, 9, 30));
    EXPECT_EQ(LongDateText(t), "September 30, 987");
    EXPECT_EQ(ShortDateText(t), "09-30-987");
    EXPECT_EQ(LongDateText(StationTime{}), " 0, 0");  // a copy not yet set names no month
}

TEST(StationTimeTest, SplitDayFraction) {
    struct Case {
        long double days;
        DayParts expected;
    };
    const Case cases[] = {
        {1.5L, {1, 12, 0, 0}},
        // One hour must not come out as 0 h 59 m 59.9999 s.
        {1.0L / 24, {0, 1, 0, 0}},
        {2 + (3 * 3600 + 4 * 60 + 5.25L) / 86400, {2, 3, 4, 5.25L}},
        {(10 - 1e-7L) / 86400, {0, 0, 0, 10}},
        {0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DayParts p = SplitDayFraction(c.days);
        EXPECT_EQ(p.days, c.expected.days) << static_cast<double>(c.days);
        EXPECT_EQ(p.hours, c.expected.hours) << static_cast<double>(c.days);
        EXPECT_EQ(p.minutes, c.expected.minutes) << static_cast<double>(c.days);
        // The parts carry the 0.0001 s added against rounding down.
        EXPECT_NEAR(p.seconds, c.expected.seconds + 0.0001L, 1e-6L) << static_cast<double>(c.days);
    }
}

}  // namespace
}  // namespace lab
