// A whole afternoon at one lab computer: the receivers are opened and closed a hundred times
// with the pulse sound on, and sweeps are recorded and analysed again and again. Whatever the
// receivers, the sound and the analysis take for a round must be given back at its end: no
// receiver window is left, the windows and objects of the program do not grow in number, the
// sound output is closed with its buffers freed, and no child process is left behind.

#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/analysis_form.h"
#include "foundation/sexagesimal.h"
#include "lab_desk.h"
#include "receivers/pulsar_sound.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

constexpr int kRounds = 100;
constexpr int kWarmUpRounds = 10;  // every kind of round has come once by then

// The running processes whose parent is this test.
int ChildProcesses() {
    int children = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        std::getline(in, line);
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(line.substr(end + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == static_cast<long>(getpid())) ++children;
    }
    return children;
}

// Receiver windows that still exist, shown or not.
int ReceiverWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TRcvr_Form1*>(widget) != nullptr) ++count;
    }
    return count;
}

// What a round leaves behind.
struct Footprint {
    qsizetype topLevelWidgets = 0;
    qsizetype mainWindowObjects = 0;
};

class LongSessionTest : public testing::LabDesk {
protected:
    // The main window with a silent sound output that the test can watch.
    std::unique_ptr<TRadioLab> StartWatched() {
        auto window = Start();
        window->makeAudioDevice = [this] {
            auto device = std::make_unique<FakeAudioDevice>();
            audio = device.get();
            return device;
        };
        return window;
    }

    // Reception for `seconds` on the desk, the sound output playing one buffer per tick.
    void Receive(TRadioLab& window, double seconds) {
        for (double passed = 0; passed < seconds - 1e-9; passed += 0.04) {
            Pass(window, 0.04);
            if (audio != nullptr) audio->FinishNext();
        }
    }

    // Stops reception and lets the sweep run to its end.
    void StopAndFinishSweep(TRadioLab& window, TRcvr_Form1* master) {
        master->RcvBtn->click();
        for (int i = 0; i < 100 && master->Sweeping(); ++i) Receive(window, 0.04);
        ASSERT_FALSE(master->Sweeping());
    }

    // Record on, with the previous recording thrown away unsaved.
    void ArmRecording(TRadioLab& window, TRcvr_Form1* master) {
        if (window.RecordedData().PointCount() > 0) {
            desktop.prompts
                .ExpectMessage("Recorded Data Not Saved!",
                               "You have not saved your previously recorded data!  You will lose "
                               "the previous data if you record now.\r\n\r\nSave previous data "
                               "now?",
                               Answer::No)
                .ExpectMessage("Erasing Data", "Deleting Previously Recorded Data From Memory",
                               Answer::Ok);
        }
        master->RcrdBtn->click();
        ASSERT_EQ(master->RcrdDisp->text(), "On");
    }

    // The end of the recorded sweep: the object named, the data left unsaved for the analysis
    // window, where cursors are placed on all three displays, the readings recorded as
    // measurements and the list cleared again.
    void RecordAndAnalyse(TRadioLab& window, TRcvr_Form1* master) {
        desktop.dialogs.Expect("Identify Recorded Object", [](QDialog& dialog) {
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        desktop.prompts.ExpectMessage(
            "Save Data Now?",
            "You must save your data if you don't plan to analyze it immediately.\r\n\r\n"
            "Save the current recorded data now?\r\n(\"No\" -> Open Analysis Window)",
            Answer::No);
        StopAndFinishSweep(window, master);
        desktop.dialogs.VerifyDone();
        desktop.prompts.VerifyDone();
        ASSERT_GT(window.RecordedData().PointCount(), 0);

        TPlsrAnalysisForm1* analysis = window.Analysis();
        ASSERT_NE(analysis, nullptr);
        ASSERT_TRUE(analysis->isVisible());
        analysis->FormActivate();
        const AnalysisControls& controls = analysis->Controls();
        ClickAt(controls.DispBox[0], Qt::RightButton, {40, 30});
        for (std::size_t display = 0; display < 3; ++display) {
            ClickAt(controls.DispBox[display], Qt::LeftButton, {200 + 20 * int(display), 30});
        }
        ASSERT_TRUE(analysis->Item("Record1")->isEnabled());
        for (int cursor = 1; cursor <= 3; ++cursor) {
            desktop.dialogs.Expect(
                "Record Current Measurements - Cursor " + std::to_string(cursor),
                [](QDialog& dialog) {
                    dialog.findChild<QLineEdit*>("CommentEd")->setText("pulse");
                    dialog.findChild<QPushButton*>("OKBtn")->click();
                });
        }
        analysis->Item("Record1")->trigger();
        desktop.dialogs.VerifyDone();
        ASSERT_TRUE(analysis->Item("Clear1")->isEnabled());
        desktop.prompts
            .ExpectMessage("Recorded Measurements Not Saved!",
                           "You have not saved all your recorded measurements!  You will lose "
                           "recorded measurements if you clear the list now without saving."
                           "\r\n\r\nSave recorded measurements now?",
                           Answer::No)
            .ExpectMessage("Confirm", "Clear List of All Current Measurements?", Answer::Yes);
        analysis->Item("Clear1")->trigger();
        desktop.prompts.VerifyDone();
        EXPECT_FALSE(analysis->Item("Review1")->isEnabled());
    }

    // One round: the receiver set opened, reception with sound, and the set closed again in
    // one of the ways a student closes it.
    void Round(TRadioLab& window, int round) {
        window.Console().Rcvr1Btn->click();
        TRcvr_Form1* master = window.MasterReceiver();
        ASSERT_NE(master, nullptr);
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) master->HorzSpinClick(false);  // 0.5 s sweeps
        master->SlaveBtn->click();
        master->SlaveBtn->click();
        ASSERT_EQ(ReceiverWindows(), 3);
        TRcvr_Form1* slave2 = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* rx = qobject_cast<TRcvr_Form1*>(widget); rx && rx->RcvrIndex() == 2) {
                slave2 = rx;
            }
        }
        ASSERT_NE(slave2, nullptr);

