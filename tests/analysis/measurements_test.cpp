// The measurement lines, their splitting for an edited comment, the measurements file and the
// questions of the save and clear commands.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <set>

#include "analysis/measurements.h"

#include "foundation/io_error.h"
#include "foundation/lower_text.h"
#include "foundation/safe_file.h"
#include "foundation/utf8_text.h"
#include "foundation/write_fault.h"
#include "prompter_script.h"
#include "read_only_folder.h"

namespace lab {
namespace {

namespace fs = std::filesystem;
using testing::TestPrompter;

// The whole part counts days and the fraction is the time of day: 8*3600+5*60+9 = 29109 seconds,
// and 29109/86400 ≈ 0.33691. Each save in these tests stamps its header with this moment, so files
// written at this moment can equal the fixture file byte for byte.
constexpr double kWritingTime = 46000 + (8 * 3600 + 5 * 60 + 9) / 86400.0;  // 12/09/2025 08:05:09

// Reads a file from the folder named by LAB_FIXTURES_DIR. A read that is not io::Ok fails the test
// without stopping it and names the file, and the text read so far is still returned.
std::string Fixture(const std::string& name) {
    std::string text;
    EXPECT_EQ(ReadWholeFile(std::string(LAB_FIXTURES_DIR) + "/" + name, text), io::Ok) << name;
    return text;
}

// The two data lines of meas_two_lines.csv.
const std::string kRecordedLine =
    "\"B0329+54\",408.00,1.000,\"\",1.064000,5.0000E-01,60000.12345678,"
    "\"main \"\"pulse\"\", first\",1600,10.00,100";
// Unlike kRecordedLine, this line fills the reference column (0.350000), leaves the comment as an
// empty quoted field, and ends with a twelfth column, the quoted file name, because the data count
// as loaded.
const std::string kLoadedLine =
    "\"B0329+54\",610.00,2.000,0.350000,123.456789,-2.5000E-01,60000.12345678,\"\",1600,10.00,100,"
    "\"/data/B0329+54.PLR\"";

// Each test gets a fresh temporary folder, prompter, clock, recording, cursor readings and login.
// The recording holds one header and 1600 points, built before any test body runs.
class MeasurementsTest : public ::testing::Test {
protected:
    // Receivers 0 and 1 read 408 and 610 with gains 1 and 2, which become "408.00,1.000" and
    // "610.00,2.000" in the expected lines. The reference epoch appears as the start column
    // 60000.12345678, and the 1600 points added below match the 1600 in column 9.
    MeasurementsTest() {
        RecordingHeader header;
        header.ObjectName = "B0329+54";
        header.Aperture = 100;
        header.SlaveCount = 2;
        header.Freqs = {408, 610, 1400};
        header.Gains = {1, 2, 1};
        header.RefEpoch = 60000.12345678L;
        header.SampleInterval = 0.01L;
        // The header is set by StartRecording before the points are added.
        data.StartRecording(header);
        for (int i = 0; i < 1600; ++i) data.AddPoint(10, 20, 30);

        // Name2 is left empty, and the spreadsheet test shows it then gives no header row. Name3
        // carries quotes, so the header has to double them.
        login.Table = "7";
        login.Name1 = "Ada Lovelace";
        login.Name3 = "Grace \"Amazing\" Hopper";
        login.Name4 = "Alan Turing";
    }

    // Records kRecordedLine from display 1 of the live data and kLoadedLine from display 2
    // of the same data as loaded from a file.
    MeasurementList RecordBoth() {
        // The reference cursor placed on time 0 is written like a cursor never placed.
        readings.RefTime = 0;
        // These give the "1.064000" vertical column (six decimals) and the "5.0000E-01" intensity
        // column (exponent form) of kRecordedLine.
        readings.VertTime[0] = 1.064;
        readings.HorzValue[0] = 0.5;
        // The receiver picks which display's readings and which frequency and gain are written:
        // receiver 0 gives 408.00 and 1.000.
        readings.CurrentReceiver = 0;
        MeasurementList list;
        // The comment holds both quotes and a comma, so it is written quoted with its quotes
        // doubled. It is also stored in readings.Comment for display 1, which the first test
        // checks.
        RecordMeasurement(list, readings, data, "main \"pulse\", first");

        readings.RefTime = 0.35;
        readings.VertTime[1] = 123.456789;  // past 100 s and a negative intensity: wide fields
        readings.HorzValue[1] = -0.25;
        readings.CurrentReceiver = 1;
        // Marking the data as loaded, with a file name, is what adds the twelfth column. The empty
        // comment is still written, as "".
        data.Loaded = true;
        data.FileName = "/data/B0329+54.PLR";
        RecordMeasurement(list, readings, data, "");
        return list;
    }

    // Path("") gives the temporary folder with a trailing slash, which Choose passes as the folder
    // to propose names in.
    std::string Path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }
    // Like Fixture, a failed read fails the test but still returns what was read.
    static std::string Read(const std::string& path) {
        std::string text;
        EXPECT_EQ(ReadWholeFile(path, text), io::Ok) << path;
        return text;
    }

