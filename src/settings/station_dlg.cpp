/*
 * Builds the station dialog from the options record and writes the changes back on OK. The
 * constructor creates the nine edits and two hemisphere button groups. It then fills them from the
 * record through ShowStored and ShowAngle, which is what later lets Edited tell a touched field
 * from an untouched one. OKBtnClick works through the name, the zone and altitude pair, longitude
 * and then latitude. The first failing check shows a message and returns without accept(), so the
 * record edited in place keeps every step before it.
 */
#include "settings/station_dlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/number_format.h"
#include "foundation/text_fields.h"
#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"
#include "settings/options_conversions.h"
#include "settings/stored_edit.h"

namespace lab {

namespace {

// Typing limit only. ShowStored raises the edit's maximum length to fit a longer stored name, so a
// name already in the record is never shown cut.
constexpr int kNameLength = 79;
// Room for half- and quarter-hour zones such as "-5.75" and "-12.5".
constexpr int kZoneLength = 6;
// Passed as the `limit` argument of AngleFromFields, matching the "0-180" and "0-90" hints of the
// degree edits.
constexpr long double kMaxLongitude = 180;
constexpr long double kMaxLatitude = 90;

// Index 0 is the positive hemisphere (East, North), 1 the negative one (West, South).
constexpr int kPositive = 0;
// QButtonGroup::checkedId() returns -1 when no button is checked, and TypedAngle then reads the
// angle as positive. This happens only when ShowAngle never ran, because the options were missing.
constexpr int kNegative = 1;

// A `maxLength` of 0 or less leaves Qt's default limit on the edit.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& hint, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

// A group with the degrees, minutes and seconds edits of one angle and its hemisphere choice.
QGroupBox* AngleGroup(QWidget* parent, const QString& caption, QLineEdit* deg, QLineEdit* min,
                      QLineEdit* sec, const char* hemisphereName, const char* positive,
                      const char* negative, QButtonGroup*& hemisphere) {
    // The `hemisphere` out-parameter receives a new button group owned by the inner `choice` box.
    // Button ids 0 and 1 are assigned in the order `positive`, `negative`, so they equal kPositive
    // and kNegative. The object names become, for example, "EWGrp0" for East and "EWGrp1" for
    // West.
    auto* box = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Deg"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Min"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sec"), box), 0, 2);
    for (QLineEdit* edit : {deg, min, sec}) {
        edit->setParent(box);
        edit->setMaximumWidth(70);
    }
    grid->addWidget(deg, 1, 0);
    grid->addWidget(min, 1, 1);
    grid->addWidget(sec, 1, 2);

    auto* choice = new QGroupBox(box);
    choice->setObjectName(QString::fromLatin1(hemisphereName));
    auto* choiceLayout = new QVBoxLayout(choice);
    hemisphere = new QButtonGroup(choice);
    int index = 0;
    for (const char* item : {positive, negative}) {
        auto* radio = new QRadioButton(QString::fromLatin1(item), choice);
        radio->setObjectName(QString::fromLatin1(hemisphereName) + QString::number(index));
        hemisphere->addButton(radio, index++);
        choiceLayout->addWidget(radio);
    }
    // The hemisphere box sits in column 3 and spans both the caption row and the edit row.
    grid->addWidget(choice, 0, 3, 2, 1);
    return box;
}

// AngleToFields splits the radians into text fields and a sign. Checking one button of the
// exclusive group unchecks the other.
void ShowAngle(long double radians, QLineEdit* deg, QLineEdit* min, QLineEdit* sec,
               QButtonGroup* hemisphere) {
    const AngleFields fields = AngleToFields(radians);
    deg->setText(ToQt(fields.Degrees));
    min->setText(ToQt(fields.Minutes));
    sec->setText(ToQt(fields.Seconds));
    hemisphere->button(fields.Negative ? kNegative : kPositive)->setChecked(true);
}

// Returns an empty optional when AngleFromFields rejects the typed text or the limit.
std::optional<long double> TypedAngle(const QLineEdit* deg, const QLineEdit* min,
                                      const QLineEdit* sec, long double limit,
                                      const QButtonGroup* hemisphere) {
    return AngleFromFields(FromQt(deg->text()), FromQt(min->text()), FromQt(sec->text()), limit,
                           hemisphere->checkedId() == kNegative);
}

}  // namespace

// Every widget is built before `options_` is checked, so the dialog always has its full layout
// even when it has nothing to edit.
TStationDlg::TStationDlg(Platform& platform, OptsObj* options, QWidget* parent)
    : QDialog(parent), platform_(platform), options_(options) {
    setWindowTitle(QStringLiteral("Time & Location Parameters"));

    locEd_ = Edit(this, "LocEd", QStringLiteral("Name of observatory or site."), kNameLength);
    utLtEd_ =
        Edit(this, "UtLtEd", QStringLiteral("UT minus local (Zone) time in hours"), kZoneLength);
    altEd_ = Edit(this, "AltEd", QStringLiteral("Meters above sea level"));
    lngDeg_ = Edit(this, "LngDeg", QStringLiteral("0-180"));
    lngMin_ = Edit(this, "LngMin", QStringLiteral("0-59"));
    lngSec_ = Edit(this, "LngSec", QStringLiteral("0.00-59.99"));
    latDeg_ = Edit(this, "LatDeg", QStringLiteral("0-90"));
    latMin_ = Edit(this, "LatMin", QStringLiteral("0-59"));
    latSec_ = Edit(this, "LatSec", QStringLiteral("0.00-59.99"));
    utLtEd_->setMaximumWidth(70);
    altEd_->setMaximumWidth(90);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Location:"), locEd_);
    form->addRow(QStringLiteral("Local Time Difference"), utLtEd_);
    form->addRow(QStringLiteral("Altitude"), altEd_);

    QGroupBox* longitude = AngleGroup(this, QStringLiteral("Longitude"), lngDeg_, lngMin_, lngSec_,
                                      "EWGrp", "East", "West", ewGrp_);
    QGroupBox* latitude = AngleGroup(this, QStringLiteral("Latitude"), latDeg_, latMin_, latSec_,
                                     "NSGrp", "North", "South", nsGrp_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(longitude);
    layout->addWidget(latitude);
    layout->addSpacing(6);
    layout->addLayout(OkCancelRow(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), false));
    setMinimumWidth(440);

    // The warning appears while the dialog is still being constructed. The fields stay empty and
    // OKBtnClick then only accepts.
    if (options_ == nullptr) {
        platform_.prompts.Message("Cannot Modify Options!", "No Options Assigned!", Buttons::Ok,
                                  Icon::Warning);
        return;
    }
    const OptionsRecord& r = options_->Record();
    // These three edits must go through ShowStored for Edited to work later. The angle edits do
    // not, so OK always re-reads and stores both angles.
    ShowStored(locEd_, r.StationName.str());
    ShowStored(utLtEd_, FormatFixed(1, r.UtMinusLocal));
    ShowStored(altEd_, FormatFixed(1, r.Altitude));
    ShowAngle(r.Longitude, lngDeg_, lngMin_, lngSec_, ewGrp_);
    ShowAngle(r.Latitude, latDeg_, latMin_, latSec_, nsGrp_);
}

// A spontaneous show comes from the window system, for example on restore. Only a show requested
// by the program moves focus to the name and selects it.
void TStationDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    locEd_->setFocus();
    locEd_->selectAll();
}

