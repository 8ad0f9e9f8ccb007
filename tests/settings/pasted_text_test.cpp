// Names, a table number, a station name and file names pasted with line breaks and control
// characters into the real dialogs: the log and the options file get one line of each.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "pasted_text.h"
#include "prompter_script.h"
#include "settings/log_file_obj.h"
#include "settings/login_dlg.h"
#include "settings/options_dlg.h"
#include "settings/opts_obj.h"

namespace lab {
namespace {

using testing::PasteInto;

// The file is read in binary so that "\r\n" reaches the split unchanged. For example, "a\r\nb\r\n"
// gives {"a", "b"} with start at 6, which equals the size, so the last line is whole.
std::vector<std::string> LogLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the log ends in a whole line";
    return lines;
}

// field is the edit's object name, pasted is the clipboard text, and kept is the single line the
// program is expected to keep of it.
struct Paste {
    const char* field;
    QString pasted;
    std::string kept;
};

void PasteAll(QDialog& d, const std::vector<Paste>& pastes) {
    for (const Paste& p : pastes) {
        auto* edit = d.findChild<QLineEdit*>(p.field);
        // A failed ASSERT here returns only from PasteAll, and the calling test goes on.
        ASSERT_NE(edit, nullptr) << p.field;
        PasteInto(edit, p.pasted);
    }
}

// Line breaks, tabs and Unicode line separators each become one space, even at the end ("Cy Dee
// "), while ESC and DEL are dropped.
TEST(PastedTextTest, LoginNamesAndTableGiveOneLogLineEach) {
    const std::vector<Paste> pastes = {
        {"Stud1", QStringLiteral("Ann\r\nLee"), "Ann Lee"},
        {"Stud2", QStringLiteral("Bo\tChen\x1b"), "Bo Chen"},
        {"Stud3", QStringLiteral("Cy\u2028Dee\n"), "Cy Dee "},
        {"Stud4", QStringLiteral("Di\u0085Eve\x7F"), "Di Eve"},
        {"LabTbl", QStringLiteral("1\r2"), "1 2"},
    };
    testing::TestDesktop desktop;
    LoginRecord login;
    TLoginDlg dialog(desktop.platform, &login, "7");
    desktop.dialogs.Expect("Student Accounting", [&](QDialog& d) {
        testing::ExpectEveryEditKeepsOneLine(d);
        PasteAll(d, pastes);
        d.findChild<QPushButton*>("OKBtn")->click();
    });
    // OK on the login dialog asks this question, and answering Yes lets the dialog end as
    // Accepted.
    desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?", Answer::Yes,
                                  Buttons::YesNo, Icon::Question);
    ASSERT_EQ(desktop.dialogs.Run(dialog), QDialog::Accepted);
    EXPECT_EQ(login.Name1, "Ann Lee");
    // The student id is expected to come from the cleaned first name, not from the pasted text
    // with its line break.
    EXPECT_EQ(login.StudentId, "ALee");

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/VORNLOG.LOG";
    LogFileObj log(desktop.clock);
    log.Init("VORN_PLS", path, &login);
    log.WriteLogin();
    const std::vector<std::string> lines = LogLines(path);
    ASSERT_EQ(lines.size(), 9u);
    const char* const labels[] = {"Name1: ", "Name2: ", "Name3: ", "Name4: ", "Table: "};
    for (std::size_t i = 0; i < pastes.size(); ++i) {
        EXPECT_EQ(lines[3 + i], labels[i] + pastes[i].kept) << pastes[i].field;
    }
}

// The options dialog opens the time and file-name dialogs through its buttons, so their scripted
// steps run in that order before the options dialog's OK press. ESC is dropped but the "[1m" after
// it is kept.
TEST(PastedTextTest, StationAndFileNamesGoIntoTheOptionsFileAsOneLine) {
    QTemporaryDir dir;
    testing::TestDesktop desktop;
    OptsObj options(desktop.platform);
    options.SetDefaults();
    // The file name is set so that SaveTo writes the PLSROPTS.INI that the second object reads
    // back.
    options.Record().OptionsFileName = "PLSROPTS.INI";
    desktop.dialogs.Expect("Simulation Options", [](QDialog& d) {
        testing::ExpectEveryEditKeepsOneLine(d);
        d.findChild<QPushButton*>("TimeBtn")->click();
        d.findChild<QPushButton*>("FilesBtn")->click();
        PasteInto(d.findChild<QLineEdit*>("TblNumEd"), QStringLiteral("A\t1"));
        d.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.dialogs.Expect("Time & Location Parameters", [](QDialog& d) {
        testing::ExpectEveryEditKeepsOneLine(d);
        PasteInto(d.findChild<QLineEdit*>("LocEd"), QStringLiteral("Hilltop\r\nArray\x1b[1m"));
        d.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.dialogs.Expect("File Name Options", [](QDialog& d) {
        testing::ExpectEveryEditKeepsOneLine(d);
        PasteInto(d.findChild<QLineEdit*>("LogFlEd"), QStringLiteral("LAB\n.LOG"));
        PasteInto(d.findChild<QLineEdit*>("HtLstEd"), QStringLiteral("HOT\u2029.LST"));
        d.findChild<QPushButton*>("OKBtn")->click();
    });
    ASSERT_TRUE(RunOptionsDialog(desktop.platform, options, nullptr));
    ASSERT_TRUE(options.SaveTo(dir.path().toStdString() + "/"));

    OptsObj read(desktop.platform);
    read.Record().ProgramVersion = "1.013";
    ASSERT_TRUE(read.ReadFrom(dir.path().toStdString() + "/PLSROPTS.INI"));
    EXPECT_EQ(read.Record().StationName, "Hilltop Array[1m");
    EXPECT_EQ(read.Record().TableNumber, "A 1");
    EXPECT_EQ(read.Record().LogFileName, "LAB .LOG");
    EXPECT_EQ(read.Record().HotListFile, "HOT .LST");
}

}  // namespace
}  // namespace lab
