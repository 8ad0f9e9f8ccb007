// Topic lists: groups, indentation and separators, finding titles, and a list that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/io_error.h"
#include "help/help_topics.h"
#include "prompter_script.h"

namespace lab {
namespace {

// The same build-given folder of fixture files.
const std::string kFixtures = LAB_FIXTURES_DIR;

// Walks the list by index. The titles include headings with their dashes and the empty titles of
// separators.
std::vector<std::string> Titles(SelectList& list) {
    std::vector<std::string> titles;
    for (std::int32_t i = 0; i < list.Count(); ++i) titles.push_back(list.TopicAt(i)->Title.str());
    return titles;
}

// Binary mode keeps CR and zero bytes exactly as given. The unnamed stream closes at the end of
// the statement, so the file is complete before Load opens it. Each call overwrites the file of
// that name in the temporary folder.
std::string WriteList(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Loaded 1 marks a list that was read, and the first entry starts selected.
TEST(SelectListTest, NestedGroupsIndentAndSeparate) {
    testing::TestPrompter prompts;
    HelpList list;
    list.Load(prompts, kFixtures + "/nested.lst");
    ASSERT_EQ(list.Loaded, 1);
    // A heading after other entries is preceded by a separator; two "end" lines in a row give
    // one separator; a blank line gives nothing.
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"Using the Console", "", "-Receivers-",
                                                      "  Pulse Period", "", "  -Filters-",
                                                      "    Channels", "", "-Dispersion-",
                                                      "  Dispersion Measure"}));
    // Index 8 is "-Dispersion-", a heading.
    EXPECT_TRUE(IsHeading(*list.TopicAt(8)));
    EXPECT_EQ(list.TopicAt(6)->FileName.str(), "RECEIVER.HLP");
    EXPECT_EQ(list.Selected, 0);
}

// An "end" before any "begin" adds nothing and leaves the indent at zero, and a heading that opens
// the list gets no separator. Between two entries, the same stray "end" yields one separator, and
// B stays unindented.
TEST(SelectListTest, FirstHeadingHasNoSeparatorAndStrayEndKeepsIndentEmpty) {
    testing::TestPrompter prompts;
    HelpList list;
    list.Load(prompts, WriteList("lab_help_first.lst",
                                 "'' 'end'\n'Receivers' 'begin'\n'Gain' 'G.HLP'\n"));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"-Receivers-", "  Gain"}));
    list.Load(prompts, WriteList("lab_help_stray.lst", "'A' 'A.HLP'\n'' 'end'\n'B' 'B.HLP'\n"));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"A", "", "B"}));
}

