#pragma once
// Sexagesimal read-outs of angles and times: degrees (or hours), minutes and seconds with the
// carries that rounding the seconds or minutes for display needs.

#include <cstdint>
#include <string>
#include <string_view>

namespace lab {

// A value split into whole degrees (or hours), minutes and seconds. Sign is the sign of the whole
// value, so that -0.5 keeps its minus sign although Degrees is 0.
struct DmsParts {
    std::int32_t Degrees = 0;  // never negative
    std::int32_t Minutes = 0;  // 0..59
    long double Seconds = 0;   // 0 <= Seconds < 60
    std::int8_t Sign = 0;      // -1, 0 or +1
};

// The plain split of a value (no rounding). Not-a-number gives all zero parts; values whose
// whole part does not fit 32 bits get the largest Degrees.
DmsParts SplitSexagesimal(long double value);

// The split, with the seconds' carry into minutes and degrees when the seconds rounded to
// `decimals` places would read 60.
DmsParts SplitSexagesimalRounded(long double value, int decimals);

// Degrees (or hours), minutes and seconds, each followed by its separator: the degree field is
// four characters wide with the sign in front ("   5", "  -5", "-123"), minutes two digits,
// seconds FormatFixed(decimals) with two digits before the point. Degrees are taken modulo 360.
// FormatDms(1, "\xB0", "'", "\"", -0.25) is "  -0\xB0" "15'00.0\"".
std::string FormatDms(int decimals, std::string_view sep1, std::string_view sep2,
                      std::string_view sep3, long double value);

// Degrees (or hours) and decimal minutes, each followed by its separator; minutes with
// `decimals` places and two digits before the point. Degrees are taken modulo 360.
std::string FormatDm(int decimals, std::string_view sep1, std::string_view sep2, long double value);

}  // namespace lab
