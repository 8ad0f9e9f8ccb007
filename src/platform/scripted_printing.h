#pragma once
// A print dialog for tests: each expected print dialog, in order, either prints to a PDF file
// in the given orientation or is cancelled. A print dialog that comes when none is expected,
// or an expected one that never comes, is reported to the failure handler.

#include <deque>
#include <functional>
#include <string>

#include "platform/print_chooser.h"

namespace lab {

enum class PageOrientation { Portrait, Landscape };

class ScriptedPrinting : public PrintChooser {
public:
    using FailureHandler = std::function<void(const std::string&)>;

    explicit ScriptedPrinting(FailureHandler onFailure = {}) : onFailure_(std::move(onFailure)) {}
    ~ScriptedPrinting() override { VerifyDone(); }

    // The next print dialog is answered with OK, printing to this PDF file.
    ScriptedPrinting& ExpectPdf(std::string pdfPath,
                                PageOrientation orientation = PageOrientation::Portrait);
    // The next print dialog is cancelled.
    ScriptedPrinting& ExpectCancel();

    void VerifyDone();
    int Shown() const { return shown_; }
    // The job title the printer carried when the last dialog was shown.
    const std::string& LastDocName() const { return lastDocName_; }

    bool Choose(QPrinter& printer) override;

private:
    struct Expected {
        bool print = false;
        std::string pdfPath;
        PageOrientation orientation = PageOrientation::Portrait;
    };
    void Fail(const std::string& what);

    FailureHandler onFailure_;
    std::deque<Expected> script_;
    std::string lastDocName_;
    int shown_ = 0;
};

}  // namespace lab
