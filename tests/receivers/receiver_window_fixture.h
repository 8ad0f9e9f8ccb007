#pragma once
// A lab desk with the receiver windows on it: the scripted desktop, the observatory's options,
// the recorded-data store, the station clock and the receiver context as the main window fills
// it, a tick clock the test advances, and B0329+54 from the shipped catalogue.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "catalogue/plsr_list.h"
#include "frequency_knobs.h"
#include "prompter_script.h"
#include "receivers/pulsar_sound.h"
#include "receivers/rcvr_form.h"
#include "receivers/uniform_random.h"
#include "signal_test_support.h"

namespace lab::testing {

// B0329+54 as the main window hands it over: a copy of its catalogue record.
inline const PlsrRec& B0329() {
    static const PlsrRec record = [] {
        PlsrList catalogue(LAB_DATA_DIR "/PULSARS.DAT");
        EXPECT_TRUE(catalogue.Opened());
        RecordList<PlsrRec>& records = catalogue.Records();
        records.Reset();
        for (PlsrRec* r = records.Next(); r != nullptr; r = records.Next()) {
            if (r->B50Name == "B0329+54") return *r;
        }
        ADD_FAILURE() << "B0329+54 is not in the catalogue";
        return PlsrRec{};
    }();
    return record;
}

class ReceiverWindowTest : public ::testing::Test {
protected:
    ReceiverWindowTest() {
        SeedUniform(20260101);
        options = ObservatoryOptions();
        options.PulsarIdMode = 1;
        SetZone(time, 5.0f, desktop.clock.Now());
        context.tickClock = [this] { return seconds; };
        context.showAnalysis = [this] { ++analysisShown; };
        context.showDataProperties = [this] { ++propertiesShown; };
        context.enableSaveRecordedData = [this] { ++mainSaveEnabled; };
        context.receiverClosed = [this] { ++closedNotices; };
    }
    ~ReceiverWindowTest() override {
        if (master) master->close();
        FlushDeletes();
    }

    static void FlushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The master as the console's "Receiver" button opens it, with `beam` at `distanceDeg`.
    TRcvr_Form1* Open(const PlsrRec* beam = &B0329(), long double distanceDeg = 0) {
        master = TRcvr_Form1::CreateMaster(context);
        master->SetBeam(beam, distanceDeg);
        master->show();
        master->FormActivate();
        beamRecord = beam;
        return master;
    }
    TRcvr_Form1* AddSlave() {
        const auto index = context.stack.FreeSlaveIndex();
        master->SlaveBtnClick();
        return index ? context.stack.Receivers[static_cast<std::size_t>(*index)] : nullptr;
    }

    // One timer tick `ms` milliseconds after the last.
    void Tick(double ms) {
        seconds += ms / 1000;
        master->Timer1Timer();
    }
    // One tick at true speed: 60 ms of pulse time on the sound's time scale, in which the trace
    // draws 24 / HorzSecs samples.
    void Tick() { Tick(TrueSpeedTickMs()); }
    double TrueSpeedTickMs() const { return static_cast<double>(60 * SoundTimeScale(&options)); }
    // Ticks until the sweep has ended; the number of ticks it took.
    int TickUntilStopped(int limit = 2000) {
        int ticks = 0;
        while (master->TimerRunning() && ticks < limit) {
            Tick();
            ++ticks;
        }
        return ticks;
    }

    TestDesktop desktop;
    OptionsRecord options;
    RcvrDataObj data{desktop.prompts};
    StationTime time{};
    double seconds = 5000;  // the tick clock
    ReceiverContext context{desktop.platform, options, data, time};
    QPointer<TRcvr_Form1> master;
    const PlsrRec* beamRecord = nullptr;
    int analysisShown = 0, propertiesShown = 0, mainSaveEnabled = 0, closedNotices = 0;
};

// A dialog step that types `name` into the object name and presses OK; `shown` receives what the
// dialog offered.
inline ScriptedDialogs::Step NameObject(std::string name, std::string* shown = nullptr) {
    return [name, shown](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditStr"));
        ASSERT_NE(edit, nullptr);
        if (shown != nullptr) *shown = edit->text().toStdString();
        edit->setText(QString::fromStdString(name));
        dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    };
}

inline ScriptedDialogs::Step CancelDialog() {
    return [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    };
}

}  // namespace lab::testing
