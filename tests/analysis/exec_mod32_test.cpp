// The spreadsheet launcher with real child processes: a small shell script stands in for the
// spreadsheet. It notes each start (its pid, argument count, argument and working folder) in
// its own log, runs until the test drops a stop file, and notes its normal end.

#include "analysis/exec_mod32_obj.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prompter_script.h"

namespace lab {
namespace {

constexpr int kGenerousMsecs = 20000;

struct LogLine {
    std::string what;  // "start" or "end"
    long pid = 0;
    std::string argc, argument, folder;  // of a start
};

// Reads the whole log. A log that was never written gives an empty list, which the tests take to
// mean "never started".
std::vector<LogLine> ReadLog(const QString& path) {
    std::vector<LogLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QList<QByteArray> fields = raw.split('|');
        // Skips lines with fewer than two fields, such as the empty piece after the final newline.
        if (fields.size() < 2) continue;
        LogLine line{fields[0].toStdString(), fields[1].toLong(), "", "", ""};
        // Only a five-field line fills the start fields, so an argument or folder that itself
        // contains '|' leaves them blank.
        if (fields.size() == 5) {
            line.argc = fields[2].toStdString();
            line.argument = fields[3].toStdString();
            line.folder = fields[4].toStdString();
        }
        lines.push_back(line);
    }
    return lines;
}

// Waits, up to a generous limit, for something a child process does on its own.
bool Eventually(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the first sleep, so a condition that already holds returns
    // at once. A false result lets the caller's expectation fail instead of hanging the run.
    while (!done()) {
        if (timer.elapsed() > kGenerousMsecs) return false;
        QThread::msleep(10);
    }
    return true;
}

// True only for a process that exists and is not a zombie. Signal 0 probes without sending
// anything, but it also succeeds for a zombie, so the state letter in /proc is read as well.
bool Alive(long pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // A command name in parentheses may itself contain blanks or ')', so the last ')' is used. The
    // state letter is two characters after it: "1234 (sh) S ..." gives 'S'.
    const qsizetype state = text.lastIndexOf(')') + 2;  // after "pid (name) "
    return state < text.size() && text[state] != 'Z';
}

class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The group folder has a blank in its name, and so has the measurements file.
        ASSERT_TRUE(QDir(dir.path()).mkpath("group 1"));
        // canonicalPath resolves any symbolic links in the temporary path, so the folder compares
        // equal to what the script's `pwd -P` prints.
        groupFolder = QDir(dir.filePath("group 1")).canonicalPath().toStdString();
        stopFile = dir.filePath("stop");
    }
    // Stops every stand-in and waits until each has ended and been reaped.
    void TearDown() override { StopAll(); }

    void StopAll() {
        QFile(stopFile).open(QIODevice::WriteOnly);
        EXPECT_TRUE(desktop.processes.WaitForAll(kGenerousMsecs));
        QFile::remove(stopFile);
    }

    // A stand-in spreadsheet called `name` in the scratch folder; returns its path.
    std::string Spreadsheet(const QString& name) {
        const QString log = dir.filePath(name + ".log");
        // %1 and %2 are filled in by QString::arg; the %s markers belong to the shell's printf.
        // Single quotes keep a path with a blank, such as "other calc", as one word. $# and $1
        // show how the launcher split the command line.
        const QString script =
            QStringLiteral(
                "#!/bin/sh\n"
                "printf 'start|%s|%s|%s|%s\\n' \"$$\" \"$#\" \"$1\" \"$(pwd -P)\" >> '%1'\n"
                "i=0\n"
                "while [ ! -e '%2' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                "printf 'end|%s\\n' \"$$\" >> '%1'\n")
                .arg(log, stopFile);
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        // Readable and executable for the owner, which is all a start needs. The "not executable"
        // case strips these bits again.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                            QFile::ReadGroup | QFile::ExeGroup);
        return path.toStdString();
    }
    std::vector<LogLine> Log(const QString& name) { return ReadLog(dir.filePath(name + ".log")); }
    static int Count(const std::vector<LogLine>& log, const std::string& what) {
        int count = 0;
        for (const LogLine& line : log) count += line.what == what ? 1 : 0;
        return count;
    }

    // Each use goes through the same launcher pointer and group folder. The first call fills the
    // null pointer, and later calls reuse it, so its state carries across uses.
    void Use(const std::string& program) {
        StartSpreadsheet(desktop.platform, launcher, program, "My Data.CSV", groupFolder);
    }

    QTemporaryDir dir;
    std::string groupFolder;
    QString stopFile;
    testing::TestDesktop desktop;
    std::unique_ptr<ExecMod32Obj> launcher;
};

