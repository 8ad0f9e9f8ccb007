#pragma once
// The program's conversation with the user through the desktop: message boxes, the warning
// beep, the hourglass cursor and the file and folder dialogs. Core code talks to this
// interface only; the desktop answers through Qt, tests through a script.
//
// Texts are the program's own single-byte (Latin-1) texts; paragraphs are separated by CR LF.

#include <optional>
#include <string>

namespace lab {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Question, Stop };
enum class Answer { Ok, Cancel, Yes, No };

// What an open or save dialog offers: its caption, the folder it opens in, the proposed file
// name, the filter ("Data files (*.PLR);;All files (*)") and the extension added to a bare name.
struct FileRequest {
    std::string title;
    std::string folder;
    std::string fileName;
    std::string filter;
    std::string defaultExtension;  // without the dot
    // The save dialog asks before replacing an existing file; off where the caller asks its own
    // question about an existing file.
    bool confirmOverwrite = true;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // A modal message box; the answer is the button pressed (closing the box counts as Cancel,
    // or as No where there is no Cancel button, or Ok for a lone Ok).
    virtual Answer Message(const std::string& title, const std::string& text, Buttons buttons,
                           Icon icon) = 0;
    virtual void Beep() = 0;

    // The hourglass cursor for a long operation; calls nest. Use BusyCursor.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    // The chosen path, or none when the user cancelled. The save dialog asks before
    // overwriting an existing file.
    virtual std::optional<std::string> OpenFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileRequest& request) = 0;

    // A folder chooser that lets the user type a folder name and create a new folder.
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;
};

// Shows the hourglass cursor for the lifetime of the guard.
class BusyCursor {
public:
    explicit BusyCursor(Prompter& prompter) : prompter_(prompter) { prompter_.BeginBusy(); }
    ~BusyCursor() { prompter_.EndBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Prompter& prompter_;
};

}  // namespace lab
