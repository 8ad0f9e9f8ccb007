/*
 * Tests RcvrDataObj, a store of three-sample points that a recording fills and that is saved to
 * and loaded from a comma-separated text file with CRLF line ends. Each test gets a fresh
 * temporary folder and a store wired to the fixture's scripted prompts. A test that expects a
 * message box queues it with ExpectMessage before the call that raises it. Saved files are
 * compared byte for byte with fixture files or literal text, and loaded stores are checked field
 * by field and through Samples. Failed saves are provoked with a lowered file-size limit, a
 * ScopedWriteFault at a chosen write step and a read-only folder, and the tests check that the
 * previous file, the Saved flag and FileName survive.
 */
#include "receivers/recorded_data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/write_fault.h"
#include "prompter_script.h"
#include "read_only_folder.h"

namespace lab {
namespace {

// Binary mode keeps CR and LF bytes exactly as stored, so byte-for-byte comparisons see the real
// line ends.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode with truncation puts each case's line ends into the file unchanged and replaces
// whatever an earlier loop iteration wrote.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string Fixture(const std::string& name) {
    // LAB_FIXTURES_DIR and "/" join into one literal at compile time, and operator+ with name then
    // yields the std::string.
    return LAB_FIXTURES_DIR "/" + name;
}

// Title of the box raised by every failed load; the tests that queue those messages share it.
const std::string kNotLoaded = "Data File Not Loaded!";

// The store's points as rows of three samples.
std::vector<std::array<double, 3>> Samples(RcvrDataObj& data) {
    // With no points the loop runs zero times, which the empty-file cases expect as {}. Reading
    // through ItemAt may move the list's cursor, which AddPoint has to tolerate.
    std::vector<std::array<double, 3>> rows;
    for (std::int32_t i = 0; i <= data.Points.LastIndex(); ++i) {
        rows.push_back(data.Points.ItemAt(i)->Samples);
    }
    return rows;
}

// Writes of this process beyond `bytes` fail (EFBIG) while the guard lives: a disk that fills
// up during a save, even for root.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit in saved_ stays, so the destructor may raise
    // it back. Ignoring SIGXFSZ matters because its default action ends the process; ignored, the
    // write that crosses the limit fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit is lifted before the old handler returns, so no write can raise SIGXFSZ while a
    // killing default action may be back in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Limits found at construction, which the destructor puts back.
    rlimit saved_{};
    // The SIGXFSZ disposition std::signal returned at construction.
    void (*previousHandler_)(int) = nullptr;
};

// Members are built in declaration order, so desktop exists before data takes a reference to
// desktop.prompts; dir removes its folder with the fixture.
class RecordedDataTest : public ::testing::Test {
protected:
    // An invalid temporary folder stops the test before any path under it is used.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }

    // A recording of a pulsar on the master and slave 1, as the master receiver makes it.
    void RecordTwoReceivers() {
        // SlaveCount 1 records the master and slave 1; the third entries of Freqs and Gains belong
        // to slave 2, and the first test shows the store keeps 0 and 1 there instead.
        RecordingHeader header;
        header.ObjectName = "B0329+54";
        header.Aperture = 100;
        header.SlaveCount = 1;
        header.Freqs = {600, 700, 800};
        header.Gains = {1, 2, 3};
        // The L suffix keeps long double precision, so the epoch equals the eight-decimal value
        // the fixture file holds; 4.0L / 400 gives an interval of 0.01.
        header.RefEpoch = 60123.45678901L;
        header.SampleInterval = 4.0L / 400;
        // The header goes in before any point; each point's third sample is 0 because slave 2 is
        // not recorded.
        data.StartRecording(header);
        data.AddPoint(3, 0, 0);
        data.AddPoint(12.5, 4.25, 0);
        data.AddPoint(0, 7.125, 0);
    }

    QTemporaryDir dir;
    testing::TestDesktop desktop;
    RcvrDataObj data{desktop.prompts};
};

