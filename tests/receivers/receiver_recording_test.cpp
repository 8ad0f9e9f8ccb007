// Recording with the receivers: the Record button's questions, a recording cut at 1600 points,
// the pulsar's name kept out of sight in identification mode 0, a whole recording of B0329+54
// through the ticks into a .PLR file, and the pulse sound that goes with reception.

#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "foundation/text_lines.h"
#include "pasted_text.h"
#include "platform/fake_audio_device.h"
#include "receiver_window_fixture.h"
#include "receivers/pulsar_sound.h"

namespace lab {
namespace {

using testing::B0329;
using testing::CancelDialog;
using testing::NameObject;
using testing::ReceiverWindowTest;
using testing::TurnFrequencyKnobs;

QRgb Background(const QLabel* label) {
    return label->palette().color(QPalette::Window).rgb();
}

const std::string kSaveNowText =
    "You must save your data if you don't plan to analyze it immediately.\r\n\r\n"
    "Save the current recorded data now?\r\n(\"No\" -> Open Analysis Window)";
const std::string kNotSavedText =
    "You have not saved your previously recorded data!  You will lose the previous data if you "
    "record now.\r\n\r\nSave previous data now?";
const std::string kErasingText = "Deleting Previously Recorded Data From Memory";

// Switching Record on over data still held: unsaved data is offered for saving, then erasing
// needs the student's OK; any Cancel leaves Record off and the data as it was.
TEST_F(ReceiverWindowTest, RecordAsksBeforeErasingData) {
    struct Case {
        bool saved;
        std::optional<Answer> notSaved;  // answer to "Recorded Data Not Saved!", when asked
        std::optional<Answer> erasing;   // answer to "Erasing Data", when asked
        bool armed;
        int saves;
        bool saveWrites = true;  // whether the offered save writes a file
    };
    // A save that writes nothing (cancelled or failed) keeps the data and leaves Record off.
    for (const Case& c :
         {Case{false, Answer::Cancel, {}, false, 0},
          Case{false, Answer::No, Answer::Cancel, false, 0},
          Case{false, Answer::Yes, Answer::Ok, true, 1}, Case{false, Answer::Yes, {}, false, 1, false},
          Case{true, {}, Answer::Ok, true, 0}}) {
        RecordingHeader header;
        header.SampleInterval = 0.01L;
        data.StartRecording(header);
        data.AddPoint(1, 2, 3);
        data.Saved = c.saved;
        int saves = 0;
        context.saveRecordedData = [&saves, &c] { return ++saves, c.saveWrites; };
        TRcvr_Form1* rx = Open();
        const int beeps = desktop.prompts.Beeps();
        if (c.notSaved) {
            desktop.prompts.ExpectMessage("Recorded Data Not Saved!", kNotSavedText, *c.notSaved,
                                          Buttons::YesNoCancel, Icon::Question);
        }
        if (c.erasing) {
            desktop.prompts.ExpectMessage("Erasing Data", kErasingText, *c.erasing,
                                          Buttons::OkCancel);
        }
        rx->RcrdBtnClick();
        desktop.prompts.VerifyDone();
        EXPECT_EQ(desktop.prompts.Beeps() - beeps, c.notSaved ? 1 : 0);
        EXPECT_EQ(context.stack.RecordArmed, c.armed);
        EXPECT_EQ(rx->RcrdDisp->text(), c.armed ? "On" : "Off");
        EXPECT_EQ(data.PointCount(), c.armed ? 0 : 1);
        EXPECT_EQ(saves, c.saves);
        if (c.armed) {
            rx->RcrdBtnClick();  // switching off asks nothing and keeps what is held
            EXPECT_EQ(rx->RcrdDisp->text(), "Off");
        }
        master->close();
        FlushDeletes();
    }
}

// More than 1600 recorded steps: the recording keeps 1600 points and says so at the end; No to
// "Save Data Now?" leaves saving to the main window and opens the analysis window.
TEST_F(ReceiverWindowTest, RecordingBeyond1600PointsFillsTheBuffer) {
    TRcvr_Form1* rx = Open();
    for (int i = 0; i < 3; ++i) rx->HorzSpinClick(false);  // 0.5 s: 48 samples a tick
    rx->RcrdBtnClick();
    rx->RcvBtnClick();
    for (int i = 0; i < 34; ++i) Tick();  // 1632 steps
    EXPECT_TRUE(data.Full);
    rx->RcvBtnClick();

    desktop.prompts.ExpectMessage("Data Buffer Filled",
                                  "Data Recording Was Terminated at 1600 Points.", Answer::Ok,
                                  Buttons::Ok);
    desktop.dialogs.Expect("Identify Recorded Object", CancelDialog());
    desktop.prompts.ExpectMessage("Save Data Now?", kSaveNowText, Answer::No, Buttons::YesNoCancel,
                                  Icon::Question);
    TickUntilStopped();
    desktop.prompts.VerifyDone();
    desktop.dialogs.VerifyDone();
    EXPECT_EQ(data.PointCount(), 1600);
    EXPECT_EQ(data.ObjectName.str(), "B0329+54");  // Cancel keeps the name
    EXPECT_FALSE(context.stack.RecordArmed);
    EXPECT_EQ(rx->RcrdDisp->text(), "Off");
    EXPECT_EQ(propertiesShown, 1);
    EXPECT_EQ(mainSaveEnabled, 1);
    EXPECT_EQ(analysisShown, 1);
}

// Identification mode 0: the pulsar in the beam is never named, not in the caption at any tick,
// not in the recording. Mode 2 names it by its J2000 name.
TEST_F(ReceiverWindowTest, PulsarIdMode0NeverNamesThePulsar) {
    struct Case {
        int mode;
        std::string caption;  // the caption's first part while the pulsar is in the beam
        std::string recordedName;
    };
    for (const Case& c : {Case{0, "Receiver 1", ""}, Case{2, "Pulsar J0332+5434", "J0332+5434"}}) {
        options.PulsarIdMode = static_cast<std::uint8_t>(c.mode);
        data.Clear();
        TRcvr_Form1* rx = Open();
        rx->RcrdBtnClick();
        rx->RcvBtnClick();
        bool named = false;
        for (int i = 0; i < 40; ++i) {
            if (i == 20) rx->SetBeam(nullptr, 0);  // the telescope moved off the pulsar
            Tick();
            const QString title = rx->windowTitle();
            named = named || title.contains("B0329") || title.contains("J0332");
            if (i < 20) {
                EXPECT_TRUE(title.startsWith(QString::fromStdString(c.caption))) << i;
            }
        }
        EXPECT_EQ(named, c.mode != 0);
        EXPECT_EQ(rx->CaptionPrefix(), c.mode == 0 ? "Receiver 1" : "No Pulsar in Beam!");
        EXPECT_EQ(data.ObjectName.str(), c.recordedName);

        std::string offered = "?";
        desktop.dialogs.Expect("Identify Recorded Object", NameObject("", &offered));
        desktop.prompts.ExpectMessage("Save Data Now?", kSaveNowText, Answer::Cancel);
        rx->RcvBtnClick();
        TickUntilStopped();
        EXPECT_EQ(offered, c.recordedName);
        EXPECT_EQ(analysisShown, 0);
        master->close();
        FlushDeletes();
    }
}

// An object name pasted with line breaks and control characters into "Identify Recorded Object"
// stays on the first line of the .PLR file, which keeps one line per header line and point.
TEST_F(ReceiverWindowTest, PastedObjectNameKeepsTheFilesLines) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/B0329.PLR";
    context.saveRecordedData = [this, &path] { return data.SaveToFile(path); };
    TRcvr_Form1* rx = Open(&B0329(), 0.02L);
    rx->RcrdBtnClick();
    rx->RcvBtnClick();
    for (int i = 0; i < 30; ++i) Tick();
    rx->RcvBtnClick();
    desktop.dialogs.Expect("Identify Recorded Object", [](QDialog& d) {
        testing::ExpectEveryEditKeepsOneLine(d);
        testing::PasteInto(d.findChild<QLineEdit*>(QStringLiteral("EditStr")),
                           QStringLiteral("B0329+54\r\nlab\t3\x1b"));
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    desktop.prompts.ExpectMessage("Save Data Now?", kSaveNowText, Answer::Yes);
    TickUntilStopped();
    EXPECT_EQ(data.ObjectName.str(), "B0329+54 lab 3");

    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::vector<std::string_view> lines = SplitTextFileLines(text);
    ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(data.PointCount()));
    EXPECT_EQ(lines[0], "'B0329+54 lab 3',100,0");
}

// A whole recording as a lab group makes it: B0329+54 in the beam, the master at 408 MHz and a
// slave at 1400 MHz, recorded for one full sweep, named, saved through the analysis window's
// save into a .PLR file that loads back with the recording's header and pulses.
TEST_F(ReceiverWindowTest, RecordsB0329AtTwoFrequenciesIntoAFile) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/B0329.PLR";
    context.saveRecordedData = [this, &path] { return data.SaveToFile(path); };

