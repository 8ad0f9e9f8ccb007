#pragma once
// Runs a dialog's own modal event loop, in front of every window of the program.

#include <QDialog>

#include "platform/dialog_runner.h"
#include "platform/prompt_front.h"
#include "platform/text_edits.h"

namespace lab {

class ExecDialogRunner : public DialogRunner {
public:
    int Run(QDialog& dialog) override {
        GuardTextEdits(dialog);
        const PromptInFront inFront(dialog);
        return dialog.exec();
    }
};

}  // namespace lab