TEST_F(SpreadsheetTest, StartsTheProgramOnTheCsvFileInTheGroupFolder) {
    const std::string calc = Spreadsheet("calc");
    Use(calc);
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->Launched());
    EXPECT_EQ(launcher->LastError(), 0);
    EXPECT_EQ(launcher->ProgramPath(), calc);
    EXPECT_TRUE(launcher->IsRunning(calc));

    // Stopping first makes the end line land in the log before it is read. The two lines are then
    // exactly one start and one end.
    StopAll();
    const auto log = Log("calc");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].argc, "1");  // the name with its blank is one argument
    EXPECT_EQ(log[0].argument, "My Data.CSV");
    EXPECT_EQ(log[0].folder, groupFolder);
    EXPECT_EQ(log[1].what, "end");
}

TEST_F(SpreadsheetTest, SecondUseWhileRunningOnlyPointsToTheRunningCopy) {
    const std::string calc = Spreadsheet("calc");
    Use(calc);
    // The second use must show exactly this message with one beep and start nothing. The single
    // start line checked at the end proves that.
    desktop.prompts.ExpectMessage(
        "Module Already Loaded",
        "The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current Modules.",
        Answer::Ok, Buttons::Ok, Icon::Information);
    Use(calc);
    desktop.prompts.VerifyDone();
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    EXPECT_TRUE(launcher->Launched());

    StopAll();
    EXPECT_EQ(Count(Log("calc"), "start"), 1);
}

TEST_F(SpreadsheetTest, EndedSpreadsheetIsReapedAndStartedAnew) {
    const std::string calc = Spreadsheet("calc");
    Use(calc);
    StopAll();
    // The pid the script logged. After StopAll, Alive being false shows the process was reaped and
    // not merely ended.
    const long firstPid = Log("calc").at(0).pid;
    EXPECT_FALSE(Alive(firstPid)) << "the ended spreadsheet is left as a zombie";

    // Asking IsRunning about an ended program also clears the tracked path. The next use therefore
    // starts a fresh copy without the "already loaded" message.
    EXPECT_FALSE(launcher->IsRunning(calc));
    EXPECT_EQ(launcher->ProgramPath(), "");
    Use(calc);  // no "Module Already Loaded"
    EXPECT_EQ(launcher->ProgramPath(), calc);
    StopAll();
    EXPECT_EQ(Count(Log("calc"), "start"), 2);
}

TEST_F(SpreadsheetTest, ChangedProgramStartsTheNewOneAndForgetsTheOld) {
    const std::string calc = Spreadsheet("calc");
    const std::string other = Spreadsheet("other calc");
    Use(calc);
    Use(other);  // calc still runs, but another program is asked for
    EXPECT_EQ(launcher->ProgramPath(), other);
    Use(calc);  // calc is no longer tracked: a second copy starts
    EXPECT_EQ(launcher->ProgramPath(), calc);
    // Destroying the launcher stops nothing. The counts below show that both calc copies and the
    // other program still run to their normal end when the stop file appears.
    launcher.reset();  // the analysis window closes; the spreadsheets run on

    StopAll();
    const auto calcLog = Log("calc");
    EXPECT_EQ(Count(calcLog, "start"), 2);
    EXPECT_EQ(Count(calcLog, "end"), 2) << "a forgotten spreadsheet was stopped";
    EXPECT_EQ(Count(Log("other calc"), "start"), 1);
    EXPECT_EQ(Count(Log("other calc"), "end"), 1);
}

