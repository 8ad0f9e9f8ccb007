#pragma once
// The telescope console: the program's main window and the spine of a lab exercise. It owns
// the options, the login record, the station time, the catalogue and the log, and leads the
// students from the logo through login and the title picture to the running console.

#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "catalogue/plsr_list.h"
#include "foundation/station_time.h"
#include "platform/platform.h"
#include "settings/log_file_obj.h"
#include "settings/login_record.h"
#include "settings/opts_obj.h"
#include "telescope/console_panel.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace lab {

class TRadioLab : public QMainWindow {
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

    // The close query in its order; true when the window may close.
    bool FormCloseQuery();

    OptsObj& Options() { return *optsObj_; }
    // The working copy of the options that the rest of the program reads.
    const OptionsRecord& OptionsCopy() const { return options_; }
    const LoginRecord& Login() const { return login_; }
    const StationTime& Time() const { return stationTime_; }
    PlsrList* Catalogue() { return catalogue_.get(); }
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

private:
    void BuildMenus();
    void BuildConsole();
    void CenterOnScreen();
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

    QImage picture_;
    DigitPictures digits_;

    QWidget* stagePanel_ = nullptr;
    ConsolePanel* console_ = nullptr;
    QLabel* crt_ = nullptr;  // the view panel, 320 x 240
};

}  // namespace lab
