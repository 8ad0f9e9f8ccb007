#pragma once
// Help topic lists: the small text files that name each window's help topics, group them under
// headings and say which help text file holds each topic.
//
// A list file holds one entry per line, two quoted fields (title, file name) separated by
// blanks; the file name "begin" opens a group under a heading, "end" closes it.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record_list.h"
#include "foundation/short_string.h"
#include "platform/prompter.h"

namespace lab {

// One entry of a topic list: the title as shown (with indentation and heading dashes, empty for
// a separator) and the help text file that holds it ("begin" for a heading).
struct HelpTopic {
    ShortString<65> Title;
    ShortString<71> FileName;
};
static_assert(sizeof(HelpTopic) == 138);

inline constexpr std::string_view kHeadingFile = "begin";

bool IsHeading(const HelpTopic& topic);
bool IsSeparator(const HelpTopic& topic);

class SelectList {
public:
    virtual ~SelectList() = default;

    RecordList<HelpTopic> Topics;
    std::uint8_t Loaded = 0;        // 1 when the file was read to its end
    std::uint16_t ErrorCode = 2;    // the input/output result of a failed load
    std::uint16_t LastFetched = 0;  // the index last fetched with TopicAt
    std::uint16_t Selected = 0;     // the entry selected last in the topic list dialog

    // Reads the list file. A file that cannot be opened or read is reported ("Help File Error")
    // and leaves the list not Loaded; the file itself is never touched.
    void Load(Prompter& prompts, const std::string& path);

    // The entry at `index`, or none when the list is not loaded or has no such entry.
    const HelpTopic* TopicAt(std::int32_t index);

    // The first entry from `start` on whose title equals `text`, both trimmed of blanks and,
    // unless `caseDependent`, compared in lower case; -1 when there is none.
    std::int32_t FindTopicIndex(const std::string& text, std::int32_t start,
                                bool caseDependent = false);

    std::int32_t Count() const { return Topics.LastIndex() + 1; }
};

class HelpList : public SelectList {};

// Frees `list` and loads a new one from `path`; when loading failed the user is told
// ("Cannot Access Help List.") and `list` becomes none.
void LoadTopicList(Prompter& prompts, const std::string& path, std::unique_ptr<SelectList>& list);

// What the help windows share: the topic list of the window that asked for help, the topic to
// show and the folder of the help text files. Each window that offers help sets these before it
// shows the topic list or the help text window.
struct HelpContext {
    SelectList* ActiveTopicList = nullptr;
    HelpTopic CurrentTopic;
    bool HasCurrentTopic = false;
    std::string HelpFolder;

    void SetTopic(const std::string& title, const std::string& fileName) {
        CurrentTopic.Title = title;
        CurrentTopic.FileName = fileName;
        HasCurrentTopic = true;
    }
};

// Lower case (of UTF-8 text, or of an older Latin-1 text) and blank trimming as the help
// searches use them.
std::string HelpLower(std::string text);
std::string TrimBlanks(const std::string& text);
std::string TrimLeadingBlanks(const std::string& text);

}  // namespace lab
