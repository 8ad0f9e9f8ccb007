#include "foundation/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lab {
namespace {

// Every line of a text, with a bound on the calls so that a splitter that never finishes fails
// instead of hanging.
std::vector<std::string> AllLines(std::string_view text, std::uint16_t width) {
    LineSplitter splitter;
    splitter.Init(text, width);
    std::vector<std::string> lines;
    for (std::size_t calls = 0; splitter.Done == 0; ++calls) {
        if (calls > text.size() + 1) {
            ADD_FAILURE() << "no end after " << calls << " lines";
            break;
        }
        lines.push_back(splitter.NextLine());
    }
    return lines;
}

TEST(LineSplitterTest, CutsBehindTheBlankAtTheWidth) {
    LineSplitter splitter;
    splitter.Init("abcdefghi jklmnopqr", 10);
    EXPECT_EQ(splitter.Length, 19);
    EXPECT_EQ(splitter.NextLine(), "abcdefghi ");
    EXPECT_EQ(splitter.Done, 0);
    EXPECT_EQ(splitter.Position, 10);
    EXPECT_EQ(splitter.Rest, "jklmnopqr");
    EXPECT_EQ(splitter.NextLine(), "jklmnopqr");
    EXPECT_EQ(splitter.Done, 1);
    EXPECT_EQ(splitter.Line, "jklmnopqr");
}

TEST(LineSplitterTest, SplitsTexts) {
    struct Case {
        const char* text;
        std::uint16_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The last blank within the width ends the line and stays on it.
        {"the quick brown fox", 12, {"the quick ", "brown fox"}},
        // Blanks behind a blank at the width are skipped.
        {"abcd    efgh", 5, {"abcd ", "efgh"}},
        // A word longer than the width is cut at the width.
        {"abcdefghijklmnop", 5, {"abcde", "fghij", "klmno", "p"}},
        {"ab cdefghijkl", 4, {"ab ", "cdef", "ghij", "kl"}},
        // Only skipped blanks behind the last line: it is the last one.
        {"abcd    ", 5, {"abcd "}},
        {"fits", 4, {"fits"}},
        {"", 10, {""}},
        // A width of 0 counts as 1.
        {"abc", 0, {"a", "b", "c"}},
        // Letters of several bytes count once and are never cut apart.
        {"\u0416\u0416\u0416\u0416\u0416", 3, {"\u0416\u0416\u0416", "\u0416\u0416"}},
        {"\u674E\u96F7 \u738B\u5C0F\u660E", 4, {"\u674E\u96F7 ", "\u738B\u5C0F\u660E"}},
        {"Zo\u00EB \u0141ukasz", 4, {"Zo\u00EB ", "\u0141uka", "sz"}},
        // An older single-byte text counts its bytes.
        {"Caf\xE9 cr\xE8me", 5, {"Caf\xE9 ", "cr\xE8me"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllLines(c.text, c.width), c.lines) << c.text;
}

TEST(LineSplitterTest, LinesGiveBackTheTextAndKeepToTheWidth) {
    const std::string text =
        "Pulsars are rotating neutron stars whose beams sweep past the telescope once per turn, "
        "so the receiver sees a short pulse every period.";
    std::string joined;
    for (const std::string& line : AllLines(text, 17)) {
        EXPECT_LE(line.size(), 17u) << line;
        joined += line;
    }
    EXPECT_EQ(joined, text);  // no blank sits at a cut in this text, so nothing is skipped
}

TEST(LineSplitterTest, FreeReleasesTheTexts) {
    LineSplitter splitter;
    splitter.Init("one two three", 5);
    splitter.NextLine();
    splitter.Free();
    EXPECT_TRUE(splitter.Rest.empty());
    EXPECT_TRUE(splitter.Line.empty());
}

}  // namespace
}  // namespace lab
