#include "help/reminder.h"


#include "foundation/io_error.h"
#include "foundation/safe_file.h"

namespace lab {

namespace {

constexpr std::size_t kMessageLimit = 1023;
constexpr std::size_t kLineLimit = 255;

void AppendLimited(std::string& message, const std::string& text) {
    if (message.size() >= kMessageLimit) return;
    message += text.substr(0, kMessageLimit - message.size());
}

}  // namespace

std::string ReminderText(const std::string& fileText) {
    std::string message;
    std::size_t start = 0;
    while (start < fileText.size()) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AppendLimited(message, line.substr(0, kLineLimit) + "\r\n");
    }
    AppendLimited(message, "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.");
    return message;
}

std::optional<Answer> ShowReminder(Prompter& prompts, const std::string& path,
                                   const std::string& caption, Buttons buttons, Icon icon) {
    std::string text;
    const int result = ReadWholeFile(path, text);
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
