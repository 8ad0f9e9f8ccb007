#pragma once
// The print dialog: the user picks the printer (or a PDF file) and the page settings for one
// print job. The caller sets the job's title on the printer first and prints when the choice
// was confirmed.

class QPrinter;

namespace lab {

class PrintChooser {
public:
    virtual ~PrintChooser() = default;
    // Lets the user set up `printer`; false when the dialog was cancelled.
    virtual bool Choose(QPrinter& printer) = 0;
};

}  // namespace lab
