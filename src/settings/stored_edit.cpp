#include "settings/stored_edit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "platform/text_bridge.h"

namespace lab {

namespace {

// Kept on the edit itself: its typing limit, and the text it was last filled with.
constexpr const char* kTypingLimit = "typingLimit";
constexpr const char* kShownText = "shownText";

}  // namespace

void ShowStored(QLineEdit* edit, const std::string& text) {
    if (!edit->property(kTypingLimit).isValid()) {
        edit->setProperty(kTypingLimit, edit->maxLength());
    }
    const QString shown = ToQt(text);
    const int limit = edit->property(kTypingLimit).toInt();
    edit->setMaxLength(std::max(limit, static_cast<int>(shown.size())));
    edit->setText(shown);
    edit->setProperty(kShownText, shown);
}

bool Edited(const QLineEdit* edit) {
    const QVariant shown = edit->property(kShownText);
    return !shown.isValid() || edit->text() != shown.toString();
}

}  // namespace lab
