#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/io_error.h"
#include "prompter_script.h"

namespace lab {
namespace {

TEST(MainWindow, StartsWithTheOptionsLoadedAndAFixedConsole) {
    QTemporaryDir user, program;
    testing::TestDesktop desktop;
    desktop.system.currentFolder = user.path().toStdString();
    desktop.system.executableFolder = program.path().toStdString();
    desktop.clock.Set(46000.75);  // 18:00 local

    // The main help topic list is loaded with the window; an empty program folder has none.
    const std::string list = program.path().toStdString() + "/PULSRHLP.LST";
    desktop.prompts
        .ExpectMessage("Help File Error",
                       "Help List File " + list +
                           " is Invalid.\r\nProgram will continue with defaults or alternative "
                           "file.\r\n\r\n" +
                           IoErrorText(io::FileNotFound),
                       Answer::Ok, Buttons::Ok, Icon::Information)
        .ExpectMessage("File Error",
                       "Cannot Access Help List.\r\nFile Name: " + list + "\r\n\r\n" +
                           IoErrorText(io::FileNotFound),
                       Answer::Ok, Buttons::Ok, Icon::Warning);
    TRadioLab window(desktop.platform);
    desktop.prompts.VerifyDone();
    EXPECT_EQ(window.windowTitle(), "VORN Exercise - Skyhollow");
    EXPECT_EQ(window.centralWidget()->size(), QSize(634, 436));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    // The working copy is the loaded record: defaults here, with this run's folders.
    EXPECT_EQ(window.OptionsCopy().Version.str(), "1.013");
    EXPECT_EQ(window.OptionsCopy().OptionsFileName.str(), "PLSROPTS.INI");
    EXPECT_EQ(window.OptionsCopy().ProgramVersion.str(), "1.013");
    EXPECT_EQ(window.OptionsCopy().UserFolder, user.path().toStdString() + "/");

    // The station clock runs on the options' zone: 18:00 local is 23:00 UT.
    EXPECT_EQ(window.Time().Local.Hour, 18);
    EXPECT_EQ(window.Time().UT.Hour, 23);
}

}  // namespace
}  // namespace lab
