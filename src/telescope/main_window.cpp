/*
 * The exercise's main window. It builds the menus, the client panel and the hidden console, and
 * leads a session from the logo through login and the title picture to the running console. The
 * constructor loads the options and creates the help, drive and hot-list parts. Login1Click,
 * Run1Click, DataAnalysis1Click and Preferences1Click all go through PostLogin, which makes the
 * student folder, opens a fresh log and creates the analysis window once. Run1Click then loads the
 * catalogue and starts the drive and the clock timer. Menu items are found by the object names set
 * in BuildMenus. Closing passes through FormCloseQuery's questions before FormClose stops the
 * timers and writes the logout.
 */
#include "telescope/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "catalogue/pulsar_data.h"
#include "foundation/angles.h"
#include "foundation/file_path.h"
#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/search_text_dlg.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"
#include "help/reminder.h"
#include "platform/desktop_place.h"
#include "platform/picture_file.h"
#include "platform/text_bridge.h"
#include "settings/login_dlg.h"
#include "settings/options_dlg.h"
#include "settings/password_dlg.h"
#include "telescope/about_box.h"
#include "telescope/program_version.h"

namespace lab {

namespace {

// The exercise name handed to every log file opened in PostLogin.
constexpr const char* kExercise = "VORN_PLS";
// Title shared by the reminder and by the plain quit question in FormCloseQuery.
constexpr const char* kQuitTitle = "** Exercise Finished? **";
// Used as the degree mark when ShowStationTexts formats the station longitude and latitude.
constexpr std::string_view kDegreeSign = "\u00B0";  // UTF-8, like every text

// The client area: paints the logo or the title picture at (0, 0) until the console is shown.
class StagePanel : public QWidget {
public:
    // The panel keeps a reference to the window's picture, so a picture that LoadPicture replaces
    // later shows on the next repaint without telling the panel.
    StagePanel(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}
    // Hook run at the start of every paint; the window uses it to load the title picture lazily.
    std::function<void()> beforePaint;

protected:
    // Black is painted first, so an image that failed to load (null) leaves a black area. A loaded
    // image is drawn unscaled from the top-left corner.
    void paintEvent(QPaintEvent*) override {
        // The hook runs before drawing, so a picture it loads is drawn in this same paint.
        if (beforePaint) beforePaint();
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    }

private:
    // A reference, not a copy: the referenced image must live as long as the panel.
    const QImage& picture_;
};

// A log record that broke off after the log was opened (a disk that ran full) is reported; a log
// that cannot be opened at all is passed over without a message.
void ReportUnwrittenLog(Prompter& prompts, const LogFileObj& log) {
    // Returns at once when no write failed, so it can follow each log write without bothering the
    // student.
    if (!log.WriteFailed()) return;
    prompts.Message("Log File Error!",
                    "Unable to Write Log File!\r\n\r\nFile Name: " + log.LogPath() + "\r\n" +
                        IoErrorText(log.LastError()),
                    Buttons::Ok, Icon::Warning);
}

}  // namespace

// The order of steps matters. The options are copied into options_ before anything reads them, the
// panel exists before BuildConsole makes it the console's parent, and the drive exists before
// WireConsole runs.
TRadioLab::TRadioLab(Platform& platform, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      optsObj_(std::make_unique<OptsObj>(platform)),
      recordedData_(platform.prompts) {
    setWindowTitle(QStringLiteral("VORN Exercise - Skyhollow"));
    // The session starts on the logo; the title picture is reached only through Login1Click.
    displayStage_ = LogoStage;

    // From here on, options_ is the working copy; accepted dialog changes reach it by being copied
    // again from optsObj_->Record().
    optsObj_->Load(kOptionsFileName, kOptionsVersion);
    options_ = optsObj_->Record();
    // One search dialog, shared by the help topic list, the help window and later the analysis
    // window.
    searchDlg_ = std::make_unique<TGetSrchStrDlg>(this);
    helpLstDlg_ = std::make_unique<THelpLstDlg>(platform_, helpContext_, *searchDlg_, this);
    helpWin_ = std::make_unique<THelpWin>(platform_, helpContext_, *searchDlg_, this);
    WireHelpKey();

    auto* panel = new StagePanel(picture_, this);
    panel->setFixedSize(kClientWidth, kClientHeight);
    // titleLoaded_ limits the title load to the first paint in TitleStage, not every repaint.
    panel->beforePaint = [this] {
        // The title picture is loaded when it is first painted.
        if (displayStage_ == TitleStage && !titleLoaded_) {
            LoadPicture(options_.TitleFile.str());
            titleLoaded_ = true;
        }
    };
    stagePanel_ = panel;
    setCentralWidget(panel);
    BuildMenus();
    BuildConsole();
    // The window itself receives the drive's notices through its DriveListener base.
    drive_ = std::make_unique<TelescopeDrive>(platform_.prompts, options_, stationTime_,
                                              static_cast<DriveListener&>(*this));
    skyCoordsDlg_ = std::make_unique<TSkyCoordsDlg>(platform_, targetRA_, targetDec_, this);
    hotObjctDlg_ = std::make_unique<THotObjctDlg>(platform_, this);
    hoVerifyDlg_ = std::make_unique<THOVerifyDlg>(platform_, this);
    // ShowOptionsDialog calls through this function and treats an empty one as a cancelled dialog.
    runOptionsDialog = [this](OptsObj& options) {
        return RunOptionsDialog(platform_, options, this);
    };
    WireConsole();
    hdrDisp_ = std::make_unique<THdrDisp>(recordedData_, this);
    // The logo is loaded after stagePanel_ is set, so LoadPicture's update reaches the panel.
    LoadPicture(options_.LogoFile.str());
    EnableHelpItems();
    ResetZone();
    clockOffsetDays_ = 0;
    // With LoginRequired 0, Run is offered at once. Run1Click and DataAnalysis1Click then call
    // PostLogin themselves, which sets up a demonstration login.
    if (options_.LoginRequired == 0) Item("Run2")->setEnabled(true);  // demonstration mode

    // The fixed-size constraint makes the window exactly fit the fixed panel and the menu bar
    // before PlaceOnScreen measures it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceOnScreen();
}

TRadioLab::~TRadioLab() { delete MasterReceiver(); }

// findChild searches recursively, so it finds actions inside submenus and the submenus' own menu
// actions. It returns nullptr for an unknown name, and callers use the result unchecked, so each
// name used must be one given in BuildMenus.
QAction* TRadioLab::Item(const QString& name) const { return findChild<QAction*>(name); }

// Each helper gives an item its object name, its starting enabled and visible state, and, when
// given, its handler. The starting states set the gates: Run waits for login or demonstration
// mode, Date/Time waits for Run, and Preferences, Pulsar List and separator N6 stay hidden until
// PostLogin or InstructorOptions shows them.
void TRadioLab::BuildMenus() {
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool enabled,
                             bool visible, void (TRadioLab::*handler)() = nullptr) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        action->setVisible(visible);
        if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto submenu = [](QMenu* parent, const char* name, const char* caption, bool enabled,
                            bool visible) {
        QMenu* menu = parent->addMenu(QString::fromLatin1(caption));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setEnabled(enabled);
        menu->menuAction()->setVisible(visible);
        return menu;
    };
    const auto separator = [](QMenu* menu, const char* name, bool enabled, bool visible) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        action->setVisible(visible);
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    item(file, "Login1", "&Login...", true, true, &TRadioLab::Login1Click);
    QMenu* run = submenu(file, "Run2", "&Run", false, true);
    item(run, "Run1", "Radio &Telescope", true, true, &TRadioLab::Run1Click);
    item(run, "DataAnalysis1", "Data &Analysis", true, true, &TRadioLab::DataAnalysis1Click);
    // Created without a handler here; Run1Click enables it.
    item(file, "DateTime1", "Date/&Time...", false, true);
    item(file, "SvRcData1", "&Save Recorded Data...", false, true, &TRadioLab::SvRcData1Click);
    separator(file, "N6", false, false);
    // Hidden and disabled until instructor access or TestMode opens it in SetPreferencesVisibility
    // or PostLogin.
    QMenu* preferences = submenu(file, "Preferences1", "&Preferences...", false, false);
    item(preferences, "OptionsandParameters1", "&Options and Parameters...", true, true,
         &TRadioLab::Preferences1Click);
    item(preferences, "SaveUpdates1", "&Save Updates", false, true, &TRadioLab::SaveUpdates1Click);
    item(file, "PulsarList1", "Pulsar &List...", false, false, &TRadioLab::PulsarList1Click);
    item(file, "Exit1", "E&xit", true, true, &TRadioLab::Exit1Click);

    QMenu* hotList = menuBar()->addMenu(QStringLiteral("\"Hot &List\""));
    hotList->menuAction()->setObjectName(QStringLiteral("HotLst1"));
    hotList->menuAction()->setEnabled(false);
    item(hotList, "PListSelect", "&View/Select from List...", true, true,
         &TRadioLab::PListSelectClick);
    item(hotList, "PListAdd", "&Add Current Item to List...", false, true,
         &TRadioLab::PListAddClick);
    separator(hotList, "N7", true, true);
    item(hotList, "PListSave", "Save &Updated List...", false, true, &TRadioLab::PListSaveClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("Help1"));
    item(help, "OnHelp1", "On &Help", true, true, &TRadioLab::OnHelp1Click);
    item(help, "Topics1", "&Topics...", true, true, &TRadioLab::Topics1Click);
    item(help, "User1", "&User", true, true, &TRadioLab::User1Click);
    item(help, "AboutThisExercise1", "&About This Exercise...", true, true,
         &TRadioLab::AboutThisExercise1Click);
}

// The console, shown from Run on.
void TRadioLab::BuildConsole() {
    // The console covers the whole client area over the picture. It fills its own background so
    // the logo does not show through, and it stays hidden until Run1Click.
    console_ = new ConsolePanel(digits_, stagePanel_);
    console_->setGeometry(0, 0, kClientWidth, kClientHeight);
    console_->setAutoFillBackground(true);
    console_->hide();
    // The view sits inside the console at the place ConsolePanel reports for it.
    crt_ = new ViewPanel(console_);
    crt_->move(ConsolePanel::ViewPlace().topLeft());
}

// The console stands in the top right corner of the screen: the receiver stack opens in the
// top left one, the analysis window under the console.
void TRadioLab::PlaceOnScreen() {
    // The size is fixed first so that the frame used for corner placement is final.
    adjustSize();
    PlaceInCorner(*this, Corner::TopRight);
}

// The menu bar and the part of the title bar above it.
ScreenBox TRadioLab::MenuOnScreen() const {
    // Spans from the frame top (title bar) to the bottom of the menu bar. For example, a frame top
    // at 100 and a menu bar at 130 that is 20 high give a height of 50. std::max keeps the height
    // from going negative.
    const int top = FrameOf(*this).y;
    const QPoint menu = menuBar()->mapToGlobal(QPoint(0, 0));
    return {menu.x(), top, menuBar()->width(), std::max(0, menu.y() + menuBar()->height() - top)};
}

// The help window on a topic of a file in the program folder.
void TRadioLab::OnHelp1Click() {
    // The main topic list is made active so the help window's related-topic links come from it.
    helpContext_.ActiveTopicList = mainTopics_.get();
    helpContext_.SetTopic("On Help", options_.HelpFile.str());
    helpContext_.HelpFolder = options_.ProgramFolder;
    // The help window prints the login and the table number with a topic.
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::User1Click() {
    helpContext_.ActiveTopicList = mainTopics_.get();
    helpContext_.SetTopic("User Help", options_.UserHelpFile.str());
    helpContext_.HelpFolder = options_.ProgramFolder;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::Topics1Click() {
    ShowTopicList(options_.ProgramFolder + options_.MainHelpList.str(), mainTopics_);
}

// A window's topic list, loaded from its file when it is first wanted; the chosen topic opens
// in the help window.
void TRadioLab::ShowTopicList(const std::string& path, std::unique_ptr<SelectList>& list) {
    // The list is loaded only when not loaded yet. A load that leaves it null ends here without
    // opening the dialog.
    if (!list) LoadTopicList(platform_.prompts, path, list);
    if (!list) return;
    helpContext_.ActiveTopicList = list.get();
    helpContext_.HelpFolder = options_.ProgramFolder;
    // Only an accepted choice opens a topic.
    if (platform_.dialogs.Run(*helpLstDlg_) != QDialog::Accepted) return;
    // TopicAt can return nullptr, for example when nothing is selected; the help window is then
    // left alone.
    const HelpTopic* topic = list->TopicAt(list->Selected);
    if (topic == nullptr) return;
    helpContext_.CurrentTopic = *topic;
    helpContext_.HasCurrentTopic = true;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::EnableHelpItems() {
    // Changed list names are read anew: the main list at once, so that the help window opened
    // by "On Help" or "User" has its related-topic links and its topic list; the lists of the
    // other windows when they are next wanted.
    helpContext_.ActiveTopicList = nullptr;
    // Every cached list is dropped, so a renamed list file is read again.
    mainTopics_.reset();
    analysisTopics_.reset();
    pulsarTopics_.reset();
    // Each help item is usable only when its file name option is non-empty.
    Item("OnHelp1")->setEnabled(!options_.HelpFile.empty());
    Item("Topics1")->setEnabled(!options_.MainHelpList.empty());
    Item("User1")->setEnabled(!options_.UserHelpFile.empty());
    if (Item("Topics1")->isEnabled()) {
        LoadTopicList(platform_.prompts, options_.ProgramFolder + options_.MainHelpList.str(),
                      mainTopics_);
    }
    helpContext_.ActiveTopicList = mainTopics_.get();
}

void TRadioLab::ResetZone() {
    // The zone comes from the UtMinusLocal option and the platform's current time, for the shared
    // station time.
    SetZone(stationTime_, options_.UtMinusLocal, platform_.clock.Now());
}

void TRadioLab::LoadPicture(const std::string& fileName) {
    // A missing picture leaves the panel black; the exercise goes on.
    picture_ = ReadPictureFile(options_.ProgramFolder + fileName);
    if (stagePanel_ != nullptr) stagePanel_->update();
}

void TRadioLab::LoadDigitPictures() {
    // digits_ holds 0–9 at indexes 0–9, then blank, colon, period and minus at 10–13, in the order
    // of this array.
    static const char* const kOthers[] = {"blank.bmp", "colon.bmp", "period.bmp", "minus.bmp"};
    for (int n = 0; n < 10; ++n) {
        digits_[static_cast<std::size_t>(n)] =
            ReadPictureFile(options_.ProgramFolder + "Digit_" + std::to_string(n) + ".bmp");
    }
    // 4 is the size of kOthers.
    for (std::size_t i = 0; i < 4; ++i) {
        digits_[10 + i] = ReadPictureFile(options_.ProgramFolder + kOthers[i]);
    }
}

// terminated_ makes closeEvent skip FormCloseQuery, and closeConfirmed_ keeps the quit question
// from being asked. Callers of PostLogin check terminated_ before going on.
void TRadioLab::Terminate() {
    terminated_ = true;
    closeConfirmed_ = true;
    platform_.programEnd.End(1);
}

// The dialog lives only in this block. Its result is not checked, so the session moves on to the
// title whichever button closed it.
void TRadioLab::Login1Click() {
    {
        TLoginDlg dialog(platform_, &login_, options_.TableNumber.str(), this);
        platform_.dialogs.Run(dialog);
    }
    if (IsInstructorName(login_.Name1.str())) InstructorOptions();

    // The busy cursor stays until this method returns, covering PostLogin's folder, log and
    // picture work.
    const BusyCursor busy(platform_.prompts);
    // The next paint loads the title picture through the panel hook.
    displayStage_ = TitleStage;
    Item("Run2")->setEnabled(true);
    // Set before PostLogin, so PostLogin does not fill login_ in as a demonstration.
    loggedIn_ = true;
    PostLogin();
    if (stagePanel_ != nullptr) stagePanel_->update();
}

// The instructor's way to the options: the password (three attempts), the options dialog, and
// whether Preferences stays available for the rest of the session.
void TRadioLab::InstructorOptions() {
    TPasswordDlg password(platform_, this);
    // The stored password is unscrambled for comparison in the dialog. The dialog is shown again,
    // with an empty entry, each time it answers kRetry.
    password.Init(OptsObj::UnscramblePassword(options_.Password, options_.PasswordLength));
    int result;
    do {
        password.ClearPassword();
        result = platform_.dialogs.Run(password);
    } while (result == TPasswordDlg::kRetry);
    // Any answer other than accepted, including a last failed attempt, ends without the options
    // dialog.
    if (result != QDialog::Accepted) return;

    // The working copy is refreshed and the save questions are asked only when the options dialog
    // was accepted.
    if (ShowOptionsDialog()) {
        options_ = optsObj_->Record();
        OptionsChanged();
    }
    // Help items and zone are refreshed either way, since the instructor may have entered the
    // dialog.
    EnableHelpItems();
    ResetZone();
    // In TestMode, PostLogin gives options access by itself, so the question is not asked.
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

// False when no options dialog function is set, so callers keep their options unchanged.
bool TRadioLab::ShowOptionsDialog() { return runOptionsDialog && runOptionsDialog(*optsObj_); }

void TRadioLab::SetPreferencesVisibility() {
    // N6 separates Preferences and Pulsar List from Exit, so it shows when either of them may
    // show.
    const bool separator = optionsAccess_ || options_.AccessPulsarList != 0;
    Item("N6")->setEnabled(separator);
    Item("N6")->setVisible(separator);
    // These only ever show items; access given earlier in the session is not withdrawn here.
    if (optionsAccess_) {
        Item("Preferences1")->setEnabled(true);
        Item("Preferences1")->setVisible(true);
    }
    if (options_.AccessPulsarList != 0) Item("PulsarList1")->setVisible(true);
}

// Can run several times in a session (login, Run, Data Analysis, Preferences). Each run again sets
// menu states, closes any earlier log with a logout record, opens a new log, and reloads the
// digits and the view file. The analysis window is created on the first run only.
void TRadioLab::PostLogin() {
    Item("Login1")->setEnabled(false);
    // Reached without a login: SetDemonstration fills login_ for a demonstration session.
    if (!loggedIn_) {
        SetDemonstration(login_);
        loggedIn_ = true;
    }
    // Example: a UserFolder of "C:/Lab/" and a StudentId of "s12" give "C:/Lab/Users/s12/". Any
    // error from create_directories is ignored; success is judged by FolderExists, so a folder
    // that already exists passes.
    if (options_.StudentFolder.empty()) {
        options_.StudentFolder = options_.UserFolder + "Users/" + login_.StudentId.str() + "/";
        std::error_code error;
        std::filesystem::create_directories(NativePath(options_.StudentFolder), error);
        if (!FolderExists(options_.StudentFolder)) {
            platform_.prompts.Message("Write-Enabled Storage Required",
                                      "Unable to create directory \"" + options_.StudentFolder +
                                          "\"\r\n\r\nApplication will terminate!",
                                      Buttons::Ok, Icon::Stop);
            // After Terminate the caller must stop; Run1Click and DataAnalysis1Click check
            // terminated_.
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
    // Usable only on the running console with no receiver open; Run1Click enables it once the
    // catalogue is loaded.
    Item("PulsarList1")->setEnabled(pulsarList && displayStage_ == ConsoleStage &&
                                    MasterReceiver() == nullptr);

    if (log_) {
        log_->WriteLogout();
        ReportUnwrittenLog(platform_.prompts, *log_);
    }
    // A new log object for each call, so each PostLogin gives a login record in its own log
    // session.
    log_ = std::make_unique<LogFileObj>(platform_.clock);
    log_->Init(kExercise, LogPathFor(options_.LogFileName.str(), options_.UserFolder), &login_);
    log_->WriteLogin();
    ReportUnwrittenLog(platform_.prompts, *log_);

    // Created once; its callbacks reach the header display, the analysis topic list and the main
    // Save item.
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
    // Reloaded on each call so a changed ProgramFolder takes effect.
    LoadDigitPictures();
    // An empty ViewFile option passes an empty path instead of the bare program folder.
    crt_->SetViewFile(options_.ViewFile.empty() ? std::string()
                                                : options_.ProgramFolder + options_.ViewFile.str());
    // This decides the view label here and whether Run1Click shows the telescope view.
    telescopeView_ = crt_->TelescopeView();
    console_->ViewLbl->setText(telescopeView_ ? QStringLiteral("Telescope")
                                              : QStringLiteral("Sky Map"));
}

void TRadioLab::Run1Click() {
    const BusyCursor busy(platform_.prompts);
    if (!loggedIn_) PostLogin();
    // PostLogin may have ended the program because the student folder could not be made.
    if (terminated_) return;
    // The catalogue is read once. A damaged line throws ConversionError, and a file that cannot be
    // opened shows through Opened(); both end the exercise.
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

    // A transit telescope hides the drive button, the clock label and the east and west buttons.
    const bool transit = options_.TelescopeType == 1;  // no clock drive, no east-west motion
    for (QWidget* control : {static_cast<QWidget*>(console_->DriveBtn),
                             static_cast<QWidget*>(console_->ClockLbl),
                             static_cast<QWidget*>(console_->EBtn),
                             static_cast<QWidget*>(console_->WBtn)}) {
        control->setVisible(!transit);
    }
    ShowStationTexts();
    console_->show();

    // Run is disabled so the console is started only once.
    Item("Run1")->setEnabled(false);
    Item("DateTime1")->setEnabled(true);
    const bool writeHotList = options_.WriteHotList != 0;
    Item("N7")->setVisible(writeHotList);
    Item("PListSave")->setVisible(writeHotList);
    // The telescope at the zenith, drive off, the clock started.
    drive_->Start();
    // The caches are reset so the first clock tick draws every digit.
    for (DigitCache* cache : {&lstCache_, &utCache_, &raCache_, &decCache_}) ResetDigitCache(*cache);
    console_->ClockLbl->setText(QStringLiteral(" Off "));
    console_->RateLbl->setText(ToQt(drive_->RateLabel()));
    console_->CoordBtn->setEnabled(false);
    // Month 0 marks the Date/Time copy as unset, so the dialog copies the running station time on
    // its next showing.
    dateTimeCopy_.Month = 0;
    // Set before the first tick; from here on the panel hook no longer loads the title, and
    // PostLogin can enable Pulsar List.
    displayStage_ = ConsoleStage;
    // One tick is run directly so the displays are filled before the timer first fires.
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
    // The absolute value is formatted and the sign becomes the letter, so −71.5° gives the
    // formatted 71.5° and " W". Exactly 0 counts as E or N.
    const long double longitude = RadToDeg(options_.Longitude);
    const long double latitude = RadToDeg(options_.Latitude);
    console_->LngTxt->setText(ToQt(FormatDms(0, degree, "'", "\"", std::fabs(longitude)) +
                                (options_.Longitude >= 0 ? " E" : " W")));
    console_->LatTxt->setText(ToQt(FormatDms(0, degree, "'", "\"", std::fabs(latitude)) +
                               (options_.Latitude >= 0 ? " N" : " S")));
}

void TRadioLab::DataAnalysis1Click() {
    if (!loggedIn_) PostLogin();
    // PostLogin may have terminated the program; the analysis window exists only after PostLogin.
    if (terminated_ || !analysis_) return;
    // showNormal also restores a minimized window before it is raised.
    analysis_->showNormal();
    analysis_->raise();
    analysis_->activateWindow();
}

// Slews to the hot-list entry the student chooses.
void TRadioLab::PListSelectClick() {
    // The drive slews only for an accepted dialog with a selected entry. The Save item follows
    // Modified either way, since the dialog may have changed the list.
    if (platform_.dialogs.Run(*hotObjctDlg_) == QDialog::Accepted) {
        if (const std::optional<ObjctDat> entry = hotObjctDlg_->SelectedObject()) {
            drive_->SetTargetRA(entry->RA);
            drive_->SetTargetDec(entry->Dec);
            drive_->StartTargetSlew();
        }
    }
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
}

// Offers the current pointing (or the catalogue position of the pulsar in the beam) for the
// hot list.
void TRadioLab::PListAddClick() {
    // Without a receiver the clock tick does not follow the beam: look again, within 2 degrees
    // as the Receiver button does, so that the entry never names a pulsar left behind.
    if (MasterReceiver() == nullptr && catalogue_)
        drive_->SearchBeam(*catalogue_, kAskedBeamRadiusDeg);
    // A pulsar is in the beam when BeamPulsar is not IsNone.
    const PlsrRec& beam = drive_->BeamPulsar();
    ObjctDat& entry = hoVerifyDlg_->Entry();
    // With ExactHotListPos set and a pulsar in the beam, its catalogue position is used; otherwise
    // the telescope's pointing is used.
    const bool exact = options_.ExactHotListPos != 0 && !beam.IsNone();
    entry.RA = exact ? beam.RA : drive_->TelescopeRA();
    entry.Dec = exact ? beam.Dec : drive_->TelescopeDec();
    entry.ObjectId = IdentifiedName(beam, options_.PulsarIdMode);
    entry.Comment = "";
    // The student may edit the entry in the verify dialog; only an accepted entry is added.
    if (platform_.dialogs.Run(*hoVerifyDlg_) != QDialog::Accepted) return;
    hotObjctDlg_->AddObject(hoVerifyDlg_->Entry());
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
    // Add stays enabled only while the list has no unsaved changes.
    Item("PListAdd")->setEnabled(hotObjctDlg_->Modified == 0);
}

void TRadioLab::PListSaveClick() {
    // If the list is still modified after the save, Save stays enabled.
    hotObjctDlg_->SaveList();
    Item("PListSave")->setEnabled(hotObjctDlg_->Modified != 0);
}

// The table of pulsar data, opened on the pulsar within 2 degrees of the pointing.
void TRadioLab::PulsarList1Click() {
    // There is no catalogue before Run1Click, so nothing opens.
    if (!catalogue_) return;
    drive_->SearchBeam(*catalogue_, kAskedBeamRadiusDeg);
    // The data form is created on the first call and shown again on later calls.
    if (!plsrData_) {
        plsrData_ = new TPlsrDataForm1(platform_, *catalogue_, stationTime_, this);
        plsrData_->SetOptions(&options_);
        plsrData_->SetHelpHandler([this] {
            ShowTopicList(options_.ProgramFolder + options_.PulsarListHelpList.str(),
                          pulsarTopics_);
        });
    }
    // nullptr when no pulsar is within the search radius of the pointing.
    plsrData_->ShowRecord(drive_->BeamPulsar().IsNone() ? nullptr : &drive_->BeamPulsar());
}

void TRadioLab::SvRcData1Click() {
    if (analysis_) analysis_->SaveRecordedData();
}

void TRadioLab::Preferences1Click() {
    // Without options access, the instructor is only told that options exist.
    if (!optionsAccess_) {
        platform_.prompts.Message(
            "USER OPTIONS!",
            "INSTRUCTOR: Many features of this software are controlled by\r\noption switches and "
            "parameters that enable you to tailor the\r\nexercise to your own needs and "
            "preferences.\r\n\r\nSee the technical documentation for details and instructions!",
            Buttons::Ok, Icon::Warning);
        return;
    }
    // After an accepted dialog, each part that reads options is refreshed from the new copy, and
    // the console view is refreshed only on the console.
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
    // Called even after a cancelled dialog, so menu states follow the options; it also starts a
    // new log.
    PostLogin();
}

void TRadioLab::OptionsChanged() {
    // Administrator options make the changes candidates for the all-user defaults as well.
    updatesPending_ = true;
    defaultsPending_ = options_.Administrator != 0;
    Item("SaveUpdates1")->setEnabled(true);
    // The save question is asked at once. A declined save leaves Save Updates enabled for later.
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
    // The defaults are offered whether or not the user-folder save happened.
    if (defaultsPending_) SaveAsDefaults();
}

void TRadioLab::SaveAsDefaults() {
    const Answer answer = platform_.prompts.Message(
        "Use As Defaults for All Users?",
        "Save Updated Parameters in " + options_.ProgramFolder + options_.OptionsFileName.str() +
            "?",
        Buttons::YesNo, Icon::Question);
    // After a No, defaultsPending_ stays set, so FormCloseQuery offers the defaults again.
    if (answer != Answer::Yes) return;
    const BusyCursor busy(platform_.prompts);
    // The working copy is written into the record first, so the program-folder file gets the
    // current options.
    optsObj_->Record() = options_;
    // A failed save clears Administrator in both copies, so OptionsChanged no longer offers
    // defaults for the rest of the session.
    if (!optsObj_->SaveTo(options_.ProgramFolder)) {
        options_.Administrator = 0;
        optsObj_->Record().Administrator = 0;
    }
    defaultsPending_ = false;
}

void TRadioLab::AboutThisExercise1Click() {
    TAboutBox about(this);
    about.SetVersion(std::string("Version ") + kProgramVersion);
    platform_.dialogs.Run(about);
}

// close() leads to closeEvent, which asks FormCloseQuery.
void TRadioLab::Exit1Click() { close(); }

// Returns false to keep the program open. Unsaved data is checked first, then an unsaved hot list,
// then the quit confirmation.
bool TRadioLab::FormCloseQuery() {
    // Asks only when points are recorded and not yet saved.
    if (recordedData_.PointCount() > 0 && !recordedData_.Saved) {
        platform_.prompts.Beep();
        const Answer answer = platform_.prompts.Message(
            "Recorded Data Not Saved!",
            "You have not saved your current recorded data!  You will lose recorded data if you "
            "quit without saving.\r\n\r\nSave current data now?",
            Buttons::YesNoCancel, Icon::Stop);
        if (answer == Answer::Cancel) return false;
        // A save that wrote nothing (cancelled or failed) keeps the program open with the data.
        if (answer == Answer::Yes && !(analysis_ && analysis_->SaveRecordedData())) return false;
    }
    // The students may still go back to the exercise at the reminder; the changed hot list is
    // given up only once the quit is confirmed, so that it is asked about again until then.
    bool hotListGivenUp = false;
    if (options_.WriteHotList != 0 && hotObjctDlg_->Modified != 0) {
        platform_.prompts.Beep();
        const Answer answer = platform_.prompts.Message(
            "Hot List Updated!",
            "You Have Not Saved the Updated Hot List!\r\n\r\nDo You Still Want to Quit?",
            Buttons::YesNo, Icon::Warning);
        if (answer == Answer::No) return false;
        hotListGivenUp = true;
    }
    // The quit is confirmed only once; after Terminate or an earlier confirmation it is not asked
    // again.
    if (!closeConfirmed_) {
        std::optional<Answer> answer;
        // The reminder is shown only on the running console with a reminder file. When it gives no
        // answer, the plain question below is asked.
        if (displayStage_ == ConsoleStage && !options_.ReminderFile.empty()) {
            answer = ShowReminder(platform_.prompts,
                                  options_.ProgramFolder + options_.ReminderFile.str(), kQuitTitle,
                                  Buttons::OkCancel, Icon::Stop);
        }
        if (!answer) {
            answer = platform_.prompts.Message(kQuitTitle,
                                               "Are You Sure You Want to Quit This Exercise?",
                                               Buttons::YesNo, Icon::Stop);
        }
        // The reminder answers OK or Cancel and the plain question answers Yes or No, so OK and
        // Yes both confirm.
        closeConfirmed_ = *answer == Answer::Ok || *answer == Answer::Yes;
        if (!closeConfirmed_) return false;
        // The recorded data is dropped once the quit is confirmed, so it is not asked about again.
        if (recordedData_.PointCount() > 0) recordedData_.Clear();
        // Pending options are offered once more. Both flags are cleared after SaveUpdates1Click,
        // which may already have offered the defaults, so nothing is asked twice.
        if (updatesPending_) {
            SaveUpdates1Click();
            updatesPending_ = false;
            defaultsPending_ = false;
        }
        // Covers defaults declined earlier while the user-folder save went through.
        if (defaultsPending_) SaveAsDefaults();
    }
    // The changed hot list is dropped only now that the quit is confirmed.
    if (hotListGivenUp) hotObjctDlg_->Modified = 0;
    return closeConfirmed_;
}

void TRadioLab::closeEvent(QCloseEvent* event) {
    // A terminated program closes without questions.
    if (!terminated_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TRadioLab::FormClose() {
    delete MasterReceiver();  // takes its slaves and the pulse sound with it
    if (analysis_) analysis_->hide();
    if (hdrDisp_) hdrDisp_->hide();
    // The timers are stopped so no tick or slew runs into a window that is closing.
    clockTimer_.stop();
    slewTimer_.stop();
    slewTimer2_.stop();
    // The log gets its logout record and is released, so nothing more is written to it.
    if (log_) {
        log_->WriteLogout();
        ReportUnwrittenLog(platform_.prompts, *log_);
        log_.reset();
    }
}

}  // namespace lab