// Checks the store's default name before any recording, then that a save of a fresh recording
// matches the fixture exactly.
TEST_F(RecordedDataTest, TwoReceiverRecordingIsWrittenByteForByte) {
    EXPECT_EQ(data.ObjectName, "No Data");
    RecordTwoReceivers();
    EXPECT_TRUE(data.NewData);
    EXPECT_EQ(data.Freqs[2], 0);  // slave 2 was not recorded
    EXPECT_EQ(data.Gains[2], 1);

    ASSERT_TRUE(data.SaveToFile(Path("B0329.PLR")));
    EXPECT_EQ(ReadText(Path("B0329.PLR")), ReadText(Fixture("two_receivers.PLR")));
    EXPECT_TRUE(data.Saved);
    // The points came from a recording, not a file, so a save sets Saved but not Loaded.
    EXPECT_FALSE(data.Loaded);
    EXPECT_EQ(data.FileName, Path("B0329.PLR"));
    EXPECT_EQ(data.Points.CurrentIndex(), -1);
    // Zero shows that every busy indication begun during the save was ended.
    EXPECT_EQ(desktop.prompts.BusyDepth(), 0);
}

TEST_F(RecordedDataTest, TwoReceiverFileLoadsEveryField) {
    // Set beforehand to show that a load leaves NewData as it finds it.
    data.NewData = true;
    ASSERT_TRUE(data.LoadFromFile(Fixture("two_receivers.PLR")));
    EXPECT_EQ(data.ObjectName, "B0329+54");
    EXPECT_EQ(data.Aperture, 100);
    EXPECT_EQ(data.SlaveCount, 1);
    // Slave 2's frequency is read as 0 because SlaveCount 1 leaves it out.
    EXPECT_EQ(data.Freqs, (std::array<long double, 3>{600, 700, 0}));
    EXPECT_EQ(data.Gains, (std::array<long double, 3>{1, 2, 1}));  // "0.0" reads as gain 1
    EXPECT_EQ(data.RefEpoch, 60123.45678901L);
    EXPECT_EQ(data.SampleInterval, 0.01L);
    EXPECT_EQ(Samples(data),
              (std::vector<std::array<double, 3>>{{3, 0, 0}, {12.5, 4.25, 0}, {0, 7.125, 0}}));
    EXPECT_TRUE(data.Loaded);
    EXPECT_TRUE(data.Saved);
    EXPECT_FALSE(data.Full);
    EXPECT_TRUE(data.NewData);  // taken up by the analysis window, not by the load
    EXPECT_EQ(data.FileName, Fixture("two_receivers.PLR"));
}

// The expected text shows the format: frequencies with two decimals, so 1400.005 becomes 1400.01;
// gains and samples with three; the epoch with eight; the interval with five, so 0.5 / 400 becomes
// 0.00125. Absent slaves are written as 0.0, and -0.0004 rounds to 0.000 with no sign.
TEST_F(RecordedDataTest, OneReceiverRecordingWritesZeroFieldsAndReadsBackGainsOfOne) {
    // Fields of the absent slaves hold leftovers; only SlaveCount decides what is written.
    data.ObjectName = "J0437-4715";
    data.Aperture = 26;
    data.SlaveCount = 0;
    data.Freqs = {1400.005L, 610, 408};
    data.Gains = {0.5L, 7, 8};
    data.RefEpoch = 60000;
    data.SampleInterval = 0.5L / 400;
    data.AddPoint(1.0004, 2, 3);
    data.AddPoint(-0.0004, 0, 0);

    ASSERT_TRUE(data.SaveToFile(Path("one.PLR")));
    EXPECT_EQ(ReadText(Path("one.PLR")),
              "'J0437-4715',26,0\r\n1400.01,0.0,0.0\r\n0.500,0.0,0.0\r\n"
              "60000.00000000,0.00125\r\n1.000,2.000,3.000\r\n0.000,0.000,0.000\r\n");

    // A second store on the same prompts shows what the file alone carries: gains 7 and 8 of the
    // absent slaves come back as 1.
    RcvrDataObj loaded(desktop.prompts);
    ASSERT_TRUE(loaded.LoadFromFile(Path("one.PLR")));
    EXPECT_EQ(loaded.SlaveCount, 0);
    EXPECT_EQ(loaded.Freqs, (std::array<long double, 3>{1400.01L, 0, 0}));
    EXPECT_EQ(loaded.Gains, (std::array<long double, 3>{0.5L, 1, 1}));
    EXPECT_EQ(loaded.SampleInterval, 0.00125L);
    EXPECT_EQ(loaded.PointCount(), 2);
}

