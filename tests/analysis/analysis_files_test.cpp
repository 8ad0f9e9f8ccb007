// Loading and saving recorded data from the analysis window, with the dialogs scripted.

#include <QImage>
#include <filesystem>
#include <fstream>

#include "analysis_window.h"

namespace lab {
namespace {

namespace fs = std::filesystem;
using D = AnalysisDisplay;
using testing::AnalysisWindowTest;

// The prompts' texts as the window must show them, CR-LF breaks included; the scripted prompter is
// told to expect them word for word.
constexpr const char* kUnsavedText =
    "You have not saved your current pulsar data!  You will lose recorded pulsar data if you "
    "load without saving.\r\n\r\nSave current data now?";
constexpr const char* kLoadExtensionText =
    "The extension on the file you selected is not \".PLR\".  Loading a file in the wrong "
    "format will cause errors!\r\n\r\nDo you want to change your selection?";
constexpr const char* kSaveExtensionText =
    "The file extension you specified is not \".PLR\".  This may lead to confusion and errors "
    "when identfying and loading the file.\r\n\r\nDo you want to change your specification?";

// Adds to the analysis-window fixture helpers that put files into the group folder and script the
// load and save dialogs.
class AnalysisFilesTest : public AnalysisWindowTest {
protected:
    // The fixture file copied into the group folder under `name`; its path.
    std::string Place(const std::string& fixture, const std::string& name) {
        const std::string path = Folder() + name;
        // copy_file with default options fails when the target exists, so each name can be placed
        // only once per test.
        fs::copy_file(std::string(LAB_FIXTURES_DIR) + "/" + fixture, path);
        return path;
    }
    // Only the name matters here: the file occupies a name that the save proposal has to skip.
    void Touch(const std::string& name) { std::ofstream(Folder() + name) << "0.0,0.0,0.0\r\n"; }
    void ExpectOpen(const std::optional<std::string>& path) {
        // A nullopt path scripts the dialog as cancelled.
        prompts.ExpectOpenFile("Select Data File to Load", path);
    }
    void ExpectSave(const std::optional<std::string>& path) {
        prompts.ExpectSaveFile("Select File Name for Save", path);
    }
};

// Counts matching pixels over the whole picture; a count of 0 shows that a box drew no trace at
// all.
int CountColour(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST_F(AnalysisFilesTest, SaveProposesTheNextFreeNameInTheGroupFolder) {
    RecordFlat(0, 20);
    auto form = Open();
    // With DEMO.PLR and DEMO001.PLR taken, the first free name is DEMO002.PLR.
    Touch("DEMO.PLR");
    Touch("DEMO001.PLR");
    // The process's folder is moved away, so a proposal in Folder() can only come from the group
    // folder.
    desktop.system.currentFolder = "/";  // the process's folder plays no part
    ExpectSave(Folder() + "DEMO002.PLR");
    EXPECT_TRUE(form->SaveRecordedData());
    ASSERT_EQ(prompts.saved.size(), 1u);
    EXPECT_EQ(prompts.saved[0].fileName, "DEMO002.PLR");
    EXPECT_EQ(prompts.saved[0].folder, Folder());
    EXPECT_EQ(prompts.saved[0].defaultExtension, "PLR");
    EXPECT_TRUE(fs::exists(Folder() + "DEMO002.PLR"));
    EXPECT_TRUE(data.Saved);
    EXPECT_EQ(form->SaveName(), "DEMO002.PLR");
    EXPECT_EQ(form->SaveFolder(), Folder());

    // The next proposal starts from the name just written.
    ExpectSave(std::nullopt);
    EXPECT_FALSE(form->SaveRecordedData());
    EXPECT_EQ(prompts.saved[1].fileName, "DEMO003.PLR");
    EXPECT_EQ(form->SaveName(), "DEMO002.PLR");
}

TEST_F(AnalysisFilesTest, SaveAsksAboutAnotherExtension) {
    struct Case {
        Answer answer;
        bool written;  // as "DATA.TXT"
    };
    // Yes asks for the name again (cancelled here), No writes DATA.TXT as it is, and Cancel
    // abandons the save.
    const Case cases[] = {{Answer::Yes, false}, {Answer::No, true}, {Answer::Cancel, false}};
    RecordFlat(0, 20);
    for (const Case& c : cases) {
        auto form = Open();
        ExpectSave(Folder() + "DATA.TXT");
        prompts.ExpectMessage("Extension Not .PLR!", kSaveExtensionText, c.answer,
                              Buttons::YesNoCancel, Icon::Question);
        if (c.answer == Answer::Yes) ExpectSave(std::nullopt);  // asked again, then cancelled
        EXPECT_EQ(form->SaveRecordedData(), c.written);
        prompts.VerifyDone();
        EXPECT_EQ(fs::exists(Folder() + "DATA.TXT"), c.written);
        // When nothing is written, the save name stays the proposed default, DEMO.PLR.
        EXPECT_EQ(form->SaveName(), c.written ? "DATA.TXT" : "DEMO.PLR");
        // Removing the file lets the next case start without DATA.TXT.
        fs::remove(Folder() + "DATA.TXT");
    }
}

TEST_F(AnalysisFilesTest, SaveRefusesAnEmptyStore) {
    auto form = Create();
    prompts.ExpectMessage("List Is Empty!", "No Recorded Data to Save!", Answer::Ok, Buttons::Ok,
                          Icon::Warning);
    EXPECT_FALSE(form->SaveRecordedData());
    EXPECT_TRUE(prompts.saved.empty());
}

TEST_F(AnalysisFilesTest, LoadAsksToSaveUnsavedDataAndShowsTheFile) {
    RecordFlat(2, 20);
    auto form = Open();
    const std::string path = Place("pulses.PLR", "pulses.PLR");

    // Cancel ends the load before any open dialog appears, and the 1600 recorded points stay.
    prompts.ExpectMessage("Recorded Pulsar Data Not Saved!", kUnsavedText, Answer::Cancel,
                          Buttons::YesNoCancel, Icon::Stop);
    form->Load1Click();
    EXPECT_TRUE(prompts.opened.empty());
    EXPECT_EQ(data.PointCount(), 1600);

    prompts.ExpectMessage("Recorded Pulsar Data Not Saved!", kUnsavedText, Answer::Yes);
    ExpectSave(std::nullopt);  // the save is cancelled: the load stops and the data stay
    form->Load1Click();
    prompts.VerifyDone();
    EXPECT_TRUE(prompts.opened.empty());
    EXPECT_EQ(data.PointCount(), 1600);

    // No skips the save and goes straight to the open dialog.
    prompts.ExpectMessage("Recorded Pulsar Data Not Saved!", kUnsavedText, Answer::No);
    ExpectOpen(path);
    form->Load1Click();
    prompts.VerifyDone();
    EXPECT_EQ(prompts.Beeps(), 3);
    ASSERT_EQ(prompts.opened.size(), 1u);
    EXPECT_EQ(prompts.opened[0].folder, Folder());
    // The dialog gets "*.PLR" as its file name, which lists only .PLR files.
    EXPECT_EQ(prompts.opened[0].fileName, "*.PLR");
    EXPECT_EQ(prompts.opened[0].defaultExtension, "PLR");

    EXPECT_TRUE(data.Loaded);
    EXPECT_EQ(data.PointCount(), 800);
    EXPECT_EQ(form->windowTitle(), "Analyze pulses.PLR");
    EXPECT_EQ(form->LoadFolder(), Folder());
    EXPECT_EQ(form->LoadName(), "pulses.PLR");
    EXPECT_TRUE(Enabled(*form, "Save1"));
    EXPECT_TRUE(mainSaveEnabled);
    EXPECT_FALSE(Enabled(*form, "Record1"));
    EXPECT_EQ(propertiesShown, 2);
    // -1 means no cursor, and the old readings are cleared with it.
    EXPECT_EQ(form->Display(0).CursorX, -1);  // the cursors went with the old data
    EXPECT_EQ(readings.VertTime[0], 0);

    // Receiver 1 pulses at samples 0..2 (80 counts); receiver 2 at 12..14 (40 counts, gain 2);
    // receiver 3 was not recorded and lies on the baseline.
    EXPECT_EQ(form->Box(0).Picture().pixel(1, form->Box(0).Baseline() - 80), D::kWhite);
    // Receiver 2's 40 counts at gain 2 reach 40 × 2 = 80 pixels above the baseline.
    EXPECT_EQ(form->Box(1).Picture().pixel(13, form->Box(1).Baseline() - 80), D::kWhite);
    EXPECT_EQ(CountColour(form->Box(2).Picture(), D::kWhite), 0);
}

// Data lines without a header, loaded before anything was recorded or loaded: the data are
// named after the file and drawn; a save writes a file that loads again.
TEST_F(AnalysisFilesTest, AHeaderlessFileLoadedFirstShowsItsTraces) {
    // The headerless fixture is placed as pulses.PLR, so the object name "pulses" can only come
    // from the file name.
    const std::string path = Place("headerless.PLR", "pulses.PLR");
    auto form = Create();
    prompts.ExpectMessage("No Current Data to Analyze",
                          "Select \"File\"->\"Load\" from Menu to begin.", Answer::Ok);
    // Activating the window with nothing loaded prompts the student to load.
    form->FormActivate();
    ExpectOpen(path);
    form->Load1Click();
    prompts.VerifyDone();

    EXPECT_EQ(data.ObjectName, "pulses");
    EXPECT_EQ(data.PointCount(), 500);
    EXPECT_EQ(data.SlaveCount, 1);  // receiver 3's column holds only 0
    EXPECT_EQ(form->windowTitle(), "Analyze pulses.PLR");
    // Receiver 1 pulses at samples 0..2 (60 counts), receiver 2 at 20..22 (30 counts).
    EXPECT_EQ(form->Box(0).Picture().pixel(1, form->Box(0).Baseline() - 60), D::kWhite);
    EXPECT_EQ(form->Box(1).Picture().pixel(21, form->Box(1).Baseline() - 30), D::kWhite);
    // A click on receiver 2's trace at sample 21 must enable Record1, so the loaded slave data can
    // be measured.
    form->DispBoxMouseDown(1, Qt::LeftButton, {21, 30});
    form->DispBoxMouseUp(1, Qt::LeftButton, {21, 30});
    EXPECT_TRUE(Enabled(*form, "Record1"));  // receiver 2 can be measured

    ExpectSave(Folder() + "again.PLR");
    ASSERT_TRUE(form->SaveRecordedData());
    // A fresh RcvrDataObj reads the saved file back to show the round trip keeps the name,
    // interval and points.
    RcvrDataObj again(prompts);
    ASSERT_TRUE(again.LoadFromFile(Folder() + "again.PLR"));
    EXPECT_EQ(again.ObjectName, "pulses");
    EXPECT_EQ(again.SampleInterval, 0.01L);
    EXPECT_EQ(again.PointCount(), 500);
}

// A Load that cannot read its file keeps what the window shows, caption included.
TEST_F(AnalysisFilesTest, AFailedLoadKeepsTheCaptionOfTheDataShown) {
    const std::string good = Place("pulses.PLR", "pulses.PLR");
    auto form = Create();
    ExpectOpen(good);
    form->Load1Click();
    ASSERT_EQ(form->windowTitle(), "Analyze pulses.PLR");
    const QImage shown = form->Box(0).Picture();

    // A folder passes the .PLR check but cannot be opened as a file, which gives the access-denied
    // message.
    fs::create_directory(Folder() + "folder.PLR");  // cannot be read as a file
    ExpectOpen(Folder() + "folder.PLR");
    prompts.ExpectMessage("Data File Not Loaded!",
                          "Unable to Read Recorded Data File!\r\n\r\nFile Name: " + Folder() +
                              "folder.PLR\r\nFile Access Denied!",
                          Answer::Ok);
    form->Load1Click();
    prompts.VerifyDone();
    // The failed load leaves the data, caption, load name and picture as they were.
    EXPECT_TRUE(data.Loaded);
    EXPECT_EQ(data.PointCount(), 800);
    EXPECT_EQ(form->windowTitle(), "Analyze pulses.PLR");
    EXPECT_EQ(form->LoadName(), "pulses.PLR");
    EXPECT_EQ(form->Box(0).Picture(), shown);
}

TEST_F(AnalysisFilesTest, LoadAsksAboutAnotherExtension) {
    const std::string plr = Place("pulses.PLR", "pulses.PLR");
    const std::string txt = Place("pulses.PLR", "pulses.txt");
    auto form = Create();
    // The same question each time; only the answer changes.
    const auto expectQuestion = [this](Answer answer) {
        prompts.ExpectMessage("Extension Not .PLR!", kLoadExtensionText, answer,
                              Buttons::YesNoCancel, Icon::Stop);
    };

    ExpectOpen(txt);
    expectQuestion(Answer::Yes);  // choose again
    ExpectOpen(plr);
    form->Load1Click();
    EXPECT_EQ(form->LoadName(), "pulses.PLR");

    ExpectOpen(txt);
    expectQuestion(Answer::No);  // load it anyway
    form->Load1Click();
    EXPECT_EQ(form->LoadName(), "pulses.txt");
    EXPECT_EQ(form->windowTitle(), "Analyze pulses.txt");

    // Three clicks in a row: the first loads pulses.PLR, the second is cancelled in the dialog,
    // and the third picks the .txt file and cancels at the question.
    ExpectOpen(plr);  // the dialog offers the last file
    ExpectOpen(std::nullopt);
    ExpectOpen(txt);
    expectQuestion(Answer::Cancel);
    form->Load1Click();
    form->Load1Click();
    form->Load1Click();
    prompts.VerifyDone();
    // The fourth dialog offered pulses.txt, the file loaded last before it.
    EXPECT_EQ(prompts.opened[3].fileName, "pulses.txt");
    // The two clicks that loaded nothing leave the name from the first of the three.
    EXPECT_EQ(form->LoadName(), "pulses.PLR");
    EXPECT_EQ(propertiesShown, 3);
}

}  // namespace
}  // namespace lab
