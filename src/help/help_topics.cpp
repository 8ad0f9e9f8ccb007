/*
 * Reads topic list files into a list of entries and looks entries up again. Load parses each line
 * into a title and a file name, indents entries under headings, puts separators before headings
 * and after groups, and appends each entry to Topics in file order. TopicAt and FindTopicIndex
 * read those entries back, and LoadTopicList wraps Load and drops a list whose load failed. Load
 * resets LastFetched and Selected, so a reloaded list starts at its first entry.
 */
#include "help/help_topics.h"

#include "foundation/io_error.h"
#include "foundation/lower_text.h"
#include "foundation/safe_file.h"
#include "foundation/text_fields.h"
#include "foundation/text_lines.h"
#include "foundation/utf8_text.h"

namespace lab {

namespace {

constexpr std::size_t kListLineLength = 80;
constexpr std::size_t kTitleLength = 65;

HelpTopic MakeTopic(const std::string& title, const std::string& fileName) {
    HelpTopic topic;
    // Titles are cut to 65 bytes at a character boundary to fit the entry's title field.
    topic.Title = Utf8Prefix(title, kTitleLength);
    topic.FileName = fileName;
    return topic;
}

}  // namespace

std::string HelpLower(std::string text) { return LowerText(text); }

std::string TrimLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool IsHeading(const HelpTopic& topic) {
    return HelpLower(topic.FileName.str()) == kHeadingFile;
}

bool IsSeparator(const HelpTopic& topic) { return topic.Title.empty(); }

void SelectList::Load(Prompter& prompts, const std::string& path) {
    Topics.Clear();
    Loaded = 0;
    // The error stays "not found" until the read gives its own result.
    ErrorCode = io::FileNotFound;
    std::string contents;
    const int result = ReadWholeFile(path, contents);
    // The contents are converted before the result is checked; after a failed read they go unused.
    contents = TextFileAsUtf8(contents);  // an older Latin-1 list reads as it was meant
    if (result != io::Ok) {
        ErrorCode = static_cast<std::uint16_t>(result);
        // The list file is the instructor's; a failed read is reported and the file left alone.
        prompts.Message("Help File Error",
                        "Help List File " + path + " is Invalid.\r\n"
                            "Program will continue with defaults or alternative file.\r\n\r\n" +
                            IoErrorText(result),
                        Buttons::Ok, Icon::Information);
    } else {
        std::string indent;
        bool afterBreak = true;
        const HelpTopic separator = MakeTopic("", "");
        for (const std::string_view fileLine : SplitTextFileLines(contents)) {
            // Each line is cut to 80 bytes before its fields are read, so a longer line loses its
            // tail.
            std::string line = Utf8Prefix(fileLine, kListLineLength);

            const std::string title = NextQuotedField(line, ' ');
            const std::string fileName = NextQuotedField(line, ' ');
            // Blank lines and lines without fields add nothing.
            if (title.empty() && fileName.empty()) continue;
            const std::string kind = HelpLower(fileName);
            if (kind == "end") {
                // "end" takes two blanks off the indentation, never going below none, and closes
                // the group with a separator unless one was just added.
                if (indent.size() >= 2) indent.erase(indent.size() - 2);
                else indent.clear();
                if (!afterBreak) {
                    Topics.InsertAfter(&separator);
                    afterBreak = true;
                }
                continue;
            }
            const bool heading = kind == kHeadingFile;
            std::string shown;
            if (heading) {
                // A heading gets a separator before it unless it starts the list or follows a
                // separator.
                if (!afterBreak) Topics.InsertAfter(&separator);
                // A top-level heading "Optics" shows as "-Optics-", its entries as "  Lens", and a
                // heading nested under it as "  -Sub-".
                shown = indent + "-" + title + "-";
            } else {
                shown = indent + title;
            }
            const HelpTopic topic = MakeTopic(shown, fileName);
            Topics.InsertAfter(&topic);
            afterBreak = false;
            // The indentation grows only after the heading is added, so the heading stays at the
            // outer level.
            if (heading) indent = "  " + indent;
        }
        Loaded = 1;
        ErrorCode = io::Ok;
    }
    Topics.Reset();
    LastFetched = 0;
    Selected = 0;
}

const HelpTopic* SelectList::TopicAt(std::int32_t index) {
    if (Loaded == 0) return nullptr;
    // LastFetched is recorded even when there is no entry at that index.
    LastFetched = static_cast<std::uint16_t>(index);
    return Topics.ItemAt(index);
}

std::int32_t SelectList::FindTopicIndex(const std::string& text, std::int32_t start,
                                        bool caseDependent) {
    const auto normal = [caseDependent](const std::string& s) {
        return TrimBlanks(caseDependent ? s : HelpLower(s));
    };
    const std::string key = normal(text);
    // Entries are read straight from Topics, so a search leaves LastFetched unchanged; a negative
    // start counts as 0.
    for (std::int32_t i = std::max<std::int32_t>(start, 0); i <= Topics.LastIndex(); ++i) {
        const HelpTopic* topic = Topics.ItemAt(i);
        // The indented entry "  Lens" matches "Lens", since both sides are trimmed of blanks.
        if (topic != nullptr && normal(topic->Title.str()) == key) return i;
    }
    return -1;
}

void LoadTopicList(Prompter& prompts, const std::string& path, std::unique_ptr<SelectList>& list) {
    // The old list is freed before the new file is read.
    list = std::make_unique<HelpList>();
    list->Load(prompts, path);
    if (list->Loaded == 0) {
        prompts.Message("File Error",
                        "Cannot Access Help List.\r\nFile Name: " + path + "\r\n\r\n" +
                            IoErrorText(list->ErrorCode),
                        Buttons::Ok, Icon::Warning);
        // A failed load is reported twice: first Load's "Help File Error", then this warning.
        list.reset();
    }
}

}  // namespace lab
