#include "help/reminder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/file_path.h"
#include "foundation/io_error.h"

namespace lab {

namespace {

constexpr std::size_t kMessageLimit = 1023;
constexpr std::size_t kLineLimit = 255;

// Reads the whole file; 0 or the result code of the failure.
int ReadText(const std::string& path, std::string& text) {
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResultFromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return io::AccessDenied;
    }
    char buffer[4096];
    int result = io::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = IoResultFromErrno(errno);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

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
    const int result = ReadText(path, text);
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
