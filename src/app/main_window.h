#pragma once
// The telescope console: the program's main window and the spine of a lab exercise. It owns
// the options, the login record, the station time, the catalogue and the log, and leads the
// students from the logo through login and the title picture to the running console.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "analysis/analysis_form.h"
#include "analysis/cursor_readings.h"
#include "analysis/hdr_disp.h"
#include "analysis/measurements.h"
#include "app/window_help.h"
#include "catalogue/ho_verify_dlg.h"
#include "catalogue/hot_objct_dlg.h"
#include "catalogue/plsr_data_form.h"
#include "catalogue/plsr_list.h"
#include "foundation/station_time.h"
#include "help/help_list_dlg.h"
#include "help/help_topics.h"
#include "help/help_win.h"
#include "platform/audio_device.h"
#include "platform/platform.h"
#include "receivers/pulsar_sound.h"
#include "receivers/rcvr_form.h"
#include "receivers/receiver_context.h"
#include "receivers/recorded_data.h"
#include "settings/log_file_obj.h"
#include "settings/login_record.h"
#include "settings/opts_obj.h"
#include "telescope/console_panel.h"
#include "telescope/sky_coords_dlg.h"
#include "telescope/telescope_drive.h"
#include "telescope/view_panel.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace lab {

class TRadioLab : public QMainWindow, private DriveListener {
    Q_OBJECT

public:
    // Size of the console's client area in pixels.
    static constexpr int kClientWidth = 634;
    static constexpr int kClientHeight = 436;

    // What the window shows: the start-up logo, the title picture, or the running console.
    enum Stage : std::uint8_t { LogoStage = 0, TitleStage = 1, ConsoleStage = 2 };

    explicit TRadioLab(Platform& platform, QWidget* parent = nullptr);
    ~TRadioLab() override;

    // The instructor's options dialog; until it is wired in, the options stay as they are.
    // It edits the options object in place and answers true for OK.
    std::function<bool(OptsObj&)> runOptionsDialog;

    // --- menu and button handlers ---
    void Login1Click();
    void Run1Click();
    void DataAnalysis1Click();
    void Preferences1Click();
    void SaveUpdates1Click();
    void AboutThisExercise1Click();
    void Exit1Click();
    void PostLogin();
    void ClockTimerTimer();
    void SlewTimerTimer();
    void SlewTimer2Timer();
    void CoordBtnClick();
    void DateTime1Click();
    void ViewBtnClick();
    void SvRcData1Click();
    void Rcvr1BtnClick();
    void ReceiverClosed();
    void PulsarList1Click();
    void OnHelp1Click();
    void Topics1Click();
    void User1Click();
    THelpWin& HelpWindow() { return *helpWin_; }
    // F1 typed in `window`: the help window on that window's own topic.
    void HelpKeyPressed(QWidget* window);
    void PListSelectClick();
    void PListAddClick();
    void PListSaveClick();
    THotObjctDlg& HotList() { return *hotObjctDlg_; }
    TPlsrDataForm1* PulsarData() { return plsrData_.data(); }

    // The sound output of the receivers; the desktop's own unless a test puts another in place
    // before the first receiver opens.
    std::function<std::unique_ptr<AudioDevice>()> makeAudioDevice;
    // The receivers' tick clock in seconds; empty: the system's steady clock. Tests that drive
    // the receivers' ticks themselves put a clock of their own in place.
    std::function<double()> receiverTickClock;
    TRcvr_Form1* MasterReceiver() { return rx_ ? rx_->stack.Master() : nullptr; }
    // The receivers' pulse sound; none until the first receiver opens.
    const PulsarSoundObj* PulseSound() const { return pulseSound_.get(); }
    // The close query in its order; true when the window may close.
    bool FormCloseQuery();

    OptsObj& Options() { return *optsObj_; }
    // The working copy of the options that the rest of the program reads.
    const OptionsRecord& OptionsCopy() const { return options_; }
    const LoginRecord& Login() const { return login_; }
    const StationTime& Time() const { return stationTime_; }
    PlsrList* Catalogue() { return catalogue_.get(); }
    TelescopeDrive& Drive() { return *drive_; }
    RcvrDataObj& RecordedData() { return recordedData_; }
    TPlsrAnalysisForm1* Analysis() { return analysis_.get(); }
    // The search text dialog of the list windows; it keeps its last request for the whole run.
    TGetSrchStrDlg& SearchDlg() { return *searchDlg_; }
    ConsolePanel& Console() { return *console_; }
    ViewPanel& View() { return *crt_; }
    bool ClockRunning() const { return clockTimer_.isActive(); }
    bool ManualSlewTimerRunning() const { return slewTimer_.isActive(); }
    bool TargetSlewTimerRunning() const { return slewTimer2_.isActive(); }
    Stage DisplayStage() const { return displayStage_; }
    bool LoggedIn() const { return loggedIn_; }
    bool OptionsAccess() const { return optionsAccess_; }
    bool UpdatesPending() const { return updatesPending_; }
    const QImage& Picture() const { return picture_; }
    const QImage& DigitPicture(int index) const { return digits_[static_cast<std::size_t>(index)]; }

