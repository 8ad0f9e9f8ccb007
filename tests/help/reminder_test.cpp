#include "help/reminder.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace lab
