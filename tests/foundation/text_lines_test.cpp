/*
 * Checks that SplitTextFileLines cuts text at CR LF, at LF or at a lone CR, in any mix, and
 * returns the lines without their line ends.
 */
#include "foundation/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lab {
namespace {

TEST(SplitTextFileLinesTest, EveryDesktopsLineEnds) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    // No empty line follows a final line end, and "\r\r\n" is a CR followed by a CR LF, so it ends
    // two lines.
    const Case cases[] = {
        {"empty", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF only", "a\nb\n", {"a", "b"}},
        {"CR only", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no last line end", "a\r\nb", {"a", "b"}},
        {"empty lines are lines", "\r\n\n\r", {"", "", ""}},
        {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        {"zero and high bytes stay in the line",
         std::string("a\0\xFF\r\n", 5),
         {std::string("a\0\xFF", 3)}},
    };
    for (const Case& c : cases) {
        Lines lines;
        // The lines come back as string views, so each is copied into a string before the vectors
        // are compared.
        for (const std::string_view line : SplitTextFileLines(c.text)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

}  // namespace
}  // namespace lab
