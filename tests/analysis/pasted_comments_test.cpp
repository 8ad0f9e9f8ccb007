// Measurement comments pasted with line breaks and control characters, in the record dialog and
// in the edit dialog of the review: the measurements file holds one line per measurement.

#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "analysis_window.h"
#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/text_lines.h"
#include "pasted_text.h"

namespace lab {
namespace {

using testing::AnalysisWindowTest;
using testing::ExpectEveryEditKeepsOneLine;
using testing::PasteInto;

void Press(QDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(name)->click();
}

class PastedCommentsTest : public AnalysisWindowTest {
protected:
    void ReadingAt(TPlsrAnalysisForm1& form, int x) {
        form.DispBoxMouseDown(0, Qt::LeftButton, {x, 30});
        form.DispBoxMouseUp(0, Qt::LeftButton, {x, 30});
    }
    // Records display 1's reading with a comment pasted into the record dialog.
    void RecordPasting(TPlsrAnalysisForm1& form, int x, const QString& comment) {
        ReadingAt(form, x);
        desktop.dialogs.Expect("Record Current Measurements - Cursor 1", [comment](QDialog& d) {
            ExpectEveryEditKeepsOneLine(d);
            PasteInto(d.findChild<QLineEdit*>("CommentEd"), comment);
            Press(d, "OKBtn");
        });
        form.Record1Click();
    }
};

TEST_F(PastedCommentsTest, EveryMeasurementKeepsOneLineInTheFile) {
    // Names and an object name that reached memory with control characters are written as one
    // line each too.
    login.Name1 = "Ann\r\nLee";
    login.Table = "1\t2";
    RecordFlat(0, 20);
    data.ObjectName = "B0329\x1b+54\n";
    auto form = Open();
    ExpectEveryEditKeepsOneLine(*form);

    RecordPasting(*form, 100, QStringLiteral("first\r\npulse\t\x1b"));
    RecordPasting(*form, 150, QStringLiteral("second"));
    desktop.dialogs.Expect("Select Measurement Record", [](QDialog& d) {
        d.findChild<QListWidget*>("MeasListBox")->setCurrentRow(1);
        Press(d, "EditBtn");
        Press(d, "OKBtn");
    });
    desktop.dialogs.Expect("Measurement Data", [](QDialog& d) {
        ExpectEveryEditKeepsOneLine(d);
        PasteInto(d.findChild<QLineEdit*>("CommentEd"), QStringLiteral("edited\u2028again\u0085"));
        Press(d, "OKBtn");
    });
    form->Review1Click();

    const std::string path = Folder() + "DEMO.CSV";
    prompts.ExpectSaveFile("Select File Name for Data Save", path);
    prompts.ExpectMessage("Verify Data Save", "Writing Data to " + path, Answer::Ok);
    form->Save2Click();
    prompts.VerifyDone();

    std::string file;
    ASSERT_EQ(ReadWholeFile(path, file), io::Ok);
    std::vector<std::string> lines;
    for (const std::string_view line : SplitTextFileLines(file)) lines.emplace_back(line);
    ASSERT_EQ(lines.size(), 8u) << file;
    EXPECT_EQ(lines[1], "\"Table Number: 1 2\"");
    EXPECT_EQ(lines[3], "\"Ann Lee\"");
    for (const std::size_t i : {6u, 7u}) {
        EXPECT_EQ(SplitMeasurement(lines[i]).MObject, "B0329+54 ") << i;
        EXPECT_EQ(SplitMeasurement(lines[i]).MRest, "1600,10.00,100") << i;
    }
    EXPECT_EQ(SplitMeasurement(lines[6]).MComment, "first pulse ");
    EXPECT_EQ(SplitMeasurement(lines[7]).MComment, "edited again ");
}

}  // namespace
}  // namespace lab
