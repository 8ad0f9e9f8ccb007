/*
 * Builds the simulation options form and moves values between its controls and the record held by
 * an OptsObj. Showing the dialog copies the record and fills the controls; OK writes switches,
 * then numbers, then the table number and password straight into the record, while every other way
 * out copies the saved record back. The Station and Files buttons run their own dialogs on the
 * same OptsObj and then reload the controls from the record.
 */
#include "settings/options_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <initializer_list>

#include "foundation/number_format.h"
#include "foundation/text_fields.h"
#include "platform/text_bridge.h"
#include "settings/file_opts_dlg.h"
#include "settings/options_conversions.h"
#include "settings/password_dlg.h"
#include "settings/station_dlg.h"
#include "settings/stored_edit.h"

namespace lab {

namespace {

// MaxSlewRate holds one of these two after OK; the Fast Slewing box shows checked only for exactly
// 5, so any other stored rate is written back as 4.
constexpr std::uint8_t kFastSlewRate = 5;
constexpr std::uint8_t kNormalSlewRate = 4;

// A maxLength of 0 leaves the edit's own length limit in place.
QLineEdit* NumberEdit(QWidget* parent, const char* name, const QString& hint, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

// A captioned group of radio buttons; the button ids are the item indexes.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption,
                      std::initializer_list<const char*> items, QButtonGroup*& group) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int index = 0;
    for (const char* item : items) {
        auto* radio = new QRadioButton(QString::fromLatin1(item), box);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(index));
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    return box;
}

// An index with no button, such as a stored type beyond the three items, checks nothing; the group
// then reports no checked id and StoreSwitches keeps the stored value.
void Check(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

std::uint8_t Checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

std::string Text(const QLineEdit* edit) {
    return FromQt(edit->text());
}

}  // namespace

// Only builds the widgets; the record is read when the dialog is shown, so the controls show the
// record as it stands at that moment.
TOptionsDlg::TOptionsDlg(Platform& platform, OptsObj* options, QWidget* parent)
    : QDialog(parent), platform_(platform), options_(options) {
    setWindowTitle(QStringLiteral("Simulation Options"));

    // Numeric parameters, in tab order.
    horzEd_ =
        NumberEdit(this, "HorzEd", QStringLiteral("Limiting height above horizon (in degrees)."));
    apertureEd_ =
        NumberEdit(this, "ApertureEd", QStringLiteral("Effective Antenna Aperture in Meters"));
    slwTmrEd_ = NumberEdit(this, "SlwTmrEd", QStringLiteral("Slew Increment in ArcSecs "));
    gainEd_ = NumberEdit(this, "GainEd",
                         QStringLiteral("Adjust value to \"tune\" overall receiver gain."));
    noiseEd_ =
        NumberEdit(this, "NoiseEd", QStringLiteral("Adjust value to vary the background level."));
    beamEd_ = NumberEdit(this, "BeamEd",
                         QStringLiteral("Beam width in Degs.  (0 -> Use calculated HPBW)"));
    tempEd_ =
        NumberEdit(this, "TempEd", QStringLiteral("Effective Temperature of Detector System (K)"));
    syncEd_ = NumberEdit(this, "SyncEd", QStringLiteral("See Documentation Before Changing!"), 9);
    freqEd_ =
        NumberEdit(this, "FreqEd",
                   QStringLiteral("Sample Rate (Hz) for generated sound - see Documentation."), 9);

    auto* parameters = new QGroupBox(QStringLiteral("&Parameters"), this);
    auto* form = new QFormLayout(parameters);
    form->addRow(QStringLiteral("Horizon Limit"), horzEd_);
    form->addRow(QStringLiteral("Antenna Aperture"), apertureEd_);
    form->addRow(QStringLiteral("Base Slew Rate"), slwTmrEd_);
    form->addRow(QStringLiteral("Base Gain Factor"), gainEd_);
    form->addRow(QStringLiteral("Background Base"), noiseEd_);
    form->addRow(QStringLiteral("Beam Width"), beamEd_);
    form->addRow(QStringLiteral("Detector Temperature"), tempEd_);
    form->addRow(QStringLiteral("Sound Sync Factor"), syncEd_);
    form->addRow(QStringLiteral("Sound Sample Rate"), freqEd_);
    for (QLineEdit* edit :
         {horzEd_, apertureEd_, slwTmrEd_, gainEd_, noiseEd_, beamEd_, tempEd_, syncEd_, freqEd_}) {
        edit->setMaximumWidth(110);
    }

    // Lab table and password.
    tblNumEd_ = NumberEdit(this, "TblNumEd", QStringLiteral("Alphanumeric, 4 characters max."), 4);
    pwEd_ = NumberEdit(this, "PWEd",
                       QStringLiteral("Alphanumeric, case sensitive, 16 characters max."), 16);
    pwEd_->setEchoMode(QLineEdit::Password);
    // Masks the password with '#' by handing the style sheet that character's code.
    pwEd_->setStyleSheet(
        QStringLiteral("lineedit-password-character: %1;").arg(static_cast<int>('#')));
    auto* access = new QFormLayout;
    access->addRow(QStringLiteral("Lab Table Number:"), tblNumEd_);
    access->addRow(QStringLiteral("Password:"), pwEd_);
    tblNumEd_->setMaximumWidth(60);

    // Switches.
    demoBox_ = Box(this, "DemoBox", QStringLiteral("Demonstration Mode"),
                   QStringLiteral("In Demonstration Mode, the Login is not required."));
    slewBox_ = Box(this, "SlewBox", QStringLiteral("Limit Slewing"),
                   QStringLiteral("If enabled, telescope cannot point below Horizon Limit."));
    fastSlwBox_ = Box(this, "FastSlwBox", QStringLiteral("Fast Slewing"),
                      QStringLiteral("Enables fastest (unrealistic) slewing rate."));
    plsrPlotBox_ = Box(this, "PlsrPlotBox", QStringLiteral("Plot Pulsar Positions"),
                       QStringLiteral("If enabled, pulsar positions will appear on sky map."));
    htObjFlBox_ = Box(this, "HtObjFlBox", QStringLiteral("Write Hot List File"),
                      QStringLiteral("If enabled, modified Hot List can be saved to file."));
    hlPosBox_ = Box(this, "HLPosBox", QStringLiteral("Exact Pos for Hot List"),
                    QStringLiteral("Use catalog position (not scope coords) for Hot List items."));
    soundOptBox_ = Box(this, "SoundOptBox", QStringLiteral("Sound Features"),
                       QStringLiteral("Activate Pulsar Sounds from receiver, and other sounds."));
    testModeBox_ = Box(this, "TestModeBox", QStringLiteral("Test Mode"),
                       QStringLiteral("In Test Mode, slewing to selected positions is "
                                      "instantaneous and \"Preferences\" is always enabled."));
    accessPlsrBox_ = Box(this, "AccessPlsrBox", QStringLiteral("Access Pulsar List"),
                         QStringLiteral("Enable access to table of pulsar data."));
    adminBox_ = Box(this, "AdminBox", QStringLiteral("\"Administrator\""),
                    QStringLiteral("Ck if you are the administrator of this program in a "
                                   "multi-user environment."));

    auto* switches = new QGroupBox(QStringLiteral("Optio&ns"), this);
    auto* switchLayout = new QVBoxLayout(switches);
    for (QCheckBox* box : {demoBox_, slewBox_, fastSlwBox_, plsrPlotBox_, htObjFlBox_, hlPosBox_,
                           soundOptBox_, testModeBox_, accessPlsrBox_}) {
        switchLayout->addWidget(box);
    }
    auto* special = new QGroupBox(QStringLiteral("\"Special\""), this);
    auto* specialLayout = new QVBoxLayout(special);
    specialLayout->addWidget(adminBox_);

    // The button ids 0, 1 and 2 are the values TelescopeType and PulsarIdMode hold.
    QGroupBox* scope =
        RadioGroup(this, "ScopeGrp", QStringLiteral("&Telescope Type"),
                   {"Fully Steerable", "Transit Only", "Arecibo (Near Zenith)"}, scopeGrp_);
    QGroupBox* ident =
        RadioGroup(this, "IDGrp", QStringLiteral("Pulsar &Identification"),
                   {"Do Not Identify Pulsar", "Use B1950 Name", "Use J2000 Name"}, idGrp_);

    // Buttons.
    auto* timeBtn = new QPushButton(QStringLiteral("&Station..."), this);
    timeBtn->setObjectName(QStringLiteral("TimeBtn"));
    timeBtn->setToolTip(QStringLiteral("Set location & time parameters."));
    timeBtn->setAutoDefault(false);
    connect(timeBtn, &QPushButton::clicked, this, &TOptionsDlg::TimeBtnClick);
    auto* filesBtn = new QPushButton(QStringLiteral("&Files..."), this);
    filesBtn->setObjectName(QStringLiteral("FilesBtn"));
    filesBtn->setToolTip(QStringLiteral("Set names and path(s) for data, bitmaps & software."));
    filesBtn->setAutoDefault(false);
    connect(filesBtn, &QPushButton::clicked, this, &TOptionsDlg::FilesBtnClick);
    auto* okBtn = new QPushButton(QStringLiteral("&OK"), this);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    // OK is the only default button; the others switch auto-default off so that Enter in any edit
    // presses OK.
    okBtn->setDefault(true);
    connect(okBtn, &QPushButton::clicked, this, &TOptionsDlg::OKBtnClick);
    auto* cancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn->setAutoDefault(false);
    connect(cancelBtn, &QPushButton::clicked, this, &TOptionsDlg::CancelBtnClick);

    auto* left = new QVBoxLayout;
    left->addWidget(parameters);
    left->addLayout(access);
    left->addWidget(special);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(switches);
    right->addWidget(scope);
    right->addWidget(ident);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(timeBtn);
    buttons->addWidget(filesBtn);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Tab moves through the nine numeric edits in the order of the Parameters form.
    setTabOrder(horzEd_, apertureEd_);
    setTabOrder(apertureEd_, slwTmrEd_);
    setTabOrder(slwTmrEd_, gainEd_);
    setTabOrder(gainEd_, noiseEd_);
    setTabOrder(noiseEd_, beamEd_);
    setTabOrder(beamEd_, tempEd_);
    setTabOrder(tempEd_, syncEd_);
    setTabOrder(syncEd_, freqEd_);
}

OptionsRecord* TOptionsDlg::Record() const {
    // Null when the dialog was made without an OptsObj; every reader of the record checks for
    // that.
    return options_ != nullptr ? &options_->Record() : nullptr;
}

void TOptionsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show requested by the program reloads the record; spontaneous show events come from
    // the window system, such as restoring a minimised window, and would otherwise throw away what
    // was typed.
    if (!event->spontaneous()) Activate();
}

