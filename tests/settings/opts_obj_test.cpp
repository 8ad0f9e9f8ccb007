/*
 * Tests the options object's fixed-size binary options file. The fixture gives each test its own
 * user, program and home folders through a test desktop, which also scripts the message boxes and
 * folder chooser. A test queues the prompts it expects, calls `Load`, `ReadFrom` or `SaveTo`, then
 * checks the prompts with `VerifyDone` and the files on disk. `ReadFrom` compares the file's
 * version with `ProgramVersion`, so tests that call it set `ProgramVersion` first. The
 * free-standing tests cover the static helpers: backup names, version matching, password
 * scrambling and the folder-write probe.
 */
#include "settings/opts_obj.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/angles.h"
#include "foundation/write_fault.h"
#include "prompter_script.h"
#include "read_only_folder.h"

namespace lab {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file into a byte vector; a file that cannot be opened gives an empty vector,
// because the iterator starts at end of stream.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier contents with exactly these bytes, so a file can be made shorter than the
// one it overwrites.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The second line of every version-error and file-error message the tests expect.
const std::string kContinue = "Program will continue with defaults or alternative file.";

// A desktop whose current folder and program folder are two fresh temporary folders.
class OptionsTest : public ::testing::Test {
protected:
    // Three separate temporary folders keep the user, program and home files from ever sharing a
    // folder; a failed `ASSERT` here stops the test before it touches the desktop. The paths are
    // stored without a trailing slash, while the record's folders end in "/".
    void SetUp() override {
        ASSERT_TRUE(userDir.isValid() && programDir.isValid() && homeDir.isValid());
        desktop.system.currentFolder = userDir.path().toStdString();
        desktop.system.executableFolder = programDir.path().toStdString();
        desktop.system.homeFolder = homeDir.path().toStdString();
    }
    // The full path of a file in the user folder, by default the options file itself.
    std::string User(const std::string& name = "PLSROPTS.INI") const {
        return userDir.path().toStdString() + "/" + name;
    }
    std::string Program(const std::string& name = "PLSROPTS.INI") const {
        return programDir.path().toStdString() + "/" + name;
    }
    // The bytes of a default options file.
    Bytes DefaultFile() {
        // `ProgramVersion` and `OptionsFileName` are set before `SetDefaults`, so that defaults
        // built from them hold "1.013" and the right name.
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        opts.Record().OptionsFileName = "PLSROPTS.INI";
        opts.SetDefaults();
        return opts.Encode();
    }
    // A default file whose version text is `version`.
    Bytes FileWithVersion(const std::string& version) {
        Bytes bytes = DefaultFile();
        // The version text fills bytes 0 to 71, a length byte then the characters, since the next
        // field starts at 72. For "1.012" byte 0 becomes 5 and bytes 1 to 5 hold the characters;
        // "" leaves only a zero length.
        std::fill(bytes.begin(), bytes.begin() + 72, 0);
        bytes[0] = static_cast<std::uint8_t>(version.size());
        std::copy(version.begin(), version.end(), bytes.begin() + 1);
        return bytes;
    }