    // Members are built in declaration order, so prompts has to come before data, whose
    // constructor takes it by reference.
    QTemporaryDir dir;
    TestPrompter prompts;
    // Tests that advance the clock set it back to kWritingTime before comparing a header with the
    // fixture.
    ManualClock clock{kWritingTime};
    RcvrDataObj data{prompts};
    CursorReadings readings;
    LoginRecord login;
};

TEST_F(MeasurementsTest, RecordedDataGiveElevenColumnsAndLoadedDataTwelve) {
    MeasurementList list = RecordBoth();
    EXPECT_EQ(readings.Comment[0], "main \"pulse\", first");
    // ASSERT, not EXPECT, so that Lines()[1] below is never read from a shorter list.
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Lines()[0], kRecordedLine);
    EXPECT_EQ(list.Lines()[1], kLoadedLine);

    // A receiver outside 0..2 records nothing.
    readings.CurrentReceiver = 3;
    // The count stays at two, so an out-of-range receiver does not even add an empty line.
    RecordMeasurement(list, readings, data, "x");
    EXPECT_EQ(list.Count(), 2u);
}

// Each case gives a line and the nine fields it must split into. Join must then give back the
// exact line, so splitting loses nothing: MRest keeps columns 9 onward as raw text, separators
// included.
TEST_F(MeasurementsTest, SplitAndJoinKeepEveryLineAsItWas) {
    struct Case {
        std::string line;
        MeasurementFields fields;
    };
    // The 120 x's plus the rest of the path make columns 9 to 12 well over a hundred characters.
    const std::string longPath = "\"/home/lab/" + std::string(120, 'x') + "/B0329+54.PLR\"";
    // The third case has doubled quotes in the object, empty quoted vertical and intensity fields
    // that split to "", and a comma inside the quoted comment that stays in one field.
    const Case cases[] = {
        {kRecordedLine,
         {"B0329+54", "408.00", "1.000", "", "1.064000", "5.0000E-01", "60000.12345678",
          "main \"pulse\", first", "1600,10.00,100"}},
        {kLoadedLine,
         {"B0329+54", "610.00", "2.000", "0.350000", "123.456789", "-2.5000E-01", "60000.12345678",
          "", "1600,10.00,100,\"/data/B0329+54.PLR\""}},
        // Columns 9 to 12 longer than a hundred characters stay whole.
        {"\"Crab \"\"Nebula\"\"\",1400.00,16.000,-12.340000,\"\",\"\",59999.00000000,\"a,b\","
         "400,2.50,76," +
             longPath,
         {"Crab \"Nebula\"", "1400.00", "16.000", "-12.340000", "", "", "59999.00000000", "a,b",
          "400,2.50,76," + longPath}},
    };
    for (const Case& c : cases) {
        const MeasurementFields f = SplitMeasurement(c.line);
        // Comparing whole vectors shows all nine fields at once when any one differs.
        const std::vector<std::string> got = {f.MObject, f.MFreq,  f.MGain,    f.MRef, f.MVert,
                                              f.MHorz,   f.MStart, f.MComment, f.MRest};
        const MeasurementFields& e = c.fields;
        const std::vector<std::string> want = {e.MObject, e.MFreq,  e.MGain,    e.MRef, e.MVert,
                                               e.MHorz,   e.MStart, e.MComment, e.MRest};
        EXPECT_EQ(got, want) << c.line;
        // The round trip must also restore the quoting: quotes round the text fields, doubled
        // inner quotes, and bare numbers.
        EXPECT_EQ(JoinMeasurement(f), c.line);
    }
}

TEST_F(MeasurementsTest, AnEditedCommentKeepsEveryOtherColumn) {
    MeasurementFields f = SplitMeasurement(kLoadedLine);
    // Only MComment changes. The join must quote it and double its inner quotes while every other
    // column comes back as it was split.
    f.MComment = "second \"pulse\"";
    EXPECT_EQ(JoinMeasurement(f),
              "\"B0329+54\",610.00,2.000,0.350000,123.456789,-2.5000E-01,60000.12345678,"
              "\"second \"\"pulse\"\"\",1600,10.00,100,\"/data/B0329+54.PLR\"");

    // A line cut short still splits, and an empty line gives empty fields.
    EXPECT_EQ(SplitMeasurement("\"B0329+54\",408.00").MFreq, "408.00");
    // Nothing follows column 2, so the rest is empty rather than an error.
    EXPECT_EQ(SplitMeasurement("\"B0329+54\",408.00").MRest, "");
    EXPECT_EQ(SplitMeasurement("").MObject, "");
}

