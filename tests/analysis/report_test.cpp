/*
 * Checks the analysis report in two ways. First it tests the layout functions directly: where
 * ReportLines puts each line on a portrait or landscape page, the job title and time text, and how
 * PictureRect scales the window picture. Then it prints real PDFs through PrintAnalysisReport and
 * reads them back with the pdfinfo, pdftotext and pdftoppm tools. On a rendered page, the picture
 * is found by the red block that WindowPicture paints. Each printed test writes into its own
 * temporary folder, and the cancel and failure tests check that no file is left behind.
 */
#include "analysis/analysis_report.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "prompter_script.h"

namespace lab {
namespace {

// A recording of the master receiver alone, never saved: 10 ms between points.
void RecordOneReceiver(RcvrDataObj& data, int points) {
    // Only the master receiver is recorded (SlaveCount 0), so the report shows receivers 2 and 3
    // as not recorded whatever their Freqs and Gains entries hold.
    RecordingHeader header;
    header.ObjectName = "B0329+54";
    header.Aperture = 100;
    header.SlaveCount = 0;
    header.Freqs = {610.5L, 0, 0};
    header.Gains = {2.5L, 1, 1};
    header.RefEpoch = 61018.123456789L;
    header.SampleInterval = 0.01L;
    data.StartRecording(header);
    // Values cycle 0..49 on the master channel and stay zero on the other two; only the point
    // count matters to the report.
    for (int i = 0; i < points; ++i) data.AddPoint(i % 50, 0, 0);
}

LoginRecord Group() {
    LoginRecord login;
    login.Name1 = "Jane Q. Public";
    login.Name2 = "John Doe";
    // Name3 is left empty, so the portrait layout below has a line only for names 1, 2 and 4, at y
    // 20, 30 and 40.
    login.Name4 = "Erika Mustermann";  // the third name was left empty
    login.StudentId = "JPublic";
    return login;
}

TEST(ReportLinesTest, PortraitPageOfAOneReceiverRecording) {
    testing::TestPrompter prompts;
    RcvrDataObj data(prompts);
    RecordOneReceiver(data, 7);
    // The fourth argument is the line height: lines step down by 10, and the header, parameter and
    // receiver blocks sit at x 0, 50 and 100.
    const ReportLayout layout = ReportLines(data, Group(), "12/09/2025 12:00:00", 10, false);

    // The values show the formatting rules. The reference epoch 61018.123456789 is rounded to
    // eight decimals, and the 0.01 s interval shows as 10.00 ms. Frequencies get two decimals and
    // gains three. An unsaved recording has no file name.
    const std::vector<ReportLine> expected = {
        {0, 0, "12/09/2025 12:00:00     Laboratory Table Number (Not Recorded)"},
        {0, 20, "Jane Q. Public"},
        {0, 30, "John Doe"},
        {0, 40, "Erika Mustermann"},
        {50, 60, "Data Parameters:"},
        {50, 80, "Object: B0329+54"},
        {50, 90, "Data Start: 61018.12345679 (Julian Day Number - 2,400,000)"},
        {50, 100, "Telescope Aperture: 100 (Meters)"},
        {50, 110, "Number of Data Points: 7 (per Receiver)"},
        {50, 120, "Time Interval Between Data Points: 10.00 (MilliSeconds)"},
        {50, 130, "Receiver Frequency (MHz):"},
        {100, 140, "Receiver 1: 610.50"},
        {100, 150, "Receiver 2: (Receiver Not Recorded)"},
        {100, 160, "Receiver 3: (Receiver Not Recorded)"},
        {50, 170, "Receiver Gain (Relative):"},
        {100, 180, "Receiver 1: 2.500"},
        {100, 190, "Receiver 2: (Receiver Not Recorded)"},
        {100, 200, "Receiver 3: (Receiver Not Recorded)"},
        {50, 210, "File Name: (Data Not Written To File)"},
    };
    EXPECT_EQ(layout.firstPage, expected);
    EXPECT_TRUE(layout.secondPage.empty());
    EXPECT_FALSE(layout.pictureOnSecondPage);
    // The picture starts four line heights below the last line: 210 + 40 = 250.
    EXPECT_EQ(layout.pictureTop, 210 + 4 * 10);
}

TEST(ReportLinesTest, LandscapeMovesTheMarginAndThePictureToPageTwo) {
    testing::TestPrompter prompts;
    RcvrDataObj data(prompts);
    RecordingHeader header;
    header.ObjectName = "J0437-4715";
    header.SlaveCount = 2;
    header.Freqs = {400, 700, 1400};
    header.Gains = {1, 2, 4};
    header.SampleInterval = 0.004L;
    data.StartRecording(header);
    // Marking the data as saved with a FileName makes the report print that path instead of the
    // not-written note.
    data.Saved = true;
    data.FileName = "/home/lab/Users/JPublic/PULSAR.PLR";
    LoginRecord login = Group();
    login.Table = "12";

    // Landscape adds 50 to every x, giving 50, 100 and 150, and adds one line, the note at (700,
    // 510). That brings the first page to 20 lines.
    const ReportLayout layout = ReportLines(data, login, "01/02/2026 03:04:05", 10, true);
    ASSERT_EQ(layout.firstPage.size(), 20u);
    EXPECT_EQ(layout.firstPage.front(),
              (ReportLine{50, 0, "01/02/2026 03:04:05     Laboratory Table Number 12"}));
    EXPECT_EQ(layout.firstPage[1], (ReportLine{50, 20, "Jane Q. Public"}));
    EXPECT_EQ(layout.firstPage[12], (ReportLine{150, 150, "Receiver 2: 700.00"}));
    EXPECT_EQ(layout.firstPage[13], (ReportLine{150, 160, "Receiver 3: 1400.00"}));
    EXPECT_EQ(layout.firstPage[17], (ReportLine{150, 200, "Receiver 3: 4.000"}));
    EXPECT_EQ(layout.firstPage[18],
              (ReportLine{100, 210, "File Name: /home/lab/Users/JPublic/PULSAR.PLR"}));
    EXPECT_EQ(layout.firstPage[19], (ReportLine{700, 510, "(Screen Image Printed on Next Page)"}));
    // Page 2 carries only a heading with the first name, and the picture starts at y 50 under it.
    EXPECT_EQ(layout.secondPage,
              (std::vector<ReportLine>{{50, 0, "Jane Q. Public - Page 2"}}));
    EXPECT_TRUE(layout.pictureOnSecondPage);
    EXPECT_EQ(layout.pictureTop, 50);
}

TEST(ReportTextTest, JobTitleAndPrintingTime) {
    LoginRecord login;
    login.Name1 = "Jane Q. Public";
    EXPECT_EQ(ReportJobTitle(login), "VORN Pulsar Exercise - Jane Q. Public");
    const std::string longest(40, 'x');
    login.Name1 = longest;
    // A 40-character name is kept whole: the 23-character prefix plus 40 gives 63.
    EXPECT_EQ(ReportJobTitle(login), "VORN Pulsar Exercise - " + longest);
    EXPECT_EQ(ReportJobTitle(login).size(), 63u);

    // The fraction of the day argument gives the time: .5 is 12:00:00, and 3/24 + 4/1440 + 5/86400
    // adds up to 03:04:05.
    EXPECT_EQ(ReportDateTime(46000.5), "12/09/2025 12:00:00");
    EXPECT_EQ(ReportDateTime(46023.0 + 3.0 / 24 + 4.0 / 1440 + 5.0 / 86400), "01/01/2026 03:04:05");
}

TEST(PictureRectTest, FillsTheRoomBelowTheTopWithProportionsKept) {
    struct Case {
        QSize picture;
        QSize page;
        int top;
        QRect expected;
    };
    // The worked numbers for each case: 632 x 434 scaled to the 2400 width is 1648 high, which
    // fits in the 1950 left below 1200. The tall picture has 857 of room, so its width is 700 x
    // 857 / 1000. For landscape, scaling to the width would make it 2625 high, more than the 2350
    // below 50, so it is scaled to height: 600 x 2350 / 500 = 2820.
    const Case cases[] = {
        // The analysis window on a portrait page: as wide as the page.
        {{632, 434}, {2400, 3150}, 1200, {0, 1200, 2400, 1648}},
        // A tall picture: as high as the room, its width rounded to the nearest pixel
        // (700 x 857 / 1000 = 599.9).
        {{700, 1000}, {2400, 3150}, 2293, {0, 2293, 600, 857}},
        // Landscape page 2: the picture may not run past the page's bottom edge under its top.
        {{600, 500}, {3150, 2400}, 50, {0, 50, 2820, 2350}},
        // Nothing to draw, or no room left.
        {{0, 0}, {2400, 3150}, 0, {}},
        {{632, 434}, {2400, 3150}, 3150, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureRect(c.picture, c.page, c.top), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " at " << c.top;
    }
}

// --- printing to a real PDF file ---

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 s or a non-zero exit code is a non-fatal failure. Whatever output there
    // is still goes back, so the caller's own checks report what is missing.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf, int page) {
    return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                             pdf, "-"});
}

