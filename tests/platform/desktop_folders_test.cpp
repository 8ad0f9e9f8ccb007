#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/desktop_platform.h"
#include "platform/path_bridge.h"

namespace lab {
namespace {

// Folder names the desktop may hand the program: any script, and the bytes of an older
// single-byte name that is not UTF-8 at all.
const char* const kFolderNames[] = {"Łab-Загрузки-実験", "Zoë Łukasz", "caf\xE9", "plain"};

// Keeps the process's working folder and home folder, and gives them back afterwards.
class DesktopFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        savedCurrent = std::filesystem::current_path();
        if (const char* home = std::getenv("HOME")) savedHome = home;
    }
    void TearDown() override {
        std::filesystem::current_path(savedCurrent);
        if (savedHome) {
            ::setenv("HOME", savedHome->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    std::string Make(const std::string& name) const {
        const std::string folder = root.path().toStdString() + "/" + name;
        std::filesystem::create_directories(folder);
        return folder;
    }
    QTemporaryDir root;
    std::filesystem::path savedCurrent;
    std::optional<std::string> savedHome;
};

TEST_F(DesktopFoldersTest, FoldersComeBackWithTheBytesTheyAreNamedWith) {
    DesktopSystem system;
    for (const char* name : kFolderNames) {
        SCOPED_TRACE(name);
        const std::string folder = Make(name);
        ASSERT_TRUE(system.SetCurrentFolder(folder));
        EXPECT_EQ(std::filesystem::current_path().native(), folder);
        EXPECT_EQ(system.CurrentFolder(), folder);

        ::setenv("HOME", folder.c_str(), 1);
        EXPECT_EQ(system.HomeFolder(), folder);
    }
    EXPECT_FALSE(system.SetCurrentFolder(root.path().toStdString() + "/no-such-folder"));
}

TEST_F(DesktopFoldersTest, QtOpensThePathsTheProgramBuilds) {
    // Names Qt can show: UTF-8 in any script.
    for (const char* name : {"Łab-Загрузки-実験", "Zoë Łukasz", "plain"}) {
        SCOPED_TRACE(name);
        const std::string file = Make(name) + "/logo.bmp";
        {
            QFile made(PathToQt(file));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_EQ(PathFromQt(PathToQt(file)), file);
    }
}

}  // namespace
}  // namespace lab