// tiny_gain.PLR holds gains that read as 1. Saving and loading again reproduces the same gains and
// the same bytes, so the substitution is stable.
TEST_F(RecordedDataTest, AGainThatWouldBeSavedAsZeroReadsAsOne) {
    ASSERT_TRUE(data.LoadFromFile(Fixture("tiny_gain.PLR")));
    EXPECT_EQ(data.Gains, (std::array<long double, 3>{1, 1, 1}));

    // Saved and loaded again, the data and the file stay as they are.
    ASSERT_TRUE(data.SaveToFile(Path("saved.PLR")));
    RcvrDataObj loaded(desktop.prompts);
    ASSERT_TRUE(loaded.LoadFromFile(Path("saved.PLR")));
    EXPECT_EQ(loaded.Gains, data.Gains);
    ASSERT_TRUE(loaded.SaveToFile(Path("again.PLR")));
    EXPECT_EQ(ReadText(Path("again.PLR")), ReadText(Path("saved.PLR")));
}

TEST_F(RecordedDataTest, RecordingStopsTakingPointsAt1600) {
    RecordTwoReceivers();
    while (data.PointCount() < RcvrDataObj::MaxRecordedPoints) data.AddPoint(1, 2, 0);
    EXPECT_FALSE(data.Full);

    // This extra point is dropped, so the count stays 1600 and the last kept sample is still 1,
    // not 99.
    data.AddPoint(99, 99, 99);
    EXPECT_TRUE(data.Full);
    EXPECT_EQ(data.PointCount(), 1600);
    EXPECT_EQ(data.Points.ItemAt(1599)->Samples[0], 1);
}

TEST_F(RecordedDataTest, PointsAreAppendedWhereverAReaderLeftTheCursor) {
    RecordTwoReceivers();
    // Reading an item moves the list's cursor into the middle, and Reset moves it again; both
    // later points still land at the end.
    data.Points.ItemAt(1);  // the analysis window drawing the trace
    data.AddPoint(5, 6, 0);
    data.Points.Reset();
    data.AddPoint(7, 8, 0);
    EXPECT_EQ(Samples(data), (std::vector<std::array<double, 3>>{
                                 {3, 0, 0}, {12.5, 4.25, 0}, {0, 7.125, 0}, {5, 6, 0}, {7, 8, 0}}));
}

// A save while the recording runs keeps every point: the recording goes on behind the saved
// points, which are then no longer all in a file; a load makes the next point start afresh.
TEST_F(RecordedDataTest, ASaveKeepsTheRecordingGoingAndALoadEndsIt) {
    RecordTwoReceivers();
    // Saved goes true with this save and false with the next recorded point.
    ASSERT_TRUE(data.SaveToFile(Path("a.PLR")));
    EXPECT_TRUE(data.Saved);
    data.AddPoint(1, 1, 1);
    EXPECT_FALSE(data.Saved);
    data.AddPoint(2, 2, 2);
    EXPECT_EQ(Samples(data), (std::vector<std::array<double, 3>>{
                                 {3, 0, 0}, {12.5, 4.25, 0}, {0, 7.125, 0}, {1, 1, 1}, {2, 2, 2}}));
    ASSERT_TRUE(data.SaveToFile(Path("b.PLR")));
    // The first three lines of the second file match the first file, so the later points were only
    // appended.
    EXPECT_EQ(ReadText(Path("b.PLR")).substr(0, ReadText(Path("a.PLR")).size()),
              ReadText(Path("a.PLR")));

    ASSERT_TRUE(data.LoadFromFile(Path("a.PLR")));
    // After a load this point does not join the loaded ones: the list ends up empty and Loaded is
    // cleared, while the header fields remain.
    data.AddPoint(1, 1, 1);
    EXPECT_TRUE(data.Points.IsEmpty());
    EXPECT_FALSE(data.Loaded);
    EXPECT_EQ(data.ObjectName, "B0329+54");  // the header stays until the next recording
}