TEST_F(SpreadsheetTest, FailedStartShowsTheCodeAndItsExplanation) {
    const std::string calc = Spreadsheet("calc");
    const std::string locked = Spreadsheet("locked");
    // Dropping the execute bits makes the start fail for this script.
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::WriteOwner);
    // A text file with the execute bit set but neither a "#!" line nor a binary format, so the
    // system refuses to run it.
    const QString notProgram = dir.filePath("notes.txt");
    {
        QFile file(notProgram);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Period and dispersion of B0329+54\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    struct Case {
        std::string what, program, folder, explanation;
        int code;
    };
    // Each case pairs the expected code with the explanation shown after it in the warning. "gone"
    // is never created, so that case fails only on the working folder.
    const Case cases[] = {
        {"missing program", dir.filePath("localc").toStdString(), groupFolder, " - File Not Found",
         2},
        {"bare name on no PATH folder", "no-such-spreadsheet-program", groupFolder,
         " - File Not Found", 2},
        {"missing folder on the way", dir.filePath("opt/calc").toStdString(), groupFolder,
         " - Path Not Found", 3},
        {"not executable", locked, groupFolder, " - Access Denied", 5},
        {"a folder", groupFolder, groupFolder, " - Access Denied", 5},
        {"not a program", notProgram.toStdString(), groupFolder, " - Program Has Incorrect Format",
         11},
        {"missing working folder", calc, dir.filePath("gone").toStdString(), " - Path Not Found",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.prompts.ExpectMessage("Cannot Run Spreadsheet!",
                                      "Unable to Execute " + c.program + "\r\n\r\nCode = " +
                                          std::to_string(c.code) + c.explanation,
                                      Answer::Ok, Buttons::Ok, Icon::Warning);
        StartSpreadsheet(desktop.platform, launcher, c.program, "My Data.CSV", c.folder);
        desktop.prompts.VerifyDone();
        EXPECT_FALSE(launcher->Launched());
        EXPECT_EQ(launcher->LastError(), c.code);
        // The failed path stays tracked until IsRunning is asked, and that question clears it, as
        // the next two checks show in order.
        EXPECT_EQ(launcher->ProgramPath(), c.program);  // tracked until the next question
        EXPECT_FALSE(launcher->IsRunning(c.program));
        EXPECT_EQ(launcher->ProgramPath(), "");
    }
    EXPECT_TRUE(Log("calc").empty());
    EXPECT_TRUE(Log("locked").empty());
}

TEST_F(SpreadsheetTest, BareProgramNameIsLookedUpOnThePath) {
    Spreadsheet("calc");
    const QByteArray path = qgetenv("PATH");
    // The scratch folder is put in front of PATH only for the start, which looks up the bare name.
    // The old value is restored before any check, so later tests see it unchanged.
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
    Use("calc");
    qputenv("PATH", path);
    EXPECT_TRUE(launcher->Launched());
    StopAll();
    EXPECT_EQ(Count(Log("calc"), "start"), 1);
}

// The observatory ending (its process starter going) leaves the spreadsheet running, in a
// session of its own so that a hang-up or Ctrl-C of the observatory's terminal misses it.
TEST_F(SpreadsheetTest, SpreadsheetOutlivesTheObservatory) {
    const std::string calc = Spreadsheet("calc");
    // A starter of its own, apart from the desktop's, so it can be destroyed while its child runs.
    // An id of 0 would mean the start failed.
    auto processes = std::make_unique<DesktopProcesses>();
    const ProcessStart started = processes->Start(calc, "My Data.CSV", groupFolder);
    ASSERT_NE(started.id, 0u);
    // Waiting for the start line makes the pid known and puts the script in its loop before the
    // starter goes away.
    ASSERT_TRUE(Eventually([&] { return !Log("calc").empty(); }));
    const long pid = Log("calc").at(0).pid;
    processes.reset();

    EXPECT_TRUE(Alive(pid));
    // getsid returning the child's own pid means the child leads its own session.
    EXPECT_EQ(::getsid(static_cast<pid_t>(pid)), static_cast<pid_t>(pid));
    // The stop file ends the script. Only its end line is awaited, because the desktop's starter
    // never started this child.
    QFile(stopFile).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Eventually([&] { return Count(Log("calc"), "end") == 1; }));
}

}  // namespace
}  // namespace lab
