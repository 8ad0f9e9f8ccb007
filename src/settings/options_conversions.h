#pragma once
// The number and angle conversions of the options dialogs: what their edits show for a field
// and what a typed text stores. Texts always use "." as the decimal separator. A text that is
// not a number throws ConversionError (foundation/text_fields.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lab {

// A horizon limit held in radians, shown in degrees with one decimal.
std::string HorizonText(long double radians);
// A typed horizon limit in degrees, as radians.
long double HorizonFromText(std::string_view degrees);

// A typed whole-number field: the real value rounded (halves to the even neighbour). A value
// that does not fit the field's type is refused like a text that is not a number.
std::int32_t RoundedInt32FromText(std::string_view text);
std::uint16_t RoundedWordFromText(std::string_view text);

// A typed real stored in a single-precision field.
float SingleFromText(std::string_view text);

// The sound sync factor: a typed real, never above 1.0.
float SyncFactorFromText(std::string_view text);

// The largest |UT - local| that a station may have, in hours.
inline constexpr long double kMaxZoneHours = 12;
bool ZoneInRange(long double utMinusLocal);

// A station angle as its three edits and its hemisphere: whole degrees, whole minutes and
// seconds with two decimals (carried so that the seconds never read 60.00). `Negative` is true
// for a negative or zero angle (shown as "West" or "South").
struct AngleFields {
    std::string Degrees;
    std::string Minutes;
    std::string Seconds;
    bool Negative = false;
};
AngleFields AngleToFields(long double radians);

// The station angle typed as degrees + minutes / 60 + seconds / 3600, negated for the negative
// hemisphere, in radians. Minutes and seconds are not limited on their own; none when a field is
// not a number or the total lies outside 0..limitDegrees.
std::optional<long double> AngleFromFields(std::string_view degrees, std::string_view minutes,
                                           std::string_view seconds, long double limitDegrees,
                                           bool negative);

}  // namespace lab