// Before any header exists, data lines alone are named after their file and take what a
// display and a later save need: an interval and the receivers whose columns hold samples.
TEST_F(RecordedDataTest, AFileWithoutHeaderIntoAnEmptyStoreIsNamedAfterIt) {
    ASSERT_TRUE(data.LoadFromFile(Fixture("headerless.PLR")));
    EXPECT_EQ(data.ObjectName, "headerless");
    EXPECT_EQ(data.SampleInterval, 0.01L);
    EXPECT_EQ(data.SlaveCount, 2);
    EXPECT_EQ(data.PointCount(), 3);
    // The save writes a header built from the derived name, interval and slave count, so the
    // second store reads the name from the file itself.
    ASSERT_TRUE(data.SaveToFile(Path("named.PLR")));
    RcvrDataObj again(desktop.prompts);
    ASSERT_TRUE(again.LoadFromFile(Path("named.PLR")));
    EXPECT_EQ(again.ObjectName, "headerless");
    EXPECT_EQ(Samples(again), Samples(data));
}

TEST_F(RecordedDataTest, FileWithoutHeaderKeepsThePreviousHeader) {
    // Loads a full header first, so the headerless file that follows must keep it rather than name
    // the store after itself.
    ASSERT_TRUE(data.LoadFromFile(Fixture("two_receivers.PLR")));
    // LF line ends and a blank last line, as a text editor may leave them.
    ASSERT_TRUE(data.LoadFromFile(Fixture("headerless.PLR")));
    EXPECT_EQ(data.ObjectName, "B0329+54");
    EXPECT_EQ(data.SlaveCount, 1);
    EXPECT_EQ(data.Gains[1], 2);
    EXPECT_EQ(data.SampleInterval, 0.01L);
    EXPECT_EQ(Samples(data),
              (std::vector<std::array<double, 3>>{{1.5, 2.5, 3.5}, {4, 5, 6}, {7.25, 8.75, 0}}));
    EXPECT_TRUE(data.Loaded);
    EXPECT_EQ(data.FileName, Fixture("headerless.PLR"));
}

