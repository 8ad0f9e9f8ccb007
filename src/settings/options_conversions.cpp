/*
 * Converts between the values held in the options record and the texts of the dialogs' edits.
 * Whole-number and single fields refuse a value that would not fit, throwing ConversionError like
 * a non-number; angles are split into three texts and joined again with a range test.
 */
#include "settings/options_conversions.h"

#include <cmath>
#include <limits>

#include "foundation/angles.h"
#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"

namespace lab {

namespace {

template <typename Int>
Int RoundedFromText(std::string_view text) {
    const long double value = RoundHalfEven(StrToReal(text));
    // A negated range test, so a NaN fails it too. For a 16-bit field "65535.5" rounds to the even
    // 65536 and is refused; "2.5" gives 2 and "3.5" gives 4.
    if (!(value >= static_cast<long double>(std::numeric_limits<Int>::min()) &&
          value <= static_cast<long double>(std::numeric_limits<Int>::max()))) {
        throw ConversionError("'" + std::string(text) + "' is out of range");
    }
    return static_cast<Int>(value);
}

}  // namespace

std::string HorizonText(long double radians) {
    return FormatFixed(1, RadToDeg(radians));
}

long double HorizonFromText(std::string_view degrees) {
    return DegToRad(StrToReal(degrees));
}

std::int32_t RoundedInt32FromText(std::string_view text) {
    return RoundedFromText<std::int32_t>(text);
}

std::uint16_t RoundedWordFromText(std::string_view text) {
    return RoundedFromText<std::uint16_t>(text);
}

float SingleFromText(std::string_view text) {
    const long double value = StrToReal(text);
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        throw ConversionError("'" + std::string(text) + "' is out of range");
    }
    return static_cast<float>(value);
}

float SyncFactorFromText(std::string_view text) {
    const float value = SingleFromText(text);
    // Only the top is capped: "1.5" stores 1.0, while a negative factor passes unchanged.
    return value > 1.0F ? 1.0F : value;
}

bool ZoneInRange(long double utMinusLocal) {
    return std::fabs(utMinusLocal) <= kMaxZoneHours;
}

AngleFields AngleToFields(long double radians) {
    const DmsParts parts = SplitSexagesimalRounded(RadToDeg(radians), 2);
    AngleFields fields;
    fields.Degrees = std::to_string(parts.Degrees);
    fields.Minutes = std::to_string(parts.Minutes);
    fields.Seconds = FormatFixed(2, parts.Seconds);
    fields.Negative = parts.Sign <= 0;
    return fields;
}

std::optional<long double> AngleFromFields(std::string_view degrees, std::string_view minutes,
                                           std::string_view seconds, long double limitDegrees,
                                           bool negative) {
    long double total = 0;
    try {
        total = StrToReal(degrees) + StrToReal(minutes) / 60 + StrToReal(seconds) / 3600;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    // The limit applies to the total before the sign: "10", "90", "0" give 11.5, accepted under a
    // limit of 90 and stored as -11.5° when negative.
    if (!(total >= 0 && total <= limitDegrees)) return std::nullopt;
    return DegToRad(negative ? -total : total);
}

}  // namespace lab
