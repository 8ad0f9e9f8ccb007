// Help text files: finding a topic, the shown lines, links and the search across line breaks.

#include <gtest/gtest.h>

#include "foundation/safe_file.h"
#include "help/help_text.h"

namespace lab {
namespace {

// LAB_FIXTURES_DIR is given by the build and names the folder holding the test's help files.
const std::string kFixtures = LAB_FIXTURES_DIR;

// A zero from ReadWholeFile means success; on failure the test is marked failed, but the lines of
// whatever text was read are still returned.
std::vector<std::string> FileLines(const std::string& name) {
    std::string text;
    EXPECT_EQ(ReadWholeFile(kFixtures + "/" + name, text), 0);
    return SplitTextLines(text);
}

// A title is matched with leading blanks trimmed and case ignored, and the first header that
// contains it wins; std::nullopt means that no header matched.
TEST(HelpTextTest, FindsTopicsByHeader) {
    const std::vector<std::string> lines = FileLines("topics.hlp");
    struct Case {
        std::string title;
        std::optional<std::vector<std::string>> text;
    } cases[] = {
        {"  pulse period",
         std::vector<std::string>{"A pulsar turns once per period.", "", "RELATED TOPICS",
                                  "Dispersion Measure"}},
        {"DISPERSION MEASURE", std::vector<std::string>{"Low frequencies arrive later."}},
        // "Pulse" is part of the first header, which therefore matches before "*Pulse*".
        {"Pulse", std::vector<std::string>{"A pulsar turns once per period.", "",
                                           "RELATED TOPICS", "Dispersion Measure"}},
        {"Sky Map", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindTopicText(lines, c.title), c.text) << c.title;
}

// Without headers, the whole file serves as the text of any title.
TEST(HelpTextTest, FileWithoutHeadersIsEveryTopic) {
    const std::vector<std::string> lines = FileLines("plain.hlp");
    EXPECT_EQ(FindTopicText(lines, "Anything"), lines);
    // An empty first line also means no headers, even when a later line begins with "*".
    const std::vector<std::string> blankFirst{"", "*Pulse*", "text"};
    EXPECT_EQ(FindTopicText(blankFirst, "Other"), blankFirst);
}

// The shown lines gain a blank line above and below, plus two spaces of indent and two of padding.
// A line splits only beyond 72 characters, and the 100-character line is split at its space, which
// stays at the end of the first part.
TEST(HelpTextTest, FramesAndSplitsLines) {
    const std::string longLine = std::string(60, 'a') + " " + std::string(39, 'b');  // 100
    const ShownTopic shown = ShowTopicLines({"Short", "", longLine});
    EXPECT_EQ(shown.lines, (std::vector<std::string>{" ", "  Short  ", "    ",
                                                     "  " + std::string(60, 'a') + "   ",
                                                     "  " + std::string(39, 'b') + "  ", " "}));
    EXPECT_EQ(shown.relatedIndex, -1);
    // 72 characters stay one line; 73 are split.
    EXPECT_EQ(ShowTopicLines({std::string(72, 'x')}).lines.size(), 3u);
    EXPECT_EQ(ShowTopicLines({std::string(73, 'x')}).lines.size(), 4u);
}

// Shown indexes count the blank top line, so the marker is index 2. Only lines after the marker
// link, and a line of blanks does not.
TEST(HelpTextTest, LinksOnlyBelowRelatedTopics) {
    const ShownTopic shown =
        ShowTopicLines({"See Dispersion Measure", "Related Topics:", "Dispersion Measure", ""});
    ASSERT_EQ(shown.relatedIndex, 2);
    EXPECT_EQ(LinkTitleAt(shown, 1), std::nullopt);  // above the marker
    EXPECT_EQ(LinkTitleAt(shown, 2), std::nullopt);
    EXPECT_EQ(LinkTitleAt(shown, 3), "Dispersion Measure");
    EXPECT_EQ(LinkTitleAt(shown, 4), std::nullopt);  // blanks only
    // Without the marker every line links.
    EXPECT_EQ(LinkTitleAt(ShowTopicLines({"Pulse Period"}), 1), "Pulse Period");
}

TEST(HelpTextTest, SearchFindsPhrasesAcrossLineBreaks) {
    const std::vector<std::string> lines =
        ShowTopicLines({"The dispersion", "measure grows with", "DISTANCE."}).lines;
    struct Case {
        std::string key;
        int start;
        bool caseDependent;
        int hit;
    } cases[] = {
        {"dispersion measure", 0, false, 1},  // starts on the first line of the two
        {"measure grows", 0, false, 2},
        {"with distance", 0, false, 2},
        {"distance", 0, false, 3},
        {"distance", 0, true, -1},
        {"dispersion", 2, false, -1},
        {"missing", 0, false, -1},
        {"", 0, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchShownLines(lines, c.key, c.start, c.caseDependent), c.hit) << c.key;
}

// Ignoring case also covers letters outside ASCII.
TEST(HelpTextTest, SearchIgnoresCaseInAnyScript) {
    const std::vector<std::string> lines =
        ShowTopicLines({"\u00C9CHO of the pulse",
                        "\u0414\u0418\u0421\u041F\u0415\u0420\u0421\u0418\u042F", "\u0141UKASZ"})
            .lines;
    struct Case {
        std::string key;
        bool caseDependent;
        int hit;
    } cases[] = {
        {"\u00E9cho", false, 1},
        {"\u0434\u0438\u0441\u043F\u0435\u0440\u0441\u0438\u044F", false, 2},
        {"\u0142ukasz", false, 3},
        {"\u0142ukasz", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchShownLines(lines, c.key, 0, c.caseDependent), c.hit) << c.key;
}

}  // namespace
}  // namespace lab
