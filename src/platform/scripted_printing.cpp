/*
 * Answers print dialogs from a queue of expectations that ExpectPdf and ExpectCancel fill and
 * Choose takes in order. A printing answer turns the printer into a PDF writer at the scripted
 * path and orientation. A cancel, or a dialog with nothing scripted, returns false. Expectations
 * still queued when VerifyDone or the destructor runs are each reported once, to the failure
 * handler or else to standard error.
 */
#include "platform/scripted_printing.h"

#include <QPageLayout>
#include <QPrinter>
#include <iostream>

#include "platform/path_bridge.h"
#include "platform/text_bridge.h"

namespace lab {

ScriptedPrinting& ScriptedPrinting::ExpectPdf(std::string pdfPath, PageOrientation orientation) {
    script_.push_back(Expected{true, std::move(pdfPath), orientation});
    return *this;
}

ScriptedPrinting& ScriptedPrinting::ExpectCancel() {
    script_.push_back(Expected{});
    return *this;
}

void ScriptedPrinting::VerifyDone() {
    while (!script_.empty()) {
        Fail("expected a print dialog, but none was shown");
        script_.pop_front();
    }
}

void ScriptedPrinting::Fail(const std::string& what) {
    if (onFailure_) {
        onFailure_(what);
    } else {
        std::cerr << "ScriptedPrinting: " << what << '\n';
    }
}

bool ScriptedPrinting::Choose(QPrinter& printer) {
    // The count and the job title are recorded before the script is checked, so Shown and
    // LastDocName include an unexpected dialog too.
    ++shown_;
    lastDocName_ = FromQt(printer.docName());
    if (script_.empty()) {
        Fail("unexpected print dialog \"" + lastDocName_ + "\"");
        return false;
    }
    const Expected next = std::move(script_.front());
    script_.pop_front();
    // ExpectCancel queues a default Expected whose print is false, so the printer is left
    // untouched.
    if (!next.print) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PathToQt(next.pdfPath));
    printer.setPageOrientation(next.orientation == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    return true;
}

}  // namespace lab