    QTemporaryDir userDir, programDir, homeDir;
    testing::TestDesktop desktop;
};

TEST_F(OptionsTest, DefaultFileHasTheFixedLayout) {
    OptsObj opts(desktop.platform);
    // No options file exists in any folder yet, so `Load` falls back to the defaults, and `SaveTo`
    // then writes them into the user folder.
    opts.Load("PLSROPTS.INI", "1.013");
    ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    const Bytes file = ReadBytes(User());
    // The encoded record always has this exact size: the size tests show that one byte more or
    // fewer makes the file invalid.
    ASSERT_EQ(file.size(), 1733u);
    struct Field {
        std::size_t offset;
        Bytes bytes;
    };
    const Field fields[] = {
        {0, {5, '1', '.', '0', '1', '3', 0}},
        {72, {12, 'V', 'O', 'R', 'N', 'L', 'O', 'G', 'O', '.', 'B', 'M', 'P', 0}},
        {576, {0}},                                  // no user help file
        {1120, {11, 'V', 'O', 'R', 'N', 'L', 'O', 'G', '.', 'L', 'O', 'G'}},
        {1652, {0xB4, 0xC8, 0x30, 0x43}},            // Altitude 176.784
        {1666, {100, 0, 0, 0, 50, 0, 0, 0}},         // Aperture, BaseSlewRate
        {1674, {0x0A, 0xD7, 0x43, 0x3F}},            // SoundSyncFactor 0.765
        {1678, {0x88, 0x15}},                        // SoundSampleRate 5512
        {1680, {0x00, 0x00, 0x80, 0x3F, 5, 0, 0, 0}},// BaseGain 1.0, BackgroundBase 5
        {1692, {0x00, 0x00, 0x48, 0x42}},            // DetectorTemp 50.0
        {1696, {0xAE, 0xAA, 0xB0, 0xBD, 0, 0, 0, 0}},// "QUOB" complemented
        {1712, {4, 0}},                              // PasswordLength, empty TableNumber
        {1718, {0x00, 0x00, 0xA0, 0x40}},            // UtMinusLocal 5.0
        {1722, {0, 1, 1, 0, 5, 0, 0, 0, 1, 0, 0}},   // the switches
    };
    for (const Field& f : fields) {
        // Tags each failing comparison with its offset, so a mismatch names the field that moved.
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(Bytes(file.begin() + f.offset, file.begin() + f.offset + f.bytes.size()), f.bytes);
    }
    // The whole file, against the reference copy.
    EXPECT_EQ(file, ReadBytes(LAB_FIXTURES_DIR "/default_PLSROPTS.INI"));

    // Exact equality holds only if the defaults use the same degree-to-radian conversion as the
    // test.
    EXPECT_EQ(opts.Record().Longitude, DegToRad(-77.23222222L));
    EXPECT_EQ(opts.Record().Latitude, DegToRad(39.83111111L));
    EXPECT_EQ(opts.Record().HorizonLimit, DegToRad(10.0L));
    EXPECT_EQ(OptsObj::UnscramblePassword(opts.Record().Password, opts.Record().PasswordLength),
              "QUOB");
}

TEST_F(OptionsTest, SavedFileRestoresEveryFieldBitForBit) {
    OptsObj written(desktop.platform);
    written.Load("PLSROPTS.INI", "1.013");
    OptionsRecord& r = written.Record();
    r.LogoFile = "MYLOGO.BMP";
    r.SpreadsheetProgram = "/usr/bin/libreoffice";
    // The record keeps all 300 characters; only the encoding cuts them, which is why the two
    // encodings below can still match.
    r.StationName = std::string(300, 'x');  // cut to 255
    r.Longitude = -1.3479473437117L;
    r.Latitude = 0.6951898371L;
    r.HorizonLimit = 0.1234567890123456789L;
    r.Altitude = -3.25f;
    r.Aperture = -7;
    r.BaseSlewRate = 123456;
    r.SoundSyncFactor = 0.5f;
    r.SoundSampleRate = 11025;
    r.BeamWidth = 1.5f;
    OptsObj::ScramblePassword("Secret-Pass", r.Password, r.PasswordLength);
    r.TableNumber = "12AB";
    r.UtMinusLocal = -9.5f;
    r.TelescopeType = 2;
    r.PulsarIdMode = 2;
    r.LoginRequired = 0;
    r.TestMode = 1;
    r.AccessPulsarList = 1;
    r.Administrator = 1;
    ASSERT_TRUE(written.SaveTo(r.UserFolder));

    OptsObj read(desktop.platform);
    read.Load("PLSROPTS.INI", "1.013");
    // Equal encodings show that every field survived the round trip byte for byte, including the
    // values with no exact decimal form.
    EXPECT_EQ(read.Encode(), written.Encode());
    EXPECT_EQ(read.Record().StationName.size(), 255u);
    // `long double` values compare exactly because the file holds them in ten bytes each, as the
    // not-a-number cases of the damage test use.
    EXPECT_EQ(read.Record().Longitude, r.Longitude);
    EXPECT_EQ(read.Record().HorizonLimit, r.HorizonLimit);
    EXPECT_EQ(OptsObj::UnscramblePassword(read.Record().Password, read.Record().PasswordLength),
              "Secret-Pass");
    // `Administrator` was set to 1 but reads back as 0, and the encodings still match, so the
    // saved file does not carry it.
    EXPECT_EQ(read.Record().Administrator, 0);
}

TEST_F(OptionsTest, VersionsOfTheSameSeriesAreAccepted) {
    // Each of these versions begins with "1.01", as the program's "1.013" does, so the file is
    // accepted and stays on disk.
    for (const std::string version : {"1.012", "1.01", "1.013", "1.0139"}) {
        SCOPED_TRACE(version);
        WriteBytes(User(), FileWithVersion(version));
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        // Only `ProgramVersion` is set on a fresh object; `Version` comes from the file.
        EXPECT_TRUE(opts.ReadFrom(User()));
        EXPECT_EQ(opts.Record().Version.str(), version);
        EXPECT_TRUE(Exists(User()));
    }
}

TEST_F(OptionsTest, ObsoleteVersionsAreReportedAndDeleted) {
    // None of these begins with "1.01". The empty text stands for a zero length byte.
    for (const std::string version : {"1.02", "1.0", "2.013", ""}) {
        SCOPED_TRACE(version);
        WriteBytes(User(), FileWithVersion(version));
        desktop.prompts.ExpectMessage(
            "Version Error", "Options File " + User() + " is obsolete.\r\n" + kContinue, Answer::Ok,
            Buttons::Ok, Icon::Information);
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        EXPECT_FALSE(opts.ReadFrom(User()));
        // An obsolete file is deleted after the message, so the next start does not report it
        // again.
        EXPECT_FALSE(Exists(User()));
        desktop.prompts.VerifyDone();
    }
}

TEST_F(OptionsTest, FilesOfTheWrongSizeAreReportedAndDeleted) {
    struct Case {
        std::size_t size;
        std::string error;
    };
    // One byte short and one byte over give different last lines. A 40-byte file still holds an
    // intact "1.013" version and an empty one holds no version at all, yet both report "EOF!", not
    // a version error.
    const Case cases[] = {
        {1732, "EOF!"},
        {1734, "EOF Not Reached!"},
        {40, "EOF!"},  // not even a whole version text
        {0, "EOF!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes bytes = DefaultFile();
        // The padding byte only matters for the longer file; shorter ones are cut.
        bytes.resize(c.size, 0x55);
        WriteBytes(User(), bytes);
        desktop.prompts.ExpectMessage(
            "File Error",
            "Options File " + User() + " is Invalid.\r\n" + kContinue + "\r\n\r\n" + c.error,
            Answer::Ok, Buttons::Ok, Icon::Information);
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        EXPECT_FALSE(opts.ReadFrom(User()));
        EXPECT_FALSE(Exists(User()));
        desktop.prompts.VerifyDone();
    }
}

// Files that hold the right number of bytes but not an options record: whatever the damage, the
// message names it, the damaged file goes, and the backup of the last save stays.
TEST_F(OptionsTest, DamagedContentsAreReportedAndOnlyTheDamagedFileGoes) {
    const Bytes good = DefaultFile();
    // Overwrites `bytes` at `offset` in a copy of the good file; every offset used lies inside the
    // 1733 bytes.
    const auto withBytes = [&good](std::size_t offset, const Bytes& bytes) {
        Bytes file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
        return file;
    };
    const std::string text = "[Options]\r\nAperture=100\r\nStation=Brennick\r\n";
    // Padded with line feeds to the right size, so that only the contents, not the length, can
    // reject it.
    Bytes textFile(text.begin(), text.end());
    textFile.resize(1733, '\n');
    // A good record followed by a CR LF is 1735 bytes and reports the extra bytes, not the
    // version.
    Bytes crLfBehind = good;
    crLfBehind.push_back('\r');
    crLfBehind.push_back('\n');
    const Bytes nanExtended(10, 0xFF);  // exponent all ones: not a number
    const Bytes infinite = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};  // +infinity
    const Bytes nanSingle = {0x00, 0x00, 0xC0, 0x7F};

    struct Case {
        const char* what;
        Bytes file;
        std::string title;  // empty: the file is good
        std::string error;  // the last paragraph of an invalid file's message
    };
    const std::string obsolete = "Version Error";
    const std::string invalid = "File Error";
    // A well-sized file whose version text is wrong reports a version error first. Files with a
    // good version but a non-finite number in a floating-point field report "Invalid Input!".
    const Case cases[] = {
        {"a text file of the same size", textFile, obsolete, ""},
        {"only zero bytes", Bytes(1733, 0), obsolete, ""},
        {"only high bytes", Bytes(1733, 0xFF), obsolete, ""},
        {"a line end behind the record", crLfBehind, invalid, "EOF Not Reached!"},
        {"a longitude that is not a number", withBytes(1632, nanExtended), invalid,
         "Invalid Input!"},
        {"an infinite horizon limit", withBytes(1656, infinite), invalid, "Invalid Input!"},
        {"a detector temperature that is not a number", withBytes(1692, nanSingle), invalid,
         "Invalid Input!"},
        // Text fields with high bytes and lengths beyond their capacity, and switches that are
        // neither 0 nor 1, are the instructor's business: read as they stand.
        {"high bytes and overlong lengths in text fields",
         withBytes(72, Bytes{0xFF, 0xE9, 0x00, 0xB0, 0xC3, 0x28}), "", ""},
        {"switches beyond 1", withBytes(1722, Bytes(11, 0xFE)), "", ""},
    };
    // A distinct, still valid file, so that any write to the backup during a failed read would
    // show.
    const Bytes backup = FileWithVersion("1.012");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(User(), c.file);
        WriteBytes(User("PLSROPTS.BAK"), backup);
        // The good cases expect no prompt at all; `VerifyDone` then catches any message they
        // raise.
        if (c.title == obsolete) {
            desktop.prompts.ExpectMessage(
                obsolete, "Options File " + User() + " is obsolete.\r\n" + kContinue, Answer::Ok,
                Buttons::Ok, Icon::Information);
        } else if (c.title == invalid) {
            desktop.prompts.ExpectMessage(
                invalid,
                "Options File " + User() + " is Invalid.\r\n" + kContinue + "\r\n\r\n" + c.error,
                Answer::Ok, Buttons::Ok, Icon::Information);
        }
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        // `ReadFrom` succeeds exactly for the cases with no title, and only those keep the file on
        // disk.
        EXPECT_EQ(opts.ReadFrom(User()), c.title.empty());
        desktop.prompts.VerifyDone();
        EXPECT_EQ(Exists(User()), c.title.empty());
        // Rejecting the options file never touches its backup.
        EXPECT_EQ(ReadBytes(User("PLSROPTS.BAK")), backup);
    }
}

