/*
 * Picks the parent for each new prompt and, while a PromptInFront lives, raises a hidden prompt
 * above program windows that stay on top, then restores its flags once it is hidden again.
 */
#include "platform/prompt_front.h"

#include <QApplication>
#include <QWidget>

namespace lab {

namespace {

bool StaysOnTop(const QWidget& window) {
    return window.isVisible() && !window.isMinimized() &&
           window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A shown program window other than `except` that stays above the others, the active one
// first.
QWidget* WindowOnTop(const QWidget* except) {
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != except && StaysOnTop(*active)) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != except && StaysOnTop(*window)) return window;
    }
    return nullptr;
}

}  // namespace

QWidget* PromptOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* onTop = WindowOnTop(nullptr)) return onTop;
    return QApplication::activeWindow();
}

PromptInFront::PromptInFront(QWidget& prompt) : prompt_(prompt), flags_(prompt.windowFlags()) {
    // Only a hidden prompt is changed, because setting window flags on a shown widget hides it.
    if (!prompt_.isVisible() && WindowOnTop(&prompt_) != nullptr) {
        prompt_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

PromptInFront::~PromptInFront() {
    // Flags go back only when they were changed and the prompt has closed, since resetting them on
    // a shown window would hide it.
    if (prompt_.windowFlags() != flags_ && !prompt_.isVisible()) prompt_.setWindowFlags(flags_);
}

}  // namespace lab
