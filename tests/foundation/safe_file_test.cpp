// Saves that fail half-way: the previous file stays as it was, and no temporary file is left.

#include "foundation/safe_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/io_error.h"
#include "foundation/write_fault.h"
#include "read_only_folder.h"

namespace lab {
namespace {

using testing::FolderEntries;
using namespace std::string_literals;

// Each test gets its own temporary folder from QTemporaryDir, and Path joins a file name onto it
// with '/'.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Folder() const { return dir.path().toStdString(); }
    std::string Path(const std::string& name) const { return Folder() + "/" + name; }
    // A failed read is reported as a test failure, but the text read so far is still returned for
    // comparison.
    std::string Read(const std::string& name) const {
        std::string text;
        EXPECT_EQ(ReadWholeFile(Path(name), text), io::Ok) << name;
        return text;
    }

    QTemporaryDir dir;
};

TEST_F(SafeFileTest, AFaultAtAnyStepKeepsThePreviousFile) {
    // The s literal keeps the bytes after the embedded zero, so the checks compare whole files
    // byte for byte, CR LF included.
    const std::string previous = "previous\r\ncontents\0with a zero byte"s;
    // 20000 bytes, so that a write fault can strike part-way through the file.
    const std::string replacement(20000, 'n');
    struct Case {
        const char* what;
        WriteStep step;
        int nth;
    };
    const Case cases[] = {
        {"the write runs out of room half-way", WriteStep::Write, 1},
        {"the flush to the disk fails", WriteStep::Flush, 1},
        {"the rename over the old file fails", WriteStep::Rename, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ReplaceFileContents(Path("DATA.TXT"), previous), io::Ok);
        {
            // The fault makes the nth pass through its step fail while in scope; Struck confirms
            // it really fired, so the check cannot pass just because the step was never reached.
            const ScopedWriteFault fault(c.step, c.nth);
            EXPECT_EQ(ReplaceFileContents(Path("DATA.TXT"), replacement), io::DiskFull);
            EXPECT_TRUE(fault.Struck());
        }
        EXPECT_EQ(Read("DATA.TXT"), previous);
        // Only DATA.TXT may remain, showing that a save that fails at any step leaves no temporary
        // file behind.
        EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"DATA.TXT"});
    }
    // A fault that waits for a later step lets the earlier ones through; without a fault the
    // save works again.
    {
        // With nth 2 the first save's rename goes through and the second save's rename fails; Seen
        // counts both passes.
        const ScopedWriteFault fault(WriteStep::Rename, 2);
        EXPECT_EQ(ReplaceFileContents(Path("DATA.TXT"), "first"), io::Ok);
        EXPECT_EQ(ReplaceFileContents(Path("DATA.TXT"), "second"), io::DiskFull);
        EXPECT_EQ(fault.Seen(), 2);
    }
    // The failed second save leaves the contents of the first one.
    EXPECT_EQ(Read("DATA.TXT"), "first");
    EXPECT_EQ(ReplaceFileContents(Path("DATA.TXT"), replacement), io::Ok);
    EXPECT_EQ(Read("DATA.TXT"), replacement);
}

TEST_F(SafeFileTest, ACopyThatFailsKeepsTheOldCopy) {
    ASSERT_EQ(ReplaceFileContents(Path("NEW.INI"), std::string(1733, 'n')), io::Ok);
    ASSERT_EQ(ReplaceFileContents(Path("OLD.BAK"), std::string(1733, 'o')), io::Ok);
    // Each step fails one copy in turn, and the target's 1733 old bytes must be unchanged after
    // each failure.
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        const ScopedWriteFault fault(step);
        EXPECT_EQ(CopyFileBytes(Path("NEW.INI"), Path("OLD.BAK")), io::DiskFull);
        EXPECT_EQ(Read("OLD.BAK"), std::string(1733, 'o'));
    }
    // Three failed copies still leave exactly the two original files in the folder.
    EXPECT_EQ(FolderEntries(Folder()), (std::vector<std::string>{"NEW.INI", "OLD.BAK"}));
    EXPECT_EQ(CopyFileBytes(Path("NEW.INI"), Path("OLD.BAK")), io::Ok);
    EXPECT_EQ(Read("OLD.BAK"), std::string(1733, 'n'));
    // A missing source gives FileNotFound.
    EXPECT_EQ(CopyFileBytes(Path("NONE.INI"), Path("OLD.BAK")), io::FileNotFound);
}

TEST_F(SafeFileTest, AFolderThatTakesNoFileKeepsThePreviousFile) {
    ASSERT_EQ(ReplaceFileContents(Path("DATA.TXT"), "previous"), io::Ok);
    const testing::ReadOnlyFolder readOnly(Folder());
    if (!readOnly.Usable()) GTEST_SKIP() << "no folder can be made read-only here";
    // In the read-only folder the save is refused with AccessDenied, and neither the old contents
    // nor the folder's entries change.
    EXPECT_EQ(ReplaceFileContents(Path("DATA.TXT"), "replacement"), io::AccessDenied);
    EXPECT_EQ(Read("DATA.TXT"), "previous");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"DATA.TXT"});
}

}  // namespace
}  // namespace lab
