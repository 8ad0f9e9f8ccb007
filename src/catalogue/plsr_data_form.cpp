/*
 * Implements the pulsar browser window: read-only fields in the upper group show one catalogue
 * record, and the lower group derives the period on a date and a distance from the record's DM and
 * an electron density. ShowRecord opens the window on the record OpeningRecordIndex picks for the
 * beam pulsar and resets date and density. ShowIndex makes a record current by index, and
 * DisplayShown fills every field and ends in DisplayDerived. Prev, Next and Find all move through
 * ShowIndex, while Update and Reset change only dateJD_ and density_ and redraw the derived
 * fields. Typing in the date or density field enables Update; Update, Reset and each opening
 * disable it again.
 */
#include "catalogue/plsr_data_form.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "catalogue/pulsar_data.h"
#include "catalogue/search_input_dlg.h"
#include "foundation/text_fields.h"
#include "platform/text_bridge.h"
#include "platform/text_edits.h"
#include "settings/options_record.h"

namespace lab {

namespace {

constexpr char kApplicationTitle[] = "Skyhollow";

// Fields are read-only unless asked otherwise; only the date and density fields are created
// editable.
QLineEdit* Field(QWidget* owner, const char* name, bool editable = false) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(!editable);
    return field;
}

QLabel* Label(QWidget* owner, const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromLatin1(text), owner);
    if (buddy != nullptr) label->setBuddy(buddy);
    return label;
}

// A label and, to its right, one field spanning the rest of the grid row.
void AddRow(QGridLayout* grid, int row, QWidget* owner, const char* text, QLineEdit* field) {
    // Column 0 holds the label and columns 1 to 3 the field, the same three columns that
    // AddTripleRow fills.
    grid->addWidget(Label(owner, text, field), row, 0);
    grid->addWidget(field, row, 1, 1, 3);
}

// A label, then three fields each with its unit above.
void AddTripleRow(QGridLayout* grid, int row, QWidget* owner, const char* text,
                  const char* const units[3], QLineEdit* const fields[3]) {
    // Each triple takes two grid rows, with the units on `row` and the label and fields on `row +
    // 1`, so callers advance by two.
    grid->addWidget(Label(owner, text, fields[0]), row + 1, 0);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(Label(owner, units[i]), row, i + 1);
        grid->addWidget(fields[i], row + 1, i + 1);
    }
}

std::string Text(const QLineEdit* field) {
    return FromQt(field->text());
}

}  // namespace

