/*
 * The exercise's main window. It builds the menus, whose actions are later reached by object name,
 * and a black stage panel that paints the logo and then the title picture under a console that
 * stays hidden until Run. It owns the help, sky coordinate and hot list dialogs and the telescope
 * drive. Options are loaded first in the constructor because nearly every later step reads them.
 * Closing runs closeEvent, then FormCloseQuery (unsaved data, measurements, hot list, quit
 * confirmation), then FormClose, which takes down the receivers, timers and log.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

#include "app/about_box.h"
#include "app/program_version.h"
#include "help/reminder.h"
#include "platform/desktop_place.h"
#include "platform/picture_file.h"
#include "platform/search_text_dlg.h"
#include "settings/options_dlg.h"

namespace lab {

namespace {

// Shared by the reminder and by the plain Yes/No question that replaces it, so both read as the
// same quit question.
constexpr const char* kQuitTitle = "** Exercise Finished? **";

// The client area: paints the logo or the title picture at (0, 0) until the console is shown.
class StagePanel : public QWidget {
public:
    // picture_ is a reference to the window's own image, not a copy: each LoadPicture swaps the
    // image, and the next paint shows it.
    StagePanel(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}
    std::function<void()> beforePaint;

protected:
    void paintEvent(QPaintEvent*) override {
        // Runs before the painter starts, so a picture loaded here is drawn in this same paint.
        if (beforePaint) beforePaint();
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

}  // namespace

TRadioLab::TRadioLab(Platform& platform, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      optsObj_(std::make_unique<OptsObj>(platform)),
      recordedData_(platform.prompts) {
    setWindowTitle(QStringLiteral("VORN Exercise - Skyhollow"));
    displayStage_ = LogoStage;

    // Must come before anything that reads options_: the picture names, the program folder, the
    // login mode and the time zone all come from this record.
    optsObj_->Load(kOptionsFileName, kOptionsVersion);
    options_ = optsObj_->Record();
    searchDlg_ = std::make_unique<TGetSrchStrDlg>(this);
    helpLstDlg_ = std::make_unique<THelpLstDlg>(platform_, helpContext_, *searchDlg_, this);
    helpWin_ = std::make_unique<THelpWin>(platform_, helpContext_, *searchDlg_, this);
    WireHelpKey();

    auto* panel = new StagePanel(picture_, this);
    panel->setFixedSize(kClientWidth, kClientHeight);
    // titleLoaded_ limits the title read to the first paint in TitleStage; later paints reuse the
    // image already in picture_.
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
    drive_ = std::make_unique<TelescopeDrive>(platform_.prompts, options_, stationTime_,
                                              static_cast<DriveListener&>(*this));
    skyCoordsDlg_ = std::make_unique<TSkyCoordsDlg>(platform_, targetRA_, targetDec_, this);
    hotObjctDlg_ = std::make_unique<THotObjctDlg>(platform_, this);
    hoVerifyDlg_ = std::make_unique<THOVerifyDlg>(platform_, this);
    // Held as a replaceable function; by default it opens the options dialog over this window.
    runOptionsDialog = [this](OptsObj& options) {
        return RunOptionsDialog(platform_, options, this);
    };
    WireConsole();
    hdrDisp_ = std::make_unique<THdrDisp>(recordedData_, this);
    // The logo is the first picture; the title replaces it only once the stage becomes TitleStage.
    LoadPicture(options_.LogoFile.str());
    EnableHelpItems();
    ResetZone();
    clockOffsetDays_ = 0;
    // Without a login requirement the Run submenu is enabled straight away; otherwise it stays
    // disabled as built.
    if (options_.LoginRequired == 0) Item("Run2")->setEnabled(true);  // demonstration mode

    // Fixes the window to its layout's size hint, so the student cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Placed last, once menus and panel give the final size.
    PlaceOnScreen();
}

TRadioLab::~TRadioLab() { delete MasterReceiver(); }

// Finds actions by the object names given in BuildMenus; an unknown name gives nullptr.
QAction* TRadioLab::Item(const QString& name) const { return findChild<QAction*>(name); }

void TRadioLab::BuildMenus() {
    // Each action gets its object name, its enabled and visible state and, when a handler is
    // given, a connection from triggered to it. Entries built without a handler do nothing when
    // chosen.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool enabled,
                             bool visible, void (TRadioLab::*handler)() = nullptr) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        action->setVisible(visible);
        if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The state is set on the submenu's own action, so disabling "Run2" disables both entries
    // under it at once.
    const auto submenu = [](QMenu* parent, const char* name, const char* caption, bool enabled,
                            bool visible) {
        QMenu* menu = parent->addMenu(QString::fromLatin1(caption));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setEnabled(enabled);
        menu->menuAction()->setVisible(visible);
        return menu;
    };
    // Separators are named too, so they can be shown or hidden by name like the items.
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
    item(file, "DateTime1", "Date/&Time...", false, true);
    item(file, "SvRcData1", "&Save Recorded Data...", false, true, &TRadioLab::SvRcData1Click);
    // The separator, the Preferences submenu and the pulsar list start hidden, so the File menu
    // shows only Login, Run, Date/Time, Save and Exit.
    separator(file, "N6", false, false);
    QMenu* preferences = submenu(file, "Preferences1", "&Preferences...", false, false);
    item(preferences, "OptionsandParameters1", "&Options and Parameters...", true, true,
         &TRadioLab::Preferences1Click);
    item(preferences, "SaveUpdates1", "&Save Updates", false, true, &TRadioLab::SaveUpdates1Click);
    item(file, "PulsarList1", "Pulsar &List...", false, false, &TRadioLab::PulsarList1Click);
    item(file, "Exit1", "E&xit", true, true, &TRadioLab::Exit1Click);

    // The whole hot list menu starts disabled, although its select entry is itself enabled.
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
    // A child of the stage panel that covers it exactly, so showing it hides the logo or title
    // painting beneath.
    console_ = new ConsolePanel(digits_, stagePanel_);
    console_->setGeometry(0, 0, kClientWidth, kClientHeight);
    console_->setAutoFillBackground(true);
    console_->hide();
    crt_ = new ViewPanel(console_);
    crt_->move(ConsolePanel::ViewPlace().topLeft());
}

// The console stands in the top right corner of the screen: the receiver stack opens in the
// top left one, the analysis window under the console.
void TRadioLab::PlaceOnScreen() {
    // Sizes the window first so that the frame placed in the corner is already its final size.
    adjustSize();
    PlaceInCorner(*this, Corner::TopRight);
}

// The menu bar and the part of the title bar above it.
ScreenBox TRadioLab::MenuOnScreen() const {
    const int top = FrameOf(*this).y;
    const QPoint menu = menuBar()->mapToGlobal(QPoint(0, 0));
    // Height runs from the frame's top to the bottom of the menu bar and never goes negative: a
    // frame top of 100 with the menu at 130 and 22 high gives 52.
    return {menu.x(), top, menuBar()->width(), std::max(0, menu.y() + menuBar()->height() - top)};
}

void TRadioLab::ResetZone() {
    SetZone(stationTime_, options_.UtMinusLocal, platform_.clock.Now());
}

void TRadioLab::LoadPicture(const std::string& fileName) {
    // A missing picture leaves the panel black; the exercise goes on.
    picture_ = ReadPictureFile(options_.ProgramFolder + fileName);
    if (stagePanel_ != nullptr) stagePanel_->update();
}

void TRadioLab::LoadDigitPictures() {
    static const char* const kOthers[] = {"blank.bmp", "colon.bmp", "period.bmp", "minus.bmp"};
    // digits_ holds digits 0 to 9 at indices 0 to 9, then blank at 10, colon at 11, period at 12
    // and minus at 13.
    for (int n = 0; n < 10; ++n) {
        digits_[static_cast<std::size_t>(n)] =
            ReadPictureFile(options_.ProgramFolder + "Digit_" + std::to_string(n) + ".bmp");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        digits_[10 + i] = ReadPictureFile(options_.ProgramFolder + kOthers[i]);
    }
}

// Both flags are set before the end call, so a close triggered by it skips every question in
// FormCloseQuery.
void TRadioLab::Terminate() {
    terminated_ = true;
    closeConfirmed_ = true;
    platform_.programEnd.End(1);
}

void TRadioLab::AboutThisExercise1Click() {
    TAboutBox about(this);
    about.SetVersion(std::string("Version ") + kProgramVersion);
    platform_.dialogs.Run(about);
}

// Goes through closeEvent, so Exit asks the same questions as the title bar's close button.
void TRadioLab::Exit1Click() { close(); }

bool TRadioLab::FormCloseQuery() {
    // Asked only when points were recorded and not yet saved.
    if (recordedData_.PointCount() > 0 && !recordedData_.Saved) {
        platform_.prompts.Beep();
        const Answer answer = platform_.prompts.Message(
            "Recorded Data Not Saved!",
            "You have not saved your current recorded data!  You will lose recorded data if you "
            "quit without saving.\r\n\r\nSave current data now?",
            Buttons::YesNoCancel, Icon::Stop);
        // Cancel keeps the program open whatever the other checks would say.
        if (answer == Answer::Cancel) return false;
        // A save that wrote nothing (cancelled or failed) keeps the program open with the data.
        if (answer == Answer::Yes && !(analysis_ && analysis_->SaveRecordedData())) return false;
    }
    // The measurements recorded in the analysis window would go with the program.
    if (analysis_ && !analysis_->SettleMeasurementsBeforeQuit()) return false;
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
    // Once the quit is confirmed, or after Terminate, the reminder and the confirmation are not
    // shown again.
    if (!closeConfirmed_) {
        std::optional<Answer> answer;
        // The reminder file is shown only at the console stage. When no reminder is shown, the
        // plain question is asked instead; OK from the reminder and Yes from the question both
        // confirm.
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
        closeConfirmed_ = *answer == Answer::Ok || *answer == Answer::Yes;
        if (!closeConfirmed_) return false;
        // The student has already been asked about unsaved data above, so the recording is simply
        // dropped here.
        if (recordedData_.PointCount() > 0) recordedData_.Clear();
        // Saving the updates clears both pending flags; the defaults are written on their own only
        // when no full update was pending.
        if (updatesPending_) {
            SaveUpdates1Click();
            updatesPending_ = false;
            defaultsPending_ = false;
        }
        if (defaultsPending_) SaveAsDefaults();
    }
    // Only now, after every question has passed, is the changed list let go; a quit refused
    // earlier leaves Modified set, so the question comes again.
    if (hotListGivenUp) hotObjctDlg_->Modified = 0;
    return closeConfirmed_;
}

void TRadioLab::closeEvent(QCloseEvent* event) {
    // After Terminate the questions are skipped and the window always closes.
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
    // All three timers are stopped so that no tick reaches the window as it goes away.
    clockTimer_.stop();
    slewTimer_.stop();
    slewTimer2_.stop();
    // The logout is written and any unwritten log reported before the log is released; after the
    // reset, later calls skip this block.
    if (log_) {
        log_->WriteLogout();
        ReportUnwrittenLog();
        log_.reset();
    }
}

}  // namespace lab
