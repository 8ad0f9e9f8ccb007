/*
 * Checks that ApplyDesktopIdentity, given the program's folder, sets the desktop file name to
 * "skyhollow". It also checks that the window icon is found in a build-folder layout or an
 * installed hicolor layout, and that no icon is set when no picture exists. Each parameterized
 * case builds its layout under a temporary root, copies the shipped picture into place, and checks
 * that a new widget shows the application icon. The fixture limits icon themes to the root and
 * clears the application icon and desktop file name around every case, so cases cannot leak into
 * each other. A separate test reads the shipped .desktop entry.
 */
#include "platform/desktop_identity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <ostream>

namespace lab {
namespace {

// The folder holding the shipped skyhollow.png and the .desktop entry; the trailing slash allows
// plain concatenation.
const QString kEntryFolder = QStringLiteral(LAB_DATA_DIR "/../tools/desktop/");

// Where the window icon lies in a layout of the program's files.
struct IconLayout {
    const char* name;
    const char* programFolder;  // relative to the layout's root
    const char* picture;        // relative to the root; empty: no picture anywhere
};
// Lets gtest print a failing parameter by its layout name instead of raw bytes.
void PrintTo(const IconLayout& layout, std::ostream* out) {
    *out << layout.name;
}

class DesktopIdentityTest : public ::testing::TestWithParam<IconLayout> {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // No icon theme of the machine may stand in for the picture under test.
        savedThemePaths = QIcon::themeSearchPaths();
        // Only the empty temporary root is searched for themes, so the machine's own icons cannot
        // satisfy the checks.
        QIcon::setThemeSearchPaths({root.path()});
        QApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(savedThemePaths);
        QApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
    }
    QTemporaryDir root;
    QStringList savedThemePaths;
};

TEST_P(DesktopIdentityTest, WindowsBelongToTheDesktopEntryAndShowItsIcon) {
    const IconLayout& layout = GetParam();
    const QDir dir(root.path());
    // The program folder is created even for NoPicture, because ApplyDesktopIdentity is always
    // given an existing folder.
    ASSERT_TRUE(dir.mkpath(QString::fromLatin1(layout.programFolder)));
    const QString picture = QString::fromLatin1(layout.picture);
    if (!picture.isEmpty()) {
        ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(picture)).path()));
        ASSERT_TRUE(QFile::copy(kEntryFolder + "skyhollow.png", dir.filePath(picture)));
    }

    ApplyDesktopIdentity(dir.filePath(QString::fromLatin1(layout.programFolder)));

    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("skyhollow"));
    const QWidget window;
    if (picture.isEmpty()) {
        // With no picture anywhere, the application icon has no sizes at all.
        EXPECT_TRUE(QApplication::windowIcon().availableSizes().isEmpty());
    } else {
        ASSERT_FALSE(window.windowIcon().isNull());
        EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
        // An equal cache key shows the widget's icon is the application icon itself, not a
        // separately loaded copy.
        EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
}

// The name generator makes the instance names read as the layout, for example
// Layouts/DesktopIdentityTest/Installed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopIdentityTest,
    ::testing::Values(IconLayout{"BuildFolder", "program", "program/skyhollow.png"},
                      IconLayout{"Installed", "lib/skyhollow",
                                 "share/icons/hicolor/256x256/apps/skyhollow.png"},
                      IconLayout{"NoPicture", "lib/skyhollow", ""}),
    [](const ::testing::TestParamInfo<IconLayout>& info) { return std::string(info.param.name); });

// The desktop entry names the program's desktop file name as its own name and its icon.
TEST(DesktopEntryTest, EntryMatchesTheProgramsIdentity) {
    const QString name = QString::fromLatin1(kDesktopEntryName);
    QFile entry(kEntryFolder + name + ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    // Splitting on '\n' lets each key=value line be matched whole.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("Icon=" + name));
    EXPECT_TRUE(lines.contains("StartupWMClass=Skyhollow"));
    EXPECT_TRUE(QFileInfo::exists(kEntryFolder + name + ".png"));
}

}  // namespace
}  // namespace lab