    // The menu item or submenu action with that name (Login1, Run2, HotLst1, ...).
    QAction* Item(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the telescope drive asks of the console.
    void DriveSwitched(bool on) override;
    void WesternLimitReached() override;
    void ManualSlewStarted(SlewDirection direction) override;
    void ManualSlewEnded(bool atHorizonLimit) override;
    void PoleCrossed(bool flipped) override;
    void TargetSlewStarted() override;
    void TargetSlewPaused(bool paused) override;
    void TargetSlewEnded() override;
    void PointingChanged() override;
    void RateChanged(int rateStep) override;
    void MapStatusChanged(const std::string& status) override;

    void WireConsole();
    void SetDirectionButtons(bool enabled, QWidget* except = nullptr);
    void SetRateSpin(bool enabled);
    void DrawPointing();
    void ShowTopicList(const std::string& path, std::unique_ptr<SelectList>& list);
    void ShowHelpInFront();
    void WireHelpKey();
    void BuildMenus();
    void BuildConsole();
    void PlaceOnScreen();
    // The console's title bar and menu bar on the screen.
    ScreenBox MenuOnScreen() const;
    void EnableHelpItems();
    void ResetZone();
    void OptionsChanged();
    void SaveAsDefaults();
    void InstructorOptions();
    bool ShowOptionsDialog();
    void SetPreferencesVisibility();
    void LoadPicture(const std::string& fileName);
    void LoadDigitPictures();
    void ShowStationTexts();
    void FormClose();
    void Terminate();
    // Says so when a log record broke off after the log was opened.
    void ReportUnwrittenLog();

    Platform& platform_;
    std::unique_ptr<OptsObj> optsObj_;
    OptionsRecord options_;
    LoginRecord login_;
    StationTime stationTime_{};
    double clockOffsetDays_ = 0;  // simulated minus computer local time
    std::unique_ptr<PlsrList> catalogue_;
    std::unique_ptr<LogFileObj> log_;
    PlsrRec beamPulsar_{};

    Stage displayStage_ = LogoStage;
    bool loggedIn_ = false;
    bool optionsAccess_ = false;
    bool closeConfirmed_ = false;
    bool updatesPending_ = false;
    bool defaultsPending_ = false;
    bool terminated_ = false;
    bool titleLoaded_ = false;
    bool telescopeView_ = false;
    bool addBeforeSlew_ = false;  // "Add Current Item to List..." was enabled when a slew began

    QImage picture_;
    DigitPictures digits_;

    QWidget* stagePanel_ = nullptr;
    ConsolePanel* console_ = nullptr;
    ViewPanel* crt_ = nullptr;
    std::unique_ptr<TelescopeDrive> drive_;
    QTimer clockTimer_;   // the station clock, every second from Run on
    QTimer slewTimer_;    // manual slews, every 100 ms while a direction button is held
    QTimer slewTimer2_;   // target slews, every 100 ms
    DigitCache lstCache_, utCache_, raCache_, decCache_;
    StationTime dateTimeCopy_{};  // the date/time dialog's own instant; Month 0 until first use
    long double targetRA_ = 0;    // hours, the coordinate dialog's pair
    long double targetDec_ = 0;   // degrees
    std::unique_ptr<TSkyCoordsDlg> skyCoordsDlg_;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<PulsarSoundObj> pulseSound_;
    std::unique_ptr<THotObjctDlg> hotObjctDlg_;  // the hot list, for the whole run
    std::unique_ptr<THOVerifyDlg> hoVerifyDlg_;
    QPointer<TPlsrDataForm1> plsrData_;  // the pulsar data window; it deletes itself when closed
    std::unique_ptr<ReceiverContext> rx_;  // what the receiver windows share with this window
    RcvrDataObj recordedData_;    // the one store of recorded data
    CursorReadings cursorReadings_{};
    MeasurementList measurements_;  // the students' measurements of the whole run
    std::unique_ptr<TGetSrchStrDlg> searchDlg_;
    HelpContext helpContext_;                   // the help window's topic and list
    std::unique_ptr<THelpLstDlg> helpLstDlg_;
    std::unique_ptr<THelpWin> helpWin_;
    std::unique_ptr<HelpKey> helpKey_;           // F1 in every window of the program
    std::unique_ptr<QObject> helpModalityReset_;  // the help window, hidden, is modeless again
    std::unique_ptr<SelectList> mainTopics_;    // the main window's topic list, loaded on first use
    std::unique_ptr<SelectList> analysisTopics_;
    std::unique_ptr<SelectList> pulsarTopics_;
    std::unique_ptr<THdrDisp> hdrDisp_;
    std::unique_ptr<TPlsrAnalysisForm1> analysis_;
};

}  // namespace lab