void TOptionsDlg::Activate() {
    OptionsRecord* record = Record();
    if (record == nullptr) {
        platform_.prompts.Message("Cannot Modify Options!", "No Options Assigned!", Buttons::Ok,
                                  Icon::Warning);
        return;
    }
    // This copy is what reject puts back; hasCopy_ stays false when there is no record, so reject
    // then restores nothing.
    saved_ = *record;
    hasCopy_ = true;
    FillControls(*record);
    horzEd_->setFocus();
    horzEd_->selectAll();
}

void TOptionsDlg::FillControls(const OptionsRecord& r) {
    // Example: a stored gain of 1.234 shows as "1.23"; if that edit is left alone, OK keeps 1.234
    // rather than 1.23.
    ShowStored(horzEd_, HorizonText(r.HorizonLimit));
    ShowStored(apertureEd_, FormatFixed(0, r.Aperture));
    ShowStored(slwTmrEd_, FormatFixed(0, r.BaseSlewRate));
    ShowStored(gainEd_, FormatFixed(2, r.BaseGain));
    ShowStored(noiseEd_, FormatFixed(0, r.BackgroundBase));
    ShowStored(beamEd_, FormatFixed(2, r.BeamWidth));
    ShowStored(tempEd_, FormatFixed(1, r.DetectorTemp));
    ShowStored(syncEd_, FormatFixed(5, r.SoundSyncFactor));
    ShowStored(freqEd_, FormatFixed(0, r.SoundSampleRate));

    ShowStored(tblNumEd_, r.TableNumber.str());
    // The edit holds the plain password so that ChangePassword can tell a change by comparing it
    // with the stored one.
    ShowStored(pwEd_, OptsObj::UnscramblePassword(r.Password, r.PasswordLength));

    Check(scopeGrp_, r.TelescopeType);
    Check(idGrp_, r.PulsarIdMode);
    // The box is inverted: a checked Demonstration Mode means LoginRequired is 0.
    demoBox_->setChecked(r.LoginRequired == 0);
    slewBox_->setChecked(r.LimitSlewing != 0);
    fastSlwBox_->setChecked(r.MaxSlewRate == kFastSlewRate);
    plsrPlotBox_->setChecked(r.PlotPulsars != 0);
    htObjFlBox_->setChecked(r.WriteHotList != 0);
    hlPosBox_->setChecked(r.ExactHotListPos != 0);
    soundOptBox_->setChecked(r.SoundFeatures != 0);
    testModeBox_->setChecked(r.TestMode != 0);
    accessPlsrBox_->setChecked(r.AccessPulsarList != 0);
    adminBox_->setChecked(r.Administrator != 0);
}

