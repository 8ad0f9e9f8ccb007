/*
 * Checks the log writer against a manual clock and a per-test temporary folder. Each test sets the
 * clock, calls Init with a program name, a path and a login record, then calls WriteLogin and
 * WriteLogout, and compares the file's bytes with records built from LoginRecordText and kNames.
 * Because every expected record is plain text, the expected log for several writers is just their
 * records joined in order. Failure cases check LastError, WriteFailed and the written flags
 * instead of the file, and a scoped write fault breaks one record partway through.
 */
#include "settings/log_file_obj.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/date_time.h"
#include "foundation/io_error.h"
#include "foundation/write_fault.h"

namespace lab {
namespace {

// Binary mode keeps the CRLF line ends unchanged for the byte-for-byte comparisons.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sum of EncodeDate and EncodeTime is the form ManualClock::Set takes in these tests.
double At(int year, int month, int day, int hour, int minute, int second, int ms) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, ms);
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asserting here stops the test before any path is built from a folder that could not be
        // created.
        ASSERT_TRUE(dir.isValid());
        // Name1 holds Latin-1 bytes and kNames expects the same bytes back, so the log copies
        // names without re-encoding them.
        login.Name1 = "J\xF6rg M\xFCller";  // kept as typed, in Latin-1
        login.Name2 = "Jane Q. Public";
        login.Table = "12";
        // StudentId is set but never appears in the expected records; only the four names and the
        // table are written.
        login.StudentId = "JM_ller";
    }
    // Every log lies in the test's own temporary folder; the default name is the file most tests
    // read back.
    std::string Path(const std::string& name = "VORNLOG.LOG") const {
        return dir.path().toStdString() + "/" + name;
    }
    // One login record: the program name, the date as month-day-year, the time with a blank-padded
    // hour and seconds to hundredths, the name block and a closing line, each ending in CRLF.
    static std::string LoginRecordText(const std::string& date, const std::string& time) {
        return "Login: VORN_PLS\r\nDate: " + date + "\r\nTime: " + time + "\r\n" + kNames +
               "EndLogin: VORN_PLS\r\n";
    }

    // Name3 and Name4 are empty in the fixture's record, yet each still gets its own line before
    // the table.
    static inline const std::string kNames =
        "Name1: J\xF6rg M\xFCller\r\nName2: Jane Q. Public\r\nName3: \r\nName4: \r\n"
        "Table: 12\r\n";

    QTemporaryDir dir;
    ManualClock clock;
    LoginRecord login;
};

TEST_F(LogFileTest, LoginCreatesTheLog) {
    // 9:05:03.250 is written as " 9:05:03.25": the hour is padded with a blank, not a zero.
    clock.Set(At(2026, 3, 7, 9, 5, 3, 250));
    LogFileObj log(clock);
    log.Init("VORN_PLS", Path(), &login);
    log.WriteLogin();

    EXPECT_EQ(ReadText(Path()), LoginRecordText("03-07-2026", " 9:05:03.25"));
    EXPECT_TRUE(log.LoginWritten());
    EXPECT_FALSE(log.LogoutWritten());
    EXPECT_EQ(log.LastError(), io::Ok);
    // The clock has not moved since Init, so StartDay must equal its current value.
    EXPECT_EQ(log.StartDay(), clock.Now());
    EXPECT_EQ(log.Started().Month, 3);
}

// The log is appended to, so the old bytes stay ahead of the new record.
TEST_F(LogFileTest, RecordsFollowTheOldOnes) {
    const std::string old = "Login: OLD\r\nEndLogin: OLD\r\n";
    std::ofstream(Path(), std::ios::binary) << old;
    clock.Set(At(2025, 11, 30, 14, 5, 59, 996));  // seconds read 60.00: carried
    LogFileObj log(clock);
    log.Init("VORN_PLS", Path(), &login);
    log.WriteLogin();
    log.WriteLogin();  // one login record per period

    EXPECT_EQ(ReadText(Path()), old + LoginRecordText("11-30-2025", "14:06:00.00"));
}

TEST_F(LogFileTest, LogoutRecordWithDays) {
    clock.Set(At(2025, 12, 31, 23, 0, 0, 0));
    LogFileObj log(clock);
    log.Init("VORN_PLS", Path(), &login);
    log.WriteLogin();
    // Adding 26 h 3 min 4.5 s to 23:00 gives 1:03:04.50 two calendar days later; the elapsed line
    // splits off the whole day as "1Days," followed by " 2:03:04.50".
    clock.AdvanceSeconds(((24 + 2) * 60 + 3) * 60 + 4.5);
    log.WriteLogout();
    log.WriteLogout();  // at most one logout record

    EXPECT_EQ(ReadText(Path()),
              LoginRecordText("12-31-2025", "23:00:00.00") +
                  "Logout: VORN_PLS\r\nDate: 01-02-2026\r\nTime:  1:03:04.50\r\n" + kNames +
                  "Elapsed Time: 1Days,  2:03:04.50\r\nEndLogout: VORN_PLS\r\n");
    EXPECT_TRUE(log.LogoutWritten());
}