    TRcvr_Form1* rx = Open(&B0329(), 0.02L);
    TurnFrequencyKnobs(rx, 408);
    TRcvr_Form1* slave = AddSlave();
    TurnFrequencyKnobs(slave, 1400);
    EXPECT_EQ(rx->windowTitle().left(15), "Pulsar B0329+54");
    rx->RcrdBtnClick();
    EXPECT_EQ(rx->RcrdDisp->text(), "On");
    rx->RcvBtnClick();
    EXPECT_EQ(Background(rx->RcrdDisp), 0xFFFF0000u);
    EXPECT_FALSE(slave->FreqSpin1->isEnabled());  // recording: the frequencies are locked
    EXPECT_TRUE(data.NewData);
    for (int i = 0; i < 30; ++i) Tick();
    rx->RcvBtnClick();

    std::string offered;
    desktop.dialogs.Expect("Identify Recorded Object", NameObject("B0329+54 lab 3", &offered));
    desktop.prompts.ExpectMessage("Save Data Now?", kSaveNowText, Answer::Yes);
    TickUntilStopped();
    desktop.prompts.VerifyDone();
    EXPECT_EQ(offered, "B0329+54");
    EXPECT_EQ(propertiesShown, 1);
    EXPECT_EQ(mainSaveEnabled, 0);
    EXPECT_TRUE(data.Saved);
    EXPECT_TRUE(slave->FreqSpin1->isEnabled());

