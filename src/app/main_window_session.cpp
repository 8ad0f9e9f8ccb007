// The exercise's session in the main window: the login and its log, the instructor's options and
// their saving, Run with the console's station texts, and the analysis window.

#include "app/main_window.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "foundation/angles.h"
#include "foundation/file_path.h"
#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"
#include "platform/text_bridge.h"
#include "settings/login_dlg.h"
#include "settings/options_dlg.h"
#include "settings/password_dlg.h"

namespace lab {

namespace {

constexpr const char* kExercise = "VORN_PLS";
constexpr std::string_view kDegreeSign = "\u00B0";  // UTF-8, like every text

}  // namespace

void TRadioLab::Login1Click() {
    {
        TLoginDlg dialog(platform_, &login_, options_.TableNumber.str(), this);
        platform_.dialogs.Run(dialog);
    }
    if (IsInstructorName(login_.Name1.str())) InstructorOptions();

    const BusyCursor busy(platform_.prompts);
    displayStage_ = TitleStage;
    Item("Run2")->setEnabled(true);
    loggedIn_ = true;
    PostLogin();
    if (stagePanel_ != nullptr) stagePanel_->update();
}

// The instructor's way to the options: the password (three attempts), the options dialog, and
// whether Preferences stays available for the rest of the session.
void TRadioLab::InstructorOptions() {
    TPasswordDlg password(platform_, this);
    password.Init(OptsObj::UnscramblePassword(options_.Password, options_.PasswordLength));
    int result;
    do {
        password.ClearPassword();
        result = platform_.dialogs.Run(password);
    } while (result == TPasswordDlg::kRetry);
    if (result != QDialog::Accepted) return;

    if (ShowOptionsDialog()) {
        options_ = optsObj_->Record();
        OptionsChanged();
    }
    EnableHelpItems();
    ResetZone();
    if (options_.TestMode == 0) {
        const Answer answer = platform_.prompts.Message(
            "Retain Options Access?",
            "Do you want to retain access to the Options dialog\r\n(via \"File\"->\"Preferences\" "
            "from the Main Menu) for\r\nthe remainder of this session?",
            Buttons::YesNo, Icon::Question);
        optionsAccess_ = answer == Answer::Yes;
        SetPreferencesVisibility();
    }
}

bool TRadioLab::ShowOptionsDialog() { return runOptionsDialog && runOptionsDialog(*optsObj_); }

void TRadioLab::SetPreferencesVisibility() {
    const bool separator = optionsAccess_ || options_.AccessPulsarList != 0;
    Item("N6")->setEnabled(separator);
    Item("N6")->setVisible(separator);
    if (optionsAccess_) {
        Item("Preferences1")->setEnabled(true);
        Item("Preferences1")->setVisible(true);
    }
    if (options_.AccessPulsarList != 0) Item("PulsarList1")->setVisible(true);
}

void TRadioLab::PostLogin() {
    Item("Login1")->setEnabled(false);
    if (!loggedIn_) {
        SetDemonstration(login_);
        loggedIn_ = true;
    }
    if (options_.StudentFolder.empty()) {
        options_.StudentFolder = options_.UserFolder + "Users/" + login_.StudentId.str() + "/";
        std::error_code error;
        std::filesystem::create_directories(NativePath(options_.StudentFolder), error);
        if (!FolderExists(options_.StudentFolder)) {
            platform_.prompts.Message("Write-Enabled Storage Required",
                                      "Unable to create directory \"" + options_.StudentFolder +
                                          "\"\r\n\r\nApplication will terminate!",
                                      Buttons::Ok, Icon::Stop);
            Terminate();
            return;
        }
    }
    const bool separator = options_.TestMode != 0 || options_.AccessPulsarList != 0;
    Item("N6")->setEnabled(separator);
    Item("N6")->setVisible(separator);
    if (options_.TestMode != 0) {
        optionsAccess_ = true;
        Item("Preferences1")->setEnabled(true);
        Item("Preferences1")->setVisible(true);
    }
    // "Pulsar List..." follows the option, also when Preferences changed it on the running
    // console, where it is usable (Preferences is never reached while a receiver is open).
    const bool pulsarList = options_.AccessPulsarList != 0;
    Item("PulsarList1")->setVisible(pulsarList);
    Item("PulsarList1")->setEnabled(pulsarList && displayStage_ == ConsoleStage &&
                                    MasterReceiver() == nullptr);

    if (log_) {
        log_->WriteLogout();
        ReportUnwrittenLog();
    }
    log_ = std::make_unique<LogFileObj>(platform_.clock);
    log_->Init(kExercise, LogPathFor(options_.LogFileName.str(), options_.UserFolder), &login_);
    log_->WriteLogin();
    ReportUnwrittenLog();

    if (!analysis_) {
        analysis_ = std::make_unique<TPlsrAnalysisForm1>(platform_, recordedData_, cursorReadings_,
                                                         measurements_, *searchDlg_, &options_,
                                                         &login_, this);
        analysis_->showDataProperties = [this] { hdrDisp_->ShowOnTop(); };
        analysis_->showHelp = [this](const std::string& topicListPath) {
            ShowTopicList(topicListPath, analysisTopics_);
        };
        analysis_->enableMainSave = [this](bool enabled) {
            Item("SvRcData1")->setEnabled(enabled);
        };
    }
    LoadDigitPictures();
    crt_->SetViewFile(options_.ViewFile.empty() ? std::string()
                                                : options_.ProgramFolder + options_.ViewFile.str());
    telescopeView_ = crt_->TelescopeView();
    console_->ViewLbl->setText(telescopeView_ ? QStringLiteral("Telescope")
                                              : QStringLiteral("Sky Map"));
}

void TRadioLab::Run1Click() {
    const BusyCursor busy(platform_.prompts);
    if (!loggedIn_) PostLogin();
    if (terminated_) return;
    if (!catalogue_) {
        const std::string path = options_.ProgramFolder + options_.PulsarFile.str();
        try {
            catalogue_ = std::make_unique<PlsrList>(path);
        } catch (const ConversionError& error) {
            // A damaged catalogue line: the exercise cannot run without its sky.
            platform_.prompts.Message("Exercise Will Terminate!",
                                      "Unable to Read Pulsar Data File!\r\n\r\nFile Name: " + path +
                                          "\r\n" + error.what(),
                                      Buttons::Ok, Icon::Stop);
            Terminate();
            return;
        }
        if (!catalogue_->Opened()) {
            platform_.prompts.Message("Exercise Will Terminate!",
                                      "Unable to Open Pulsar Data File!\r\n\r\nFile Name: " + path +
                                          "\r\n" + IoErrorText(catalogue_->IOCode()),
                                      Buttons::Ok, Icon::Stop);
            Terminate();
            return;
        }
    }
    if (options_.AccessPulsarList != 0) Item("PulsarList1")->setEnabled(true);

    const bool transit = options_.TelescopeType == 1;  // no clock drive, no east-west motion
    for (QWidget* control : {static_cast<QWidget*>(console_->DriveBtn),
                             static_cast<QWidget*>(console_->ClockLbl),
                             static_cast<QWidget*>(console_->EBtn),
                             static_cast<QWidget*>(console_->WBtn)}) {
        control->setVisible(!transit);
    }
    ShowStationTexts();
    console_->show();

    Item("Run1")->setEnabled(false);
    Item("DateTime1")->setEnabled(true);
    const bool writeHotList = options_.WriteHotList != 0;
    Item("N7")->setVisible(writeHotList);
    Item("PListSave")->setVisible(writeHotList);
    // The telescope at the zenith, drive off, the clock started.
    drive_->Start();
    for (DigitCache* cache : {&lstCache_, &utCache_, &raCache_, &decCache_}) ResetDigitCache(*cache);
    console_->ClockLbl->setText(QStringLiteral(" Off "));
    console_->RateLbl->setText(ToQt(drive_->RateLabel()));
    console_->CoordBtn->setEnabled(false);
    dateTimeCopy_.Month = 0;
    displayStage_ = ConsoleStage;
    ClockTimerTimer();
    crt_->ShowSkyMap(drive_->Lst(), catalogue_.get(), options_.PlotPulsars != 0);
    if (telescopeView_) crt_->ShowTelescope();
    DrawPointing();
    clockTimer_.start();
    stagePanel_->update();
    hotObjctDlg_->SetOptions(&options_);
    hotObjctDlg_->LoadList();
}

void TRadioLab::ShowStationTexts() {
    console_->StatnTxt->setText(ToQt(options_.StationName.str()));
    const std::string degree(kDegreeSign);
    const long double longitude = RadToDeg(options_.Longitude);
    const long double latitude = RadToDeg(options_.Latitude);
    console_->LngTxt->setText(ToQt(FormatDms(0, degree, "'", "\"", std::fabs(longitude)) +
                                (options_.Longitude >= 0 ? " E" : " W")));
    console_->LatTxt->setText(ToQt(FormatDms(0, degree, "'", "\"", std::fabs(latitude)) +
                               (options_.Latitude >= 0 ? " N" : " S")));
}

void TRadioLab::DataAnalysis1Click() {
    if (!loggedIn_) PostLogin();
    if (terminated_ || !analysis_) return;
    analysis_->showNormal();
    analysis_->raise();
    analysis_->activateWindow();
}

void TRadioLab::SvRcData1Click() {
    if (analysis_) analysis_->SaveRecordedData();
}

void TRadioLab::Preferences1Click() {
    if (!optionsAccess_) {
        platform_.prompts.Message(
            "USER OPTIONS!",
            "INSTRUCTOR: Many features of this software are controlled by\r\noption switches and "
            "parameters that enable you to tailor the\r\nexercise to your own needs and "
            "preferences.\r\n\r\nSee the technical documentation for details and instructions!",
            Buttons::Ok, Icon::Warning);
        return;
    }
    if (ShowOptionsDialog()) {
        options_ = optsObj_->Record();
        OptionsChanged();
        EnableHelpItems();
        ResetZone();
        drive_->FollowOptions();
        ShowStationTexts();
        if (displayStage_ == ConsoleStage) crt_->OptionsChanged(options_.PlotPulsars != 0);
        const bool writeHotList = options_.WriteHotList != 0;
        Item("N7")->setVisible(writeHotList);
        Item("PListSave")->setVisible(writeHotList);
    }
    PostLogin();
}

void TRadioLab::OptionsChanged() {
    updatesPending_ = true;
    defaultsPending_ = options_.Administrator != 0;
    Item("SaveUpdates1")->setEnabled(true);
    SaveUpdates1Click();
}

void TRadioLab::SaveUpdates1Click() {
    const Answer answer = platform_.prompts.Message(
        "Save Option Changes?",
        "Save Updated Parameters in " + options_.UserFolder + options_.OptionsFileName.str() + "?",
        Buttons::YesNo, Icon::Question);
    if (answer == Answer::Yes) {
        const BusyCursor busy(platform_.prompts);
        // A save that failed (the options object has said why) leaves the changes pending, to be
        // tried again through "Save Updates" or at the end of the exercise.
        if (optsObj_->SaveTo(options_.UserFolder)) {
            updatesPending_ = false;
            Item("SaveUpdates1")->setEnabled(false);
        }
    }
    if (defaultsPending_) SaveAsDefaults();
}

void TRadioLab::SaveAsDefaults() {
    const Answer answer = platform_.prompts.Message(
        "Use As Defaults for All Users?",
        "Save Updated Parameters in " + options_.ProgramFolder + options_.OptionsFileName.str() +
            "?",
        Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes) return;
    const BusyCursor busy(platform_.prompts);
    optsObj_->Record() = options_;
    if (!optsObj_->SaveTo(options_.ProgramFolder)) {
        options_.Administrator = 0;
        optsObj_->Record().Administrator = 0;
    }
    defaultsPending_ = false;
}

// A log record that broke off after the log was opened (a disk that ran full) is reported; a log
// that cannot be opened at all is passed over without a message.
void TRadioLab::ReportUnwrittenLog() {
    if (!log_->WriteFailed()) return;
    platform_.prompts.Message("Log File Error!",
                              "Unable to Write Log File!\r\n\r\nFile Name: " + log_->LogPath() +
                                  "\r\n" + IoErrorText(log_->LastError()),
                              Buttons::Ok, Icon::Warning);
}

}  // namespace lab
