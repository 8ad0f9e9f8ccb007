#pragma once
// The station clock's instant: local calendar date, local and universal time of day, the zone
// offset, and from them the Julian Date and the local sidereal time. Instants are date-time
// counts of local civil time plus a fixed zone offset; there is no daylight-saving logic.

#include <cstdint>
#include <string>

namespace lab {

// Julian Date of date-time count 0: 30 December 1899 00:00 is JD 2415018.5.
constexpr long double JulianDateBase = 2415018.5L;

struct TimeOfDay {
    std::int8_t Hour = 0;     // 0..23
    std::uint8_t Minute = 0;  // 0..59
    float Second = 0;         // seconds plus milliseconds / 1000
    double DateTime = 0;      // the date-time count this time of day was taken from
};

struct StationTime {
    std::int32_t Year = 0;     // local calendar year
    std::uint8_t Month = 0;    // 1..12; 0 marks a copy that has not been set yet
    std::uint8_t Day = 0;      // 1..31
    double LocalDateTime = 0;  // simulated local civil time, date-time count
    TimeOfDay UT;              // universal time of day (may belong to the next or previous date)
    TimeOfDay Local;           // local time of day
    long double ZoneDays = 0;  // UT minus local time in days; positive west of Greenwich
};

// Sets the instant to local date-time count `localDateTime`: the local date and time of day from
// it, UT from it plus ZoneDays. Only the local date is kept.
void SetFromDateTime(StationTime& t, double localDateTime);

// Sets the instant to the computer's local date-time count, which the caller reads from the
// platform clock.
void SetToNow(StationTime& t, double nowDateTime);

// Sets the zone offset (UT minus local time, hours) and then the instant to now.
void SetZone(StationTime& t, float hours, double nowDateTime);

// The Julian Date of the simulated instant in UT.
long double JulianDate(const StationTime& t);

// Local mean sidereal time in hours [0, 24] at an east-positive longitude in radians, for a
// Julian Date (UT), by the IAU 1982 expression for mean sidereal time.
long double LocalSiderealTimeAt(long double julianDate, long double longitudeRad);

// Local mean sidereal time in hours of the station's instant.
long double LocalSiderealTime(const StationTime& t, long double longitudeRad);

// The time of day as a fraction of a day; x 24 gives the hours the clock shows.
long double DayFraction(const TimeOfDay& tod);

// "14:05:09"; hours below 10 keep one leading blank (" 9:05:09"). Seconds are rounded, with the
// carry into minutes and hours (23:59:59.7 gives "24:00:00").
std::string TimeOfDayText(const TimeOfDay& tod);

// The local date as "December 7, 2026".
std::string LongDateText(const StationTime& t);

// The local date as "12-07-2026" (month-day-year).
std::string ShortDateText(const StationTime& t);

// A non-negative count of days split into whole days, hours, minutes and seconds; 0.0001 s is
// added first so that values just below a whole second do not show one second less.
struct DayParts {
    long days = 0;
    int hours = 0;
    int minutes = 0;
    long double seconds = 0;
};
DayParts SplitDayFraction(long double days);

}  // namespace lab