// Lines that are not as the program writes them split without harm: an object whose closing
// quote is missing takes the rest of the line (cut to its capacity), zero and high bytes stay,
// and a line of any length keeps its columns 9 to 12 whole.
TEST_F(MeasurementsTest, DamagedLinesSplitWithoutHarm) {
    // 100000 characters is far past any fixed capacity the fields may have.
    const std::string huge(100000, '9');
    struct Case {
        const char* what;
        std::string line;
        std::string object, freq, comment, rest;
    };
    // "Only quotes" is five quote characters: the opening quote, then two doubled quotes that each
    // give one quote, then the line ends with no closing quote, so the object is two quotes. The
    // zero-byte line is built with an explicit length of 28 so the embedded \0 does not end the
    // literal. The long object comes back cut to its first 40 characters, yet the frequency after
    // its closing quote is still found.
    const Case cases[] = {
        {"no closing quote", "\"B0329+54,408.00,1.000", "B0329+54,408.00,1.000", "", "", ""},
        {"only quotes", "\"\"\"\"\"", "\"\"", "", "", ""},
        {"zero and high bytes", std::string("\"B\0\xFF\",4\0,1,\"\",\"\",\"\",6,\"c\xE9\",9", 28),
         std::string("B\0\xFF", 3), std::string("4\0", 2), "c\xE9", "9"},
        {"a long rest", "\"X\",1,2,3,4,5,6,\"c\"," + huge, "X", "1", "c", huge},
        {"a long object", "\"" + huge + "\",1", huge.substr(0, 40), "1", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeasurementFields f = SplitMeasurement(c.line);
        EXPECT_EQ(f.MObject, c.object);
        EXPECT_EQ(f.MFreq, c.freq);
        EXPECT_EQ(f.MComment, c.comment);
        EXPECT_EQ(f.MRest, c.rest);
    }
}

TEST_F(MeasurementsTest, ANewFileHasTheHeaderAndAnAppendedFileOnlyItsLines) {
    const std::string path = Path("LAB.CSV");
    MeasurementList first;
    first.Add(kRecordedLine);
    readings.VertTime[0] = 1.064;
    // false means write anew, so the file gets the header before the line.
    ASSERT_TRUE(WriteMeasurements(prompts, clock, path, false, first, login, readings));
    // Only a successful write clears the readings, as the failed-write test shows by the opposite.
    EXPECT_EQ(readings.VertTime[0], 0);  // written readings are cleared
    // The busy indicator must be switched off as often as it was switched on.
    EXPECT_EQ(prompts.BusyDepth(), 0);

    clock.AdvanceSeconds(3600);  // a later append does not write a second header
    MeasurementList second;
    second.Add(kLoadedLine);
    // The clock is an hour later, but the file must still equal the fixture. So the append adds no
    // second header and keeps the first header's time.
    ASSERT_TRUE(WriteMeasurements(prompts, clock, path, true, second, login, readings));
    EXPECT_EQ(Read(path), Fixture("meas_two_lines.csv"));

    // Appending to a file that has gone makes it new, with the header.
    const std::string gone = Path("GONE.CSV");
    // first now holds both lines. GONE.CSV was never written from this list, so both count as new
    // to it.
    first.Add(kLoadedLine);
    // Set back so the new header carries the same time as the fixture's.
    clock.Set(kWritingTime);
    ASSERT_TRUE(WriteMeasurements(prompts, clock, gone, true, first, login, readings));
    EXPECT_EQ(Read(gone), Fixture("meas_two_lines.csv"));
}

// Whatever the file to be appended to holds, its bytes stay as they are and the new lines begin
// on a line of their own.
TEST_F(MeasurementsTest, AppendingKeepsTheOldBytesAndStartsANewLine) {
    const std::string path = Path("OLD.CSV");
    const std::string added = kRecordedLine + "\r\n";
    struct Case {
        const char* what;
        std::string old;
        std::string between;  // what is put between the old bytes and the new lines
    };
    // "No last line end" gets CR LF put before the new lines. The LF and CR cases already end on a
    // line end, so nothing is put between. The zero-byte case (length 11, so the trailing \0 is
    // kept) ends on a zero byte and so gets CR LF.
    const Case cases[] = {
        {"no last line end", "\"old\",1", "\r\n"},
        {"LF line ends", "\"old\",1\n\"old\",2\n", ""},
        {"CR line ends", "\"old\",1\r\"old\",2\r", ""},
        {"zero and high bytes", std::string("\"\0ld\xFF\",1\r\n\0", 11), "\r\n"},
        // An empty file opens for appending, so it gets no header (as the save dialog said).
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ReplaceFileContents(path, c.old), io::Ok);
        // A fresh list, so its one line is new to whatever file it is appended to.
        MeasurementList list;  // never written to the file
        list.Add(kRecordedLine);
        ASSERT_TRUE(WriteMeasurements(prompts, clock, path, true, list, login, readings));
        EXPECT_EQ(Read(path), c.old + c.between + added);
    }
}

TEST_F(MeasurementsTest, AFailedWriteIsReportedAndKeepsTheReadings) {
    MeasurementList list;
    list.Add(kRecordedLine);
    readings.VertTime[0] = 1.064;
    struct Case {
        std::string path;
        bool append;
        int code;
    };
    // A folder that does not exist; a folder where the file should be (it cannot be read for
    // the append and is left alone).
    fs::create_directory(Path("TAKEN.CSV"));
    // Each case expects its own result code, and that code is shown in the message.
    const Case cases[] = {{Path("none/LAB.CSV"), false, io::PathNotFound},
                          {Path("TAKEN.CSV"), true, io::AccessDenied}};
    for (const Case& c : cases) {
        // The expected text puts the path and the numeric result code after "IOResult = ",
        // separated by blank lines.
        prompts.ExpectMessage("Data Not Saved!",
                              "Cannot Save Recorded Data to " + c.path +
                                  "\r\n\r\nIOResult = " + std::to_string(c.code),
                              Answer::Ok, Buttons::Ok, Icon::Warning);
        EXPECT_FALSE(WriteMeasurements(prompts, clock, c.path, c.append, list, login, readings));
        prompts.VerifyDone();
        // The readings stay after a failure, so nothing is lost and the save can be tried again.
        EXPECT_EQ(readings.VertTime[0], 1.064);
        EXPECT_EQ(prompts.BusyDepth(), 0);
    }
    // The folder standing where the file should be is neither replaced nor removed.
    EXPECT_TRUE(fs::is_directory(Path("TAKEN.CSV")));

    // An empty list stops before any file is touched, with a warning instead of a write.
    prompts.ExpectMessage("No Measurements Recorded!", "Nothing To Save!", Answer::Ok, Buttons::Ok,
                          Icon::Warning);
    MeasurementList empty;
    EXPECT_FALSE(WriteMeasurements(prompts, clock, Path("X.CSV"), false, empty, login, readings));
    EXPECT_FALSE(fs::exists(Path("X.CSV")));
}

