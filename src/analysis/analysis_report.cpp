/*
 * Lays out and prints the analysis report. ReportLines turns the recorded data and the login into
 * text lines placed in printer pixels and decides where the window picture goes. PictureRect
 * scales the picture into the room left on its page. PrintReport paints both onto a QPrinter.
 * PrintAnalysisReport first has the user choose the printer, then fixes the resolution so the
 * pixel positions hold, and shows a message when printing fails.
 */
#include "analysis/analysis_report.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdint>

#include "foundation/date_time.h"
#include "foundation/number_format.h"
#include "foundation/utf8_text.h"
#include "platform/path_bridge.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

constexpr std::size_t kJobTitleLength = 63;
constexpr int kLandscapeMargin = 50;  // printer pixels
constexpr int kIndent = 50;           // data lines, from the margin
constexpr int kReceiverIndent = 100;  // receiver lines, from the margin
constexpr const char* kNotRecorded = "(Receiver Not Recorded)";

// Keeps the last two decimal digits with a leading zero: 7 gives "07", 2025 gives "25".
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// a x b / c rounded to the nearest integer, halves away from zero (c > 0, a, b >= 0).
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Adding c before dividing by 2c rounds the quotient: a=3, b=5, c=2 gives (30+2)/4 = 8 for
    // 7.5.
    return static_cast<int>((2 * a * b + c) / (2 * c));
}

// The text of receiver `index` (0..2): `value` when it was recorded, else the placeholder.
std::string ReceiverValue(const RcvrDataObj& data, int index, int decimals,
                          long double value) {
    // Receiver indices above SlaveCount count as not recorded: with SlaveCount 1, indices 0 and 1
    // show values and index 2 shows the placeholder.
    if (index > data.SlaveCount) return kNotRecorded;
    return FormatFixed(decimals, value);
}

}  // namespace

std::string ReportJobTitle(const LoginRecord& login) {
    return Utf8Prefix("VORN Pulsar Exercise - " + login.Name1.str(), kJobTitleLength);
}

std::string ReportDateTime(double dateTimeCount) {
    const CalendarDate date = DecodeDate(dateTimeCount);
    const ClockTime time = DecodeTime(dateTimeCount);
    return TwoDigits(date.Month) + "/" + TwoDigits(date.Day) + "/" +
           FormatFixed(0, date.Year) + " " + TwoDigits(time.Hour) + ":" +
           TwoDigits(time.Minute) + ":" + TwoDigits(time.Second);
}

ReportLayout ReportLines(const RcvrDataObj& data, const LoginRecord& login,
                         const std::string& printedAt, int lineHeight, bool landscape) {
    // `put` advances y before it adds a line, so the first line sits at 0 and an advance of 2h
    // leaves one blank line; with h = 40, Name1 lands at 80.
    const int h = lineHeight;
    const int m = landscape ? kLandscapeMargin : 0;
    ReportLayout layout;
    auto& lines = layout.firstPage;
    int y = 0;
    auto put = [&](int advance, int x, std::string text) {
        y += advance;
        lines.push_back(ReportLine{x, y, std::move(text)});
    };

    put(0, m,
        printedAt + "     Laboratory Table Number " +
            (login.Table.empty() ? std::string("(Not Recorded)") : login.Table.str()));
    put(2 * h, m, login.Name1.str());
    // The further names appear only when given, so absent ones leave no blank lines.
    for (const auto* name : {&login.Name2, &login.Name3, &login.Name4}) {
        if (!name->empty()) put(h, m, name->str());
    }
    const int d = m + kIndent;
    const int r = m + kReceiverIndent;
    put(2 * h, d, "Data Parameters:");
    put(2 * h, d, "Object: " + data.ObjectName.str());
    put(h, d,
        "Data Start: " + FormatFixed(8, data.RefEpoch) + " (Julian Day Number - 2,400,000)");
    put(h, d, "Telescope Aperture: " + FormatFixed(0, data.Aperture) + " (Meters)");
    put(h, d,
        "Number of Data Points: " + FormatFixed(0, data.PointCount()) + " (per Receiver)");
    // SampleInterval times 1000 is printed as milliseconds, so 0.001 shows as 1.00.
    put(h, d,
        "Time Interval Between Data Points: " + FormatFixed(2, data.SampleInterval * 1000) +
            " (MilliSeconds)");
    put(h, d, "Receiver Frequency (MHz):");
    // All three receivers are always listed; those not recorded get the placeholder.
    for (int i = 0; i < 3; ++i) {
        put(h, r,
            "Receiver " + FormatFixed(0, i + 1) + ": " +
                ReceiverValue(data, i, 2, data.Freqs[static_cast<std::size_t>(i)]));
    }
    put(h, d, "Receiver Gain (Relative):");
    for (int i = 0; i < 3; ++i) {
        put(h, r,
            "Receiver " + FormatFixed(0, i + 1) + ": " +
                ReceiverValue(data, i, 3, data.Gains[static_cast<std::size_t>(i)]));
    }
    put(h, d,
        "File Name: " +
            (data.Saved ? data.FileName.str() : std::string("(Data Not Written To File)")));

    // In landscape the note sits at x 700, 300 pixels below the last header line, and the picture
    // starts 50 pixels down page 2 under its title; in portrait it starts 4 line heights below the
    // last line's top, which leaves three blank lines.
    if (landscape) {
        lines.push_back(ReportLine{700, y + 300, "(Screen Image Printed on Next Page)"});
        layout.secondPage.push_back(ReportLine{m, 0, login.Name1.str() + " - Page 2"});
        layout.pictureOnSecondPage = true;
        layout.pictureTop = 50;
    } else {
        layout.pictureTop = y + 4 * h;
    }
    return layout;
}