void TOptionsDlg::StoreSwitches(OptionsRecord& r) const {
    // checkedId is -1 when no button of the group is checked; the stored value is then left as it
    // was.
    if (scopeGrp_->checkedId() >= 0) {
        r.TelescopeType = static_cast<std::uint8_t>(scopeGrp_->checkedId());
    }
    if (idGrp_->checkedId() >= 0) r.PulsarIdMode = static_cast<std::uint8_t>(idGrp_->checkedId());
    r.LoginRequired = demoBox_->isChecked() ? 0 : 1;
    r.LimitSlewing = Checked(slewBox_);
    r.MaxSlewRate = fastSlwBox_->isChecked() ? kFastSlewRate : kNormalSlewRate;
    r.PlotPulsars = Checked(plsrPlotBox_);
    r.WriteHotList = Checked(htObjFlBox_);
    r.ExactHotListPos = Checked(hlPosBox_);
    r.SoundFeatures = Checked(soundOptBox_);
    r.TestMode = Checked(testModeBox_);
    r.AccessPulsarList = Checked(accessPlsrBox_);
    r.Administrator = Checked(adminBox_);
}

// Each field is stored as soon as its text converts, so that fields before a bad text keep
// their new values; the first bad text throws ConversionError. Every text is converted, but a
// field whose edit nobody changed keeps its exact value rather than the one rounded for showing.
void TOptionsDlg::StoreNumbers(OptionsRecord& r) const {
    const auto store = [](auto& field, const QLineEdit* edit, auto convert) {
        const auto typed = convert(Text(edit));
        if (Edited(edit)) field = typed;
    };
    // Fields are stored in this order, not the form's: sync factor and sample rate come before
    // gain, so a bad gain text leaves new sync and rate values already in the record.
    store(r.HorizonLimit, horzEd_, HorizonFromText);
    store(r.Aperture, apertureEd_, RoundedInt32FromText);
    store(r.BaseSlewRate, slwTmrEd_, RoundedInt32FromText);
    store(r.SoundSyncFactor, syncEd_, SyncFactorFromText);
    store(r.SoundSampleRate, freqEd_, RoundedWordFromText);
    store(r.BaseGain, gainEd_, SingleFromText);
    store(r.BackgroundBase, noiseEd_, RoundedInt32FromText);
    store(r.BeamWidth, beamEd_, SingleFromText);
    store(r.DetectorTemp, tempEd_, SingleFromText);
}

