/*
 * Runs Qt's print dialog on the caller's printer, parented to the current prompt owner and kept in
 * front; true only when the user accepts.
 */
#include "platform/desktop_printing.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/prompt_front.h"

namespace lab {

bool QtPrintChooser::Choose(QPrinter& printer) {
    QPrintDialog dialog(&printer, PromptOwner());
    const PromptInFront inFront(dialog);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace lab
