#pragma once
// The program's single-line text edits take no control characters: whatever a student types or
// pastes into a name, a table, a comment or a file name can never add a line to the log, the
// measurements file, the recorded-data file or the hot list.

#include <QString>
#include <QValidator>

class QWidget;

namespace lab {

// The text without control characters: each run of line breaks and tabs (CR, LF, TAB, VT, FF,
// NEL, the line and paragraph separators) becomes one blank, every other control character
// (0x00..0x1F, DEL, 0x80..0x9F) is dropped.
QString OneLineEditText(const QString& text);

// Keeps a line edit's text to one line: a paste, a typed character or a setText is taken as
// OneLineEditText, with the cursor kept behind what was inserted.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Gives every line edit in `window` that has no validator of its own a OneLineValidator (a
// spin box's edit keeps its number validator). Calling it again changes nothing. Every dialog
// the program runs gets it when shown; a window with line edits calls it once it has made them.
void GuardTextEdits(QWidget& window);

}  // namespace lab
