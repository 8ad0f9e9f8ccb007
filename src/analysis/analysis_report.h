#pragma once
// The printed report of the analysis window: a page of header values of the recorded data for
// the lab notebook, then the picture of the analysis window as it looks at that moment. In
// portrait orientation the picture follows the header on the same page; in landscape it has a
// page of its own.

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "receivers/recorded_data.h"
#include "settings/login_record.h"
#include "settings/options_record.h"

class QImage;

namespace lab {

// The resolution the report is laid out for: every position below is in pixels of it.
inline constexpr int kReportDotsPerInch = 300;

// One line of text with its top-left corner in printer pixels.
struct ReportLine {
    int x = 0;
    int y = 0;
    std::string text;

    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

// Where everything goes. `lineHeight` is the height of a printed text line in printer pixels.
struct ReportLayout {
    std::vector<ReportLine> firstPage;   // the header values
    std::vector<ReportLine> secondPage;  // landscape only: the page title above the picture
    bool pictureOnSecondPage = false;
    int pictureTop = 0;                  // printer pixels, on the picture's page
};

// The print job's title: "VORN Pulsar Exercise - " and the first student's name, at most 63
// characters in all.
std::string ReportJobTitle(const LoginRecord& login);

// The moment of printing as the report's first line shows it: "12/09/2025 12:00:00".
std::string ReportDateTime(double dateTimeCount);

// Lays out the report for the data and the login; `printedAt` is the ReportDateTime text.
ReportLayout ReportLines(const RcvrDataObj& data, const LoginRecord& login,
                         const std::string& printedAt, int lineHeight, bool landscape);

// The picture's place on its page: scaled with its proportions kept to the largest size that
// fits the page width and the height below `top`, its top-left corner at (0, top). Empty when
// the picture is empty or no room is left.
QRect PictureRect(QSize picture, QSize page, int top);

// Asks for the printer (or PDF file) and prints the report with `windowImage`, the analysis
// window's client area as it should appear on paper. False when the print dialog was cancelled
// or the printing failed; a failure is also shown to the user. When the system has no printer
// the PDF file is proposed in the group's folder.
bool PrintAnalysisReport(Platform& platform, const QImage& windowImage, const RcvrDataObj& data,
                         const LoginRecord& login, const OptionsRecord& options);

}  // namespace lab
