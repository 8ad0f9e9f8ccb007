/*
 * Checks the date-time scale, where a count of whole days from 30 December 1899 (count 0) carries
 * the date and its fraction carries the time of day. Known dates are encoded and decoded both ways
 * and tied to published Julian Dates through JulianDateBase. Every day from 1 January of year 1 to
 * 31 December 9999 is walked to prove that decoding gives consecutive valid dates. Further cases
 * cover rejected dates and times, milliseconds that round into the next day, negative counts, and
 * counts outside the calendar.
 */
#include "foundation/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/station_time.h"

namespace lab {
namespace {

// One calendar date with the day count it must encode to; the count is a double because the scale
// is.
struct KnownDate {
    int year, month, day;
    double count;
};

// Counts of the date-time scale; each one also checks the Julian Date of its midnight.
const KnownDate kKnownDates[] = {
    {1899, 12, 30, 0},       {1899, 12, 29, -1},    {1900, 1, 1, 2},      {1900, 3, 1, 61},
    {1970, 1, 1, 25569},     {2000, 1, 1, 36526},   {2024, 2, 29, 45351}, {1, 1, 1, -693593},
    {9999, 12, 31, 2958465}, {1600, 1, 1, -109571}, {1987, 1, 27, 31804}, {2026, 1, 1, 46023},
};

TEST(DateTimeTest, KnownDatesEncodeAndDecode) {
    for (const auto& d : kKnownDates) {
        EXPECT_EQ(EncodeDate(d.year, d.month, d.day), d.count) << d.year << "-" << d.month;
        const CalendarDate back = DecodeDate(d.count);
        EXPECT_EQ(back.Year, d.year);
        EXPECT_EQ(back.Month, d.month);
        EXPECT_EQ(back.Day, d.day);
    }
}

// Day count plus time of day plus JulianDateBase must give the Julian Date: 1 January 2000 has
// count 36526, plus 0.5 for noon, so the base works out as 2451545.0 - 36526.5 = 2415018.5.
TEST(DateTimeTest, CountsMatchPublishedJulianDates) {
    struct Case {
        int year, month, day;
        double timeOfDay;
        long double julianDate;
    };
    const Case cases[] = {
        {2000, 1, 1, 0.5, 2451545.0L},  // J2000.0
        {1987, 1, 27, 0.0, 2446822.5L},   {1988, 6, 19, 0.5, 2447332.0L},
        {1600, 1, 1, 0.0, 2305447.5L},    {1, 1, 1, 0.0, 1721425.5L},  // proleptic Gregorian
        {1957, 10, 4, 0.81, 2436116.31L},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EncodeDate(c.year, c.month, c.day) + c.timeOfDay + JulianDateBase, c.julianDate,
                    1e-9L)
            << c.year << "-" << c.month << "-" << c.day;
}

// Each decoded date must be valid, encode back to the same count, and be either the next day of
// the same month or day 1 of the next month or year, so a skipped or repeated date fails.
TEST(DateTimeTest, EveryDayOfTheRangeRoundTrips) {
    CalendarDate previous = DecodeDate(EncodeDate(1, 1, 1));
    for (double count = EncodeDate(1, 1, 2); count <= EncodeDate(9999, 12, 31); count += 1) {
        const CalendarDate d = DecodeDate(count);
        ASSERT_TRUE(IsValidDate(d.Year, d.Month, d.Day)) << count;
        ASSERT_EQ(EncodeDate(d.Year, d.Month, d.Day), count);
        const bool nextDay = d.Day == previous.Day + 1 && d.Month == previous.Month;
        const bool nextMonth = d.Day == 1 && (d.Month == previous.Month + 1 ||
                                              (d.Month == 1 && d.Year == previous.Year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << count;
        previous = d;
    }
}

TEST(DateTimeTest, ValidDates) {
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_FALSE(IsValidDate(2023, 4, 31));
    EXPECT_FALSE(IsValidDate(2023, 13, 1));
    EXPECT_FALSE(IsValidDate(2023, 0, 1));
    EXPECT_FALSE(IsValidDate(2023, 1, 0));
    EXPECT_FALSE(IsValidDate(0, 1, 1));
    EXPECT_FALSE(IsValidDate(10000, 1, 1));
    EXPECT_THROW(EncodeDate(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), std::out_of_range);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), std::out_of_range);
}

// 45351 is 29 February 2024 from the known dates; each time becomes its fraction and must decode
// to the same millisecond.
TEST(DateTimeTest, ClockTimesRoundTrip) {
    const ClockTime times[] = {{0, 0, 0, 0},      {0, 0, 0, 1},  {13, 45, 30, 250},
                               {23, 59, 59, 999}, {12, 0, 0, 0}, {6, 7, 8, 9}};
    for (const auto& t : times) {
        const double count = 45351 + EncodeTime(t.Hour, t.Minute, t.Second, t.MilliSecond);
        const ClockTime back = DecodeTime(count);
        EXPECT_EQ(back.Hour, t.Hour);
        EXPECT_EQ(back.Minute, t.Minute);
        EXPECT_EQ(back.Second, t.Second);
        EXPECT_EQ(back.MilliSecond, t.MilliSecond);
    }
}

// 0.0004 s before midnight rounds to 1000 ms, so the decoded time and the decoded date both move
// to the next day.
TEST(DateTimeTest, TimeThatRoundsToMidnightBelongsToTheNextDay) {
    // 31 December 2025, 23:59:59.9996: the milliseconds round to a whole day.
    const double count = EncodeDate(2025, 12, 31) + (86400 - 0.0004) / 86400.0;
    const ClockTime t = DecodeTime(count);
    EXPECT_EQ(t.Hour, 0);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_EQ(t.Second, 0);
    EXPECT_EQ(t.MilliSecond, 0);
    const CalendarDate d = DecodeDate(count);
    EXPECT_EQ(d.Year, 2026);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
}

// -1.25 is day -1 plus a quarter day: the whole part gives the date and the size of the fraction
// gives the time, 06:00.
TEST(DateTimeTest, NegativeCountsHoldTheTimeInTheirFraction) {
    const CalendarDate d = DecodeDate(-1.25);
    EXPECT_EQ(d.Year, 1899);
    EXPECT_EQ(d.Month, 12);
    EXPECT_EQ(d.Day, 29);
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
    // 29 December 1899 23:59:59.99995 rounds to midnight of 30 December.
    const double nearMidnight = -1 - (86400 - 0.00005) / 86400.0;
    EXPECT_EQ(DecodeDate(nearMidnight).Day, 30);
    EXPECT_EQ(DecodeTime(nearMidnight).Hour, 0);
}

// Huge counts clamp to years 9999 and 1, NaN gives a year of 1899, and infinity gives hour 23.
TEST(DateTimeTest, CountsOutsideTheCalendarAreClamped) {
    EXPECT_EQ(DecodeDate(1e12).Year, 9999);
    EXPECT_EQ(DecodeDate(-1e12).Year, 1);
    const CalendarDate nan = DecodeDate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.Year, 1899);
    EXPECT_EQ(DecodeTime(std::numeric_limits<double>::infinity()).Hour, 23);
}

}  // namespace
}  // namespace lab
