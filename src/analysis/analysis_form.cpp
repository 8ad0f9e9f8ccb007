/*
 * Main window of the pulsar data analysis. The constructor builds the controls and menus and wires
 * them. Each window activation queues FormActivate, which resets the view, the cursors and the
 * menu states and repaints all three displays, but only on the first showing, after a hidden
 * close, or when the shared data are flagged new. PaintDisplay turns the shared receiver data into
 * one display's picture, then redraws its cursors and copies their values into the shared
 * readings. Loading and saving ask for a file until a .PLR name is chosen, another extension is
 * accepted, or the student cancels. Closing settles unsaved measurements first.
 */
#include "analysis/analysis_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "analysis/analysis_files.h"
#include "analysis/analysis_report.h"
#include "foundation/file_path.h"
#include "foundation/io_error.h"
#include "foundation/number_format.h"
#include "foundation/safe_file.h"
#include "platform/desktop_place.h"
#include "platform/path_bridge.h"
#include "platform/text_bridge.h"
#include "platform/text_edits.h"

namespace lab {

namespace {

constexpr const char* kNoData = "No Data";
constexpr const char* kExtensionTitle = "Extension Not .PLR!";

QFont WindowFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Empty records that Options() and Login() return when the window was given null pointers, so no
// reader has to test for null.
const OptionsRecord kNoOptions{};
const LoginRecord kNoLogin{};

}  // namespace

TPlsrAnalysisForm1::TPlsrAnalysisForm1(Platform& platform, RcvrDataObj& data,
                                       CursorReadings& readings, MeasurementList& measurements,
                                       TGetSrchStrDlg& search, const OptionsRecord* options,
                                       const LoginRecord* login, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      data_(data),
      readings_(readings),
      measurements_(measurements),
      search_(search),
      options_(options),
      login_(login) {
    setWindowTitle(QStringLiteral("Analyze Pulsar Data"));
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    controls_ = BuildAnalysisControls(client);
    GuardTextEdits(*this);
    BuildMenus();
    WireControls();

    // Without options the folders are empty strings. Without a login the default names are
    // File1.PLR and File1.CSV instead of the group identifier's.
    const std::string folder = options_ != nullptr ? options_->StudentFolder : std::string();
    const std::string id = login_ != nullptr ? login_->StudentId.str() : std::string();
    loadFolder_ = saveFolder_ = csvFolder_ = folder;
    loadName_ = "*.PLR";
    saveName_ = (login_ != nullptr ? id : "File1") + ".PLR";
    csvName_ = (login_ != nullptr ? id : "File1") + ".CSV";

    for (DisplayState& state : displays_) state.ClearCursors();
    // The client has a fixed size, and SetFixedSize makes the window keep exactly the size its
    // contents need.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceOnScreen();
}

TPlsrAnalysisForm1::~TPlsrAnalysisForm1() = default;

const OptionsRecord& TPlsrAnalysisForm1::Options() const {
    return options_ != nullptr ? *options_ : kNoOptions;
}

const LoginRecord& TPlsrAnalysisForm1::Login() const {
    return login_ != nullptr ? *login_ : kNoLogin;
}

// Menu entries are found by the object names BuildMenus gives them, so any name passed here must
// match one set there.
QAction* TPlsrAnalysisForm1::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

void TPlsrAnalysisForm1::BuildMenus() {
    using Handler = void (TPlsrAnalysisForm1::*)();
    // Each entry gets an object name so Item can find it later. Save1, Review1, Save2 and
    // Spreadsheet1 start disabled; SetSaveEnabled and FormActivate switch them on.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool enabled,
                             Handler handler = nullptr) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    item(file, "Load1", "&Load...", true, &TPlsrAnalysisForm1::Load1Click);
    item(file, "Save1", "&Save...", false, &TPlsrAnalysisForm1::Save1Click);
    file->addSeparator();
    item(file, "Properties1", "&Properties...", true, &TPlsrAnalysisForm1::Properties1Click);
    file->addSeparator();
    item(file, "PrintScreen1", "Print &Screen...", true, &TPlsrAnalysisForm1::PrintScreen1Click);
    file->addSeparator();
    item(file, "Exit1", "E&xit", true, &TPlsrAnalysisForm1::Exit1Click);

    QMenu* results = menuBar()->addMenu(QStringLiteral("&Results"));
    results->menuAction()->setObjectName(QStringLiteral("Results1"));
    item(results, "Record1", "Record Current &Measurements...", true,
         &TPlsrAnalysisForm1::Record1Click);
    item(results, "Review1", "&Review Recorded Measurements...", false,
         &TPlsrAnalysisForm1::Review1Click);
    item(results, "Save2", "&Save Recorded Measurements...", false,
         &TPlsrAnalysisForm1::Save2Click);
    results->addSeparator();
    item(results, "Clear1", "&Clear Current Measurement List", true,
         &TPlsrAnalysisForm1::Clear1Click);
    results->addSeparator();
    item(results, "Spreadsheet1", "S&preadsheet", false, &TPlsrAnalysisForm1::Spreadsheet1Click);

    // Help is a bare menu-bar action rather than a menu, so one click on it runs Help1Click
    // directly.
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    connect(help, &QAction::triggered, this, &TPlsrAnalysisForm1::Help1Click);
}

void TPlsrAnalysisForm1::WireControls() {
    AnalysisControls& c = controls_;
    // Each of the three displays gets its own gain buttons, read-out filters and box mouse
    // callbacks. Each one captures r, so a single handler per action serves every display.
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        connect(c.DispGainUp[i], &QToolButton::clicked, this, [this, r] { DispGainUpClick(r); });
        connect(c.DispGainDown[i], &QToolButton::clicked, this,
                [this, r] { DispGainDownClick(r); });
        // The read-outs are watched by eventFilter, so a mouse press on one selects that display's
        // cursor mode.
        c.CrsrEd[i]->installEventFilter(this);
        c.HorzEd[i]->installEventFilter(this);
        AnalysisDisplay* box = c.DispBox[i];
        box->mousePressed = [this, r](Qt::MouseButton b, QPoint at) { DispBoxMouseDown(r, b, at); };
        box->mouseMoved = [this, r](Qt::MouseButtons b, QPoint at) { DispBoxMouseMove(r, b, at); };
        box->mouseReleased = [this, r](Qt::MouseButton b, QPoint at) { DispBoxMouseUp(r, b, at); };
    }
    connect(c.ZmInBtn, &QPushButton::clicked, this, &TPlsrAnalysisForm1::ZmInBtnClick);
    connect(c.ZmOutBtn, &QPushButton::clicked, this, &TPlsrAnalysisForm1::ZmOutBtnClick);
    connect(c.ZmRSetBtn, &QPushButton::clicked, this, &TPlsrAnalysisForm1::ZmRSetBtnClick);
    connect(c.PRateSpin, &QSpinBox::valueChanged, this, &TPlsrAnalysisForm1::PRateSpinChange);
    // The pan buttons act while the left mouse button holds them down.
    connect(c.PanLftBtn, &QToolButton::pressed, this, &TPlsrAnalysisForm1::PanLftBtnMouseDown);
    connect(c.PanRtBtn, &QToolButton::pressed, this, &TPlsrAnalysisForm1::PanRtBtnMouseDown);
    connect(c.PanLftBtn, &QToolButton::released, this, &TPlsrAnalysisForm1::PanBtnMouseUp);
    connect(c.PanRtBtn, &QToolButton::released, this, &TPlsrAnalysisForm1::PanBtnMouseUp);
    // While a pan button is held, PanTimerTimer is the one that repeats the pan step every 100 ms.
    panTimer_.setInterval(100);
    connect(&panTimer_, &QTimer::timeout, this, &TPlsrAnalysisForm1::PanTimerTimer);
}

