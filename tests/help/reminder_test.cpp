#include "help/reminder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "foundation/io_error.h"
#include "prompter_script.h"

namespace lab {
namespace {

const std::string kClosing = "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.";

TEST(Reminder, LinesAreFollowedByTheClosingSentence) {
    EXPECT_EQ(ReminderText("Save your data.\r\nWrite down the period.\n"),
              "Save your data.\r\nWrite down the period.\r\n" + kClosing);
    // A line longer than 255 characters is cut there.
    EXPECT_EQ(ReminderText(std::string(300, 'x')), std::string(255, 'x') + "\r\n" + kClosing);
}

TEST(Reminder, ALongReminderIsCutAt1023CharactersWithItsClosingSentence) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += std::string(60, 'a' + i % 26) + "\r\n";  // 1240 chars
    const std::string message = ReminderText(text);
    EXPECT_EQ(message.size(), 1023u);
    EXPECT_EQ(message.find("Select"), std::string::npos);  // no room left for the question

    // Just short of the limit the question is cut, not dropped.
    const std::string shorter = ReminderText(std::string(1000, 'b'));
    EXPECT_EQ(shorter.size(), 257u + kClosing.size());  // one cut line: 255 + CR LF
    const std::string nearFull = ReminderText(std::string(250, 'c') + "\n" + std::string(250, 'd') +
                                              "\n" + std::string(250, 'e') + "\n" +
                                              std::string(250, 'f') + "\n");
    EXPECT_EQ(nearFull.size(), 1023u);
    EXPECT_EQ(nearFull.substr(1008, 15), kClosing.substr(0, 15));
}

// Reminder files written on other desktops or damaged: every line end counts, zero and high
// bytes stay, a file of any length makes a message of at most 1023 characters, and a file that
// cannot be read is reported and leaves the plain quit question to the caller.
TEST(Reminder, FilesFromOtherDesktopsAndDamagedFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/REMINDER.PLS";
    struct Case {
        const char* what;
        std::string file;
        std::string message;  // before the closing sentence
    };
    const Case cases[] = {
        {"CR line ends", "Save your data.\rWrite down the period.\r",
         "Save your data.\r\nWrite down the period.\r\n"},
        {"mixed line ends, none at the end", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        // High bytes are an older installation's Latin-1: read as such, cut between letters.
        {"zero and high bytes", std::string("S\0ve \xB0\xFF\r\n", 9),
         std::string("S\0ve \u00B0\u00FF\r\n", 11)},
        {"one endless line", std::string(100000, '\xFF'), [] {
             std::string line;
             for (int i = 0; i < 127; ++i) line += "\u00FF";
             return line + "\r\n";
         }()},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        testing::TestPrompter prompts;
        prompts.ExpectMessage("** Exercise Finished? **", c.message + kClosing, Answer::Cancel,
                              Buttons::OkCancel, Icon::Stop);
        EXPECT_EQ(
            ShowReminder(prompts, path, "** Exercise Finished? **", Buttons::OkCancel, Icon::Stop),
            Answer::Cancel);
        prompts.VerifyDone();
    }

    testing::TestPrompter prompts;
    const std::string folderPath = folder.path().toStdString();
    prompts.ExpectMessage("File Error!",
                          "Cannot Access Reminder File!\r\nFile Name: " + folderPath + "\r\n\r\n" +
                              IoErrorText(io::AccessDenied),
                          Answer::Ok, Buttons::Ok, Icon::Stop);
    EXPECT_EQ(ShowReminder(prompts, folderPath, "** Exercise Finished? **", Buttons::OkCancel,
                           Icon::Stop),
              std::nullopt);
}

}  // namespace
}  // namespace lab
