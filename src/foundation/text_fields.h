#pragma once
// Numbers and fields read from text: the values typed into dialogs and the fields of the data
// files' lines. Always "." as the decimal separator, whatever the locale.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// A text that should have held a number but does not. The message names the text:
// "'abc' is not a valid floating point value", "'x' is not a valid integer value"; a text of
// more than 40 characters is cut there (followed by "...") and control characters show as '?'.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A real in decimal or exponent notation ("12.5", "-.5", "+1e-3", "7."), surrounding blanks
// allowed. Anything else, an empty text, or a value beyond the range of long double throws
// ConversionError; values too small to represent read as zero.
long double StrToReal(std::string_view text);

// A 32-bit integer in decimal notation with an optional sign, surrounding blanks allowed.
// Anything else or a value out of range throws ConversionError.
std::int32_t StrToInt(std::string_view text);

// Takes the next real field off the front of `text`: leading blanks and separators are dropped,
// the field runs to the next separator (or the end), and the field and that one separator are
// removed. A field that is not a number throws ConversionError and leaves `text` as it was after
// the leading blanks and separators were dropped.
long double NextReal(std::string& text, char separator);

// As NextReal, for a decimal integer field.
std::int32_t NextInteger(std::string& text, char separator);

// Takes the next quoted field off the front of `text`: leading blanks and separators are
// dropped; the first character is the quote, whatever it is; the field runs to the next same
// character (or the end); the field, its closing quote and one more character (the separator)
// are removed. An empty text gives an empty field.
std::string NextQuotedField(std::string& text, char separator);

// The fraction of a day named by a clock text "h[:m[:s]] [AM|PM]" ("23:14:28 AM", "7:05 PM",
// "12"). A final "PM" (upper case) adds 12 hours to any hour, also to 12; any other final word
// changes nothing. A part that is not a number throws ConversionError.
long double ParseTimeOfDay(std::string text);

// A private, writable, zero-terminated copy of the text for system calls that want a C string;
// a zero is appended only when the text does not already end in one.
std::vector<char> ToCString(std::string_view text);

}  // namespace lab
