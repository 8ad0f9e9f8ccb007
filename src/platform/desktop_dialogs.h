#pragma once
// Runs a dialog's own modal event loop.

#include <QDialog>

#include "platform/dialog_runner.h"
#include "platform/text_edits.h"

namespace lab {

class ExecDialogRunner : public DialogRunner {
public:
    int Run(QDialog& dialog) override {
        GuardTextEdits(dialog);
        return dialog.exec();
    }
};

}  // namespace lab
