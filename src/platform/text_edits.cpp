/*
 * Keeps line edits to one line. OneLineEditText rewrites a string, OneLineValidator applies it to
 * every change in an edit, and GuardTextEdits installs the validator on a window's edits.
 */
#include "platform/text_edits.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace lab {

namespace {

bool IsBreak(QChar c) {
    const char16_t u = c.unicode();
    // Tab through CR (9 to 13), NEL and the two Unicode separators count as breaks.
    return (u >= u'\t' && u <= u'\r') || u == 0x85 || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString OneLineEditText(const QString& text) {
    QString line;
    line.reserve(text.size());
    bool inBreak = false;
    for (const QChar c : text) {
        if (IsBreak(c)) {
            if (!inBreak) line += QLatin1Char(' ');
            inBreak = true;
            continue;
        }
        // A dropped control leaves inBreak as it was, so "a\r\x01\nb" still gives "a b".
        if (c.category() == QChar::Other_Control) continue;  // a run of breaks stays one blank
        inBreak = false;
        line += c;
    }
    return line;
}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    const QString line = OneLineEditText(input);
    if (line != input) {
        // The cursor goes where the cleaned text before it ends: "ab\r\nc" with pos 4 cleans
        // "ab\r\n" to "ab ", so pos becomes 3.
        pos = static_cast<int>(std::min(OneLineEditText(input.left(pos)).size(), line.size()));
        input = line;
    }
    // Input is rewritten, never refused, so every text is acceptable.
    return Acceptable;
}

void GuardTextEdits(QWidget& window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        // The validator is parented to its edit and is destroyed with it.
        if (edit->validator() == nullptr) edit->setValidator(new OneLineValidator(edit));
    }
}

}  // namespace lab
