#pragma once
// The help text files: finding a topic's text in a file, turning it into the lines the help
// window shows, and searching those lines.
//
// A file whose first line does not begin with "*" is one topic for any title. Otherwise each
// topic starts at a header line: the first line holding an asterisk and the title (in lower
// case); its text runs to the next line that begins and ends with "*".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lab {

// Lines longer than this are split for showing; pieces are at most kHelpLineWidth long.
inline constexpr std::size_t kHelpSplitFrom = 73;
inline constexpr std::uint16_t kHelpLineWidth = 72;

// The file's text split into lines (CR LF, LF or CR).
std::vector<std::string> SplitTextLines(const std::string& fileText);

// The text lines of the topic titled `title` (leading blanks ignored), or none when the file
// has headers and none of them names the title.
std::optional<std::vector<std::string>> FindTopicText(const std::vector<std::string>& fileLines,
                                                      const std::string& title);

struct ShownTopic {
    std::vector<std::string> lines;  // framed lines, with the single-blank first and last lines
    int relatedIndex = -1;           // the shown line holding "RELATED TOPICS", -1 without
};

// Frames each text line by two blanks on each side, splitting long lines, between a first and
// a last line of a single blank.
ShownTopic ShowTopicLines(const std::vector<std::string>& textLines);

// The title a double-click on shown line `index` links to: lines below the "RELATED TOPICS"
// line only (every line without one); none for other lines and for lines of blanks.
std::optional<std::string> LinkTitleAt(const ShownTopic& topic, int index);

// The first line from `start` where `key` occurs, also when it runs on from one line into the
// next (the first of the two is the hit); -1 when there is none. The last line is never searched.
int SearchShownLines(const std::vector<std::string>& lines, const std::string& key, int start,
                     bool caseDependent);

}  // namespace lab