// The list remembers how many of its lines each file holds: an append adds only the lines a
// file does not hold yet, whatever was recorded, edited, deleted or cleared in between.
TEST_F(MeasurementsTest, AnAppendAddsOnlyTheLinesTheFileDoesNotHold) {
    // Delete and Remove differ: Delete drops a line from the list, while Remove deletes a file
    // from the disk behind the list's back.
    enum class Op { Record, Write, Append, Edit, Delete, Clear, Remove };
    struct Step {
        Op op;
        std::string text;   // the line recorded or edited in; the file written, appended, removed
        std::size_t index;  // the line edited or deleted
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> inA, inB;  // the data lines of A.CSV and B.CSV at the end
    };
    // These helpers keep the step tables short: each makes a Step with no index.
    const auto rec = [](const char* line) { return Step{Op::Record, line, 0}; };
    const auto write = [](const char* file) { return Step{Op::Write, file, 0}; };
    const auto append = [](const char* file) { return Step{Op::Append, file, 0}; };
    // In the "another list" case, B.CSV holds only "old", which this list never wrote. So the
    // first append adds "1", the second adds only "2", and A.CSV then gets only "2" as well. In
    // "deleted before it was written", the list holds 1,2,3 with 1 written; dropping index 1
    // leaves 1,3, so only "3" is appended.
    const Case cases[] = {
        {"three saved, one recorded, appended",
         {rec("1"), rec("2"), rec("3"), write("A.CSV"), rec("4"), append("A.CSV")},
         {"1", "2", "3", "4"},
         {}},
        {"appended twice with nothing new",
         {rec("1"), write("A.CSV"), append("A.CSV"), append("A.CSV")},
         {"1"},
         {}},
        {"appended to a file written by another list, then to its own",
         {rec("1"), write("A.CSV"), append("B.CSV"), rec("2"), append("B.CSV"), append("A.CSV")},
         {"1", "2"},
         {"old", "1", "2"}},
        {"written anew: every line",
         {rec("1"), write("A.CSV"), rec("2"), write("A.CSV")},
         {"1", "2"},
         {}},
        {"the same file named another way",
         {rec("1"), write("A.CSV"), rec("2"), append("./A.CSV")},
         {"1", "2"},
         {}},
        {"a written line deleted: the file keeps it, the next line follows",
         {rec("1"), rec("2"), write("A.CSV"), Step{Op::Delete, "", 0}, rec("3"), append("A.CSV")},
         {"1", "2", "3"},
         {}},
        {"a line deleted before it was written",
         {rec("1"), write("A.CSV"), rec("2"), rec("3"), Step{Op::Delete, "", 1}, append("A.CSV")},
         {"1", "3"},
         {}},
        {"a written line edited: the file keeps its old text",
         {rec("1"), write("A.CSV"), Step{Op::Edit, "1 edited", 0}, rec("2"), append("A.CSV")},
         {"1", "2"},
         {}},
        {"a line edited before it was written",
         {rec("1"), write("A.CSV"), rec("2"), Step{Op::Edit, "2 edited", 1}, append("A.CSV")},
         {"1", "2 edited"},
         {}},
        {"the list cleared: what is recorded next is new",
         {rec("1"), write("A.CSV"), Step{Op::Clear, "", 0}, rec("2"), append("A.CSV")},
         {"1", "2"},
         {}},
        {"the file has gone: made new with every line",
         {rec("1"), write("A.CSV"), Step{Op::Remove, "A.CSV", 0}, rec("2"), append("A.CSV")},
         {"1", "2"},
         {}},
    };
    // The data lines of a file: those behind the column titles, and an "old" line put there
    // before; the column titles must stand there exactly once.
    const auto dataLines = [this](const std::string& name) {
        // A file that does not exist has no data lines, which is what c.inA is for cases that
        // never write A.CSV.
        std::vector<std::string> lines;
        if (!fs::exists(Path(name))) return lines;
        const std::string text = Read(Path(name));
        std::size_t start = text.find(kCsvColumnTitles);
        // A second set of column titles would mean an append wrote the header again.
        EXPECT_EQ(text.find(kCsvColumnTitles, start + 1), std::string::npos) << name;
        // Skips the titles and their CR LF. A file with no titles, such as B.CSV with its "old"
        // line, is read from its start, so "old" counts as a data line.
        start = start == std::string::npos ? 0 : start + std::string(kCsvColumnTitles).size() + 2;
        // Splits only at CR LF, so a lone CR or LF would stay inside a line and show up as a
        // mismatch.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        // If the last line lacked its CR LF, start would stop short of the end.
        EXPECT_EQ(start, text.size()) << name << ": the last line ends with CR LF";
        return lines;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with A.CSV absent and B.CSV holding the single line "old".
        fs::remove(Path("A.CSV"));
        ASSERT_EQ(ReplaceFileContents(Path("B.CSV"), "old\r\n"), io::Ok);
        MeasurementList list;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::Record:
                    list.Add(step.text);
                    break;
                case Op::Write:
                case Op::Append:
                    ASSERT_TRUE(WriteMeasurements(prompts, clock, Path(step.text),
                                                  step.op == Op::Append, list, login, readings));
                    break;
                case Op::Edit:
                    list.Replace(step.index, step.text);
                    break;
                case Op::Delete:
                    list.Remove(step.index);
                    break;
                case Op::Clear:
                    list.Clear();
                    break;
                case Op::Remove:
                    fs::remove(Path(step.text));
                    break;
            }
        }
        EXPECT_EQ(dataLines("A.CSV"), c.inA);
        const std::vector<std::string> untouched{"old"};
        // A case with no lines listed for B.CSV means B.CSV must still hold only its "old" line.
        EXPECT_EQ(dataLines("B.CSV"), c.inB.empty() ? untouched : c.inB);
    }
}

