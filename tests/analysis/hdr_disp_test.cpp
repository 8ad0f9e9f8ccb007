/*
 * Tests the data-properties window that shows a recording's header. The fixture records 250 points
 * under a two-receiver header into the data object the window reads. The tests then check how each
 * read-only field formats that header, that OK hides the window, and that activation or showing it
 * again refills the fields from the data as it stands then.
 */
#include "analysis/hdr_disp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "prompter_script.h"

namespace lab {
namespace {

class HdrDispTest : public ::testing::Test {
protected:
    HdrDispTest() {
        RecordingHeader header;
        header.ObjectName = "B0329+54";
        header.Aperture = 100;
        header.SlaveCount = 1;
        // With SlaveCount 1, the third receiver's fields stay empty. 700.125 rounds to "700.13" at
        // two decimals, and 2.0005 rounds to "2.001" at three.
        header.Freqs = {600, 700.125L, 0};
        header.Gains = {1, 2.0005L, 1};
        header.RefEpoch = 61018.5L;
        // 0.01 s appears in DelTED as "10.00", a factor of 1000 at two decimals; 0.002 s later
        // gives "2.00".
        header.SampleInterval = 0.01L;
        data.StartRecording(header);
        for (int i = 0; i < 250; ++i) data.AddPoint(1, 2, 0);
    }

    // Fails the test if the field is missing or editable.
    QString Text(const char* name) {
        auto* edit = window.findChild<QLineEdit*>(name);
        if (edit == nullptr) {
            ADD_FAILURE() << "no edit " << name;
            return {};
        }
        EXPECT_TRUE(edit->isReadOnly()) << name;
        return edit->text();
    }

    testing::TestDesktop desktop;
    RcvrDataObj data{desktop.prompts};
    THdrDisp window{data};
};

TEST_F(HdrDispTest, ShowsTheHeaderOfATwoReceiverRecording) {
    window.ShowOnTop();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Data Properties");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    const std::pair<const char*, QString> expected[] = {
        {"IDEd", "B0329+54"},
        {"JDEd", "61018.50000000"},
        {"AprEd", "100"},
        {"Freq1Ed", "600.00"},
        {"Freq2Ed", "700.13"},
        {"Freq3Ed", ""},
        {"Gain1Ed", "1.000"},
        {"Gain2Ed", "2.001"},
        {"Gain3Ed", ""},
        {"PointsEd", "250"},
        {"DelTED", "10.00"},
        {"FileNmEd", "Data Not Written to File"},
    };
    for (const auto& [name, text] : expected) EXPECT_EQ(Text(name), text) << name;

    window.findChild<QPushButton*>("OkBtn")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HdrDispTest, RefillsWhenActivatedAgain) {
    window.ShowOnTop();
    QTemporaryDir folder;
    const std::string path = folder.filePath("B0329.PLR").toStdString();
    ASSERT_TRUE(data.SaveToFile(path));
    data.ObjectName = "Crab";

    // Sending the activation event directly refills the fields without needing a window manager to
    // activate the window.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_EQ(Text("IDEd"), "Crab");
    EXPECT_EQ(Text("FileNmEd"), QString::fromStdString(path));

    // A new one-receiver recording, then the window is shown again after OK had hidden it.
    window.OkBtnClick();
    RecordingHeader header;
    header.ObjectName = "J0437-4715";
    header.Freqs = {1400, 0, 0};
    header.SampleInterval = 0.002L;
    data.StartRecording(header);
    data.AddPoint(1, 0, 0);
    window.ShowOnTop();
    EXPECT_EQ(Text("IDEd"), "J0437-4715");
    EXPECT_EQ(Text("Freq1Ed"), "1400.00");
    EXPECT_EQ(Text("Freq2Ed"), "");
    EXPECT_EQ(Text("Gain2Ed"), "");
    EXPECT_EQ(Text("PointsEd"), "1");
    EXPECT_EQ(Text("DelTED"), "2.00");
    EXPECT_EQ(Text("FileNmEd"), "Data Not Written to File");
}

}  // namespace
}  // namespace lab