TPlsrDataForm1::TPlsrDataForm1(Platform& platform, PlsrList& catalogue,
                               const StationTime& stationTime, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      catalogue_(catalogue),
      stationTime_(stationTime),
      density_(kDefaultElectronDensity) {
    setWindowTitle(QStringLiteral("Pulsar Parameters"));
    setWindowFlag(Qt::Window, true);
    // Closing destroys the window, so its owner must not assume it still exists after Exit or a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(458, 479);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* find = file->addAction(QStringLiteral("Find &Pulsar..."));
    find->setObjectName(QStringLiteral("FindPulsar1"));
    connect(find, &QAction::triggered, this, &TPlsrDataForm1::FindPulsar1Click);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, &TPlsrDataForm1::Exit1Click);
    // Help starts disabled; ShowRecord enables it once a handler and a help topic list are
    // present.
    help_ = menuBar()->addAction(QStringLiteral("&Help"));
    help_->setObjectName(QStringLiteral("Help1"));
    help_->setEnabled(false);
    // The lambda calls whatever handler is set when the action fires, so SetHelpHandler can come
    // after construction.
    connect(help_, &QAction::triggered, this, [this] {
        if (helpHandler_) helpHandler_();
    });

    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Catalogue values.
    auto* upper = new QGroupBox(central);
    auto* grid = new QGridLayout(upper);
    b50Ed_ = Field(upper, "B50Ed");
    j00Ed_ = Field(upper, "J00Ed");
    raHr_ = Field(upper, "RAHr");
    raMin_ = Field(upper, "RAMin");
    raSec_ = Field(upper, "RASec");
    decDeg_ = Field(upper, "DecDeg");
    decMin_ = Field(upper, "DecMin");
    decSec_ = Field(upper, "DecSec");
    pEd_ = Field(upper, "PEd");
    pDtEd_ = Field(upper, "PDtEd");
    pEpEd_ = Field(upper, "PEpEd");
    bkgEd_ = Field(upper, "BkgEd");
    dmEd_ = Field(upper, "DMEd");
    w50Ed_ = Field(upper, "W50Ed");
    s400Ed_ = Field(upper, "S400Ed");
    s600Ed_ = Field(upper, "S600Ed");
    s1400Ed_ = Field(upper, "S1400Ed");

    int row = 0;
    AddRow(grid, row++, upper, "B1950 Name:", b50Ed_);
    AddRow(grid, row++, upper, "J2000 Name:", j00Ed_);
    static const char* const raUnits[3] = {"Hrs", "Min", "Sec"};
    QLineEdit* const raFields[3] = {raHr_, raMin_, raSec_};
    AddTripleRow(grid, row, upper, "J2000 Right Ascension:", raUnits, raFields);
    // Example: the two name rows use grid rows 0 and 1, the RA units and fields 2 and 3, and the
    // declination 4 and 5, so P lands on row 6.
    row += 2;
    static const char* const decUnits[3] = {"Deg", "Min", "Sec"};
    QLineEdit* const decFields[3] = {decDeg_, decMin_, decSec_};
    AddTripleRow(grid, row, upper, "Declination:", decUnits, decFields);
    row += 2;
    AddRow(grid, row++, upper, "P (Secs):", pEd_);
    AddRow(grid, row++, upper, "PDot (S/S):", pDtEd_);
    AddRow(grid, row++, upper, "PEpoch (MJD):", pEpEd_);
    AddRow(grid, row++, upper, "Sky Bkgrnd (K):", bkgEd_);
    AddRow(grid, row++, upper, "Dispersion (pc/cm^3):", dmEd_);
    AddRow(grid, row++, upper, "Pls Width (ms):", w50Ed_);
    // The heading spans all four columns, and the flux triple below it has an empty label.
    grid->addWidget(Label(upper, "Time Averaged Flux Densities (mJy):"), row++, 0, 1, 4);
    static const char* const fluxUnits[3] = {"S400:", "S600:", "S1400:"};
    QLineEdit* const fluxFields[3] = {s400Ed_, s600Ed_, s1400Ed_};
    AddTripleRow(grid, row, upper, "", fluxUnits, fluxFields);

    auto* prevBtn = new QPushButton(QStringLiteral("&Prev"), central);
    prevBtn->setObjectName(QStringLiteral("PrevBtn"));
    // Prev, Next and Reset have auto-default off, which leaves Update as the only button
    // SetUpdateEnabled makes default.
    prevBtn->setAutoDefault(false);
    connect(prevBtn, &QPushButton::clicked, this, &TPlsrDataForm1::PrevBtnClick);
    auto* nextBtn = new QPushButton(QStringLiteral("&Next"), central);
    nextBtn->setObjectName(QStringLiteral("NextBtn"));
    nextBtn->setAutoDefault(false);
    connect(nextBtn, &QPushButton::clicked, this, &TPlsrDataForm1::NextBtnClick);
    auto* stepRow = new QHBoxLayout;
    stepRow->addStretch();
    stepRow->addWidget(prevBtn);
    stepRow->addWidget(nextBtn);
    stepRow->addStretch();

    // Derived quantities.
    auto* lower = new QGroupBox(QStringLiteral("Derived Quantities"), central);
    auto* derived = new QGridLayout(lower);
    jdEd_ = Field(lower, "JDEd", true);
    jdEd_->setToolTip(QStringLiteral("Julian Date minus 2,400,000"));
    dnstyEd_ = Field(lower, "DnstyEd", true);
    dnstyEd_->setToolTip(QStringLiteral("Electrons/cm^3"));
    prdEd_ = Field(lower, "PrdEd");
    distEd_ = Field(lower, "DistEd");
    derived->addWidget(Label(lower, "Date (MJD):", jdEd_), 0, 0);
    derived->addWidget(jdEd_, 0, 1);
    derived->addWidget(Label(lower, "Electron Density:", dnstyEd_), 0, 2);
    derived->addWidget(dnstyEd_, 0, 3);
    derived->addWidget(Label(lower, "Period (S):", prdEd_), 1, 0);
    derived->addWidget(prdEd_, 1, 1);
    derived->addWidget(Label(lower, "Distance (PC):", distEd_), 1, 2);
    derived->addWidget(distEd_, 1, 3);
    updateBtn_ = new QPushButton(QStringLiteral("&Update"), lower);
    updateBtn_->setObjectName(QStringLiteral("UpdateBtn"));
    // Update starts disabled, and only an edit of the date or density field enables it.
    updateBtn_->setEnabled(false);
    connect(updateBtn_, &QPushButton::clicked, this, &TPlsrDataForm1::UpdateBtnClick);
    resetBtn_ = new QPushButton(QStringLiteral("&Reset"), lower);
    resetBtn_->setObjectName(QStringLiteral("ResetBtn"));
    resetBtn_->setAutoDefault(false);
    connect(resetBtn_, &QPushButton::clicked, this, &TPlsrDataForm1::ResetBtnClick);
    derived->addWidget(updateBtn_, 2, 1);
    derived->addWidget(resetBtn_, 2, 3);

    // textEdited fires for user typing but not for setText, so DisplayDerived refilling these
    // fields does not enable Update.
    connect(jdEd_, &QLineEdit::textEdited, this, &TPlsrDataForm1::DerivedEdited);
    connect(dnstyEd_, &QLineEdit::textEdited, this, &TPlsrDataForm1::DerivedEdited);
    // Update is the default button once a field has changed: Enter in either field presses it.
    for (QLineEdit* edit : {jdEd_, dnstyEd_}) {
        // While Update is disabled, Enter in either field does nothing.
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (updateBtn_->isEnabled()) UpdateBtnClick();
        });
    }

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(upper);
    layout->addLayout(stepRow);
    layout->addWidget(lower);
    GuardTextEdits(*this);
}

