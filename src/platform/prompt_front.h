#pragma once
// Keeps every question, message box and dialog of the program in front of every window of the
// program. "Data Properties" stays above the other windows; a prompt asked while it is shown
// would open behind it, with its buttons out of the mouse's reach. A prompt therefore belongs to
// the window the user works in -- a modal dialog that is open, else a window that stays on top,
// else the active window -- and stays on top itself while any program window does.

#include <QtCore/qnamespace.h>

class QWidget;

namespace lab {

// The window a new prompt belongs to (its parent), or null when the program has no window.
QWidget* PromptOwner();

// While alive, `prompt` (a hidden top-level dialog about to be run) stays on top when any
// other shown window of the program does; its own window flags come back afterwards.
class PromptInFront {
public:
    explicit PromptInFront(QWidget& prompt);
    ~PromptInFront();
    PromptInFront(const PromptInFront&) = delete;
    PromptInFront& operator=(const PromptInFront&) = delete;

private:
    QWidget& prompt_;
    Qt::WindowFlags flags_;
};

}  // namespace lab
