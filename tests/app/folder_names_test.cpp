// The program, its working folder and the home folder under names in any script.

#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <filesystem>

#include "app/main_window.h"
#include "help/help_list_dlg.h"
#include "help/help_win.h"
#include "prompter_script.h"
#include "telescope/view_panel.h"

namespace lab {
namespace {

// A copy of the shipped program folder, the user's folder and the home folder, each under
// `name`, with the options saved so that no login is asked for.
class FolderNamesTest : public ::testing::TestWithParam<const char*> {
protected:
    // Each folder path holds the parameter twice: the program folder has the same name as its
    // parent, and the work and home folders add a prefix with a space. The shipped data is copied
    // recursively into the program folder, and the options are saved with LoginRequired 0 so that
    // Run starts without a login.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        const std::string base = root.path().toStdString() + "/" + GetParam();
        program = base + "/" + GetParam();
        user = base + "/work " + GetParam();
        home = base + "/home " + GetParam();
        for (const std::string& folder : {program, user, home}) {
            ASSERT_TRUE(std::filesystem::create_directories(folder));
        }
        std::filesystem::copy(LAB_DATA_DIR, program, std::filesystem::copy_options::recursive);
        desktop.system.currentFolder = user;
        desktop.system.executableFolder = program;
        desktop.system.homeFolder = home;
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().LoginRequired = 0;
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    QTemporaryDir root;
    std::string program, user, home;
    testing::TestDesktop desktop;
};

TEST_P(FolderNamesTest, LogoHelpAndCatalogueAreFoundAndTheUserFolderStays) {
    TRadioLab window(desktop.platform);
    EXPECT_FALSE(window.Picture().isNull());  // the logo
    EXPECT_EQ(desktop.system.currentFolder, user);
    // Starting the window must not create a VORN folder in the home folder.
    EXPECT_FALSE(std::filesystem::exists(home + "/VORN"));

    desktop.dialogs.Expect("Select Help Topic", [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("TopicListBox");
        const auto found = list->findItems("The Pulsar Exercise", Qt::MatchContains);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        // The dialog is a THelpLstDlg, so the cast reaches its ReadTopicClick handler to open the
        // selected topic.
        static_cast<THelpLstDlg&>(dialog).ReadTopicClick();
    });
    window.Topics1Click();
    EXPECT_TRUE(window.HelpWindow().isVisible());
    // The help window reports that it opened the topic file and read more than three lines from
    // it.
    EXPECT_EQ(window.HelpWindow().FileOpened, 1);
    EXPECT_GT(window.HelpWindow().Lines().size(), 3u);
    window.HelpWindow().hide();

    window.Run1Click();
    ASSERT_NE(window.Catalogue(), nullptr);
    EXPECT_TRUE(window.Catalogue()->Opened());
    auto* view = window.findChild<ViewPanel*>("CRT1");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ViewPictureLoaded());  // the station's picture
    // Each of the 14 digit pictures is loaded from the program folder.
    for (int digit = 0; digit < 14; ++digit) EXPECT_FALSE(window.DigitPicture(digit).isNull());
    desktop.prompts.VerifyDone();
}

// The parameters mix several scripts, spaces and a Latin-1 byte in the folder names.
INSTANTIATE_TEST_SUITE_P(Names, FolderNamesTest,
                         ::testing::Values("Łab-Загрузки-実験", "Zoë Łukasz", "caf\xE9"));

}  // namespace
}  // namespace lab