TEST_F(RecordedDataTest, ObjectNamesSurviveASaveAndLoad) {
    const std::string forty = "PSR B0531+21 in the Crab Nebula, M1 ....";
    // The boundary cases below depend on the name being exactly 40 bytes.
    ASSERT_EQ(forty.size(), 40u);
    const struct {
        std::string name;
        std::string firstLine;
        std::string loaded;
    } cases[] = {
        {forty, "'" + forty + "',100,1", forty},
        {forty + "XYZ", "'" + forty + "',100,1", forty},  // cut to 40 when set
        {"Crab, M1, NP0532", "'Crab, M1, NP0532',100,1", "Crab, M1, NP0532"},
        {"Bell's pulsar", "'Bell`s pulsar',100,1", "Bell`s pulsar"},
        {"line\r\nbreak", "'line break',100,1", "line break"},
        {"B0329\x1b[1m\x7F\t+54\x85", "'B0329[1m +54 ',100,1", "B0329[1m +54 "},
        {"", "'',100,1", ""},
        // Names in any script; one whose last letter would end behind byte 40 loses that
        // letter whole.
        {"Zo\u00EB \u0141ukasz \u0418\u0432\u0430\u043D \u674E\u96F7",
         "'Zo\u00EB \u0141ukasz \u0418\u0432\u0430\u043D \u674E\u96F7',100,1",
         "Zo\u00EB \u0141ukasz \u0418\u0432\u0430\u043D \u674E\u96F7"},
        {forty.substr(0, 39) + "\u03A0", "'" + forty.substr(0, 39) + "',100,1",
         forty.substr(0, 39)},
        {forty.substr(0, 38) + "\u674E", "'" + forty.substr(0, 38) + "',100,1",
         forty.substr(0, 38)},
    };
    // Each pass records again, so the store starts over with three points, and a fresh store loads
    // the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordTwoReceivers();
        data.ObjectName = c.name;  // from the "Identify Recorded Object" dialog
        ASSERT_TRUE(data.SaveToFile(Path("name.PLR")));
        const std::string text = ReadText(Path("name.PLR"));
        // Only the header line, up to the first CRLF, is compared.
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.firstLine);

        RcvrDataObj loaded(desktop.prompts);
        ASSERT_TRUE(loaded.LoadFromFile(Path("name.PLR")));
        // The UTF-8 name of several scripts is 28 bytes and stays whole. In the last two cases, 39
        // bytes plus a 2-byte letter, or 38 plus a 3-byte letter, make 41, so that letter is
        // dropped and 39 or 38 bytes remain.
        EXPECT_EQ(loaded.ObjectName, c.loaded);
        EXPECT_EQ(loaded.Aperture, 100);
        EXPECT_EQ(loaded.PointCount(), 3);
    }
}

