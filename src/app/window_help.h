#pragma once
// The F1 key: whichever window of the exercise is in front, F1 opens the help window on that
// window's own topic, taken from the topic list its Help menu uses.

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace lab {

// The topic lists of the windows with a Help menu.
enum class HelpTopicList { Main, Analysis, PulsarData };

struct WindowHelp {
    HelpTopicList list;
    const char* title;  // the topic's title as the list names it
};

// The help of `window`: its own topic, or else that of the window it belongs to (a message box
// or a dialog of a receiver has the receiver's help); none for a window outside the exercise.
std::optional<WindowHelp> HelpForWindow(const QWidget* window);

// Watches the keys of every window of the program: F1 in any of them calls `pressed` with the
// top-level window it was typed in, and goes no further.
class HelpKey : public QObject {
public:
    explicit HelpKey(std::function<void(QWidget* window)> pressed, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> pressed_;
};

}  // namespace lab
