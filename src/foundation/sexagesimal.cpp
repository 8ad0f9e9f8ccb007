/*
 * Splits a value into whole degrees (or hours), minutes and seconds, and builds fixed-width
 * read-outs from the parts. SplitSexagesimal does a plain truncating split.
 * SplitSexagesimalRounded and FormatDm ask ReadsSixty whether the last field would show as 60; if
 * so, they zero that field and carry one upward. Both formatters share DegreeText for the signed
 * four-character degree field. They take degrees modulo 360 only after the carry, and pad the last
 * field with TwoDigitsBeforePoint.
 */
#include "foundation/sexagesimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/number_format.h"

namespace lab {

namespace {

constexpr int kMaxDecimals = 255;
constexpr std::int32_t kMaxDegrees = std::numeric_limits<std::int32_t>::max();

// True when minutes or seconds (below 60) would be shown as 60 with `decimals` places: either
// the value scaled by 10^decimals rounds (halves to even) to 60 x 10^decimals, or the fixed text
// of the value reads 60. Checking both keeps "60" off every read-out.
bool ReadsSixty(long double value, int decimals) {
    // The clamp keeps 10^decimals finite, and a negative count of places behaves as 0 places.
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const long double scale = std::pow(10.0L, decimals);
    // For 59.96 with 1 place, 599.6 rounds to 600, which equals 60 x 10, so the value reads 60.
    if (RoundHalfEven(value * scale) >= 60 * scale) return true;
    const std::string text = FormatFixed(decimals, value);
    // The text check catches a fixed text that rounds up to 60 even when the scaled test above did
    // not.
    return text.compare(0, 2, "60") == 0 && (text.size() == 2 || text[2] == '.');
}

// Fixed text with at least two digits before the point ("5.5" -> "05.5", "56.78" stays).
std::string TwoDigitsBeforePoint(std::string text) {
    const std::size_t point = text.find('.');
    const std::size_t wholeDigits = point == std::string::npos ? text.size() : point;
    if (wholeDigits < 2) text.insert(0, 2 - wholeDigits, '0');
    return text;
}

std::string IntegerText(long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The sign position and the degrees, cut and padded on the left to four characters.
std::string DegreeText(std::int8_t sign, std::int32_t degrees) {
    std::string text = sign == -1 ? "-" : " ";
    text += IntegerText(degrees);
    if (text.size() > 4) text.resize(4);
    text.insert(0, 4 - text.size(), ' ');
    return text;
}

}  // namespace

DmsParts SplitSexagesimal(long double value) {
    DmsParts parts;
    if (std::isnan(value)) return parts;
    parts.Sign = value > 0 ? 1 : (value < 0 ? -1 : 0);
    if (std::isinf(value)) {
        parts.Degrees = kMaxDegrees;
        return parts;
    }
    const long double magnitude = std::fabs(value);
    const long double whole = std::trunc(magnitude);
    parts.Degrees = whole >= static_cast<long double>(kMaxDegrees)
                        ? kMaxDegrees
                        : static_cast<std::int32_t>(whole);
    // For 10.5125 the fraction 0.5125 x 60 gives 30.75 minutes, so Minutes is 30 and Seconds is
    // 0.75 x 60 = 45.
    const long double minutes = (magnitude - whole) * 60;
    const long double wholeMinutes = std::trunc(minutes);
    parts.Minutes = static_cast<std::int32_t>(wholeMinutes);
    parts.Seconds = (minutes - wholeMinutes) * 60;
    return parts;
}

DmsParts SplitSexagesimalRounded(long double value, int decimals) {
    DmsParts parts = SplitSexagesimal(value);
    if (ReadsSixty(parts.Seconds, decimals)) {
        parts.Seconds = 0;
        if (++parts.Minutes == 60) {
            parts.Minutes = 0;
            // At the int32 maximum the degree carry is dropped instead of overflowing.
            if (parts.Degrees < kMaxDegrees) ++parts.Degrees;
        }
    }
    return parts;
}

std::string FormatDms(int decimals, std::string_view sep1, std::string_view sep2,
                      std::string_view sep3, long double value) {
    DmsParts parts = SplitSexagesimalRounded(value, decimals);
    // The modulo runs after the carry. So 359 degrees 59' 59.96" with 1 place carries to 360
    // degrees and shows as 0.
    parts.Degrees %= 360;
    std::string text = DegreeText(parts.Sign, parts.Degrees);
    text += sep1;
    if (parts.Minutes < 10) text += '0';
    text += IntegerText(parts.Minutes);
    text += sep2;
    text += TwoDigitsBeforePoint(FormatFixed(decimals, parts.Seconds));
    text += sep3;
    return text;
}

std::string FormatDm(int decimals, std::string_view sep1, std::string_view sep2,
                     long double value) {
    DmsParts parts = SplitSexagesimal(value);
    // Minutes are rebuilt from the plain split so that the carry test applies to decimal minutes,
    // not seconds. For example, 1.99999 degrees with 1 place gives 59.9994 minutes, which reads
    // 60, so minutes become 0 and Degrees becomes 2.
    long double minutes = parts.Minutes + parts.Seconds / 60;
    if (ReadsSixty(minutes, decimals)) {
        minutes = 0;
        if (parts.Degrees < kMaxDegrees) ++parts.Degrees;
    }
    parts.Degrees %= 360;
    std::string text = DegreeText(parts.Sign, parts.Degrees);
    text += sep1;
    text += TwoDigitsBeforePoint(FormatFixed(decimals, minutes));
    text += sep2;
    return text;
}

}  // namespace lab