QString PdfInfo(const QString& pdf, const QString& key) {
    // The key becomes part of a multiline pattern that matches the "Key: value" line of pdfinfo's
    // output. When no line matches, captured(1) is empty, so the comparison fails instead of
    // crashing.
    const QRegularExpression line("^" + key + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(Run("pdfinfo", {pdf})).captured(1).trimmed();
}

// Renders one page at 50 dpi; the PNG stays in the test's folder.
QImage RenderPage(const QString& pdf, int page, const QString& prefix) {
    // The -singlefile option makes pdftoppm write prefix.png with no page-number suffix, which is
    // the name loaded on the next line.
    Run("pdftoppm", {"-png", "-r", "50", "-f", QString::number(page), "-l", QString::number(page),
                     "-singlefile", pdf, prefix});
    QImage image(prefix + ".png");
    EXPECT_FALSE(image.isNull()) << "no page rendered for " << prefix.toStdString();
    return image;
}

// A stand-in for the analysis window in print colours: white, with a black frame and a red
// block in its lower right quarter, so its place on the page can be found.
QImage WindowPicture() {
    QImage image(632, 434, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(1, 1, 629, 431);
    painter.drawLine(21, 131, 421, 131);
    // The red block covers x 316..631 and y 217..433, the lower right quarter of the 632 x 434
    // picture, so finding its rows on the page locates the picture.
    painter.fillRect(316, 217, 316, 217, QColor(255, 0, 0));
    return image;
}

// The rows of the page that hold the red block (first, last), or (-1, -1).
std::pair<int, int> RedRows(const QImage& page) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The loose thresholds accept reds that were softened by scaling and rendering at 50
            // dpi.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                if (first < 0) first = y;
                last = y;
                // One red pixel is enough to mark a row, so the scan moves straight on to the next
                // row.
                break;
            }
        }
    }
    return {first, last};
}

