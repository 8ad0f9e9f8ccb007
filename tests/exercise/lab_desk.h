#pragma once
// A lab computer for whole exercises: a user folder, a program folder with every shipped file,
// the scripted desktop, and a desk clock that lets time pass for every timer of the program at
// once — the computer's clock, the console's clock tick, the slew timer and the receivers' tick.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "foundation/sexagesimal.h"
#include "platform/fake_audio_device.h"
#include "prompter_script.h"
#include "receivers/rcvr_form.h"

namespace lab::testing {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a text file with CR LF line ends; a missing last line end shows as a last line
// that is not empty.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The comma-separated fields of a measurement line; quoted fields lose their quotes.
inline std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The peak columns of the pulses in one receiver's trace, as a student picks them out by eye:
// each run of samples well above the trace's median, at its highest sample.
inline std::vector<int> PulsePeaks(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double base = sorted[sorted.size() / 2];
    const double top = *std::max_element(samples.begin(), samples.end());
    const double threshold = base + 0.4 * (top - base);
    std::vector<int> peaks;
    int best = -1;
    for (std::size_t i = 0; i <= samples.size(); ++i) {
        if (i < samples.size() && samples[i] > threshold) {
            if (best < 0 || samples[i] > samples[static_cast<std::size_t>(best)]) {
                best = static_cast<int>(i);
            }
        } else if (best >= 0) {
            peaks.push_back(best);
            best = -1;
        }
    }
    return peaks;
}

class LabDesk : public ::testing::Test {
protected:
    LabDesk() {
        desktop.system.currentFolder = userDir.path().toStdString();
        desktop.system.executableFolder = programDir.path().toStdString();
        for (const auto& entry : std::filesystem::directory_iterator(LAB_DATA_DIR)) {
            if (entry.path().filename() == "README") continue;  // not installed either
            std::filesystem::copy_file(entry.path(), Program(entry.path().filename().string()));
        }
    }
    ~LabDesk() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string User(const std::string& name) const {
        return userDir.path().toStdString() + "/" + name;
    }
    std::string Program(const std::string& name) const {
        return programDir.path().toStdString() + "/" + name;
    }

    // The main window as the program starts it, with a silent sound output and the desk's
    // clock for the receivers.
    std::unique_ptr<TRadioLab> Start() {
        auto window = std::make_unique<TRadioLab>(desktop.platform);
        window->makeAudioDevice = [] { return std::make_unique<FakeAudioDevice>(); };
        window->receiverTickClock = [this] { return tickSeconds; };
        window->show();
        return window;
    }

    // Lets `seconds` pass on the desk in steps of the receivers' 40 ms timer; the console's
    // clock ticks every second and the target slew every 0.1 s while they run.
    void Pass(TRadioLab& window, double seconds) {
        for (double passed = 0; passed < seconds - 1e-9; passed += 0.04) {
            elapsed += 0.04;
            tickSeconds += 0.04;
            desktop.clock.AdvanceSeconds(0.04);
            if (TRcvr_Form1* master = window.MasterReceiver(); master && master->TimerRunning()) {
                master->Timer1Timer();
            }
            if (elapsed >= nextSlewTick) {
                nextSlewTick += 0.1;
                if (window.TargetSlewTimerRunning()) window.SlewTimer2Timer();
            }
            if (elapsed >= nextClockTick) {
                nextClockTick += 1;
                if (window.ClockRunning()) window.ClockTimerTimer();
            }
        }
    }

    // The login dialog filled in as a group does it, then "Have You Finished Logging In?".
    void ExpectLogin(std::vector<std::string> names, std::string table) {
        desktop.dialogs.Expect("Student Accounting", [names, table](QDialog& dialog) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                const QString field = QStringLiteral("Stud%1").arg(i + 1);
                dialog.findChild<QLineEdit*>(field)->setText(QString::fromLatin1(names[i].c_str()));
            }
            dialog.findChild<QLineEdit*>("LabTbl")->setText(QString::fromLatin1(table.c_str()));
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?",
                                      Answer::Yes);
    }

    // Logs a group in, starts the telescope and points it at B0329+54 with the drive on.
    void PointAtB0329(TRadioLab& window) {
        ExpectLogin({"Ada Lovelace"}, "5");
        window.Item("Login1")->trigger();
        window.Item("Run1")->trigger();
        ASSERT_EQ(window.DisplayStage(), TRadioLab::ConsoleStage);
        window.Console().DriveBtn->click();
        desktop.dialogs.Expect("Select Object for Slew", [](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("HotList1");
            const auto found = list->findItems("B0329+54", Qt::MatchContains);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        const long double ra = 3 + 32 / 60.0L + 59.37L / 3600;
        const long double dec = 54 + 34 / 60.0L + 43.6L / 3600;
        desktop.prompts.ExpectMessage("Confirm Slew",
                                      "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " +
                                          FormatDms(2, " Hr   ", " M   ", " S", ra) + "\r\nDec: " +
                                          FormatDms(1, " Deg   ", " '   ", " \"", dec),
                                      Answer::Yes);
        window.Item("PListSelect")->trigger();
        desktop.prompts.ExpectMessage("Slew Completed",
                                      "Telescope Has Reached the Target Coordinates", Answer::Ok);
        for (int i = 0; i < 600 && window.Drive().TargetSlewing(); ++i) Pass(window, 1);
        ASSERT_FALSE(window.Drive().TargetSlewing());
        desktop.prompts.VerifyDone();
    }

    // The group's options file in demonstration mode (no login), with what `change` sets.
    void SaveDemoOptions(const std::function<void(OptionsRecord&)>& change = {}) {
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().LoginRequired = 0;
        if (change) change(opts.Record());
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }

    // A mouse button going down or up over `widget` at `at` (the widget's own pixels), as the
    // desktop delivers it: a release goes to the widget that was pressed, wherever the pointer
    // is by then.
    static void MouseAt(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // A mouse button pressed and released over `widget` at `at`.
    static void ClickAt(QWidget* widget, Qt::MouseButton button, QPoint at) {
        MouseAt(widget, QEvent::MouseButtonPress, button, at);
        MouseAt(widget, QEvent::MouseButtonRelease, button, at);
    }

    QTemporaryDir userDir, programDir;
    TestDesktop desktop;
    double tickSeconds = 1000;  // the receivers' tick clock
    double elapsed = 0, nextSlewTick = 0.1, nextClockTick = 1;
};

}  // namespace lab::testing