// A save that breaks off while the new file is written, flushed or renamed into place, or that
// finds the folder read-only: reported with the result code, the file there before (also the
// one being appended to) keeps its bytes, no temporary file is left, and the readings stay.
TEST_F(MeasurementsTest, InterruptedWriteKeepsThePreviousFile) {
    const std::string path = Path("LAB.CSV");
    const std::string previous = Fixture("meas_two_lines.csv");
    MeasurementList list;
    list.Add(kRecordedLine);
    struct Case {
        const char* what;
        WriteStep step;
        bool append;
    };
    const Case cases[] = {
        {"new file: the disk runs full", WriteStep::Write, false},
        {"new file: the flush fails", WriteStep::Flush, false},
        {"new file: the rename fails", WriteStep::Rename, false},
        {"append: the disk runs full", WriteStep::Write, true},
        {"append: the rename fails", WriteStep::Rename, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored before each case so that every failure is checked against the same previous
        // bytes.
        ASSERT_EQ(ReplaceFileContents(path, previous), io::Ok);
        readings.VertTime[0] = 1.064;
        // 101 is the result code each injected fault is expected to report here.
        prompts.ExpectMessage("Data Not Saved!",
                              "Cannot Save Recorded Data to " + path + "\r\n\r\nIOResult = 101",
                              Answer::Ok, Buttons::Ok, Icon::Warning);
        {
            // The fault lives only inside this block, so reading the file back below is not
            // affected by it.
            const ScopedWriteFault fault(c.step);
            EXPECT_FALSE(WriteMeasurements(prompts, clock, path, c.append, list, login, readings));
            // Struck shows the injected step was actually reached, so the failure came from that
            // step.
            EXPECT_TRUE(fault.Struck());
        }
        prompts.VerifyDone();
        EXPECT_EQ(Read(path), previous);
        // Only LAB.CSV may remain: any temporary file from the broken-off write must be gone.
        EXPECT_EQ(testing::FolderEntries(dir.path().toStdString()),
                  std::vector<std::string>{"LAB.CSV"});
        EXPECT_EQ(readings.VertTime[0], 1.064);
        EXPECT_EQ(prompts.BusyDepth(), 0);
    }

    // From here the folder cannot take new files. A save fails, whether it writes anew or appends,
    // and is expected to report code 5.
    const testing::ReadOnlyFolder readOnly(dir.path().toStdString());
    // GTEST_SKIP still keeps the faults checked above, because it only stops the rest of this
    // test.
    if (!readOnly.Usable()) GTEST_SKIP() << "no folder can be made read-only here";
    for (const bool append : {false, true}) {
        prompts.ExpectMessage("Data Not Saved!",
                              "Cannot Save Recorded Data to " + path + "\r\n\r\nIOResult = 5",
                              Answer::Ok);
        EXPECT_FALSE(WriteMeasurements(prompts, clock, path, append, list, login, readings));
        prompts.VerifyDone();
        EXPECT_EQ(Read(path), previous);
    }
    EXPECT_EQ(testing::FolderEntries(dir.path().toStdString()),
              std::vector<std::string>{"LAB.CSV"});
}

// What a spreadsheet makes of the file: Python's csv module reads every line back with the
// number of fields it was written with, the doubled quotes undone.
TEST_F(MeasurementsTest, ASpreadsheetReadsEveryFieldBack) {
    const std::string path = Path("LAB.CSV");
    MeasurementList list = RecordBoth();
    // The copy has never been written anywhere, so appending it adds both lines again: four data
    // lines in all.
    MeasurementList again = list;  // the same lines recorded a second time
    ASSERT_TRUE(WriteMeasurements(prompts, clock, path, false, list, login, readings));
    ASSERT_TRUE(WriteMeasurements(prompts, clock, path, true, again, login, readings));

    // Reading as Latin-1 lets any byte decode, so the test looks only at how the fields split.
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                             "    print(json.dumps(list(csv.reader(f))))\n",
                             QString::fromStdString(path)});
    // A ten-second limit, so a stuck interpreter fails the test instead of hanging it.
    ASSERT_TRUE(python.waitForFinished(10000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();

    std::vector<int> widths;
    for (const auto& row : rows) widths.push_back(static_cast<int>(row.toArray().size()));
    // Traced row by row: the date and time (2 fields), the table (1), a blank line (0), then
    // Name1, Name3 and Name4 (1 each, because an empty Name2 makes no row), a blank line (0), the
    // column titles (12), then the four data lines, loaded ones with 12 fields and recorded ones
    // with 11.
    EXPECT_EQ(widths, (std::vector<int>{2, 1, 0, 1, 1, 1, 0, 12, 11, 12, 11, 12}));
    // Row 4 is Name3 because the empty Name2 got no row, and its doubled quotes come back single.
    EXPECT_EQ(rows[4].toArray()[0].toString(), "Grace \"Amazing\" Hopper");
    EXPECT_EQ(rows[8].toArray()[7].toString(), "main \"pulse\", first");
    EXPECT_EQ(rows[8].toArray()[3].toString(), "");
    EXPECT_EQ(rows[9].toArray()[4].toString(), "123.456789");
    EXPECT_EQ(rows[11].toArray()[11].toString(), "/data/B0329+54.PLR");
}

// The rows a UTF-8 spreadsheet reader (Python's csv module, reading strictly) makes of a file.
QJsonArray SpreadsheetRows(const std::string& path) {
    // With utf-8-sig, a leading byte-order mark is dropped and any invalid UTF-8 raises an error,
    // which makes the exit code nonzero.
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                             "    print(json.dumps(list(csv.reader(f))))\n",
                             QString::fromStdString(path)});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Names and comments in any script reach a spreadsheet intact: a file that holds them is UTF-8