class PrintedReportTest : public ::testing::Test {
protected:
    // LAB_KEEP_TEST_FILES keeps the printed PDFs and rendered pages for a look.
    void SetUp() override {
        // Without the variable, QTemporaryDir deletes the folder and every PDF and PNG in it when
        // the test ends.
        if (qEnvironmentVariableIsSet("LAB_KEEP_TEST_FILES")) {
            folder.setAutoRemove(false);
            std::cout << "printed to " << folder.path().toStdString() << '\n';
        }
    }
    QString Pdf(const char* name) const { return folder.filePath(name); }

    testing::TestDesktop desktop;
    QTemporaryDir folder;
    // Members are built in declaration order, so desktop must come before data, which takes
    // desktop.prompts.
    RcvrDataObj data{desktop.prompts};
    LoginRecord login = Group();
    OptionsRecord options;
};

TEST_F(PrintedReportTest, PortraitPrintsHeaderAndPictureOnOnePage) {
    RecordOneReceiver(data, 400);
    options.StudentFolder = folder.path().toStdString() + "/";  // offered for a PDF file
    const QString pdf = Pdf("portrait.pdf");
    desktop.printing.ExpectPdf(pdf.toStdString(), PageOrientation::Portrait);

    ASSERT_TRUE(PrintAnalysisReport(desktop.platform, WindowPicture(), data, login, options));
    EXPECT_EQ(desktop.printing.LastDocName(), "VORN Pulsar Exercise - Jane Q. Public");
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "VORN Pulsar Exercise - Jane Q. Public");

    const QString text = PdfText(pdf, 1);
    EXPECT_TRUE(text.contains(
        QRegularExpression(R"(12/09/2025 12:00:00 +Laboratory Table Number \(Not Recorded\))")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Erika Mustermann"));
    EXPECT_TRUE(text.contains("Number of Data Points: 400 (per Receiver)"));
    EXPECT_TRUE(text.contains("Time Interval Between Data Points: 10.00 (MilliSeconds)"));
    EXPECT_TRUE(text.contains("Receiver 1: 610.50"));
    EXPECT_TRUE(text.contains("Receiver 1: 2.500"));
    EXPECT_EQ(text.count("(Receiver Not Recorded)"), 4);  // receivers 2 and 3, twice each
    EXPECT_TRUE(text.contains("File Name: (Data Not Written To File)"));
    EXPECT_FALSE(text.contains("Screen Image Printed"));

    // The picture lies below the header, within the page.
    const QImage page = RenderPage(pdf, 1, folder.filePath("portrait"));
    const auto [top, bottom] = RedRows(page);
    // The top of the red block must lie below the upper third of the page, where the header lines
    // are. Its bottom must stop short of the last row, so the picture is not cut off.
    EXPECT_GT(top, page.height() / 3);
    EXPECT_LT(bottom, page.height() - 1);
}

TEST_F(PrintedReportTest, LandscapePutsThePictureOnPageTwo) {
    RecordOneReceiver(data, 400);
    // Saving the recording gives it a file name, which page 1 must then print in full.
    ASSERT_TRUE(data.SaveToFile(folder.filePath("PULSAR.PLR").toStdString()));
    login.Table = "7";
    const QString pdf = Pdf("landscape.pdf");
    desktop.printing.ExpectPdf(pdf.toStdString(), PageOrientation::Landscape);

    ASSERT_TRUE(PrintAnalysisReport(desktop.platform, WindowPicture(), data, login, options));
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");

    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains("Laboratory Table Number 7")) << first.toStdString();
    EXPECT_TRUE(first.contains("File Name: " + folder.filePath("PULSAR.PLR")));
    EXPECT_TRUE(first.contains("(Screen Image Printed on Next Page)"));
    EXPECT_TRUE(PdfText(pdf, 2).contains("Jane Q. Public - Page 2"));

    const QImage page1 = RenderPage(pdf, 1, folder.filePath("landscape-1"));
    // A landscape page renders wider than it is high.
    EXPECT_GT(page1.width(), page1.height());
    EXPECT_EQ(RedRows(page1).first, -1);  // no picture on the header page
    const QImage page2 = RenderPage(pdf, 2, folder.filePath("landscape-2"));
    const auto [top, bottom] = RedRows(page2);
    EXPECT_GT(top, page2.height() / 3);
    EXPECT_LT(bottom, page2.height() - 1);
}

