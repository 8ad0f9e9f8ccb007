#pragma once
// The analysis window: the recorded samples of up to three receivers in three stacked displays
// on one time axis, with display scales, zoom and pan in time, and the cursors from which the
// students read pulse arrival times and intensities. It loads and saves the recorded data as
// .PLR files. There is one such window; closing it only hides it.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "analysis/analysis_controls.h"
#include "analysis/analysis_cursors.h"
#include "analysis/analysis_view.h"
#include "analysis/cursor_readings.h"
#include "analysis/exec_mod32_obj.h"
#include "analysis/measurements.h"
#include "platform/platform.h"
#include "receivers/recorded_data.h"
#include "settings/login_record.h"
#include "settings/options_record.h"

class QAction;

namespace lab {

class TGetSrchStrDlg;

class TPlsrAnalysisForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Size of the client area in pixels.
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 434;

    // `data`, `readings` and `measurements` are the program's one recorded-data store,
    // cursor-reading record and measurement list; `search` the program's search text dialog;
    // `options` and `login` the main window's records (none: empty folders, "File1" names).
    // All must outlive the window. The remembered folders and names are taken from them now.
    TPlsrAnalysisForm1(Platform& platform, RcvrDataObj& data, CursorReadings& readings,
                       MeasurementList& measurements, TGetSrchStrDlg& search,
                       const OptionsRecord* options, const LoginRecord* login,
                       QWidget* parent = nullptr);
    ~TPlsrAnalysisForm1() override;

    // --- hooks that the app wires; an empty hook does nothing or answers "no" ---
    // Shows the Data Properties window (not modal; showing it again brings it to the front).
    std::function<void()> showDataProperties;
    // Enables or disables the main window's "&Save Recorded Data..." command.
    std::function<void(bool enabled)> enableMainSave;
    // Shows the analysis help topics listed in the given topic-list file.
    std::function<void(const std::string& topicListPath)> showHelp;

    // Saves the recorded data after the save dialog; true when a file was written. Run by
    // "&Save...", by Load, by the main window's "&Save Recorded Data..." and its close query,
    // and by the receiver's save questions.
    bool SaveRecordedData();

    // --- handlers ---
    // Each activation re-initialises when NeedsInit or the store's NewData is set.
    void FormActivate();
    // Close and Exit: true when the window may hide (it then needs a re-initialisation).
    bool FormCloseQuery();
    // The end of the program: recorded measurements that no file holds, or that were changed
    // since the last save, are offered for saving; false when the students cancel or the save
    // writes nothing.
    bool SettleMeasurementsBeforeQuit();
    void Load1Click();
    void Save1Click() { SaveRecordedData(); }
    void Properties1Click();
    void PrintScreen1Click();
    void Exit1Click();
    void Help1Click();
    // The "&Results" menu: record the pending readings (one dialog per display), review the
    // list, write it to a measurements file (also run by Close, Clear and Spreadsheet), clear
    // it, and open the file last written in the spreadsheet program.
    void Record1Click();
    void Review1Click();
    void Save2Click();
    void Clear1Click();
    void Spreadsheet1Click();
    void DispGainUpClick(int display);
    void DispGainDownClick(int display);
    void CrsrEdClick(int display);  // vertical cursor mode
    void HorzEdClick(int display);  // horizontal cursor mode
    void ZmInBtnClick();
    void ZmOutBtnClick();
    void ZmRSetBtnClick();
    void PRateSpinChange(int value);
    void PanLftBtnMouseDown();
    void PanRtBtnMouseDown();
    void PanBtnMouseUp();
    void PanTimerTimer();
    // Mouse on display 0..2, box pixels.
    void DispBoxMouseDown(int display, Qt::MouseButton button, QPoint at);
    void DispBoxMouseMove(int display, Qt::MouseButtons held, QPoint at);
    void DispBoxMouseUp(int display, Qt::MouseButton button, QPoint at);

    // Draws the three displays anew (background, axes, labels, trace, cursors).
    void RepaintDisplays();

    const AnalysisView& View() const { return view_; }
    DisplayState& Display(int display) { return displays_[static_cast<std::size_t>(display)]; }
    AnalysisDisplay& Box(int display) {
        return *controls_.DispBox[static_cast<std::size_t>(display)];
    }
    const AnalysisControls& Controls() const { return controls_; }
    // The menu item with that name (Load1, Record1, Help1, ...).
    QAction* Item(const QString& name) const;
    bool NeedsInit() const { return needsInit_; }
    // No recorded measurement is left unsaved; Close and Exit ask while this is false.
    bool MeasurementsSaved() const { return measurementsSaved_; }
    const ExecMod32Obj* Launcher() const { return launcher_.get(); }
    bool PanTimerRunning() const { return panTimer_.isActive(); }
    const std::string& LoadFolder() const { return loadFolder_; }
    const std::string& LoadName() const { return loadName_; }
    const std::string& SaveFolder() const { return saveFolder_; }
    const std::string& SaveName() const { return saveName_; }
    const std::string& CsvFolder() const { return csvFolder_; }
    const std::string& CsvName() const { return csvName_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void WireControls();
    void PlaceOnScreen();
    long double Interval() const { return data_.SampleInterval; }
    long double TraceGain(int display) const;
    void PaintDisplay(int display);
    void ShowViewTexts();
    void ShowReadings(int display, const PlacedReadings& placed);
    void ResetTimeAxis();
    void ResetViewAndCursors();
    void SetCursorMode(int display, CursorMode mode);
    void ClearCursorEdits();
    void LeftAction(int display, QPoint at);
    void PlaceReference(int column);
    void SetSaveEnabled();
    void ShowCaption();
    void StartPanning(int direction);
    bool AnyReadingPending() const;
    // Runs the save command; true when every recorded measurement is saved afterwards.
    bool SaveMeasurementsNow();
    const OptionsRecord& Options() const;
    const LoginRecord& Login() const;

    Platform& platform_;
    RcvrDataObj& data_;
    CursorReadings& readings_;
    MeasurementList& measurements_;
    TGetSrchStrDlg& search_;
    const OptionsRecord* options_;
    const LoginRecord* login_;

    AnalysisControls controls_;
    AnalysisView view_;
    std::array<DisplayState, 3> displays_;
    QTimer panTimer_;  // one pan step every 100 ms while a pan button is held
    bool needsInit_ = true;
    bool measurementsSaved_ = true;
    std::unique_ptr<ExecMod32Obj> launcher_;  // made on the first use of the spreadsheet
    bool leftDrag_ = false;
    bool rightDrag_ = false;
    std::string loadFolder_, loadName_;
    std::string saveFolder_, saveName_;
    std::string csvFolder_, csvName_;
};

}  // namespace lab
