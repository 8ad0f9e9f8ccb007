#pragma once
// The hot list: favourite slew targets kept one per line in a small text file. Each line holds a
// quoted name, the right ascension and declination in sexagesimal form and a quoted comment:
//
//     'B0329+54'   3 32 59.37   54 34 43.6 'Bright and easy'
//
// This file holds the entry, the ordering of the lines and the file access; the dialogs that show
// and edit the list are THotObjctDlg and THOVerifyDlg.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/short_string.h"

namespace lab {

struct OptionsRecord;

// The quote of the name and comment fields; names and comments must not contain it.
constexpr char kHotListQuote = '\'';

// One hot-list entry.
struct ObjctDat {
    ShortString<12> ObjectId;  // may be empty
    long double RA = 0;        // right ascension, hours
    long double Dec = 0;       // declination, degrees
    ShortString<40> Comment;

    // The entry's line, without line end: quoted name, RA as "hhh mm ss.ss " (hours field four
    // wide with its sign), Dec as "ddd mm ss.s " (a minus sign also between -1 and 0 degrees),
    // quoted comment. Seconds that would read 60 are carried into the minutes.
    std::string ToLine() const;

    // Reads a line in that form; any character serves as the quote of the two quoted fields.
    // A coordinate field that is not a number throws ConversionError (the entry is then partly
    // filled). The declination is negative when its degrees carry a minus sign, also "-0".
    void FromLine(const std::string& line);
};

// True when the text contains the quote character and so cannot be written into a line.
bool HasHotListQuote(std::string_view text);

// The order of the list: alphabetical by the whole line without regard to case (so in effect by
// name; empty lines come first). Lines equal but for case keep their order.
bool HotLineBefore(std::string_view a, std::string_view b);
void SortHotLines(std::vector<std::string>& lines);
// Where `line` goes in sorted `lines`: behind every line that sorts with or before it.
std::size_t HotLineInsertPos(const std::vector<std::string>& lines, std::string_view line);

// The file the list is read from: the group folder's copy (StudentFolder + HotListFile) when
// it exists, else the program folder's (ProgramFolder + HotListFile).
std::string HotListPath(const OptionsRecord& options);

// The lines of a hot-list file without their line ends (CR LF, LF or CR); none when the file is
// missing or unreadable. An empty last line behind the final line end is not a line.
std::vector<std::string> ReadHotListLines(const std::string& path);

// Writes every line followed by CR LF. The previous file stays intact when writing fails.
// Returns the input/output result code (0 on success).
int WriteHotListLines(const std::string& path, const std::vector<std::string>& lines);

// Coordinates typed into hours (degrees), minutes and seconds fields. None when a field holds no
// number or the total is out of range; only the total is checked, so 75 minutes pass.
// Right ascension: hours + minutes / 60 + seconds / 3600, within 0..24.
std::optional<long double> TypedRightAscension(std::string_view hours, std::string_view minutes,
                                               std::string_view seconds);
// Declination: minutes and seconds take the sign of the degrees text ("-0" 30 is -0.5),
// within -90..90.
std::optional<long double> TypedDeclination(std::string_view degrees, std::string_view minutes,
                                            std::string_view seconds);

}  // namespace lab