// Example: a 632 x 434 picture on a 2400 x 3000 page with top 1000 would be 2912 wide at the full
// height of 2000, which is too wide, so it takes width 2400 and height MulDiv(434, 2400, 632) =
// 1648. The zero checks keep MulDiv from dividing by zero.
QRect PictureRect(QSize picture, QSize page, int top) {
    const int width = picture.width();
    const int height = picture.height();
    const int roomWidth = page.width();
    const int roomHeight = page.height() - top;
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {};
    // Full height first; when that is too wide, full width instead.
    const int w = MulDiv(width, roomHeight, height);
    if (w < roomWidth) return QRect(0, top, w, roomHeight);
    return QRect(0, top, roomWidth, MulDiv(height, roomWidth, width));
}

namespace {

void DrawLines(QPainter& painter, const std::vector<ReportLine>& lines) {
    // A ReportLine gives a line's top, while drawText takes the baseline, so the font's ascent is
    // added.
    const int ascent = painter.fontMetrics().ascent();
    for (const ReportLine& line : lines) {
        painter.drawText(line.x, line.y + ascent, ToQt(line.text));
    }
}

// The folder offered for a PDF file: the group's folder, else the user's.
std::string ReportFolder(const OptionsRecord& options) {
    return options.StudentFolder.empty() ? options.UserFolder : options.StudentFolder;
}

bool PrintReport(QPrinter& printer, const QImage& windowImage, const RcvrDataObj& data,
                 const LoginRecord& login, double now) {
    QPainter painter;
    // A printer that cannot be opened prints nothing and reports failure.
    if (!painter.begin(&printer)) return false;
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    painter.setPen(Qt::black);

    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // The line height comes from the font at the printer's resolution, and the orientation comes
    // from the printer's page layout.
    const ReportLayout layout = ReportLines(data, login, ReportDateTime(now),
                                            painter.fontMetrics().height(), landscape);
    DrawLines(painter, layout.firstPage);
    bool ok = true;
    // If the new page fails, the picture is skipped, but the painter is still ended below.
    if (layout.pictureOnSecondPage) {
        ok = printer.newPage();
        if (ok) DrawLines(painter, layout.secondPage);
    }
    if (ok) {
        const QRect target =
            PictureRect(windowImage.size(), QSize(printer.width(), printer.height()),
                        layout.pictureTop);
        if (!target.isEmpty()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, windowImage);
        }
    }
    // The document is ended whatever happened above.
    return painter.end() && ok;
}

}  // namespace

bool PrintAnalysisReport(Platform& platform, const QImage& windowImage, const RcvrDataObj& data,
                         const LoginRecord& login, const OptionsRecord& options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQt(ReportJobTitle(login)));
    // A PDF file in the report folder is proposed only when the folder is known and the system
    // lists no printer.
    if (const std::string folder = ReportFolder(options);
        !folder.empty() && QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFileName(PathToQt(folder + "AnalysisReport.pdf"));
    }
    if (!platform.printing.Choose(printer)) return false;
    // This is set after the dialog, so the page is laid out at kReportDotsPerInch whatever the
    // dialog chose.
    printer.setResolution(kReportDotsPerInch);

    if (!PrintReport(printer, windowImage, data, login, platform.clock.Now())) {
        platform.prompts.Message("Printing Failed!", "The Report Could Not Be Printed.",
                                 Buttons::Ok, Icon::Stop);
        return false;
    }
    return true;
}

}  // namespace lab
