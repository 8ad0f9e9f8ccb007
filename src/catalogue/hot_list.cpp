/*
 * Reads, writes and orders hot-list lines, and parses typed positions. Each line holds the quoted
 * object id, then right ascension in hours, minutes and seconds with two decimals, then
 * declination in degrees, minutes and seconds with one decimal, then the quoted comment. ToLine
 * writes this layout and FromLine reads it back. Lines are ordered by their whole text without
 * regard to ASCII case, either by a stable sort or by finding an insertion point. The list file is
 * taken from the student folder when it exists there, and otherwise from the program folder.
 */
#include "catalogue/hot_list.h"

#include <algorithm>
#include <cmath>

#include "foundation/one_line_text.h"
#include "foundation/safe_file.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"
#include "foundation/text_lines.h"
#include "foundation/utf8_text.h"
#include "settings/options_record.h"

namespace lab {

namespace {

constexpr char kBlank = ' ';

// Folds only ASCII letters, so bytes of UTF-8 sequences compare by their raw values.
unsigned char FoldCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// OneLineText keeps the field on one line, so a line break typed into a name or comment cannot
// split an entry.
std::string Quoted(const std::string& text) {
    return kHotListQuote + OneLineText(text) + kHotListQuote;
}

}  // namespace

std::string ObjctDat::ToLine() const {
    return Quoted(ObjectId.str()) + FormatDms(2, " ", " ", " ", RA) +
           FormatDms(1, " ", " ", " ", Dec) + Quoted(Comment.str());
}

void ObjctDat::FromLine(const std::string& line) {
    std::string rest = line;
    ObjectId = NextQuotedField(rest, kBlank);
    // Fields are separated by blanks. The two quoted fields are read by NextQuotedField, and the
    // six numbers by NextReal.
    const long double hours = NextReal(rest, kBlank);
    const long double raMinutes = NextReal(rest, kBlank);
    const long double raSeconds = NextReal(rest, kBlank);
    RA = hours + raMinutes / 60 + raSeconds / 3600;
    const long double degrees = NextReal(rest, kBlank);
    const long double decMinutes = NextReal(rest, kBlank);
    const long double decSeconds = NextReal(rest, kBlank);
    // The sign comes from the degrees, including a negative zero. For example, "-0 30 0.0" gives
    // signbit true and a declination of -(0 + 30/60) = -0.5, which matches how the dialog shows
    // -0.5 degrees.
    const long double sign = std::signbit(degrees) ? -1 : 1;
    Dec = sign * (std::fabs(degrees) + decMinutes / 60 + decSeconds / 3600);
    Comment = NextQuotedField(rest, kBlank);
}

bool HasHotListQuote(std::string_view text) {
    return text.find(kHotListQuote) != std::string_view::npos;
}

// Compares case-insensitively. "abc" comes before "ABD", while "Abc" and "abc" are equal, so
// neither comes before the other.
bool HotLineBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

void SortHotLines(std::vector<std::string>& lines) {
    // A stable sort keeps lines that differ only in case in their file order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return HotLineBefore(a, b); });
}

std::size_t HotLineInsertPos(const std::vector<std::string>& lines, std::string_view line) {
    // The lines must already be sorted by HotLineBefore. upper_bound places a new line after any
    // lines equal to it, so an entry that differs only in case goes after the existing ones.
    const auto at = std::upper_bound(
        lines.begin(), lines.end(), line,
        [](std::string_view value, const std::string& element) { return HotLineBefore(value, element); });
    return static_cast<std::size_t>(at - lines.begin());
}

std::string HotListPath(const OptionsRecord& options) {
    const std::string inGroup = options.StudentFolder + options.HotListFile.str();
    if (FileExists(inGroup)) return inGroup;
    return options.ProgramFolder + options.HotListFile.str();
}

std::vector<std::string> ReadHotListLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string contents;
    // A missing file, or a nonzero result from ReadWholeFile, gives an empty list without any
    // message.
    if (!FileExists(path) || ReadWholeFile(path, contents) != 0) return lines;
    for (const std::string_view line : SplitTextFileLines(contents)) lines.push_back(TextAsUtf8(line));
    return lines;
}

int WriteHotListLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string contents;
    // Lines end in CR LF. The function returns the result of ReplaceFileContents.
    for (const std::string& line : lines) contents += OneLineText(line) + "\r\n";
    return ReplaceFileContents(path, contents);
}

std::optional<long double> TypedRightAscension(std::string_view hours, std::string_view minutes,
                                               std::string_view seconds) {
    // StrToReal throws ConversionError on text it cannot convert, which gives nullopt. For
    // example, "5", "30", "0" gives 5 + 30/60 = 5.5 hours.
    try {
        const long double ra =
            StrToReal(hours) + StrToReal(minutes) / 60 + StrToReal(seconds) / 3600;
        // The range is inclusive at both ends, and the negated test also rejects NaN.
        if (!(ra >= 0 && ra <= 24)) return std::nullopt;
        return ra;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<long double> TypedDeclination(std::string_view degrees, std::string_view minutes,
                                            std::string_view seconds) {
    try {
        const long double d = StrToReal(degrees);
        const long double sign = std::signbit(d) ? -1 : 1;
        // The sign of the degrees also applies to the minutes and seconds. "-10", "30", "0" gives
        // -10.5, and "-0", "30", "0" gives -0.5 because signbit sees the negative zero.
        const long double dec =
            d + sign * StrToReal(minutes) / 60 + sign * StrToReal(seconds) / 3600;
        // Inclusive range from -90 to 90. The negated test also rejects NaN.
        if (!(dec >= -90 && dec <= 90)) return std::nullopt;
        return dec;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace lab
