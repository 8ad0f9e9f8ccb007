#include "platform/desktop_printing.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace lab {

bool QtPrintChooser::Choose(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace lab