void TOptionsDlg::ChangePassword(OptionsRecord& r) {
    const std::string typed = Text(pwEd_);
    // Unchanged text skips the confirmation dialog, so OK without touching the password asks
    // nothing.
    if (typed == OptsObj::UnscramblePassword(r.Password, r.PasswordLength)) return;

    TPasswordDlg1 confirm(platform_, this);
    // The confirmation dialog reads the new password through this pointer, which is cleared after
    // the run so the dialog keeps no pointer to the local string.
    confirm.SetNewPassword(&typed);
    platform_.dialogs.Run(confirm);
    const bool confirmed = confirm.Confirmed();
    confirm.SetNewPassword(nullptr);
    // Activate takes a new copy of the record and refills every control from it once the
    // confirmation dialog has run.
    Activate();

    if (confirmed) {
        // Only a confirmed change alters the stored scrambled password; the message reminds the
        // user that the options file still has to be saved.
        OptsObj::ScramblePassword(typed, r.Password, r.PasswordLength);
        platform_.prompts.Message("Password Confirmed",
                                  "Password Change is Confirmed.\r\n\r\nYou Must Save " +
                                      r.OptionsFileName.str() + " To Complete the Change.",
                                  Buttons::Ok, Icon::Information);
    } else {
        platform_.prompts.Message(
            "Password Not Changed!",
            "Password Change Not Confirmed!\r\n\r\nCurrent Password Will Be Retained.", Buttons::Ok,
            Icon::Stop);
    }
}