void TStationDlg::OKBtnClick() {
    // Without options there is nothing to store. Accepting still closes the dialog normally.
    if (options_ == nullptr) {
        accept();
        return;
    }
    OptionsRecord& r = options_->Record();
    // What nobody edited stays as the record holds it: a name longer than the typing limit is
    // not cut, and a zone of -5.75 h shown as "-5.8" is not rounded.
    if (Edited(locEd_)) r.StationName = FromQt(locEd_->text());

    // Zone and altitude are stored together, and only when both are good, so that a refused
    // zone never reaches the record.
    float zone = 0;
    float altitude = 0;
    bool good = true;
    try {
        // SingleFromText throws ConversionError on text it cannot read, and the catch below turns
        // that into the same error message. Both fields are read even when nobody edited them, so
        // unreadable shown text blocks OK.
        zone = SingleFromText(FromQt(utLtEd_->text()));
        altitude = SingleFromText(FromQt(altEd_->text()));
        // The range check reads the zone text again at full precision instead of testing the float
        // already parsed.
        good = ZoneInRange(StrToReal(FromQt(utLtEd_->text())));
    } catch (const ConversionError&) {
        good = false;
    }
    if (!good) {
        platform_.prompts.Message("Input Error!",
                                  "Error In Station Altitude or Local Time Difference!",
                                  Buttons::Ok, Icon::Stop);
        return;
    }
    // The record is changed only here, after both values have passed. Unedited fields keep their
    // exact stored values.
    if (Edited(utLtEd_)) r.UtMinusLocal = zone;
    if (Edited(altEd_)) r.Altitude = altitude;

    // Name, zone and altitude are already stored by now. Returning on a bad angle leaves them in
    // the record.
    const std::optional<long double> lng =
        TypedAngle(lngDeg_, lngMin_, lngSec_, kMaxLongitude, ewGrp_);
    if (!lng) {
        platform_.prompts.Message("Input Error!", "Longitude is Invalid!", Buttons::Ok, Icon::Stop);
        return;
    }
    const std::optional<long double> lat =
        TypedAngle(latDeg_, latMin_, latSec_, kMaxLatitude, nsGrp_);
    if (!lat) {
        platform_.prompts.Message("Input Error!", "Latitude is Invalid!", Buttons::Ok, Icon::Stop);
        return;
    }
    // The angles are shown to a hundredth of an arcsecond and stored as shown.
    r.Longitude = *lng;
    r.Latitude = *lat;
    accept();
}

}  // namespace lab