        const bool recording = round % 10 == 4;
        if (recording) ArmRecording(window, master);
        master->RcvBtn->click();
        ASSERT_TRUE(master->Receiving());
        ASSERT_TRUE(master->SoundOn());
        ASSERT_TRUE(window.PulseSound()->Playing());
        Receive(window, 0.12);
        master->FreqSpin1Click(round % 2 == 0);  // the clicks shift with the frequency
        Receive(window, 0.12);

        if (recording) {
            RecordAndAnalyse(window, master);
            master->close();
        } else if (round % 3 == 0) {
            master->close();  // while receiving
        } else if (round % 3 == 1) {
            StopAndFinishSweep(window, master);
            master->close();
        } else {
            slave2->close();  // the lowest first, then the master takes the rest
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(ReceiverWindows(), 2);
            master->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeAudioDevice* audio = nullptr;  // owned by the main window
};

TEST_F(LongSessionTest, HundredReceiverSessionsGiveBackWhatTheyTake) {
    SeedUniform(20260105);
    desktop.clock.Set(46003.875);
    auto window = StartWatched();
    PointAtB0329(*window);
    if (HasFatalFailure()) return;
    const int childrenBefore = ChildProcesses();

    Footprint most;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round(*window, round);
        if (HasFatalFailure()) return;

        ASSERT_EQ(window->MasterReceiver(), nullptr);
        ASSERT_EQ(ReceiverWindows(), 0);
        ASSERT_NE(audio, nullptr);
        ASSERT_FALSE(audio->IsOpen());
        ASSERT_TRUE(audio->QueuedNumbers().empty());
        const PulsarSoundObj& sound = *window->PulseSound();
        ASSERT_FALSE(sound.Ready());
        ASSERT_FALSE(sound.Playing());
        for (const PulsarSoundObj::SoundBuffer& buffer : sound.Buffers()) {
            ASSERT_EQ(buffer.Samples.capacity(), 0u) << "sound buffer " << buffer.Number;
            ASSERT_FALSE(buffer.InUse) << "sound buffer " << buffer.Number;
        }
        ASSERT_EQ(desktop.prompts.BusyDepth(), 0);
        ASSERT_EQ(ChildProcesses(), childrenBefore);

        const Footprint now{QApplication::topLevelWidgets().size(),
                            window->findChildren<QObject*>().size()};
        if (round < kWarmUpRounds) {
            most.topLevelWidgets = std::max(most.topLevelWidgets, now.topLevelWidgets);
            most.mainWindowObjects = std::max(most.mainWindowObjects, now.mainWindowObjects);
        } else {
            ASSERT_LE(now.topLevelWidgets, most.topLevelWidgets);
            ASSERT_LE(now.mainWindowObjects, most.mainWindowObjects);
        }
    }
    EXPECT_EQ(audio->Opens(), kRounds);
    desktop.prompts.VerifyDone();
    desktop.dialogs.VerifyDone();
}

}  // namespace
}  // namespace lab
