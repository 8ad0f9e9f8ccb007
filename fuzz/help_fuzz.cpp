// The help files: the input read as a help topic list (SelectList::Load, as LoadTopicList does
// for each window, messages answered OK) and as a help text file (SplitTextLines, then for a
// title taken from the list or the file: FindTopicText, ShowTopicLines, LinkTitleAt on every
// shown line, and SearchShownLines).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "help/help_text.h"
#include "help/help_topics.h"

namespace {

using namespace lab;

void CheckShown(const ShownTopic& shown, const std::vector<std::string>& text) {
    if (shown.lines.size() < text.size() + 2) fuzz::Fail("shown topic lost lines");
    for (std::size_t i = 1; i + 1 < shown.lines.size(); ++i) {
        if (fuzz::Characters(shown.lines[i]) > kHelpLineWidth + 4)  // two blanks framing each side
            fuzz::Fail("a shown help line is wider than the window");
    }
    for (int i = -1; i <= static_cast<int>(shown.lines.size()); ++i) {
        if (const auto title = LinkTitleAt(shown, i)) {
            if (i <= shown.relatedIndex) fuzz::Fail("a link above the related topics");
            if (title->empty()) fuzz::Fail("an empty link title");
        }
    }
}

void CheckSearch(const std::vector<std::string>& lines, const std::string& key) {
    for (const bool caseDependent : {false, true}) {
        int start = 0;
        for (int round = 0; round < 4; ++round) {
            const int hit = SearchShownLines(lines, key, start, caseDependent);
            if (hit < 0) break;
            if (hit < start || hit >= static_cast<int>(lines.size()))
                fuzz::Fail("a search hit outside the searched lines");
            start = hit + 1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteTempFile("TOPICS.LST", data, size);
    fuzz::OkPrompter prompts;
    std::unique_ptr<SelectList> list;
    LoadTopicList(prompts, path, list);
    fuzz::RemoveTempFile(path);
    if (!list) fuzz::Fail("an existing topic list did not load");

    const std::string contents(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fileLines = SplitTextLines(contents);

    // Titles to look up: the list's first entries, and the first line of the file.
    std::vector<std::string> titles;
    for (std::int32_t i = 0; i < list->Count() && i < 4; ++i) {
        const HelpTopic* topic = list->TopicAt(i);
        if (topic == nullptr) fuzz::Fail("a topic list entry within the count is missing");
        titles.push_back(topic->Title.str());
        if (list->FindTopicIndex(topic->Title.str(), 0) > i)
            fuzz::Fail("a title was found behind its own entry");
    }
    if (list->TopicAt(list->Count()) != nullptr) fuzz::Fail("a topic behind the list's end");
    titles.push_back(fileLines.empty() ? std::string() : fileLines.front());

    for (const std::string& title : titles) {
        const auto text = FindTopicText(fileLines, title);
        if (!text) continue;
        const ShownTopic shown = ShowTopicLines(*text);
        CheckShown(shown, *text);
        CheckSearch(shown.lines, title);
        if (!fileLines.empty()) CheckSearch(shown.lines, fileLines.back());
    }
    return 0;
}
