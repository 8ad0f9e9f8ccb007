#pragma once
// Pastes through the desktop's clipboard, as a student does with Ctrl+V, and the pastes that
// could put control characters into the program's files.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>
#include <string>

namespace lab::testing {

// Replaces the edit's text with `text` by a paste.
inline void PasteInto(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
}

// A paste with every kind of line break and control character, and the one line kept of it.
inline const QString kControlPaste = QStringLiteral("a\r\nb\tc\x1b");
inline const QString kControlPasteKept = QStringLiteral("a b c");

// True when the text holds a control character or a Unicode line or paragraph separator.
inline bool HoldsControl(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            return true;
    }
    return false;
}

// Every line edit of `window` (but a spin box's), also a read-only one the program fills,
// keeps one line of a paste of kControlPaste (cut to the edit's typing limit); its text is put
// back afterwards. The window's handlers do not see the pastes. The edits of a dialog the window
// owns are the dialog's: they are checked while the dialog is shown.
inline void ExpectEveryEditKeepsOneLine(QWidget& window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (edit->window() != &window) continue;
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
        const QSignalBlocker quiet(edit);
        const QString shown = edit->text();
        const bool readOnly = edit->isReadOnly();
        edit->setReadOnly(false);
        PasteInto(edit, kControlPaste);
        const std::string where =
            window.windowTitle().toStdString() + ": " + edit->objectName().toStdString();
        EXPECT_FALSE(edit->text().isEmpty()) << where;
        EXPECT_EQ(edit->text(), kControlPasteKept.left(edit->text().size())) << where;
        edit->setText(shown);
        edit->setReadOnly(readOnly);
    }
}

}  // namespace lab::testing
