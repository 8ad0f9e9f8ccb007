/*
 * Converts date-time counts into the station's instant, and derives the Julian Date, local
 * sidereal time and clock and date texts from it. SetZone stores the offset in ZoneDays, then goes
 * through SetToNow to SetFromDateTime, which derives UT from that offset. The offset must
 * therefore be set before the instant for UT to match. JulianDate and LocalSiderealTime read
 * LocalDateTime and ZoneDays together, while the text functions read the decoded fields.
 */
#include "foundation/station_time.h"

#include <charconv>
#include <cmath>

#include "foundation/angles.h"
#include "foundation/date_time.h"
#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"

namespace lab {

namespace {

TimeOfDay TimeOfDayFrom(double count) {
    const ClockTime clock = DecodeTime(count);
    TimeOfDay tod;
    tod.Hour = static_cast<std::int8_t>(clock.Hour);
    tod.Minute = static_cast<std::uint8_t>(clock.Minute);
    // Milliseconds join the seconds as a fraction: 9 s and 250 ms give 9.25.
    tod.Second = static_cast<float>(clock.Second) + static_cast<float>(clock.MilliSecond) / 1000;
    tod.DateTime = count;
    return tod;
}

std::string IntegerText(long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TwoDigits(int value) {
    std::string text = IntegerText(value);
    if (text.size() < 2) text.insert(0, 1, '0');
    return text;
}

}  // namespace

void SetFromDateTime(StationTime& t, double localDateTime) {
    t.LocalDateTime = localDateTime;
    const CalendarDate date = DecodeDate(localDateTime);
    t.Year = date.Year;
    t.Month = static_cast<std::uint8_t>(date.Month);
    t.Day = static_cast<std::uint8_t>(date.Day);
    t.Local = TimeOfDayFrom(localDateTime);
    // With a zone of 5 hours, ZoneDays is 5/24 = 0.2083. A local count ending in .75 (18:00) then
    // gives UT 23:00, and a larger offset would carry UT into the next date.
    t.UT = TimeOfDayFrom(static_cast<double>(t.ZoneDays + localDateTime));
}

void SetToNow(StationTime& t, double nowDateTime) {
    SetFromDateTime(t, nowDateTime);
}

void SetZone(StationTime& t, float hours, double nowDateTime) {
    t.ZoneDays = static_cast<long double>(hours) / 24;
    SetToNow(t, nowDateTime);
}

long double JulianDate(const StationTime& t) {
    // A count of 0 with no offset gives JD 2415018.5.
    return t.ZoneDays + t.LocalDateTime + JulianDateBase;
}

long double LocalSiderealTimeAt(long double julianDate, long double longitudeRad) {
    const long double d = julianDate - 2451545.0L;  // days from J2000.0
    const long double centuries = d / 36525;
    // Mean sidereal angle at Greenwich in turns; the fraction keeps the sign, so it is in (-1, 1).
    const long double turns =
        FractionalPart((centuries * centuries * (0.000387933L - centuries * 2.583311806e-8L) +
                        (d * 360.98564736629L + 280.46061837L)) /
                       360);
    long double greenwichRad = DegToRad(turns * 360);
    // The fraction is negative before J2000.0, and one added turn puts the angle in [0, 2 pi).
    if (greenwichRad < 0) greenwichRad += TwoPi;
    // Radians become hours at 24 per turn. For example, 90 degrees west (-pi/2) at a Greenwich
    // angle of 0 gives -6 hours, which wraps to 18.
    long double lst = (longitudeRad + greenwichRad) * 24 / TwoPi;
    if (lst < 0) {
        lst += 24;
    } else if (lst > 24) {
        lst -= 24;
    }
    return lst;
}

long double LocalSiderealTime(const StationTime& t, long double longitudeRad) {
    return LocalSiderealTimeAt(JulianDate(t), longitudeRad);
}

long double DayFraction(const TimeOfDay& tod) {
    // 6:30:00 gives 0.25 + 30/1440 = 0.2708.
    return tod.Hour / 24.0L + tod.Minute / 1440.0L + tod.Second / 86400.0L;
}

std::string TimeOfDayText(const TimeOfDay& tod) {
    const long double hours = tod.Hour + tod.Minute / 60.0L + tod.Second / 3600.0L;
    // FormatDms gives the sign position and a pad before the hours: "   9:05:10", "  14:05:09".
    return FormatDms(0, ":", ":", "", hours).substr(2);
}

std::string LongDateText(const StationTime& t) {
    static constexpr const char* kMonthNames[12] = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1..12, such as an unset 0, leaves the name empty, so the text starts with a
    // blank.
    std::string text = t.Month >= 1 && t.Month <= 12 ? kMonthNames[t.Month - 1] : "";
    text += ' ';
    text += IntegerText(t.Day);
    text += ", ";
    text += IntegerText(t.Year);
    return text;
}

std::string ShortDateText(const StationTime& t) {
    // Month and day are padded to two digits but the year is not: month 3, day 7, year 2026 gives
    // "03-07-2026".
    return TwoDigits(t.Month) + "-" + TwoDigits(t.Day) + "-" + IntegerText(t.Year);
}

DayParts SplitDayFraction(long double days) {
    // Non-finite or huge counts give all-zero parts.
    if (!std::isfinite(days) || std::fabs(days) >= 1e18L) return {};
    const long double x = days + 1.1574074074074074e-9L;  // 0.0001 s
    DayParts parts;
    const long double wholeDays = std::trunc(x);
    parts.days = static_cast<long>(wholeDays);
    const long double hours = (x - wholeDays) * 24;
    parts.hours = static_cast<int>(std::trunc(hours));
    const long double minutes = (hours - std::trunc(hours)) * 60;
    parts.minutes = static_cast<int>(std::trunc(minutes));
    // For 1.5 days, x is about 1.5000000012, which gives 1 day, 12 hours, 0 minutes and about
    // 0.0001 s.
    parts.seconds = (minutes - std::trunc(minutes)) * 60;
    return parts;
}

}  // namespace lab