// and says so with a byte-order mark; numbers stay numbers. Lines that an older installation
// wrote in Latin-1 become UTF-8 when the file is appended to, so the file keeps one encoding.
TEST_F(MeasurementsTest, ASpreadsheetReadsNamesOfAnyScript) {
    const std::string names[] = {
        "Zo\u00EB \u0141ukasz", "\u0418\u0432\u0430\u043D \u041F\u0435\u0442\u0440\u043E\u0432",
        "\u0395\u03BB\u03AD\u03BD\u03B7 "
        "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03CD\u03BB\u03BF\u03C5",
        "\u674E\u96F7"};
    login.Name1 = names[0];
    login.Name2 = names[1];
    login.Name3 = names[2];
    login.Name4 = names[3];
    const std::string comment = "\u041C\u0438\u0445\u0430\u0438\u043B: O'Brien's pulse";
    readings.VertTime[0] = 1.064;
    readings.CurrentReceiver = 0;
    MeasurementList list;
    RecordMeasurement(list, readings, data, comment);

    const std::string path = Path("LAB.CSV");
    ASSERT_TRUE(WriteMeasurements(prompts, clock, path, false, list, login, readings));
    // The file must begin with the three-byte UTF-8 byte-order mark, then the quoted first header
    // field.
    EXPECT_TRUE(Read(path).starts_with("\xEF\xBB\xBF\"12/09/2025\""));
    QJsonArray rows = SpreadsheetRows(path);
    // Ten rows: date and time, table, blank, the four names, blank, titles, then the one data
    // line.
    ASSERT_EQ(rows.size(), 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[3 + i].toArray()[0].toString().toStdString(), names[i]);
    }
    EXPECT_EQ(rows[0].toArray()[0].toString(), "12/09/2025");
    EXPECT_EQ(rows[9].toArray()[7].toString().toStdString(), comment);
    // The frequency is still the plain "408.00", untouched by the change of encoding.
    EXPECT_EQ(rows[9].toArray()[1].toString(), "408.00");

    // A file of an older installation: its header names "Ren\xE9" in Latin-1.
    const std::string older =
        "\"12/08/2025\",\"10:00:00\"\r\n\"Table Number: 7\"\r\n\r\n"
        "\"Ren\xE9 Br\xFC" "ck\"\r\n\r\n" +
        std::string(kCsvColumnTitles) + "\r\n";
    const std::string olderPath = Path("OLD.CSV");
    ASSERT_EQ(ReplaceFileContents(olderPath, older), io::Ok);
    MeasurementList more;
    RecordMeasurement(more, readings, data, comment);
    // The append must turn the old Latin-1 header into UTF-8 and add the byte-order mark, since
    // the whole file is checked below.
    ASSERT_TRUE(WriteMeasurements(prompts, clock, olderPath, true, more, login, readings));
    const std::string appended = Read(olderPath);
    EXPECT_TRUE(IsValidUtf8(appended));
    EXPECT_TRUE(appended.starts_with("\xEF\xBB\xBF\"12/08/2025\""));
    rows = SpreadsheetRows(olderPath);
    // Seven rows: date and time, table, blank, the one name, blank, titles, then the appended
    // line.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[3].toArray()[0].toString().toStdString(), "Ren\u00E9 Br\u00FCck");
    EXPECT_EQ(rows[6].toArray()[7].toString().toStdString(), comment);
}

