#pragma once
// A lab desktop with the analysis window on it: the recorded-data store, the cursor readings,
// the group's options and login, and the hooks the app would wire, counted.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/analysis_form.h"
#include "platform/search_text_dlg.h"
#include "prompter_script.h"

namespace lab::testing {

// Scripted prompts that also keep what the file dialogs were asked to offer.
class FilePrompter : public TestPrompter {
public:
    std::vector<FileRequest> opened, saved;
    std::optional<std::string> OpenFile(const FileRequest& request) override {
        opened.push_back(request);
        return TestPrompter::OpenFile(request);
    }
    std::optional<std::string> SaveFile(const FileRequest& request) override {
        saved.push_back(request);
        return TestPrompter::SaveFile(request);
    }
};

class AnalysisWindowTest : public ::testing::Test {
protected:
    AnalysisWindowTest() {
        options.StudentFolder = Folder();
        options.ProgramFolder = Folder();
        login.Name1 = "Demonstration";
        login.StudentId = "DEMO";
    }

    std::string Folder() const { return groupDir.path().toStdString() + "/"; }

    // A recording of `count` points for 1 + `slaves` receivers at 0.01 s, as a receiver makes it.
    void Record(int slaves, int count, const std::function<std::array<double, 3>(int)>& samples) {
        RecordingHeader header;
        header.ObjectName = "B0329+54";
        header.Aperture = 100;
        header.SlaveCount = static_cast<std::uint8_t>(slaves);
        header.Freqs = {408, 610, 1400};
        header.SampleInterval = 0.01L;
        data.StartRecording(header);
        for (int i = 0; i < count; ++i) {
            const auto s = samples(i);
            data.AddPoint(s[0], s[1], s[2]);
        }
    }
    void RecordFlat(int slaves, double value) {
        Record(slaves, 1600, [value](int) { return std::array<double, 3>{value, value, value}; });
    }

    // The window as the app creates it, with the hooks counted; not yet activated.
    std::unique_ptr<TPlsrAnalysisForm1> Create() {
        auto form = std::make_unique<TPlsrAnalysisForm1>(platform, data, readings, measurements,
                                                         search, &options, &login);
        form->showDataProperties = [this] { ++propertiesShown; };
        form->enableMainSave = [this](bool on) { mainSaveEnabled = on; };
        return form;
    }
    // The window after its first activation with recorded data.
    std::unique_ptr<TPlsrAnalysisForm1> Open() {
        auto form = Create();
        form->FormActivate();
        return form;
    }

    static QString Text(const QLineEdit* edit) { return edit->text(); }
    static bool Enabled(const TPlsrAnalysisForm1& form, const char* item) {
        return form.Item(QString::fromLatin1(item))->isEnabled();
    }

    QTemporaryDir groupDir;
    TestDesktop desktop;
    FilePrompter prompts;
    Platform platform{prompts,         desktop.clock,    desktop.system,   desktop.programEnd,
                      desktop.dialogs, desktop.printing, desktop.processes};
    RcvrDataObj data{prompts};
    CursorReadings readings;
    MeasurementList measurements;
    TGetSrchStrDlg search;
    OptionsRecord options;
    LoginRecord login;
    int propertiesShown = 0;
    bool mainSaveEnabled = false;
};

}  // namespace lab::testing
