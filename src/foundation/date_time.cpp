/*
 * Converts between calendar dates and clock times and a day count held in a double. The whole part
 * counts days from day 0, which is 30 December 1899, and the fraction is the time of day. Encoding
 * validates its input and throws std::out_of_range. Decoding never throws: SplitCount clamps the
 * count to years 1..9999 and rounds the fraction to milliseconds before either half is rebuilt.
 * DaysFromCivil and CivilFromDays do the calendar arithmetic on a year that starts in March,
 * counted in 400-year eras of 146097 days.
 */
#include "foundation/date_time.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace lab {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, which puts any leap day at the
    // end of the shifted year.
    y -= m <= 2;
    // Floor division for negative years, so each era starts on a multiple of 400.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);                 // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The proleptic Gregorian date of a count of days since 1 January 1970 (civil_from_days).
constexpr CalendarDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Day 0 of the date-time count.
constexpr std::int64_t kCountEpoch = DaysFromCivil(1899, 12, 30);
// These bounds are 1 January of year 1 and 31 December of year 9999, measured from day 0.
constexpr std::int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kCountEpoch;
constexpr std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kCountEpoch;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is indexed as month - 1; IsValidDate checks the month's range before it calls
    // this, so the index stays within the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A count as its day (whole part toward zero) and the milliseconds of that day's time, with
// the carry of a time that rounds to a whole day into the next calendar day.
struct DayAndMs {
    std::int64_t day = 0;
    std::int64_t ms = 0;
};

DayAndMs SplitCount(double count) {
    // NaN decodes as day 0 at midnight.
    if (std::isnan(count)) return {};
    const double whole = std::trunc(count);
    if (whole < static_cast<double>(kFirstDay)) return {kFirstDay, 0};
    if (whole > static_cast<double>(kLastDay)) return {kLastDay, kMsPerDay - 1};
    // The time of day comes from the magnitude of the fraction, so -1.25 gives day -1 at 06:00
    // (0.25 × 86,400,000 = 21,600,000 ms).
    DayAndMs split{static_cast<std::int64_t>(whole),
                   std::llround(std::fabs(count - whole) * static_cast<double>(kMsPerDay))};
    // A fraction that rounds to a full day moves to the next day's midnight: 0.9999999999 gives
    // 86,400,000 ms, which becomes the next day at 0 ms.
    if (split.ms >= kMsPerDay) {
        split.ms -= kMsPerDay;
        if (split.day < kLastDay) {
            ++split.day;
        } else {
            split.ms = kMsPerDay - 1;  // the last representable moment stays on its day
        }
    }
    return split;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

double EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) throw std::out_of_range("invalid calendar date");
    // Day 0 maps to 0, so 1 January 1900 encodes as 2.
    return static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kCountEpoch);
}

double EncodeTime(int hour, int minute, int second, int milliSecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        milliSecond < 0 || milliSecond > 999)
        throw std::out_of_range("invalid clock time");
    // Example: 12:00:00.000 is 43,200,000 ms, which encodes as 0.5.
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + milliSecond;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

CalendarDate DecodeDate(double count) {
    return CivilFromDays(SplitCount(count).day + kCountEpoch);
}

ClockTime DecodeTime(double count) {
    const std::int64_t ms = SplitCount(count).ms;
    // Example: 45,296,789 ms decodes as 12:34:56.789.
    return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

}  // namespace lab