// Titles are compared whole after trimming blanks and indentation, and case matters only when
// asked. A heading is named with its dashes, and a search from index 4 skips the match at 3.
TEST(SelectListTest, FindsWholeTrimmedTitles) {
    testing::TestPrompter prompts;
    HelpList list;
    list.Load(prompts, kFixtures + "/nested.lst");
    struct Case {
        std::string text;
        std::int32_t start;
        bool caseDependent;
        std::int32_t index;
    } cases[] = {
        {"receivers", 0, false, -1},      // a heading is found only with its dashes
        {" -receivers- ", 0, false, 2},
        {"-dispersion-", 0, false, 8},
        {"pulse period", 0, false, 3},    // indentation does not count
        {"pulse", 0, false, -1},          // whole titles only
        {"pulse period", 4, false, -1},
        {"pulse period", 0, true, -1},
        {"Pulse Period", 0, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindTopicIndex(c.text, c.start, c.caseDependent), c.index) << c.text;
}

// Lists written on other desktops or damaged: every line end counts, only the first 80
// characters of a line are read, and junk makes entries but never a crash or a message.
TEST(SelectListTest, ListsFromOtherDesktopsAndDamagedLists) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> titles;
        std::vector<std::string> fileNames;
    };
    // A heading keeps its second field "begin" as its file name, and titles beyond 65 characters
    // are cut. Text past character 80 is not read, so that file name is empty. A zero byte stays
    // in the file name while the title's high bytes come back as UTF-8, and even an empty file
    // counts as loaded.
    const Case cases[] = {
        {"CR line ends", "'A' 'A.HLP'\r'B' 'B.HLP'\r", {"A", "B"}, {"A.HLP", "B.HLP"}},
        {"mixed line ends, none at the end",
         "'A' 'A.HLP'\r\n'G' 'begin'\n'B' 'B.HLP'\r'' 'end'",
         {"A", "", "-G-", "  B", ""},
         {"A.HLP", "", "begin", "B.HLP", ""}},
        {"a title of 70 characters is cut to 65",
         "'" + std::string(70, 'T') + "' 'X.HLP'",
         {std::string(65, 'T')},
         {"X.HLP"}},
        {"what stands behind the 80th character is not read",
         "'Title'" + std::string(80, ' ') + "'X.HLP'",
         {"Title"},
         {""}},
        {"zero bytes, and high bytes of an older Latin-1 list",
         std::string("'\xB0 Gr\xE9' 'D\0.HLP'", 16),
         {"\u00B0 Gr\u00E9"},
         {std::string("D\0.HLP", 6)}},
        {"a picture chosen by mistake",
         std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         {"PNG", "HDR"},
         {"", ""}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestPrompter prompts;
        HelpList list;
        // Every case rewrites the same temporary file before loading it.
        list.Load(prompts, WriteList("lab_help_damaged.lst", c.file));
        EXPECT_EQ(list.Loaded, 1);
        EXPECT_EQ(Titles(list), c.titles);
        std::vector<std::string> fileNames;
        for (std::int32_t i = 0; i < list.Count(); ++i)
            fileNames.push_back(list.TopicAt(i)->FileName.str());
        EXPECT_EQ(fileNames, c.fileNames);
    }
}

// A list that is not there brings two messages in this order, and LoadTopicList sets the pointer
// to null; VerifyDone checks that both messages were shown.
TEST(SelectListTest, MissingListIsReportedTwiceAndNeverDeleted) {
    testing::TestPrompter prompts;
    const std::string path = kFixtures + "/absent.lst";
    prompts.ExpectMessage("Help File Error",
                          "Help List File " + path +
                              " is Invalid.\r\nProgram will continue with defaults or "
                              "alternative file.\r\n\r\nFile Not Found!",
                          Answer::Ok, Buttons::Ok, Icon::Information);
    prompts.ExpectMessage("File Error",
                          "Cannot Access Help List.\r\nFile Name: " + path +
                              "\r\n\r\nFile Not Found!",
                          Answer::Ok, Buttons::Ok, Icon::Warning);
    // The list starts non-null so that the test shows the call clearing it.
    std::unique_ptr<SelectList> list = std::make_unique<HelpList>();
    LoadTopicList(prompts, path, list);
    EXPECT_EQ(list, nullptr);
    prompts.VerifyDone();
}

// Both messages end with the text IoErrorText gives for io::AccessDenied, and afterwards the
// folder must still exist.
TEST(SelectListTest, UnreadableListIsKept) {
    // A folder in place of the list cannot be read; nothing there may be removed.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lab_help_dir.lst";
    std::filesystem::create_directories(folder);
    testing::TestPrompter prompts;
    const std::string path = folder.string();
    const std::string error = IoErrorText(io::AccessDenied);
    prompts.ExpectMessage("Help File Error",
                          "Help List File " + path +
                              " is Invalid.\r\nProgram will continue with defaults or "
                              "alternative file.\r\n\r\n" + error,
                          Answer::Ok);
    prompts.ExpectMessage("File Error",
                          "Cannot Access Help List.\r\nFile Name: " + path + "\r\n\r\n" + error,
                          Answer::Ok);
    std::unique_ptr<SelectList> list;
    LoadTopicList(prompts, path, list);
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace lab
