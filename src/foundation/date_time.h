#pragma once
// The date-time count: a double holding days since 30 December 1899 00:00, its fraction the
// time of day. Conversions to and from the proleptic Gregorian calendar for years 1..9999,
// independent of the platform clock and of the locale.

namespace lab {

struct CalendarDate {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
};

struct ClockTime {
    int Hour = 0;         // 0..23
    int Minute = 0;       // 0..59
    int Second = 0;       // 0..59
    int MilliSecond = 0;  // 0..999
};

// True for a real calendar date of years 1..9999.
bool IsValidDate(int year, int month, int day);

// The count of midnight of a date; throws std::out_of_range when IsValidDate is false.
double EncodeDate(int year, int month, int day);

// The fraction of a day of a clock time; throws std::out_of_range unless hour 0..23,
// minute 0..59, second 0..59 and milliseconds 0..999.
double EncodeTime(int hour, int minute, int second, int milliSecond);

// The calendar date of a count. The whole part of the count (toward zero) names the day and the
// fraction, also for negative counts, the time of that day: -1.25 is 29 December 1899 06:00.
// A time of day that rounds to 24:00:00.000 (see DecodeTime) belongs to the next date.
// Counts outside years 1..9999 are clamped to that range; not-a-number reads as 0.
CalendarDate DecodeDate(double count);

// The clock time of a count: milliseconds of the day = round(|fraction| x 86400000). When that
// reaches a whole day the time is 00:00:00.000 and DecodeDate names the next date, so the hour
// is never 24.
ClockTime DecodeTime(double count);

}  // namespace lab
