#include "foundation/text_fields.h"

#include <algorithm>
#include <charconv>

#include "foundation/utf8_text.h"

namespace lab {

namespace {

bool IsSurroundingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsSurroundingBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSurroundingBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A field's text as a message quotes it: at most 40 characters (a damaged file's line of any
// length still makes a message of one line), control characters shown as '?' (a zero byte would
// end the message's text early).
std::string QuotedForMessage(std::string_view text) {
    constexpr std::size_t kShownLength = 40;
    std::string shown = Utf8Prefix(text, kShownLength);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (text.size() > kShownLength) shown += "...";
    return "'" + shown + "'";
}

[[noreturn]] void ThrowNotReal(std::string_view text) {
    throw ConversionError(QuotedForMessage(text) + " is not a valid floating point value");
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw ConversionError(QuotedForMessage(text) + " is not a valid integer value");
}

// Drops leading blanks and separators.
void DropLeading(std::string& text, char separator) {
    const auto kept = std::find_if(text.begin(), text.end(),
                                   [separator](char c) { return c != ' ' && c != separator; });
    text.erase(text.begin(), kept);
}

// Takes the field up to the next separator off the front of `text` and converts it; when the
// conversion throws, `text` keeps the field.
template <typename Convert>
auto NextField(std::string& text, char separator, Convert convert) {
    DropLeading(text, separator);
    const std::size_t end = text.find(separator);
    const auto value = convert(std::string_view(text).substr(0, end));
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return value;
}

}  // namespace

long double StrToReal(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
    const std::size_t numberStart = i;

    // Mantissa: whole digits, an optional point and fraction digits; at least one digit.
    const std::size_t wholeStart = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    const std::string_view whole = t.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < t.size() && t[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        fraction = t.substr(fractionStart, i - fractionStart);
    }
    if (whole.empty() && fraction.empty()) ThrowNotReal(text);

    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (i == t.size() || !IsDigit(t[i])) ThrowNotReal(text);
        while (i < t.size() && IsDigit(t[i])) {
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000L);
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != t.size()) ThrowNotReal(text);

    long double value = 0;
    const char* first = t.data() + numberStart;
    const char* last = t.data() + t.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is not a value. The power of ten of
        // the first significant digit tells the two apart.
        long leadingPower = 0;
        if (const std::size_t k = whole.find_first_not_of('0'); k != std::string_view::npos)
            leadingPower = static_cast<long>(whole.size() - 1 - k);
        else if (const std::size_t j = fraction.find_first_not_of('0'); j != std::string_view::npos)
            leadingPower = -static_cast<long>(j + 1);
        if (leadingPower + exponent < 0) return negative ? -0.0L : 0.0L;
        ThrowNotReal(text);
    }
    if (result.ec != std::errc() || result.ptr != last) ThrowNotReal(text);
    return negative ? -value : value;
}

std::int32_t StrToInt(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    const bool hasSign = !t.empty() && (t[0] == '+' || t[0] == '-');
    const std::size_t digitsStart = hasSign ? 1 : 0;
    if (digitsStart == t.size() || !std::all_of(t.begin() + digitsStart, t.end(), IsDigit))
        ThrowNotInteger(text);
    // from_chars reads a minus sign but not a plus sign.
    const std::size_t start = !t.empty() && t[0] == '+' ? 1 : 0;
    std::int32_t value = 0;
    const auto result = std::from_chars(t.data() + start, t.data() + t.size(), value);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size()) ThrowNotInteger(text);
    return value;
}

long double NextReal(std::string& text, char separator) {
    return NextField(text, separator, StrToReal);
}

std::int32_t NextInteger(std::string& text, char separator) {
    return NextField(text, separator, StrToInt);
}

std::string NextQuotedField(std::string& text, char separator) {
    DropLeading(text, separator);
    if (text.empty()) return {};
    // The quote is the first character, whole: a letter of several UTF-8 bytes quotes as one.
    const std::size_t width = std::max<std::size_t>(Utf8SequenceLength(text), 1);
    const std::string quote = text.substr(0, width);
    const std::size_t closing = text.find(quote, width);
    std::string field = closing == std::string::npos ? text.substr(width)
                                                     : text.substr(width, closing - width);
    // The opening quote, the field, the closing quote and the separator behind it.
    text.erase(0, std::min(text.size(), field.size() + 2 * width + 1));
    return field;
}

long double ParseTimeOfDay(std::string text) {
    // A final word of letters ("AM", "PM") is taken off first, so that the clock part in front of
    // it reads as numbers however many parts it has ("7:05 PM", "7 PM").
    std::string marker;
    const std::size_t lastChar = text.find_last_not_of(' ');
    if (lastChar != std::string::npos) {
        const std::size_t blank = text.rfind(' ', lastChar);
        if (blank != std::string::npos &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(blank) + 1,
                        text.begin() + static_cast<std::ptrdiff_t>(lastChar) + 1, IsLetter)) {
            marker = text.substr(blank + 1, lastChar - blank);
            text.resize(blank);
        }
    }
    const auto hasMore = [&text] { return text.find_first_not_of(' ') != std::string::npos; };

    const long double hours = NextReal(text, ':');
    const long double minutes = hasMore() ? NextReal(text, ':') : 0;
    const long double seconds = hasMore() ? NextReal(text, ' ') : 0;
    long double h = hours + (minutes + seconds / 60) / 60;
    if (marker == "PM") h += 12;
    return h / 24;
}

std::vector<char> ToCString(std::string_view text) {
    std::vector<char> copy(text.begin(), text.end());
    if (copy.empty() || copy.back() != '\0') copy.push_back('\0');
    return copy;
}

}  // namespace lab
