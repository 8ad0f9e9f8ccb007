/*
 * Implements the desktop side of the platform with Qt and POSIX. It provides message boxes and
 * file and folder dialogs kept in front while they run modally, the clock, the user's login and
 * folders, and the program end. Qt results are mapped back to Answer or to optional paths, which
 * are empty when the user cancels or picks nothing.
 */
#include "platform/desktop_platform.h"

#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTime>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/path_bridge.h"
#include "platform/prompt_front.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

// A value outside the four cases gets a lone Ok button.
QMessageBox::StandardButtons QtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The answer when the box is closed without a button: Cancel where offered, else No, else Ok.
Answer EscapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return PathFromQt(path);
}

QString StartPath(const FileRequest& request) {
    // Without a file name the dialog starts in the folder itself. Otherwise the name is joined to
    // the folder, so the dialog opens on that file.
    if (request.fileName.empty()) return PathToQt(request.folder);
    return QDir(PathToQt(request.folder)).filePath(PathToQt(request.fileName));
}

// Adds the default extension to a name typed without one.
std::string WithExtension(std::string path, const std::string& extension) {
    if (extension.empty()) return path;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot counts only after the last slash. With extension "txt", "/data/v1.2/run" becomes
    // "/data/v1.2/run.txt", while "run.csv" is kept.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        path += "." + extension;
    }
    return path;
}

}  // namespace

Answer QtPrompter::Message(const std::string& title, const std::string& text, Buttons buttons,
                           Icon icon) {
    QMessageBox box(QtIcon(icon), ToQt(title), ToQtDisplayText(text), QtButtons(buttons),
                    PromptOwner());
    // Plain text keeps characters such as < and & in the message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    const PromptInFront inFront(box);
    const int pressed = box.exec();
    switch (pressed) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // Any other result, such as the box closed with Escape or its close button, takes the
        // answer EscapeAnswer picks for these buttons.
        default: return EscapeAnswer(buttons);
    }
}

void QtPrompter::Beep() { QApplication::beep(); }

void QtPrompter::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtPrompter::EndBusy() { QApplication::restoreOverrideCursor(); }

std::optional<std::string> QtPrompter::OpenFile(const FileRequest& request) {
    QFileDialog dialog(PromptOwner(), ToQt(request.title), StartPath(request),
                       ToQt(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const PromptInFront inFront(dialog);
    // A cancelled dialog or an empty selection gives no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<std::string> QtPrompter::SaveFile(const FileRequest& request) {
    QFileDialog dialog(PromptOwner(), ToQt(request.title), StartPath(request),
                       ToQt(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    // Qt's overwrite question is turned off unless the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const PromptInFront inFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return WithExtension(PathFromQt(dialog.selectedFiles().front()), request.defaultExtension);
}

std::optional<std::string> QtPrompter::ChooseFolder(const std::string& title,
                                                    const std::string& startFolder) {
    // Qt's own dialog: a folder name can be typed, and "Create New Folder" asks for the name.
    QFileDialog dialog(PromptOwner(), ToQt(title), PathToQt(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const PromptInFront inFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString folder = dialog.selectedFiles().front();
    // A typed folder that does not exist yet is created along with any missing parents. If that
    // fails, the choice is dropped.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) return std::nullopt;
    return PathFromQt(folder);
}

double SystemClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    // Days counted from 30 December 1899 plus the time of day as a fraction of 86 400 000 ms. For
    // example, 31 December 1899 at 18:00 gives 1 + 64 800 000 / 86 400 000 = 1.75.
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    return static_cast<double>(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

std::string DesktopSystem::LoginName() const {
    // The password database entry of the real user comes first, and USER from the environment is
    // the fallback. An empty name is returned when neither is there.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

// The folders below are taken from the system as the bytes it names them with, so a folder
// named in any script (or in an older single-byte encoding) is found again exactly.
std::string DesktopSystem::HomeFolder() const {
    // A set, non-empty HOME wins over the password database, and Qt's home path is the last
    // resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return PathFromQt(QDir::homePath());
}

std::string DesktopSystem::ExecutableFolder() const {
    std::error_code error;
    // /proc/self/exe links to the running executable, so its folder is found whatever the current
    // folder is. Qt's application folder is the fallback.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path()) return program.parent_path().string();
    return PathFromQt(QCoreApplication::applicationDirPath());
}

std::string DesktopSystem::CurrentFolder() const {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? PathFromQt(QDir::currentPath()) : folder.string();
}

bool DesktopSystem::SetCurrentFolder(const std::string& folder) {
    // An empty folder is refused without calling chdir. Otherwise the result tells whether the
    // change took place.
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

// std::exit runs atexit handlers and static destructors but does not unwind the stack, so the
// callers' locals are not destroyed.
void ExitProgramEnd::End(int exitCode) { std::exit(exitCode); }

}  // namespace lab