// The bottom right corner of the screen: under the console, which stands in the top right one.
void TPlsrAnalysisForm1::PlaceOnScreen() {
    // The window is sized first, so the corner placement uses its final fixed size.
    adjustSize();
    PlaceInCorner(*this, Corner::BottomRight);
}

bool TPlsrAnalysisForm1::event(QEvent* event) {
    // The re-initialisation may ask questions: it runs after the activation has settled.
    if (event->type() == QEvent::WindowActivate) {
        // The call is queued, so FormActivate runs from the event loop after this event returns.
        // It does nothing unless re-initialisation is due.
        QMetaObject::invokeMethod(this, &TPlsrAnalysisForm1::FormActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void TPlsrAnalysisForm1::closeEvent(QCloseEvent* event) {
    // The close is refused when FormCloseQuery reports that unsaved measurements were not settled.
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// A click on a cursor read-out selects the cursor mode of its display.
bool TPlsrAnalysisForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int r = 0; r < 3; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (watched == controls_.CrsrEd[i]) CrsrEdClick(r);
            if (watched == controls_.HorzEd[i]) HorzEdClick(r);
        }
    }
    // The base result is returned, so the press still reaches the read-out as usual after the mode
    // is selected.
    return QMainWindow::eventFilter(watched, event);
}

// --- drawing ---

long double TPlsrAnalysisForm1::TraceGain(int display) const {
    // The receiver's gain for this display, passed through UsableGain, times the display's own
    // DisplayGain. ResetViewAndCursors sets DisplayGain to 1. For example, a usable gain of 2 with
    // a DisplayGain of 1.5 gives 3.
    const auto i = static_cast<std::size_t>(display);
    return UsableGain(data_.Gains[i]) * displays_[i].DisplayGain;
}

void TPlsrAnalysisForm1::PaintDisplay(int display) {
    const auto i = static_cast<std::size_t>(display);
    DisplayState& state = displays_[i];
    const int baseline = kDisplayBoxes[i].baseline;
    DisplayContent content;
    content.printMode = view_.PrintMode;
    // The data count as empty when their object name is the literal "No Data". In that case no
    // trace is built.
    content.noData = data_.ObjectName == kNoData;
    content.objectName = data_.ObjectName.str();
    content.frequencyText = FormatFixed(2, data_.Freqs[i]) + " MHz";
    if (!content.noData) {
        content.trace = TracePoints(view_, Interval(), baseline, TraceGain(display),
                                    [this, i](std::int32_t index) -> std::optional<double> {
                                        const RecordedPoint* point = data_.Points.ItemAt(index);
                                        if (point == nullptr) return std::nullopt;
                                        return point->Samples[i];
                                    });
    }
    controls_.DispBox[i]->Paint(content);
    // Paint leaves the picture without cursor lines, so the stored cursor positions are set to -1
    // to match before RedrawCursors works from this state.
    state.CursorX = state.RefCursorX = state.HorzCursorY = -1;
    controls_.GainEd[i]->setText(ToQt(FormatFixed(2, state.DisplayGain)));
    ShowViewTexts();
    // RedrawCursors returns only the cursors it placed. ShowReadings updates the readings and
    // read-outs for just those.
    ShowReadings(display, RedrawCursors(state, *controls_.DispBox[i], view_, Interval(), baseline,
                                        TraceGain(display)));
}

void TPlsrAnalysisForm1::RepaintDisplays() {
    for (int r = 0; r < 3; ++r) PaintDisplay(r);
}

void TPlsrAnalysisForm1::ShowViewTexts() {
    controls_.Zoom1Ed->setText(ToQt(FormatFixed(2, view_.Zoom)));
    {
        const QSignalBlocker quiet(controls_.PRateSpin);
        // Blocking the spin's signals keeps this setValue from calling PRateSpinChange and acting
        // on the view a second time.
        controls_.PRateSpin->setValue(SpinForPanRate(view_.PanRate));
    }
    controls_.XStrtEd->setText(ToQt(FormatFixed(3, view_.XStart)));
    controls_.XEndEd->setText(ToQt(FormatFixed(3, view_.XEnd)));
}

// Takes placed cursors into the readings and their read-outs.
void TPlsrAnalysisForm1::ShowReadings(int display, const PlacedReadings& placed) {
    const auto i = static_cast<std::size_t>(display);
    if (placed.vertTime) {
        readings_.VertTime[i] = static_cast<double>(*placed.vertTime);
        controls_.CrsrEd[i]->setText(ToQt(FormatFixed(6, *placed.vertTime)));
    }
    if (placed.refTime) {
        // The reference time is one value shared by all displays and shown in the single CrsrXEd
        // read-out. Vertical times and horizontal values are kept per display.
        readings_.RefTime = static_cast<double>(*placed.refTime);
        controls_.CrsrXEd->setText(ToQt(FormatFixed(6, *placed.refTime)));
    }
    if (placed.horzValue) {
        readings_.HorzValue[i] = static_cast<double>(*placed.horzValue);
        controls_.HorzEd[i]->setText(ToQt(FormatExponent(5, *placed.horzValue)));
    }
}

// --- view and cursor resets ---

// The reset time axis; an empty store (or one without a usable interval) gets 0.01 s.
void TPlsrAnalysisForm1::ResetTimeAxis() {
    // Testing !(x > 0) also catches a zero, a negative or a NaN interval, none of which can lay
    // out a time axis.
    if (data_.ObjectName == kNoData || !(data_.SampleInterval > 0)) {
        data_.SampleInterval = kEmptySampleInterval;
    }
    // The interval is fixed first, so ResetView always builds the view on a positive one.
    ResetView(view_, Interval());
    controls_.ZmInBtn->setEnabled(true);
    controls_.ZmOutBtn->setEnabled(true);
}

// The view, scales and cursors as a new activation finds them.
void TPlsrAnalysisForm1::ResetViewAndCursors() {
    ResetTimeAxis();
    for (int r = 0; r < 3; ++r) {
        DisplayState& state = displays_[static_cast<std::size_t>(r)];
        state.DisplayGain = 1;
        state.ClearCursors();
        state.ReadingPending = false;
        // Every display goes back to vertical cursor mode.
        SetCursorMode(r, CursorMode::Vertical);
    }
    ClearCursorEdits();
}

void TPlsrAnalysisForm1::SetCursorMode(int display, CursorMode mode) {
    const auto i = static_cast<std::size_t>(display);
    displays_[i].Mode = mode;
    const bool vertical = mode == CursorMode::Vertical;
    // The active read-out gets the active colour. The inactive one is grey in vertical mode and
    // silver in horizontal mode.
    SetTextColour(controls_.CrsrEd[i], vertical ? kActiveText : kGreyText);
    SetTextColour(controls_.HorzEd[i], vertical ? kSilverText : kActiveText);
}

void TPlsrAnalysisForm1::ClearCursorEdits() {
    for (std::size_t i = 0; i < 3; ++i) {
        controls_.CrsrEd[i]->clear();
        controls_.HorzEd[i]->clear();
    }
    controls_.CrsrXEd->clear();
}

void TPlsrAnalysisForm1::SetSaveEnabled() {
    const bool points = !data_.Points.IsEmpty();
    Item("Save1")->setEnabled(points);
    // enableMainSave, when it is set, passes the same has-points state on to its receiver.
    if (enableMainSave) enableMainSave(points);
}

void TPlsrAnalysisForm1::ShowCaption() {
    // The caption names the loaded file only when data_.Loaded is set; otherwise the data are the
    // current recording.
    setWindowTitle(data_.Loaded ? "Analyze " + PathToQt(loadName_)
                                : QStringLiteral("Analyze Current Data"));
}

// --- activation, close, help ---

void TPlsrAnalysisForm1::FormActivate() {
    // Other activations, such as switching back from another window, leave the view, cursors and
    // menus untouched.
    if (!needsInit_ && !data_.NewData) return;
    needsInit_ = false;
    view_.PrintMode = false;
    ResetViewAndCursors();
    data_.NewData = false;
    SetSaveEnabled();
    Item("Spreadsheet1")->setEnabled(!Options().SpreadsheetProgram.empty());
    Item("Help1")->setEnabled(!Options().AnalysisHelpList.empty());
    ShowCaption();
    Item("Record1")->setEnabled(false);
    const bool listed = !measurements_.IsEmpty();
    Item("Review1")->setEnabled(listed);
    // Save2 is judged on the old saved flag before that flag is set to true, so a list left
    // unsaved stays saveable after a re-activation.
    Item("Save2")->setEnabled(listed && !measurementsSaved_);
    // A fresh view starts with the list counted as saved.
    measurementsSaved_ = true;
    readings_.Clear();
    RepaintDisplays();
    // With no points, a hint to load a file is shown; otherwise the data's properties are shown at
    // once.
    if (data_.Points.IsEmpty()) {
        platform_.prompts.Message("No Current Data to Analyze",
                                  "Select \"File\"->\"Load\" from Menu to begin.", Buttons::Ok,
                                  Icon::Information);
    } else {
        Properties1Click();
    }
}

namespace {

constexpr const char* kUnsavedMeasurementsText =
    "You have not saved all your recorded measurements!  You will lose these measurements if you "
    "Close the program.\r\n\r\nSave Recorded Measurements Now?";

}  // namespace

bool TPlsrAnalysisForm1::FormCloseQuery() {
    // A saved list lets the window hide at once. Otherwise SettleUnsavedMeasurements asks the
    // student and may save through SaveMeasurementsNow, and its answer decides the close.
    const bool hide =
        measurementsSaved_ || SettleUnsavedMeasurements(platform_.prompts, kUnsavedMeasurementsText,
                                                        [this] { return SaveMeasurementsNow(); });
    // Once the window has hidden, its next activation re-initialises everything.
    if (hide) needsInit_ = true;
    return hide;
}

bool TPlsrAnalysisForm1::SettleMeasurementsBeforeQuit() {
    // The list outlives the window's view of it: a new recording shown counts the list as saved,
    // yet lines recorded before it may be in no file.
    const bool unsaved =
        !measurements_.IsEmpty() && (!measurementsSaved_ || measurements_.HasUnwrittenLines());
    // An empty list never asks.
    return !unsaved || SettleUnsavedMeasurements(platform_.prompts, kUnsavedMeasurementsText,
                                                 [this] { return SaveMeasurementsNow(); });
}

void TPlsrAnalysisForm1::Exit1Click() {
    close();
}

void TPlsrAnalysisForm1::Properties1Click() {
    if (showDataProperties) showDataProperties();
}

void TPlsrAnalysisForm1::Help1Click() {
    const OptionsRecord& options = Options();
    if (showHelp && !options.AnalysisHelpList.empty()) {
        showHelp(options.ProgramFolder + options.AnalysisHelpList.str());
    }
}

// --- recorded data files ---

void TPlsrAnalysisForm1::Load1Click() {
    // Unsaved recorded points are guarded. Cancel keeps everything, No loads over the points, and
    // Yes loads only after a save that wrote a file.
    if (!data_.Points.IsEmpty() && !data_.Saved) {
        platform_.prompts.Beep();
        const Answer answer = platform_.prompts.Message(
            "Recorded Pulsar Data Not Saved!",
            "You have not saved your current pulsar data!  You will lose recorded pulsar data "
            "if you load without saving.\r\n\r\nSave current data now?",
            Buttons::YesNoCancel, Icon::Stop);
        if (answer == Answer::Cancel) return;
        // A save that wrote nothing (cancelled or failed) stops the load: the data stay.
        if (answer == Answer::Yes && !SaveRecordedData()) return;
    }
    const FileRequest request{"Select Data File to Load", loadFolder_, loadName_, kPlrFilter,
                              kPlrExtension};
    std::optional<std::string> path;
    // Yes reopens the dialog, No accepts the other extension, and Cancel or a dismissed dialog
    // abandons the load.
    for (;;) {
        path = platform_.prompts.OpenFile(request);
        if (!path) return;
        if (HasPlrExtension(*path)) break;
        const Answer answer = platform_.prompts.Message(
            kExtensionTitle,
            "The extension on the file you selected is not \".PLR\".  Loading a file in the "
            "wrong format will cause errors!\r\n\r\nDo you want to change your selection?",
            Buttons::YesNoCancel, Icon::Stop);
        if (answer == Answer::Cancel) return;
        if (answer == Answer::No) break;
    }

    // A file that could not be read at all leaves the data shown, and with them the caption,
    // the names and the view, as they were; a damaged one replaced them with what it held.
    if (!data_.LoadFromFile(*path) && data_.IOCode() != io::InvalidInput) return;
    // The recording actions are switched off for the newly loaded data.
    for (const char* name : {"Record1", "Save2", "Review1"}) Item(name)->setEnabled(false);
    loadFolder_ = FolderOf(*path);
    loadName_ = NameOf(*path);
    ShowCaption();
    SetSaveEnabled();
    ResetViewAndCursors();
    // The zoom is reset after the view, and then the loaded data's properties are shown.
    ZmRSetBtnClick();
    Properties1Click();
}

// Returns true only when a file was written, which Load1Click relies on before it replaces the
// data.
bool TPlsrAnalysisForm1::SaveRecordedData() {
    if (data_.Points.IsEmpty()) {
        platform_.prompts.Message("List Is Empty!", "No Recorded Data to Save!", Buttons::Ok,
                                  Icon::Warning);
        return false;
    }
    // The proposal is a name that is free in the folder the dialog opens in.
    const std::string folder =
        saveFolder_.empty() ? WithTrailingSlash(platform_.system.CurrentFolder()) : saveFolder_;
    const std::string proposal =
        ProposeSaveName(saveName_, Login().StudentId.str(),
                        [&folder](const std::string& name) { return FileExists(folder + name); });
    const FileRequest request{"Select File Name for Save", saveFolder_, proposal, kPlrFilter,
                              kPlrExtension};
    std::optional<std::string> path;
    // Same choice as in loading: Yes asks again, No keeps the other extension, and Cancel or a
    // dismissed dialog saves nothing.
    for (;;) {
        path = platform_.prompts.SaveFile(request);
        if (!path) return false;
        if (HasPlrExtension(*path)) break;
        const Answer answer = platform_.prompts.Message(
            kExtensionTitle,
            "The file extension you specified is not \".PLR\".  This may lead to confusion and "
            "errors when identfying and loading the file." +
                std::string(kRetypeNameQuestion),
            Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::No) break;
    }
    if (!data_.SaveToFile(*path)) return false;
    // The folder and name are kept only after a successful write, so the next proposal starts from
    // the last file saved.
    saveFolder_ = FolderOf(*path);
    saveName_ = NameOf(*path);
    return true;
}

// --- printing ---

void TPlsrAnalysisForm1::PrintScreen1Click() {
    // The page shows every display in vertical cursor mode; a print that did not come about
    // gives each display its own mode back.
    std::array<CursorMode, 3> modes{};
    for (std::size_t i = 0; i < 3; ++i) modes[i] = displays_[i].Mode;
    for (int r = 0; r < 3; ++r) CrsrEdClick(r);
    view_.PrintMode = true;
    RepaintDisplays();
    // The grab happens after the repaint in print colours, so the image holds the print pictures.
    const QImage image = centralWidget()->grab().toImage();
    // The screen colours come back however the printing ends.
    struct Restore {
        TPlsrAnalysisForm1& form;
        // As a destructor, it also runs when printing returns early or throws. It repaints in
        // screen colours and re-enables the window.
        ~Restore() {
            form.view_.PrintMode = false;
            form.setEnabled(true);
            form.RepaintDisplays();
        }
    } restore{*this};
    const BusyCursor busy(platform_.prompts);
    // The window takes no input while the report prints.
    setEnabled(false);
    if (!PrintAnalysisReport(platform_, image, data_, Login(), Options())) {
        // On failure, each display gets back the mode saved before the switch. After a successful
        // print, all displays stay in vertical mode.
        for (int r = 0; r < 3; ++r) SetCursorMode(r, modes[static_cast<std::size_t>(r)]);
    }
}

}  // namespace lab
