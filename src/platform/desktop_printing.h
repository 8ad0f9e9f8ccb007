#pragma once
// Qt's print dialog. Where the system has no printer the dialog offers only "Print to File
// (PDF)", so a report can always be kept.

#include "platform/print_chooser.h"

namespace lab {

class QtPrintChooser : public PrintChooser {
public:
    bool Choose(QPrinter& printer) override;
};

}  // namespace lab