TPlsrDataForm1::~TPlsrDataForm1() = default;

void TPlsrDataForm1::SetHelpHandler(std::function<void()> handler) {
    helpHandler_ = std::move(handler);
}

void TPlsrDataForm1::ShowRecord(const PlsrRec* beamPulsarOrNull) {
    RecordList<PlsrRec>& records = catalogue_.Records();
    // An unopened or empty catalogue leaves the window as it was and does not show it.
    if (!catalogue_.Opened() || records.IsEmpty()) return;

    // The beam pulsar is copied, so the caller's record need not outlive the call; without one a
    // default PlsrRec is kept, and that is what the search dialog receives.
    beamPulsar_ = beamPulsarOrNull != nullptr ? *beamPulsarOrNull : PlsrRec();
    ShowIndex(OpeningRecordIndex(records, &beamPulsar_));

    // Help is reconsidered on every opening, because the options and handler may have been set
    // since construction.
    help_->setEnabled(helpHandler_ && options_ != nullptr && !options_->PulsarListHelpList.empty());
    // Each opening resets the date to the station clock and the density to its default, dropping
    // earlier edits.
    dateJD_ = JulianDate(stationTime_);
    density_ = kDefaultElectronDensity;
    DisplayDerived();
    SetUpdateEnabled(false);

    // A minimized or maximized window is restored first, so that the centring below moves a
    // normal-sized frame.
    if (isMinimized() || isMaximized()) showNormal();
    if (const QScreen* screen = this->screen()) {
        // frameGeometry includes the window frame, so the whole window is centred on the screen's
        // available area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void TPlsrDataForm1::ShowIndex(std::int32_t index) {
    PlsrRec* rec = catalogue_.Records().ItemAt(index);
    // An index with no record leaves shown_, shownIndex_ and the display unchanged.
    if (rec == nullptr) return;
    shown_ = rec;
    shownIndex_ = index;
    DisplayShown();
}

void TPlsrDataForm1::DisplayShown() {
    if (shown_ == nullptr) return;
    // All record texts come from PulsarTexts at once; the derived fields are then recomputed for
    // the new record with the current date and density.
    const PulsarFieldTexts t = PulsarTexts(*shown_);
    b50Ed_->setText(ToQt(t.B50Name));
    j00Ed_->setText(ToQt(t.J00Name));
    raHr_->setText(ToQt(t.RAHr));
    raMin_->setText(ToQt(t.RAMin));
    raSec_->setText(ToQt(t.RASec));
    decDeg_->setText(ToQt(t.DecDeg));
    decMin_->setText(ToQt(t.DecMin));
    decSec_->setText(ToQt(t.DecSec));
    pEd_->setText(ToQt(t.P));
    pDtEd_->setText(ToQt(t.PDot));
    pEpEd_->setText(ToQt(t.PEpoch));
    bkgEd_->setText(ToQt(t.Bkg));
    dmEd_->setText(ToQt(t.DM));
    w50Ed_->setText(ToQt(t.W50));
    s400Ed_->setText(ToQt(t.S400));
    s600Ed_->setText(ToQt(t.S600));
    s1400Ed_->setText(ToQt(t.S1400));
    DisplayDerived();
}

void TPlsrDataForm1::DisplayDerived() {
    jdEd_->setText(ToQt(BrowserDateText(dateJD_)));
    dnstyEd_->setText(ToQt(DensityText(density_)));
    // The date and density fields are refilled even with no record shown; period and distance need
    // a record and otherwise keep their previous text.
    if (shown_ == nullptr) return;
    prdEd_->setText(ToQt(PeriodText(*shown_, dateJD_)));
    distEd_->setText(ToQt(DistanceText(shown_->DM, density_)));
}

void TPlsrDataForm1::SetUpdateEnabled(bool enabled) {
    updateBtn_->setEnabled(enabled);
    // Update is the default button only while it is enabled, so Enter presses it only after an
    // edit.
    updateBtn_->setDefault(enabled);
    updateBtn_->setAutoDefault(enabled);
}

void TPlsrDataForm1::DerivedEdited() {
    SetUpdateEnabled(true);
}

// Prev and Next step from the record on display, not from wherever the catalogue's shared
// cursor has since been moved by a nearest-pulsar search.
void TPlsrDataForm1::PrevBtnClick() {
    // At the first record, or before any record is shown, the click only beeps.
    if (shown_ == nullptr || shownIndex_ <= 0) {
        platform_.prompts.Beep();
        return;
    }
    ShowIndex(shownIndex_ - 1);
}

void TPlsrDataForm1::NextBtnClick() {
    // LastIndex bounds Next, so at the last record the click only beeps.
    if (shown_ == nullptr || shownIndex_ >= catalogue_.Records().LastIndex()) {
        platform_.prompts.Beep();
        return;
    }
    ShowIndex(shownIndex_ + 1);
}

void TPlsrDataForm1::FindPulsar1Click() {
    // The search dialog is made once and reused, and Prepare is called before each run with the id
    // mode (0 without options) and the beam pulsar.
    if (searchDlg_ == nullptr) searchDlg_ = new TSearchInput1(this);
    searchDlg_->Prepare(options_ != nullptr ? options_->PulsarIdMode : 0, &beamPulsar_);
    if (platform_.dialogs.Run(*searchDlg_) != QDialog::Accepted) return;

    const std::string name = searchDlg_->SearchName.str();
    // SearchType 2 searches J2000 names; any other value searches B1950 names.
    const PulsarNameType type =
        searchDlg_->SearchType == 2 ? PulsarNameType::J2000 : PulsarNameType::B1950;
    const std::int32_t found = FindPulsarByName(catalogue_.Records(), name, type);
    // A name that is not found leaves the shown record unchanged.
    if (found < 0) {
        platform_.prompts.Message("Error", "\"" + name + "\" Not Found in List!", Buttons::Ok,
                                  Icon::Stop);
        return;
    }
    ShowIndex(found);
}

void TPlsrDataForm1::UpdateBtnClick() {
    // Both fields are read before either value changes, so a bad one changes nothing.
    std::optional<long double> date;
    std::optional<long double> density;
    try {
        // An empty field keeps its current value. The date field shows a reduced date, so
        // kBrowserDateOffset is added back: typing 60000 stores 60000 plus kBrowserDateOffset.
        if (!jdEd_->text().isEmpty()) date = StrToReal(Text(jdEd_)) + kBrowserDateOffset;
        if (!dnstyEd_->text().isEmpty()) density = StrToReal(Text(dnstyEd_));
    } catch (const ConversionError& error) {
        platform_.prompts.Message(kApplicationTitle, error.what(), Buttons::Ok, Icon::Stop);
        return;
    }
    // The values are stored only after both have parsed, and DisplayDerived then rewrites both
    // fields in their display format.
    if (date) dateJD_ = *date;
    if (density) density_ = *density;
    DisplayDerived();
    SetUpdateEnabled(false);
}

void TPlsrDataForm1::ResetBtnClick() {
    // The same reset as an opening, but the shown record stays.
    dateJD_ = JulianDate(stationTime_);
    density_ = kDefaultElectronDensity;
    DisplayDerived();
    SetUpdateEnabled(false);
}

void TPlsrDataForm1::Exit1Click() {
    // The pointer is nulled with the delete, so FindPulsar1Click would build a new dialog instead
    // of using a deleted one.
    delete searchDlg_;
    searchDlg_ = nullptr;
    close();  // the window deletes itself; the main window's QPointer forgets it
}

}  // namespace lab