TEST_F(OptionsTest, MissingOrUnreadableFileIsSilent) {
    OptsObj opts(desktop.platform);
    opts.Record().ProgramVersion = "1.013";
    // A missing file fails without any prompt being queued.
    EXPECT_FALSE(opts.ReadFrom(User()));
    // A folder standing where the file should be is neither read nor removed.
    std::filesystem::create_directory(User());
    // The directory gives the same silent failure and is neither read nor removed.
    EXPECT_FALSE(opts.ReadFrom(User()));
    EXPECT_TRUE(std::filesystem::is_directory(User()));
}

TEST_F(OptionsTest, LoadFallsBackFromTheUserToTheProgramFolderToDefaults) {
    // A damaged user file, a good program-folder file with its own table number.
    Bytes damaged = DefaultFile();
    // Cut to 100 bytes, it holds a good version but reports "EOF!".
    damaged.resize(100);
    WriteBytes(User(), damaged);
    OptsObj programCopy(desktop.platform);
    programCopy.Record().ProgramVersion = "1.013";
    programCopy.Record().OptionsFileName = "PLSROPTS.INI";
    programCopy.Record().BackupFileName = "PLSROPTS.BAK";
    programCopy.SetDefaults();
    programCopy.Record().TableNumber = "T7";
    // `SaveTo` takes a folder that ends in "/", as the record's folders do.
    ASSERT_TRUE(programCopy.SaveTo(programDir.path().toStdString() + "/"));

    desktop.prompts.ExpectMessage(
        "File Error", "Options File " + User() + " is Invalid.\r\n" + kContinue + "\r\n\r\nEOF!",
        Answer::Ok);
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    desktop.prompts.VerifyDone();
    // "T7" can only have come from the program folder's file, so the damaged user file was passed
    // over.
    EXPECT_EQ(opts.Record().TableNumber.str(), "T7");
    // The settings came from the program folder, but the user folder stays the place that later
    // saves go to.
    EXPECT_EQ(opts.Record().UserFolder, userDir.path().toStdString() + "/");
    EXPECT_EQ(opts.Record().ProgramFolder, programDir.path().toStdString() + "/");
    EXPECT_EQ(opts.Record().BackupFileName.str(), "PLSROPTS.BAK");
    EXPECT_TRUE(opts.Record().StudentFolder.empty());

    // Nothing anywhere: the defaults, silently.
    std::filesystem::remove(Program());
    // The damaged user file was deleted by the load above, and the program copy is now gone, so no
    // prompt is queued and `Load` must use the defaults.
    OptsObj fresh(desktop.platform);
    fresh.Load("PLSROPTS.INI", "1.013");
    EXPECT_EQ(fresh.Record().Version.str(), "1.013");
    EXPECT_EQ(fresh.Record().Aperture, 100);
    EXPECT_EQ(fresh.Record().Administrator, 0);
}