TEST_F(MeasurementsTest, FreeNamesCountOnPastNineHundredNinetyNine) {
    const std::string folder = "/lab/Users/DEMO/";
    struct Case {
        std::string studentId;
        // taken = 41 means numbers 001 through 041 are in use.
        int taken;  // numbers 1..taken exist
        std::string proposal;
    };
    const Case cases[] = {
        {"DEMO", 0, "DEMO001.CSV"},    {"DEMO", 1, "DEMO002.CSV"},
        {"DEMO", 999, "DEMO1000.CSV"}, {"JLOVELACE", 41, "JLOVE042.CSV"},
        {"", 0, "File001.CSV"},
    };
    for (const Case& c : cases) {
        std::set<std::string> existing;
        // The test builds the taken names the same way the proposals are expected to look: the
        // first five characters of the ID, or "File" when the ID is empty. For example, JLOVELACE
        // gives JLOVE.
        const std::string base = c.studentId.empty() ? "File" : c.studentId.substr(0, 5);
        for (int n = 1; n <= c.taken; ++n) {
            char number[16];
            // %03d pads to three digits but does not cut off longer numbers. So after 999 the
            // expected proposal is DEMO1000.CSV.
            std::snprintf(number, sizeof number, "%03d", n);
            existing.insert(folder + base + number + ".CSV");
        }
        // Existence is answered from the set, not the disk, so any folder string works here.
        EXPECT_EQ(ProposeCsvName(folder, c.studentId,
                                 [&](const std::string& path) { return existing.count(path) > 0; }),
                  c.proposal)
            << c.studentId << " " << c.taken;
    }
}

TEST_F(MeasurementsTest, SearchIgnoresLetterCaseAndStartsWhereAsked) {
    // Latin-1 texts: \xC9 is a capital E with acute accent, \xD7 the multiplication sign.
    const std::vector<std::string> lines = {"\"B0329+54\",\"Main Pulse\"",
                                            "\"CRAB\",\"\xC9"
                                            "CHO\"",
                                            "\"Vela\",\"main pulse\""};
    // The bytes \xC0 to \xDE move up by 0x20, except \xD7, which stays. \xDF also stays.
    EXPECT_EQ(LowerText("MAIN \xC0\xC9\xDE \xD7 \xDF"), "main \xE0\xE9\xFE \xD7 \xDF");
    EXPECT_EQ(FindMeasurement(lines, "main pulse", 0), 0u);
    EXPECT_EQ(FindMeasurement(lines, "main pulse", 1), 2u);
    // The literal is split so that the hex escape \xE9 does not swallow the following c, which is
    // itself a hex digit.
    EXPECT_EQ(FindMeasurement(lines,
                              "\xE9"
                              "cho",
                              0),
              1u);
    EXPECT_EQ(FindMeasurement(lines, "main pulse", 3), std::nullopt);
    EXPECT_EQ(FindMeasurement(lines, "geminga", 0), std::nullopt);
}

// --- the save command's questions ---

constexpr const char* kExtensionText =
    "The file extension you specified is not \".CSV\".  This may lead to confusion and errors "
    "when identfying and loading the file into the Spreadsheet Program.\r\n\r\nDo you want to "
    "change your specification?";

// Builds the expected text of the overwrite question for a given path.
std::string OverwriteText(const std::string& path) {
    return "The File " + path +
           " Already Exists.\r\n\r\nOverwrite Existing Data With New Measurements?\r\n\r\n\"No\" "
           "=> Append To Existing Data\r\n\"Cancel\" => Select New File Name";
}

class SaveQuestionsTest : public MeasurementsTest {
protected:
    // One recorded line, so the "nothing recorded" warning stays out of the way unless a test
    // clears the list.
    SaveQuestionsTest() { list.Add(kRecordedLine); }

    void Touch(const std::string& name) { ASSERT_EQ(ReplaceFileContents(Path(name), "x"), io::Ok); }
    // A nullopt path scripts the file dialog as cancelled.
    void ExpectDialog(const std::optional<std::string>& path) {
        prompts.ExpectSaveFile("Select File Name for Data Save", path);
    }
    void ExpectVerify(const std::string& text, Answer answer) {
        prompts.ExpectMessage("Verify Data Save", text, answer, Buttons::OkCancel);
    }
    // pending stands for readings taken but not yet recorded. Existence is checked on the real
    // temporary folder, and VerifyDone makes sure every scripted prompt was used.
    std::optional<MeasurementTarget> Choose(bool pending = false) {
        auto target = ChooseMeasurementFile(prompts, list, pending, Path(""), "DEMO.CSV", "DEMO",
                                            [](const std::string& p) { return FileExists(p); });
        prompts.VerifyDone();
        return target;
    }

    MeasurementList list;
};

// DEMO.CSV and DEMO001.CSV exist, so cancelling the overwrite question reopens the dialog on the
// first free numbered name, DEMO002.CSV.
TEST_F(SaveQuestionsTest, CancelOnOverwriteProposesTheNextFreeName) {
    Touch("DEMO.CSV");
    Touch("DEMO001.CSV");
    ExpectDialog(Path("DEMO.CSV"));
    prompts.ExpectMessage("Overwrite Existing File?", OverwriteText(Path("DEMO.CSV")),
                          Answer::Cancel, Buttons::YesNoCancel, Icon::Question);
    ExpectDialog(Path("DEMO002.CSV"));
    ExpectVerify("Writing Data to " + Path("DEMO002.CSV"), Answer::Ok);
    const auto target = Choose();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->path, Path("DEMO002.CSV"));
    // A new file is written, not appended to.
    EXPECT_FALSE(target->append);
}

