/*
 * Turns help text files into the rows the help window shows. SplitTextLines breaks a file into
 * lines, FindTopicText picks out one topic's lines, and ShowTopicLines frames them between blank
 * rows and notes the "related topics" row. LinkTitleAt and SearchShownLines then work on those
 * framed rows, so the indices they take and return are rows of the window's list.
 */
#include "help/help_text.h"

#include "foundation/line_splitter.h"
#include "foundation/text_lines.h"
#include "help/help_topics.h"

namespace lab {

namespace {

bool IsMarkerLine(const std::string& line) {
    // A lone "*" also counts, as its first and last character are the same asterisk.
    return !line.empty() && line.front() == '*' && line.back() == '*';
}

std::string Framed(const std::string& text) { return "  " + text + "  "; }

}  // namespace

std::vector<std::string> SplitTextLines(const std::string& fileText) {
    std::vector<std::string> lines;
    for (const std::string_view line : SplitTextFileLines(fileText)) lines.emplace_back(line);
    return lines;
}

std::optional<std::vector<std::string>> FindTopicText(const std::vector<std::string>& fileLines,
                                                      const std::string& title) {
    // A file without a leading "*" comes back whole as the text of any title.
    if (fileLines.empty() || fileLines.front().empty() || fileLines.front().front() != '*')
        return fileLines;
    const std::string key = HelpLower(TrimLeadingBlanks(title));
    std::size_t header = 0;
    while (header < fileLines.size()) {
        const std::string& line = fileLines[header];
        // The header is the first line holding an asterisk with the lower-cased title anywhere in
        // it; an empty title matches the first such line.
        if (line.find('*') != std::string::npos && HelpLower(line).find(key) != std::string::npos)
            break;
        ++header;
    }
    if (header == fileLines.size()) return std::nullopt;
    std::vector<std::string> text;
    // The text stops before the next marker line or at the end of the file.
    for (std::size_t i = header + 1; i < fileLines.size() && !IsMarkerLine(fileLines[i]); ++i)
        text.push_back(fileLines[i]);
    return text;
}

ShownTopic ShowTopicLines(const std::vector<std::string>& textLines) {
    ShownTopic shown;
    // The leading blank row is counted, so relatedIndex is a row of the shown list.
    shown.lines.emplace_back(" ");
    for (const std::string& line : textLines) {
        // Lines of 73 bytes or more are split and never checked for "related topics", so only an
        // unsplit line can become the related row.
        if (line.size() >= kHelpSplitFrom) {
            LineSplitter splitter;
            splitter.Init(line, kHelpLineWidth);
            while (splitter.Done == 0) shown.lines.push_back(Framed(splitter.NextLine()));
            splitter.Free();
        } else {
            if (HelpLower(line).find("related topics") != std::string::npos)
                shown.relatedIndex = static_cast<int>(shown.lines.size());
            shown.lines.push_back(Framed(line));
        }
    }
    shown.lines.emplace_back(" ");
    return shown;
}

std::optional<std::string> LinkTitleAt(const ShownTopic& topic, int index) {
    if (index < 0 || index >= static_cast<int>(topic.lines.size())) return std::nullopt;
    // With relatedIndex -1 every row from 0 on can link; the blank rows are then dropped by the
    // empty check.
    if (index <= topic.relatedIndex) return std::nullopt;
    std::string title = TrimBlanks(topic.lines[static_cast<std::size_t>(index)]);
    if (title.empty()) return std::nullopt;
    return title;
}

int SearchShownLines(const std::vector<std::string>& lines, const std::string& key, int start,
                     bool caseDependent) {
    const std::string wanted = caseDependent ? key : HelpLower(key);
    if (wanted.empty()) return -1;
    // Both ends are trimmed: the frame's trailing blanks would otherwise stand between the two
    // halves of a phrase broken over two lines.
    const auto normal = [caseDependent](const std::string& s) {
        return TrimBlanks(caseDependent ? s : HelpLower(s));
    };
    const int last = static_cast<int>(lines.size()) - 1;
    // Each step pairs row i with row i + 1, so the loop stops before the last row.
    for (int i = std::max(start, 0); i < last; ++i) {
        const std::string first = normal(lines[static_cast<std::size_t>(i)]);
        const std::string joined = first + " " + normal(lines[static_cast<std::size_t>(i) + 1]);
        const std::size_t at = joined.find(wanted);
        if (at == std::string::npos) continue;
        // For key "beam focus" with "beam" ending row 4 and "focus" starting row 5, the hit lies
        // at an offset inside row 4's text, so 4 is returned; a key starting past that text gives
        // row 5.
        return at < first.size() ? i : i + 1;
    }
    return -1;
}

}  // namespace lab