TEST_F(RecordedDataTest, DamagedPointLineKeepsThePointsReadBeforeIt) {
    RecordTwoReceivers();
    // Gives the store a FileName, which the failed load must leave in place.
    ASSERT_TRUE(data.SaveToFile(Path("earlier.PLR")));
    const std::string path = Fixture("damaged.PLR");
    desktop.prompts.ExpectMessage(kNotLoaded,
                                  "Recorded Data File is Damaged!\r\n\r\nFile Name: " + path +
                                      "\r\nLine 7: 'x8' is not a valid floating point value"
                                      "\r\n\r\nPoints Read: 2",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    EXPECT_FALSE(data.LoadFromFile(path));
    EXPECT_EQ(Samples(data), (std::vector<std::array<double, 3>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(data.ObjectName, "B1937+21");
    EXPECT_FALSE(data.Loaded);
    EXPECT_FALSE(data.Saved);
    EXPECT_EQ(data.FileName, Path("earlier.PLR"));
    EXPECT_EQ(data.IOCode(), 106);
    EXPECT_EQ(desktop.prompts.BusyDepth(), 0);
}

TEST_F(RecordedDataTest, DamagedLinesAreReportedAndAHeaderIsTakenOnlyWhole) {
    const std::string good2 = "600.00,700.00,0.0\r\n";
    const std::string good3 = "1.000,2.000,0.0\r\n";
    const std::string good4 = "60123.45678901,0.01000\r\n";
    const std::string point = "1.000,2.000,0.000\r\n";
    const struct {
        std::string file;
        std::string reason;
        bool headerTaken;
    } cases[] = {
        {"'X',100,3\r\n" + good2 + good3 + good4 + point,
         "Line 1: '3' is not a valid number of slave receivers", false},
        {"'X',-5,1\r\n" + good2 + good3 + good4, "Line 1: '-5' is not a valid aperture", false},
        {"'X,100,1\r\n" + good2 + good3 + good4, "Line 1: '' is not a valid integer value", false},
        {"'X',100,1\r\n600.00;700.00\r\n" + good3 + good4,
         "Line 2: '600.00;700.00' is not a valid floating point value", false},
        {"'X',100,1\r\n" + good2 + good3 + "60123.45678901,0.00000\r\n" + point,
         "Line 4: '0.00000' is not a valid sample interval", false},
        // Saved with five decimals this interval would read 0.
        {"'X',100,1\r\n" + good2 + good3 + "60123.45678901,0.000004999\r\n" + point,
         "Line 4: '0.00000' is not a valid sample interval", false},
        // Written with its fixed text, a frequency this large would not read back.
        {"'X',100,1\r\n1.189731495357231765e4932,700.00,0.0\r\n" + good3 + good4,
         "Line 2: '1.1897E+4932' is out of range", false},
        {"'X',100,1\r\n" + good2, "Line 3: EOF!", false},
        {"'X',100,1\r\n" + good2 + good3 + good4 + "1.000,2.000\r\n",
         "Line 5: '' is not a valid floating point value", true},
        {"'X',100,1\r\n" + good2 + good3 + good4 + "1e999,0,0\r\n",
         "Line 5: '1.0000E+999' is out of range", true},
        // Binary junk: a zero byte in a sample, a byte-order mark before the header, a picture
        // chosen by mistake, a line of a hundred thousand digits.
        {"'X',100,1\r\n" + good2 + good3 + good4 + std::string("1.000,\0,3.000\r\n", 15),
         "Line 5: '?' is not a valid floating point value", true},
        {"\xEF\xBB\xBF'X',100,1\r\n" + good2 + good3 + good4,
         "Line 1: '\xEF\xBB\xBF'X'' is not a valid floating point value", false},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Line 1: '\u0089PNG' is not a valid floating point value", false},  // read as Latin-1
        {"'X',100,1\r\n" + good2 + good3 + good4 + std::string(100000, '1') + ",0,0\r\n",
         "Line 5: '" + std::string(40, '1') + "...' is not a valid floating point value", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Known values that a case may or may not replace, so headerTaken can be checked against
        // them.
        data.ObjectName = "Previous";
        data.SlaveCount = 2;
        data.SampleInterval = 0.005L;
        WriteText(Path("bad.PLR"), c.file);
        // Every case fails before any point is kept, so the message always ends with Points Read:
        // 0.
        desktop.prompts.ExpectMessage(
            kNotLoaded,
            "Recorded Data File is Damaged!\r\n\r\nFile Name: " + Path("bad.PLR") + "\r\n" +
                c.reason + "\r\n\r\nPoints Read: 0",
            Answer::Ok);
        EXPECT_FALSE(data.LoadFromFile(Path("bad.PLR")));
        EXPECT_EQ(data.ObjectName, c.headerTaken ? "X" : "Previous");
        EXPECT_EQ(data.SlaveCount, c.headerTaken ? 1 : 2);
        EXPECT_EQ(data.SampleInterval, c.headerTaken ? 0.01L : 0.005L);
        EXPECT_TRUE(data.Points.IsEmpty());
        EXPECT_FALSE(data.Loaded);
    }
}

// Files written or edited on other desktops: any line ends, no last line end, more fields or a
// longer name than the program writes. They load; an empty file loads as no points.
TEST_F(RecordedDataTest, FilesFromOtherDesktopsLoad) {
    // Each | marks a line end that withEnds replaces with the case's own ending.
    const std::string header =
        "'B0329+54',100,1|600.00,700.00,0.0|1.000,2.000,0.0|"
        "60123.45678901,0.01000|";
    const auto withEnds = [](std::string text, const std::string& end) {
        // The search restarts at 0 each time, which is fine because no replacement contains |.
        for (std::size_t at; (at = text.find('|')) != std::string::npos;) text.replace(at, 1, end);
        return text;
    };
    using Rows = std::vector<std::array<double, 3>>;
    const Rows two = {{1, 2, 3}, {4, 5, 6}};
    const struct {
        const char* what;
        std::string file;
        std::string objectName;
        Rows points;
    } cases[] = {
        {"CR only", withEnds(header + "1,2,3|4,5,6|", "\r"), "B0329+54", two},
        {"LF only", withEnds(header + "1,2,3|4,5,6|", "\n"), "B0329+54", two},
        {"mixed", withEnds(header, "\n") + "1,2,3\r4,5,6\r\n", "B0329+54", two},
        {"no last line end", withEnds(header + "1,2,3|4,5,6", "\r\n"), "B0329+54", two},
        {"a fourth sample is passed over", withEnds(header + "1,2,3,99|4,5,6|", "\r\n"), "B0329+54",
         two},
        {"a long name is cut to 40",
         withEnds("'" + std::string(300, 'N') + "'" + header.substr(10) + "1,2,3|4,5,6|", "\r\n"),
         std::string(40, 'N'), two},
        {"a name of an older installation, in Latin-1, reads as such",
         withEnds("'PSR \xB0\xE9\xFF'" + header.substr(10), "\r\n"),
         "PSR \u00B0\u00E9\u00FF",
         {}},
        {"a UTF-8 name",
         withEnds("'Zo\u00EB \u674E\u96F7'" + header.substr(10), "\r\n"),
         "Zo\u00EB \u674E\u96F7",
         {}},
        {"empty", "", "Previous", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data.ObjectName = "Previous";
        WriteText(Path("other.PLR"), c.file);
        EXPECT_TRUE(data.LoadFromFile(Path("other.PLR")));
        EXPECT_EQ(data.ObjectName, c.objectName);
        EXPECT_EQ(Samples(data), c.points);
        EXPECT_TRUE(data.Loaded);
    }
}

TEST_F(RecordedDataTest, UnreadableFileLeavesTheDataAsItWas) {
    RecordTwoReceivers();
    // A missing file and a missing folder both report File Not Found!, while opening the temporary
    // folder itself as a file reports File Access Denied!.
    for (const auto& [path, reason] :
         {std::pair{Path("missing.PLR"), "File Not Found!"},
          std::pair{Path("none/x.PLR"), "File Not Found!"},
          std::pair{dir.path().toStdString(), "File Access Denied!"}}) {
        SCOPED_TRACE(path);
        desktop.prompts.ExpectMessage(
            kNotLoaded,
            "Unable to Read Recorded Data File!\r\n\r\nFile Name: " + path + "\r\n" + reason,
            Answer::Ok, Buttons::Ok, Icon::Stop);
        EXPECT_FALSE(data.LoadFromFile(path));
        // The recording stays untouched: three points, its name, and Saved still false.
        EXPECT_EQ(data.PointCount(), 3);
        EXPECT_EQ(data.ObjectName, "B0329+54");
        EXPECT_FALSE(data.Saved);
    }
}

TEST_F(RecordedDataTest, FailedSaveKeepsTheExistingFileAndTheSavedFlag) {
    const std::string target = Path("B0329.PLR");
    const std::string previous = ReadText(Fixture("two_receivers.PLR"));
    WriteText(target, previous);
    RecordTwoReceivers();
    while (!data.Full) data.AddPoint(123.456, 654.321, 0);  // about 30 KB of text

    desktop.prompts.ExpectMessage(
        "Data File Not Saved!",
        "Unable to Write Recorded Data File!\r\n\r\nFile Name: " + target + "\r\nDisk Full!",
        Answer::Ok, Buttons::Ok, Icon::Stop);
    {
        // The scope lifts the limit before the checks and before the later save that must succeed.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(data.SaveToFile(target));
    }
    EXPECT_EQ(ReadText(target), previous);
    EXPECT_FALSE(data.Saved);
    // FileName stays empty, as after the recording, because the failed save does not set it.
    EXPECT_TRUE(data.FileName.empty());
    EXPECT_EQ(data.PointCount(), 1600);
    // Nothing is left behind in the folder but the old file.
    const auto entries =
        std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                      std::filesystem::directory_iterator());
    // A count of one shows that no partial or temporary file remains beside the old one.
    EXPECT_EQ(entries, 1);

    // A save that works afterwards replaces the file, and a failed one then leaves Saved on.
    ASSERT_TRUE(data.SaveToFile(target));
    RcvrDataObj reread(desktop.prompts);
    ASSERT_TRUE(reread.LoadFromFile(target));
    EXPECT_EQ(reread.PointCount(), 1600);
    desktop.prompts.ExpectMessage("Data File Not Saved!",
                                  "Unable to Write Recorded Data File!\r\n\r\nFile Name: " +
                                      Path("none/x.PLR") + "\r\nPath Not Found!",
                                  Answer::Ok);
    // A missing folder reports Path Not Found! and leaves Saved and FileName from the successful
    // save.
    EXPECT_FALSE(data.SaveToFile(Path("none/x.PLR")));
    EXPECT_TRUE(data.Saved);
    EXPECT_EQ(data.FileName, target);
}

// A save that breaks off while the file is written, flushed or renamed into place, or that finds
// the folder read-only: reported, the file there before keeps its bytes, no temporary file is
// left, and the data count as saved only if they were before.
TEST_F(RecordedDataTest, InterruptedSaveKeepsThePreviousFile) {
    const std::string target = Path("B0329.PLR");
    const std::string previous = ReadText(Fixture("two_receivers.PLR"));
    RecordTwoReceivers();
    struct Case {
        const char* what;
        WriteStep step;
        bool savedBefore;
    };
    const Case cases[] = {
        {"the disk runs full", WriteStep::Write, false},
        {"the flush fails", WriteStep::Flush, true},
        {"the rename fails", WriteStep::Rename, false},
    };
    // Each case puts the old file back and sets Saved and FileName, so a failure can be seen to
    // keep them; all three steps report Disk Full!.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(target, previous);
        data.Saved = c.savedBefore;
        data.FileName = "earlier.PLR";
        desktop.prompts.ExpectMessage(
            "Data File Not Saved!",
            "Unable to Write Recorded Data File!\r\n\r\nFile Name: " + target + "\r\nDisk Full!",
            Answer::Ok, Buttons::Ok, Icon::Stop);
        {
            const ScopedWriteFault fault(c.step);
            EXPECT_FALSE(data.SaveToFile(target));
            // Struck confirms that the save really reached the faulted step, not an earlier
            // failure.
            EXPECT_TRUE(fault.Struck());
        }
        // Confirms that the queued message was shown before the next case queues its own.
        desktop.prompts.VerifyDone();
        EXPECT_EQ(ReadText(target), previous);
        EXPECT_EQ(testing::FolderEntries(dir.path().toStdString()),
                  std::vector<std::string>{"B0329.PLR"});
        EXPECT_EQ(data.Saved, c.savedBefore);
        EXPECT_EQ(data.FileName, "earlier.PLR");
        EXPECT_EQ(data.IOCode(), 101);
        EXPECT_EQ(data.PointCount(), 3);
    }

    // The read-only case comes last because it may end the test with a skip.
    WriteText(target, previous);
    data.Saved = false;
    const testing::ReadOnlyFolder readOnly(dir.path().toStdString());
    // The target was already written above, so the skip leaves the previous file in place.
    if (!readOnly.Usable()) GTEST_SKIP() << "no folder can be made read-only here";
    desktop.prompts.ExpectMessage("Data File Not Saved!",
                                  "Unable to Write Recorded Data File!\r\n\r\nFile Name: " +
                                      target + "\r\nFile Access Denied!",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    EXPECT_FALSE(data.SaveToFile(target));
    desktop.prompts.VerifyDone();
    EXPECT_EQ(ReadText(target), previous);
    EXPECT_FALSE(data.Saved);
    // Even with the save refused, nothing besides the old file may appear in the folder.
    EXPECT_EQ(testing::FolderEntries(dir.path().toStdString()),
              std::vector<std::string>{"B0329.PLR"});
}

}  // namespace
}  // namespace lab
