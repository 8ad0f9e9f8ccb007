#pragma once
// Shows the program's own modal dialogs. The desktop runs each dialog's event loop; tests
// answer each dialog from a script that fills its controls and presses its buttons.

class QDialog;

namespace lab {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally and returns the code it closed with (QDialog::Accepted,
    // QDialog::Rejected, or a dialog's own code such as a retry). Every runner first keeps the
    // dialog's line edits to one line of text (GuardTextEdits).
    virtual int Run(QDialog& dialog) = 0;
};

}  // namespace lab