    RcvrDataObj loaded(desktop.prompts);
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.ObjectName.str(), "B0329+54 lab 3");
    EXPECT_EQ(loaded.Aperture, 100);
    EXPECT_EQ(loaded.SlaveCount, 1);
    EXPECT_EQ(loaded.Freqs[0], 408);
    EXPECT_EQ(loaded.Freqs[1], 1400);
    EXPECT_EQ(loaded.Freqs[2], 0);
    EXPECT_EQ(loaded.Gains[0], 1);
    EXPECT_EQ(loaded.Gains[1], 1);
    EXPECT_NEAR(static_cast<double>(loaded.SampleInterval), 0.01, 1e-12);
    const PlsrObj& source = rx->Sampler().PulseSource();
    EXPECT_NEAR(static_cast<double>(loaded.RefEpoch), static_cast<double>(source.RefEpoch), 1e-8);
    ASSERT_EQ(loaded.PointCount(), 401);  // one sweep, columns 0..400

    // Pulses every period in both channels, those at 1400 MHz earlier by the dispersion delay.
    std::vector<double> low, high;
    for (std::int32_t i = 0; i < loaded.PointCount(); ++i) {
        low.push_back(loaded.Points.ItemAt(i)->Samples[0]);
        high.push_back(loaded.Points.ItemAt(i)->Samples[1]);
        EXPECT_EQ(loaded.Points.ItemAt(i)->Samples[2], 0);
    }
    const double period = static_cast<double>(source.Period);
    const std::vector<double> tLow = testing::PulseTimes(low, 0.01);
    const std::vector<double> tHigh = testing::PulseTimes(high, 0.01);
    ASSERT_GE(tLow.size(), 4u);
    ASSERT_GE(tHigh.size(), 4u);
    for (std::size_t i = 1; i < tLow.size(); ++i) EXPECT_NEAR(tLow[i] - tLow[i - 1], period, 0.015);
    const double lead =
        static_cast<double>(source.DispersionDelay(1400) - source.DispersionDelay(408));
    EXPECT_NEAR(testing::WrapToPeriod(tLow[0] - tHigh[0] - lead, period), 0, 0.015);
}

// With sound on, reception opens the sound at the volume bar's level, starts the clicks, and
// ends it with the sweep; a retune while the last one is still being rendered is refused.
// Without a sound output the volume bar is hidden and reception stays silent.
TEST_F(ReceiverWindowTest, SoundGoesWithReception) {
    for (const bool output : {true, false}) {
        FakeAudioDevice device;
        device.hasOutput = output;
        PulsarSoundObj sound(device, desktop.prompts);
        options.SoundFeatures = 1;
        context.sound = &sound;
        context.audioDevice = &device;
        TRcvr_Form1* rx = Open();
        EXPECT_EQ(rx->SoundOn(), output);
        EXPECT_EQ(rx->VolScroll->isHidden(), !output);

        rx->RcvBtnClick();
        EXPECT_EQ(device.IsOpen(), output);
        EXPECT_EQ(sound.Playing(), output);
        if (output) {
            ASSERT_FALSE(device.Volumes().empty());
            EXPECT_EQ(device.Volumes().back(), (32u * 1024 - 1) * 0x10001u);
            rx->VolScroll->setValue(64);
            EXPECT_EQ(device.Volumes().back(), (64u * 1024 - 1) * 0x10001u);
            rx->FreqSpin1Click(true);
            EXPECT_EQ(rx->Freq(), 700);
            rx->FreqSpin1Click(true);  // the shift to 700 MHz is still being rendered
            EXPECT_EQ(rx->Freq(), 700);
        }
        Tick();
        rx->RcvBtnClick();
        TickUntilStopped();
        EXPECT_FALSE(device.IsOpen());
        EXPECT_FALSE(sound.Playing());
        master->close();
        FlushDeletes();
        context.sound = nullptr;
    }
}

}  // namespace
}  // namespace lab