// DEMO.CSV exists for every case, so only its choice leads to the overwrite question.
TEST_F(SaveQuestionsTest, EachAnswerLeadsWhereItSays) {
    Touch("DEMO.CSV");
    struct Case {
        const char* name;
        std::function<void()> script;
        std::optional<MeasurementTarget> target;
    };
    const Case cases[] = {
        {"No appends",
         [&] {
             ExpectDialog(Path("DEMO.CSV"));
             prompts.ExpectMessage("Overwrite Existing File?", OverwriteText(Path("DEMO.CSV")),
                                   Answer::No);
             ExpectVerify("Appending Data to " + Path("DEMO.CSV"), Answer::Ok);
         },
         MeasurementTarget{Path("DEMO.CSV"), true}},
        {"Yes overwrites",
         [&] {
             ExpectDialog(Path("DEMO.CSV"));
             prompts.ExpectMessage("Overwrite Existing File?", OverwriteText(Path("DEMO.CSV")),
                                   Answer::Yes);
             ExpectVerify("Writing Data to " + Path("DEMO.CSV"), Answer::Ok);
         },
         MeasurementTarget{Path("DEMO.CSV"), false}},
        {"cancelled dialog", [&] { ExpectDialog(std::nullopt); }, std::nullopt},
        {"cancelled verification",
         [&] {
             ExpectDialog(Path("NEW.CSV"));
             ExpectVerify("Writing Data to " + Path("NEW.CSV"), Answer::Cancel);
         },
         std::nullopt},
        {"another extension changed, then kept",
         [&] {
             ExpectDialog(Path("lab.txt"));
             prompts.ExpectMessage("Extension Not .CSV!", kExtensionText, Answer::Yes,
                                   Buttons::YesNoCancel, Icon::Question);
             ExpectDialog(Path("lab.dat"));
             prompts.ExpectMessage("Extension Not .CSV!", kExtensionText, Answer::No);
             ExpectVerify("Writing Data to " + Path("lab.dat"), Answer::Ok);
         },
         MeasurementTarget{Path("lab.dat"), false}},
        {"another extension, cancelled",
         [&] {
             ExpectDialog(Path("lab.txt"));
             prompts.ExpectMessage("Extension Not .CSV!", kExtensionText, Answer::Cancel);
         },
         std::nullopt},
        {"a lower-case extension counts",
         [&] {
             // ".csv" in lower case is taken as the right extension, so no extension question is
             // asked.
             ExpectDialog(Path("new.csv"));
             ExpectVerify("Writing Data to " + Path("new.csv"), Answer::Ok);
         },
         MeasurementTarget{Path("new.csv"), false}},
    };
    // Each case scripts its prompts first, then runs the whole chain of questions once.
    for (const Case& c : cases) {
        c.script();
        const auto target = Choose();
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.name;
        if (target) {
            EXPECT_EQ(target->path, c.target->path) << c.name;
            EXPECT_EQ(target->append, c.target->append) << c.name;
        }
    }
}

TEST_F(SaveQuestionsTest, NothingRecordedOrReadingsPendingStopBeforeTheDialog) {
    prompts.ExpectMessage("Measurements Not Recorded!",
                          "You have not recorded your current measurements!  You must record all "
                          "measurements you want to save.\r\n\r\nDo you want to continue with the "
                          "Save process?",
                          Answer::No, Buttons::YesNo, Icon::Warning);
    // Answering No to the pending-readings question stops before the file dialog.
    EXPECT_FALSE(Choose(true));

    list.Clear();
    prompts.ExpectMessage("No Measurements Recorded!", "Nothing To Save!", Answer::Ok, Buttons::Ok,
                          Icon::Warning);
    EXPECT_FALSE(Choose());
    // Two beeps, one for each warning above.
    EXPECT_EQ(prompts.Beeps(), 2);
}

TEST_F(SaveQuestionsTest, ClearAsksOnlyForConfirmationWhenEverythingIsSaved) {
    const std::string unsaved =
        "You have not saved all your recorded measurements!  You will lose recorded "
        "measurements if you clear the list now without saving.\r\n\r\nSave recorded "
        "measurements now?";
    struct Case {
        bool saved;
        std::optional<Answer> unsavedAnswer;
        bool saveSucceeds;
        std::optional<Answer> confirm;
        bool cleared;
    };
    // In the fifth case the user agreed to save but the save failed, so nothing is cleared and the
    // confirmation is never asked.
    const Case cases[] = {
        {true, std::nullopt, false, Answer::Yes, true},
        {true, std::nullopt, false, Answer::No, false},
        {false, Answer::Cancel, false, std::nullopt, false},
        {false, Answer::No, false, Answer::Yes, true},
        {false, Answer::Yes, false, std::nullopt, false},  // the save did not happen
        {false, Answer::Yes, true, Answer::Yes, true},
    };
    for (const Case& c : cases) {
        int saves = 0;
        if (c.unsavedAnswer) {
            prompts.ExpectMessage("Recorded Measurements Not Saved!", unsaved, *c.unsavedAnswer,
                                  Buttons::YesNoCancel, Icon::Stop);
        }
        if (c.confirm) {
            prompts.ExpectMessage("Confirm", "Clear List of All Current Measurements?", *c.confirm,
                                  Buttons::YesNo, Icon::Question);
        }
        EXPECT_EQ(ConfirmClearMeasurements(prompts, c.saved,
                                           [&] {
                                               ++saves;
                                               return c.saveSucceeds;
                                           }),
                  c.cleared);
        // The save callback runs only after Yes to the unsaved question.
        EXPECT_EQ(saves, c.unsavedAnswer == Answer::Yes ? 1 : 0);
        prompts.VerifyDone();
    }
}

}  // namespace
}  // namespace lab