// Names and the object in any script are printed with the desktop's fonts and read back from the
// PDF as they were typed; the print job is titled with the first name.
TEST_F(PrintedReportTest, NamesOfAnyScriptArePrinted) {
    struct Case {
        std::string name;
        std::string object;
    };
    const Case cases[] = {
        {"Zo\u00EB \u0141ukasz", "Caf\u00E9 B0329+54"},
        {"\u0418\u0432\u0430\u043D \u041F\u0435\u0442\u0440\u043E\u0432",
         "\u041F\u0443\u043B\u044C\u0441\u0430\u0440"},
        {"\u0395\u03BB\u03AD\u03BD\u03B7 "
         "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03CD\u03BB\u03BF\u03C5",
         "\u03A0\u03B1\u03BB\u03BC\u03CC\u03C2"},
        {"\u674E\u96F7", "\u8109\u51B2\u661F"},
        {"O'Brien", "O'Brien's"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh recording before its object name is overwritten.
        RecordOneReceiver(data, 10);
        data.ObjectName = c.object;
        login.Name1 = c.name;
        // Each case gets its own numbered PDF, so no case reads back the file of an earlier one.
        const QString pdf = Pdf(("names" + std::to_string(++n) + ".pdf").c_str());
        desktop.printing.ExpectPdf(pdf.toStdString(), PageOrientation::Portrait);
        ASSERT_TRUE(PrintAnalysisReport(desktop.platform, WindowPicture(), data, login, options));
        const QString title = QString::fromStdString("VORN Pulsar Exercise - " + c.name);
        EXPECT_EQ(PdfInfo(pdf, "Title"), title);
        const QString text = PdfText(pdf, 1);
        EXPECT_TRUE(text.contains(QString::fromStdString(c.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString("Object: " + c.object)))
            << text.toStdString();
    }
}

TEST_F(PrintedReportTest, CancelPrintsNothing) {
    RecordOneReceiver(data, 10);
    desktop.printing.ExpectCancel();
    EXPECT_FALSE(PrintAnalysisReport(desktop.platform, WindowPicture(), data, login, options));
    // The print dialog is shown exactly once, and after a cancel no file appears in the folder.
    EXPECT_EQ(desktop.printing.Shown(), 1);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintedReportTest, AFailedPrintIsReported) {
    RecordOneReceiver(data, 10);
    // The "missing" subfolder is never created, so the PDF cannot be written and the failure
    // prompt with the stop icon must appear.
    desktop.printing.ExpectPdf(folder.filePath("missing/report.pdf").toStdString());
    desktop.prompts.ExpectMessage("Printing Failed!", "The Report Could Not Be Printed.",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    EXPECT_FALSE(PrintAnalysisReport(desktop.platform, WindowPicture(), data, login, options));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing/report.pdf")));
}

}  // namespace
}  // namespace lab