TEST_F(OptionsTest, SameUserAndProgramFolderIsTriedOnce) {
    // The user and program folders are now the same place, so the fallback finds the same rejected
    // file.
    desktop.system.executableFolder = desktop.system.currentFolder;
    WriteBytes(User(), FileWithVersion("0.9"));
    // One report only: the file is not tried a second time as the program folder's.
    desktop.prompts.ExpectMessage(
        "Version Error", "Options File " + User() + " is obsolete.\r\n" + kContinue, Answer::Ok);
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    desktop.prompts.VerifyDone();
    // After the single rejection, the defaults fill the record.
    EXPECT_EQ(opts.Record().Version.str(), "1.013");
}

TEST_F(OptionsTest, SavingKeepsThePreviousFileAsBackup) {
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    const std::string folder = opts.Record().UserFolder;
    ASSERT_TRUE(opts.SaveTo(folder));
    EXPECT_FALSE(Exists(User("PLSROPTS.BAK")));  // nothing to keep the first time
    const Bytes first = ReadBytes(User());

    opts.Record().Aperture = 300;
    ASSERT_TRUE(opts.SaveTo(folder));
    // The second save moves the file of the first save to the backup name before writing the new
    // record.
    EXPECT_EQ(ReadBytes(User("PLSROPTS.BAK")), first);
    EXPECT_EQ(ReadBytes(User()), opts.Encode());
    // No temporary file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    // Only the options file and its backup remain, so any temporary file used while saving was
    // removed.
    EXPECT_EQ(files, 2u);
}

