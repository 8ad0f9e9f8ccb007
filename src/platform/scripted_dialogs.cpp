#include "platform/scripted_dialogs.h"

#include <QDialog>
#include <iostream>

#include "platform/text_bridge.h"
#include "platform/text_edits.h"

namespace lab {

ScriptedDialogs& ScriptedDialogs::Expect(std::string title, Step step) {
    script_.push_back(Expected{std::move(title), std::move(step)});
    return *this;
}

void ScriptedDialogs::VerifyDone() {
    while (!script_.empty()) {
        Fail("expected dialog \"" + script_.front().title + "\", but it was never shown");
        script_.pop_front();
    }
}

void ScriptedDialogs::Fail(const std::string& what) {
    if (onFailure_) {
        onFailure_(what);
    } else {
        std::cerr << "ScriptedDialogs: " << what << '\n';
    }
}

int ScriptedDialogs::Run(QDialog& dialog) {
    ++shown_;
    const std::string title = FromQt(dialog.windowTitle());
    if (script_.empty()) {
        Fail("unexpected dialog \"" + title + "\"");
        return QDialog::Rejected;
    }
    Expected next = std::move(script_.front());
    script_.pop_front();
    if (next.title != title) {
        Fail("expected dialog \"" + next.title + "\" but got \"" + title + "\"");
        return QDialog::Rejected;
    }
    // As the desktop's runner does: the dialog's edits take one line of text, the dialog starts
    // without a result, is shown, and the script acts on it.
    GuardTextEdits(dialog);
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (next.step) next.step(dialog);
    if (dialog.isVisible()) {
        // The step left the dialog open: it is closed as with the window's close button.
        dialog.reject();
    }
    return dialog.result();
}

}  // namespace lab