TEST_F(LogFileTest, ElapsedTimeLine) {
    struct Case {
        double start;
        double end;
        std::string elapsed;
    };
    // 59.996 s rounds to 60.00 and carries into the minutes; twelve whole days print as "12Days,".
    // A start later than the end gives a minus sign followed by an unpadded hour.
    const Case cases[] = {
        {At(2026, 1, 5, 10, 0, 0, 0), At(2026, 1, 5, 11, 59, 59, 500), " 1:59:59.50"},
        {At(2026, 1, 5, 10, 0, 0, 0), At(2026, 1, 5, 10, 0, 1, 0), " 0:00:01.00"},
        {At(2026, 1, 5, 10, 0, 0, 0), At(2026, 1, 5, 10, 0, 59, 996), " 0:01:00.00"},
        {At(2026, 1, 5, 8, 0, 0, 0), At(2026, 1, 5, 22, 30, 0, 0), "14:30:00.00"},
        {At(2026, 1, 5, 10, 0, 0, 0), At(2026, 1, 17, 10, 0, 0, 0), "12Days,  0:00:00.00"},
        // The computer's clock was set back during the period.
        {At(2026, 1, 5, 10, 10, 0, 0), At(2026, 1, 5, 10, 0, 0, 0), "-0:10:00.00"},
        {At(2026, 1, 5, 22, 0, 0, 0), At(2026, 1, 5, 10, 0, 0, 0), "-12:00:00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // The previous case's log is removed, so the search below can only find this case's
        // record.
        std::filesystem::remove(Path());
        // The start time is read at Init, so the clock must hold the start before Init and the end
        // only afterwards.
        clock.Set(c.start);
        LogFileObj log(clock);
        log.Init("VORN_PLS", Path(), &login);
        clock.Set(c.end);
        log.WriteLogout();
        const std::string text = ReadText(Path());
        // No login was written here, so only the tail of the logout record is searched for, not
        // the whole file.
        EXPECT_NE(text.find("\r\nElapsed Time: " + c.elapsed + "\r\nEndLogout: VORN_PLS\r\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(LogFileTest, LogThatCannotBeWrittenIsPassedOver) {
    // A folder standing at the log's path produces the AccessDenied case.
    std::filesystem::create_directory(Path("folder"));
    struct Case {
        std::string path;
        int error;
        bool writeFailed;  // opened, but the record could not be written: for the caller to say
    };
    const Case cases[] = {
        {Path("missing/VORNLOG.LOG"), io::FileNotFound, false},
        {Path("folder"), io::AccessDenied, false},  // a folder stands where the log should be
        {"/dev/full", io::DiskFull, true},          // opens, but the write fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // /dev/full exists only on some systems, and the case is skipped where it is missing;
        // writes to it fail with a full-disk error after a successful open.
        if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
        LogFileObj log(clock);
        log.Init("VORN_PLS", c.path, &login);
        log.WriteLogin();
        log.WriteLogout();
        EXPECT_EQ(log.LastError(), c.error);
        EXPECT_EQ(log.WriteFailed(), c.writeFailed);
        EXPECT_FALSE(log.LoginWritten());
        EXPECT_FALSE(log.LogoutWritten());
    }
    // The writer never creates a folder that is missing from the log's path.
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// The disk runs full in the middle of a record: the records before it stay as they were, the
// log ends in the part of the record that was written, and the failure is there to be reported.
TEST_F(LogFileTest, ARecordThatBreaksOffKeepsTheRecordsBefore) {
    clock.Set(At(2025, 12, 9, 14, 5, 3, 250));
    LogFileObj first(clock);
    first.Init("VORN_PLS", Path(), &login);
    first.WriteLogin();
    const std::string before = ReadText(Path());
    const std::string record = LoginRecordText("12-09-2025", "14:05:03.25");
    ASSERT_EQ(before, record);

    LogFileObj second(clock);
    second.Init("VORN_PLS", Path(), &login);
    {
        // The fault lasts only for this block, so the WriteLogout below runs without it.
        const ScopedWriteFault fault(WriteStep::Write);
        second.WriteLogin();
    }
    EXPECT_FALSE(second.LoginWritten());
    EXPECT_TRUE(second.WriteFailed());
    EXPECT_EQ(second.LastError(), io::DiskFull);
    const std::string after = ReadText(Path());
    // The injected fault leaves exactly the first half of the record's bytes in the file.
    EXPECT_EQ(after, before + record.substr(0, record.size() / 2));

    // The next record is written whole again, behind the broken one.
    second.WriteLogout();
    EXPECT_TRUE(second.LogoutWritten());
    // A successful write clears WriteFailed again.
    EXPECT_FALSE(second.WriteFailed());
    // rfind at position 0 checks that the file still begins with the broken text and the logout
    // follows it.
    EXPECT_EQ(ReadText(Path()).rfind(after, 0), 0u);
}

TEST_F(LogFileTest, NothingWrittenWithoutRecordOrPath) {
    LogFileObj noRecord(clock);
    // A null login record writes nothing and creates no file.
    noRecord.Init("VORN_PLS", Path(), nullptr);
    noRecord.WriteLogin();
    noRecord.WriteLogout();
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_FALSE(noRecord.LoginWritten());

    LogFileObj noPath(clock);
    noPath.Init("VORN_PLS", "", &login);
    noPath.WriteLogin();
    EXPECT_FALSE(noPath.LoginWritten());
    // An empty path also writes nothing, but it is not an error, so LastError stays Ok.
    EXPECT_EQ(noPath.LastError(), io::Ok);
}

TEST(LogPath, FileNameWithoutFolderLiesInTheUserFolder) {
    const std::string user = "/home/student/VORN/RadioLab/";
    // Only a bare file name is joined to the user folder; a relative path with a folder and an
    // absolute path come back unchanged.
    EXPECT_EQ(LogPathFor("VORNLOG.LOG", user), user + "VORNLOG.LOG");
    EXPECT_EQ(LogPathFor("logs/VORNLOG.LOG", user), "logs/VORNLOG.LOG");
    EXPECT_EQ(LogPathFor("/srv/lab/VORNLOG.LOG", user), "/srv/lab/VORNLOG.LOG");
}

// Names of any script reach the log byte for byte as UTF-8: a letter whose second byte is 0x85
// (Cyrillic "\u0445", "\u00C5") is no line break.
TEST_F(LogFileTest, NamesOfAnyScriptAreWrittenAsTyped) {
    const std::string names[] = {
        "Zo\u00EB \u0141ukasz",
        "\u041C\u0438\u0445\u0430\u0438\u043B \u041F\u0435\u0442\u0440\u043E\u0432",
        "\u0395\u03BB\u03AD\u03BD\u03B7 \u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0",
        "\u674E\u96F7",
        "O'Brien \u00C5sa",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each name's record is then the only one in the file.
        std::remove(Path().c_str());
        login.Name1 = name;
        clock.Set(At(2026, 3, 7, 9, 5, 3, 250));
        LogFileObj log(clock);
        log.Init("VORN_PLS", Path(), &login);
        log.WriteLogin();
        // The CRLF and the next field name around the name show that no byte of it was taken for a
        // line break.
        EXPECT_NE(ReadText(Path()).find("\r\nName1: " + name + "\r\nName2: "), std::string::npos);
    }
}

// Whatever reached the login record, each record's line holds one value: a name with line
// breaks, tabs or other control characters never splits it or adds a line.
TEST_F(LogFileTest, ControlCharactersInTheRecordNeverAddALine) {
    login.Name1 = "Ann\r\nLee";
    login.Name2 = std::string("Bo\tChen\x1b[2J\0", 12);
    login.Name3 = std::string(1, '\x85') + "Cy\x7F\v\f";
    login.Table = "1\n2";
    clock.Set(At(2026, 3, 7, 9, 5, 3, 250));
    LogFileObj log(clock);
    log.Init("VORN\r\nPLS", Path(), &login);
    log.WriteLogin();
    log.WriteLogout();

    // As expected here, CR LF together, a tab, a lone LF and the run DEL VT FF each become one
    // blank, the lone 0x85 byte becomes a blank, and ESC and NUL are dropped; the program name is
    // cleaned the same way.
    const std::string names =
        "Name1: Ann Lee\r\nName2: Bo Chen[2J\r\nName3:  Cy \r\nName4: \r\nTable: 1 2\r\n";
    EXPECT_EQ(ReadText(Path()),
              "Login: VORN PLS\r\nDate: 03-07-2026\r\nTime:  9:05:03.25\r\n" + names +
                  "EndLogin: VORN PLS\r\nLogout: VORN PLS\r\nDate: 03-07-2026\r\nTime:  "
                  "9:05:03.25\r\n" +
                  names + "Elapsed Time:  0:00:00.00\r\nEndLogout: VORN PLS\r\n");
}

}  // namespace
}  // namespace lab