void TOptionsDlg::OKBtnClick() {
    OptionsRecord* record = Record();
    if (record == nullptr) {
        accept();
        return;
    }
    // Switches go in first and stay stored if a number then fails; the dialog stays open and
    // Cancel puts the whole record back from the copy.
    StoreSwitches(*record);
    try {
        StoreNumbers(*record);
    } catch (const ConversionError&) {
        platform_.prompts.Message(
            "Non-Numeric Value!",
            "Numeric Conversion Error!\r\n\r\nVerify Values of Numeric Parameters.", Buttons::Ok,
            Icon::Stop);
        // Returning without accept keeps the dialog open with every edit as typed, so the bad
        // field can be corrected.
        return;
    }
    // Only an edited table number is stored, so an unchanged one keeps its stored text exactly.
    if (Edited(tblNumEd_)) record->TableNumber = Text(tblNumEd_);
    // The password step comes last and closes nothing itself: confirmed or not, OK then accepts
    // with the other values already stored.
    ChangePassword(*record);
    accept();
}

void TOptionsDlg::CancelBtnClick() {
    reject();
}

// Every way of leaving without OK (the button, Escape, the window's close box) puts the
// record back.
void TOptionsDlg::reject() {
    OptionsRecord* record = Record();
    // The whole record is replaced, which also undoes anything OK stored before a conversion
    // error.
    if (record != nullptr && hasCopy_) *record = saved_;
    QDialog::reject();
}

void TOptionsDlg::TimeBtnClick() {
    {
        // The block ends the station dialog before Activate runs; Activate then reloads the
        // controls and the saved copy from a record the station dialog may have changed, so text
        // typed here before pressing Station is replaced.
        TStationDlg station(platform_, options_, this);
        platform_.dialogs.Run(station);
    }
    Activate();
}

void TOptionsDlg::FilesBtnClick() {
    {
        // Same order as for the station dialog: the file-name dialog stores its names only on its
        // own OK, and Activate then shows the record as it now stands.
        TFIleOptsDlg files(platform_, options_, this);
        platform_.dialogs.Run(files);
    }
    Activate();
}

// True only when the user left by OK; Cancel, Escape and the close box give false.
bool RunOptionsDialog(Platform& platform, OptsObj& options, QWidget* parent) {
    TOptionsDlg dialog(platform, &options, parent);
    return platform.dialogs.Run(dialog) == QDialog::Accepted;
}

}  // namespace lab