TEST_F(OptionsTest, FailedSaveKeepsThePreviousFileAndSaysSo) {
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    const std::string folder = opts.Record().UserFolder;

    // The backup cannot be written (a folder stands in its place): the file stays as it was.
    ASSERT_TRUE(opts.SaveTo(folder));
    const Bytes saved = ReadBytes(User());
    // A directory with the backup's name makes the backup step fail before the options file is
    // touched.
    std::filesystem::create_directory(User("PLSROPTS.BAK"));
    opts.Record().Aperture = 1;
    desktop.prompts.ExpectMessage("Options File Error!",
                                  "Unable to save Options!\r\n\r\nFileName: " + User("PLSROPTS.BAK") +
                                      "\r\nFile Access Denied!",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    // The failed save returns false and the options file keeps the bytes of the last good save.
    EXPECT_FALSE(opts.SaveTo(folder));
    EXPECT_EQ(ReadBytes(User()), saved);
    desktop.prompts.VerifyDone();

    // The folder does not exist.
    desktop.prompts.ExpectMessage("Options File Error!",
                                  "Unable to save Options!\r\n\r\nFileName: " + folder +
                                      "missing/PLSROPTS.INI\r\nPath Not Found!",
                                  Answer::Ok);
    // With no previous file in that folder there is nothing to back up, so the message names the
    // options file itself.
    EXPECT_FALSE(opts.SaveTo(folder + "missing/"));
    desktop.prompts.VerifyDone();
}

// A save that breaks off at any step (the disk running full while the backup or the new file is
// written, flushed or renamed into place) or that finds the folder read-only: the message names
// the file that failed, the options file and its backup keep their bytes, no temporary file is
// left, and the record keeps the values not saved.
TEST_F(OptionsTest, InterruptedSaveKeepsTheFileAndItsBackup) {
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    const std::string folder = opts.Record().UserFolder;
    ASSERT_TRUE(opts.SaveTo(folder));
    opts.Record().Aperture = 200;
    // Two saves make the file and its backup differ, so each case can tell which of the two a
    // failed step left in place.
    ASSERT_TRUE(opts.SaveTo(folder));
    const Bytes file = ReadBytes(User());
    const Bytes backup = ReadBytes(User("PLSROPTS.BAK"));
    ASSERT_NE(file, backup);
    // An unsaved change, which must survive every failed save.
    opts.Record().Aperture = 300;

    struct Case {
        const char* what;
        WriteStep step;
        int nth;  // 1: the backup's step, 2: the options file's
        std::string failed;
    };
    const Case cases[] = {
        {"writing the backup", WriteStep::Write, 1, User("PLSROPTS.BAK")},
        {"flushing the backup", WriteStep::Flush, 1, User("PLSROPTS.BAK")},
        {"renaming the backup", WriteStep::Rename, 1, User("PLSROPTS.BAK")},
        {"writing the options", WriteStep::Write, 2, User()},
        {"flushing the options", WriteStep::Flush, 2, User()},
        {"renaming the options", WriteStep::Rename, 2, User()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(User(), file);
        WriteBytes(User("PLSROPTS.BAK"), backup);
        desktop.prompts.ExpectMessage(
            "Options File Error!",
            "Unable to save Options!\r\n\r\nFileName: " + c.failed + "\r\nDisk Full!", Answer::Ok,
            Buttons::Ok, Icon::Stop);
        {
            // Makes the `nth` occurrence of `step` fail as if the disk were full, until the end of
            // this block; `Struck` confirms that the save reached that step, so the case really
            // tested it.
            const ScopedWriteFault fault(c.step, c.nth);
            EXPECT_FALSE(opts.SaveTo(folder));
            EXPECT_TRUE(fault.Struck());
        }
        desktop.prompts.VerifyDone();
        EXPECT_EQ(ReadBytes(User()), file);
        // A backup that was written before the options failed holds the same previous file.
        EXPECT_EQ(ReadBytes(User("PLSROPTS.BAK")), c.nth == 1 ? backup : file);
        EXPECT_EQ(testing::FolderEntries(folder),
                  (std::vector<std::string>{"PLSROPTS.BAK", "PLSROPTS.INI"}));
        // A failed save leaves the record as it was, so the user can retry the save.
        EXPECT_EQ(opts.Record().Aperture, 300);
    }

    WriteBytes(User(), file);
    WriteBytes(User("PLSROPTS.BAK"), backup);
    const testing::ReadOnlyFolder readOnly(userDir.path().toStdString());
    // On systems where no folder can be made read-only, the rest of the test is skipped; the cases
    // above have already run.
    if (!readOnly.Usable()) GTEST_SKIP() << "no folder can be made read-only here";
    // The backup is the first file written, so a read-only folder fails on it.
    desktop.prompts.ExpectMessage("Options File Error!",
                                  "Unable to save Options!\r\n\r\nFileName: " +
                                      User("PLSROPTS.BAK") + "\r\nFile Access Denied!",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    EXPECT_FALSE(opts.SaveTo(folder));
    desktop.prompts.VerifyDone();
    EXPECT_EQ(ReadBytes(User()), file);
    EXPECT_EQ(ReadBytes(User("PLSROPTS.BAK")), backup);
    EXPECT_EQ(testing::FolderEntries(folder),
              (std::vector<std::string>{"PLSROPTS.BAK", "PLSROPTS.INI"}));
}

TEST_F(OptionsTest, FolderWriteTestLeavesTheUsersFilesAlone) {
    const std::string folder = userDir.path().toStdString() + "/";
    // A user file with the probe's likely name must keep its bytes.
    WriteBytes(folder + "Test.tmp", {1, 2, 3});
    EXPECT_FALSE(OptsObj::FolderWriteFails(folder));
    EXPECT_EQ(ReadBytes(folder + "Test.tmp"), (Bytes{1, 2, 3}));
    std::filesystem::remove(folder + "Test.tmp");
    // With the folder empty, the probe leaves nothing behind.
    EXPECT_FALSE(OptsObj::FolderWriteFails(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A folder that does not exist counts as a folder that cannot be written.
    EXPECT_TRUE(OptsObj::FolderWriteFails(folder + "no-such-folder/"));
}

TEST_F(OptionsTest, UnwritableUserFolderMovesToThePerUserFolder) {
    // A current folder that cannot be written to.
    desktop.system.currentFolder = "/proc/no-such-lab";
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    // The per-user folder below the home folder, which `Load` creates and also makes the current
    // folder.
    const std::string candidate = homeDir.path().toStdString() + "/VORN/RadioLab/";
    EXPECT_EQ(opts.Record().UserFolder, candidate);
    EXPECT_EQ(desktop.system.currentFolder, candidate);
    EXPECT_TRUE(std::filesystem::is_directory(candidate));
    EXPECT_FALSE(desktop.programEnd.ended);
}

TEST_F(OptionsTest, NoWritableFolderAsksForOneOrEnds) {
    // A plain file as the home folder, so the per-user folder below it cannot be created.
    const std::string home = homeDir.path().toStdString() + "/plainfile";
    WriteBytes(home, {0});  // the per-user folder cannot be made below a file
    const std::string candidate = home + "/VORN/RadioLab/";
    const std::string text =
        "Path \"/proc/no-such-lab/\" is write-protected!\r\n\r\n"
        "You must provide a path to write-enabled storage.  If you are using removable storage,\r\n"
        "such as a USB device, please mount it before continuing, then select it in the dialog "
        "that follows.";
    struct Case {
        Answer answer;
        bool chooserShown;
        std::optional<std::string> chosen;
        bool ends;
    };
    const std::string chosen = userDir.path().toStdString();
    // Cancel ends the program at once; OK opens the chooser, and ending still follows if the
    // chooser returns no folder. Only a chosen folder lets the program continue.
    const Case cases[] = {
        {Answer::Cancel, false, std::nullopt, true},
        {Answer::Ok, true, std::nullopt, true},
        {Answer::Ok, true, chosen, false},
    };
    for (const Case& c : cases) {
        // `Load` may change the current folder and the end flag, so every case starts again from
        // the same state.
        desktop.system.currentFolder = "/proc/no-such-lab";
        desktop.system.homeFolder = home;
        desktop.programEnd.ended = false;
        desktop.prompts.ExpectMessage("Write-Enabled Storage Required", text, c.answer,
                                      Buttons::OkCancel, Icon::Stop);
        if (c.chooserShown) desktop.prompts.ExpectFolder("", c.chosen);
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        desktop.prompts.VerifyDone();
        EXPECT_EQ(desktop.programEnd.ended, c.ends);
        if (c.chooserShown) {
            // The chooser opens on the per-user folder that could not be made.
            EXPECT_EQ(desktop.prompts.History().back().text, candidate);
        }
        if (!c.ends) {
            // The chosen folder gets a trailing "/" and the options start as defaults, since no
            // file is found there.
            EXPECT_EQ(opts.Record().UserFolder, chosen + "/");
            // The current folder is left as it was.
            EXPECT_EQ(desktop.system.currentFolder, "/proc/no-such-lab");
            EXPECT_EQ(opts.Record().Aperture, 100);
        }
    }
}

TEST(OptionsNames, BackupNameAndVersionSeries) {
    // The text from the dot on is replaced by ".BAK", and a name with no dot gets ".BAK" appended.
    EXPECT_EQ(OptsObj::BackupNameOf("PLSROPTS.INI"), "PLSROPTS.BAK");
    EXPECT_EQ(OptsObj::BackupNameOf("OPTIONS"), "OPTIONS.BAK");
    EXPECT_EQ(OptsObj::BackupNameOf("A.B"), "A.BAK");

    struct Case {
        const char* program;
        const char* file;
        bool same;
    };
    // "1.01" and "1.012" match "1.013", while "1.02", "1.0" and "" do not; "123" matches "12" but
    // "13" does not.
    const Case cases[] = {
        {"1.013", "1.013", true}, {"1.013", "1.012", true}, {"1.013", "1.01", true},
        {"1.013", "1.02", false}, {"1.013", "1.0", false},  {"1.013", "", false},
        {"12", "123", true},      {"12", "13", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptsObj::SameVersion(c.program, c.file), c.same) << c.program << " / " << c.file;
    }
}

TEST(OptionsPassword, GroupsAreComplementedAndCutToTheLength) {
    std::array<std::uint8_t, 16> groups{};
    groups.fill(0x77);
    std::uint8_t length = 0;
    // Each character is stored complemented: 'A' is 0x41 and becomes 0xBE. The rest of the second
    // group of four is filled with 0xFF, the complement of a zero byte.
    OptsObj::ScramblePassword("ABCDE", groups, length);
    EXPECT_EQ(length, 5);
    const std::array<std::uint8_t, 8> firstTwo = {0xBE, 0xBD, 0xBC, 0xBB, 0xBA, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(firstTwo.begin(), firstTwo.end(), groups.begin()));
    EXPECT_EQ(groups[8], 0x77);  // groups beyond the text keep what they held
    EXPECT_EQ(OptsObj::UnscramblePassword(groups, length), "ABCDE");

    // `groups` and `length` are reused; the 17-character text comes back cut to 16, the capacity
    // of the four groups.
    for (const std::string text : {"", "a", "abcd", "Case-Sensitive!!", "seventeen chars!!"}) {
        OptsObj::ScramblePassword(text, groups, length);
        EXPECT_EQ(OptsObj::UnscramblePassword(groups, length), text.substr(0, 16));
    }
    // A damaged length never reads beyond the four groups.
    EXPECT_EQ(OptsObj::UnscramblePassword(groups, 200).size(), 16u);
}

// Texts that reached the record with control characters (from a damaged file, say) are written
// as one line each; the other fields go out as they stand.
TEST_F(OptionsTest, TextsAreWrittenWithoutControlCharacters) {
    OptsObj written(desktop.platform);
    written.Load("PLSROPTS.INI", "1.013");
    OptionsRecord& r = written.Record();
    // As the expected values show, a CR LF pair becomes one space, a lone tab or line feed becomes
    // one, and the trailing escape leaves nothing.
    r.StationName = "Hilltop\r\nArray\x1b";
    r.LogFileName = "LAB\t.LOG";
    r.TableNumber = "1\n2";
    r.Aperture = 13;  // the byte of a CR
    ASSERT_TRUE(written.SaveTo(r.UserFolder));

    OptsObj read(desktop.platform);
    read.Load("PLSROPTS.INI", "1.013");
    EXPECT_EQ(read.Record().StationName, "Hilltop Array");
    EXPECT_EQ(read.Record().LogFileName, "LAB .LOG");
    EXPECT_EQ(read.Record().TableNumber, "1 2");
    // Binary fields are written unchanged even when a byte equals a control character.
    EXPECT_EQ(read.Record().Aperture, 13);
    // A field with no control characters comes back as it was written.
    EXPECT_EQ(read.Record().PulsarFile, r.PulsarFile);
}

// An options file of an older installation holds its texts in Latin-1: they read as UTF-8, so
// the station's name shows its accents and a path names the folder the instructor typed. Texts
// already UTF-8 stay as they are; a text whose UTF-8 would not fit its field keeps its bytes.
TEST_F(OptionsTest, OlderLatin1TextsReadAsUtf8) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case stations[] = {
        {"Observatoire de Besan\xE7on", "Observatoire de Besan\u00E7on"},
        {"\u0141\u00F3d\u017A \u0421\u0442\u0430\u043D\u0446\u0438\u044F",
         "\u0141\u00F3d\u017A \u0421\u0442\u0430\u043D\u0446\u0438\u044F"},
        {"Hilltop Array", "Hilltop Array"},
    };
    for (const Case& c : stations) {
        SCOPED_TRACE(c.stored);
        OptsObj written(desktop.platform);
        written.Load("PLSROPTS.INI", "1.013");
        OptionsRecord& r = written.Record();
        // The first station is Latin-1 bytes, the second is already UTF-8, and the third is plain
        // ASCII, which reads the same either way.
        r.StationName = c.stored;
        r.LogFileName =
            "/srv/donn\xE9"
            "es/VORNLOG.LOG";
        r.TableNumber = "\xE9\xE9\xE9";  // six bytes as UTF-8: more than the field holds
        ASSERT_TRUE(written.SaveTo(r.UserFolder));

        OptsObj read(desktop.platform);
        read.Load("PLSROPTS.INI", "1.013");
        // Converting the texts raises no prompt.
        desktop.prompts.VerifyDone();
        EXPECT_EQ(read.Record().StationName.str(), c.read);
        EXPECT_EQ(read.Record().LogFileName.str(), "/srv/donn\u00E9es/VORNLOG.LOG");
        // The six UTF-8 bytes would not fit the field, so the three Latin-1 bytes come back
        // unchanged.
        EXPECT_EQ(read.Record().TableNumber.str(), "\xE9\xE9\xE9");
        EXPECT_EQ(read.Record().PulsarFile, r.PulsarFile);
    }
}

// Folders named in any script, or in an older single-byte encoding, are the file system's own:
// the writable current folder stays the user folder and the program folder's file is found.
TEST(OptionsFolders, FoldersNamedInAnyScriptAreUsedAsTheyAre) {
    // One name mixes scripts in UTF-8, one holds a raw Latin-1 byte, and one holds
    // shell-significant punctuation.
    const char* const names[] = {"Łab-Загрузки-実験", "caf\xE9 lab", "O'Brien & Co"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const std::string base = root.path().toStdString() + "/" + name;
        const std::string user = base + "/user", program = base + "/program", home = base + "/home";
        for (const std::string& folder : {user, program, home}) {
            ASSERT_TRUE(std::filesystem::create_directories(folder));
        }
        testing::TestDesktop desktop;
        desktop.system.currentFolder = user;
        desktop.system.executableFolder = program;
        desktop.system.homeFolder = home;

        OptsObj programCopy(desktop.platform);
        programCopy.Record().ProgramVersion = "1.013";
        programCopy.Record().OptionsFileName = "PLSROPTS.INI";
        programCopy.Record().BackupFileName = "PLSROPTS.BAK";
        programCopy.SetDefaults();
        programCopy.Record().TableNumber = "T7";
        // The program folder alone holds a file, so the "T7" checked below proves that this file
        // was found.
        ASSERT_TRUE(programCopy.SaveTo(program + "/"));
        ASSERT_TRUE(Exists(program + "/PLSROPTS.INI"));

        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        desktop.prompts.VerifyDone();
        EXPECT_EQ(opts.Record().UserFolder, user + "/");
        // The writable current folder is kept, so no per-user folder appears below home.
        EXPECT_EQ(desktop.system.currentFolder, user);
        EXPECT_FALSE(Exists(home + "/VORN"));
        EXPECT_EQ(opts.Record().TableNumber.str(), "T7");

        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
        EXPECT_TRUE(Exists(user + "/PLSROPTS.INI"));
        // Saving writes only to the user folder and leaves the home folder empty.
        EXPECT_TRUE(std::filesystem::is_empty(home));
    }
}

}  // namespace
}  // namespace lab
