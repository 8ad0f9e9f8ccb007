/*
 * Turns the instructor's reminder file into a message box text of bounded length and shows it
 * through the prompter. A file that cannot be read is reported instead.
 */
#include "help/reminder.h"


#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/text_lines.h"
#include "foundation/utf8_text.h"

namespace lab {

namespace {

constexpr std::size_t kMessageLimit = 1023;
constexpr std::size_t kLineLimit = 255;

void AppendLimited(std::string& message, const std::string& text) {
    // Once the message holds the limit, anything further is dropped. Otherwise only a prefix sized
    // to the remaining room is added, so the closing sentence may be cut short.
    if (message.size() >= kMessageLimit) return;
    message += Utf8Prefix(text, kMessageLimit - message.size());
}

}  // namespace

std::string ReminderText(const std::string& fileText) {
    std::string message;
    for (const std::string_view line : SplitTextFileLines(fileText)) {
        // Each line is cut to kLineLimit before CR LF is added, so a long line still keeps its
        // line break.
        AppendLimited(message, Utf8Prefix(line, kLineLimit) + "\r\n");
    }
    AppendLimited(message, "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.");
    return message;
}

std::optional<Answer> ShowReminder(Prompter& prompts, const std::string& path,
                                   const std::string& caption, Buttons buttons, Icon icon) {
    std::string text;
    const int result = ReadWholeFile(path, text);
    text = TextFileAsUtf8(text);  // an older Latin-1 reminder reads as it was meant
    if (result != io::Ok) {
        prompts.Message("File Error!",
                        "Cannot Access Reminder File!\r\nFile Name: " + path + "\r\n\r\n" +
                            IoErrorText(result),
                        Buttons::Ok, Icon::Stop);
        return std::nullopt;
    }
    return prompts.Message(caption, ReminderText(text), buttons, icon);
}

}  // namespace lab
