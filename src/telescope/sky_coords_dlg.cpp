#include "telescope/sky_coords_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_buttons.h"
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "foundation/text_fields.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

constexpr int kFieldWidth = 64;  // pixels: room for "-89" or "59.99" and a little more

// One coordinate field with its hint and, to its right, its unit label.
QLineEdit* AddField(QWidget* owner, QHBoxLayout* row, const char* name, const char* hint,
                    const char* unit) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(QString::fromLatin1(hint));
    field->setFixedWidth(kFieldWidth);
    auto* label = new QLabel(QString::fromLatin1(unit), owner);
    label->setBuddy(field);
    row->addWidget(field);
    row->addWidget(label);
    row->addSpacing(8);
    return field;
}

std::string Text(const QLineEdit* field) {
    return FromQt(field->text());
}

std::string WholeText(long double value) {
    return FormatFixed(0, value);
}

// Right ascension in hours from its hours, minutes and seconds fields; none when a field holds
// no number or the total lies outside 0..24 h. Only the total is checked, so 75 minutes pass.
std::optional<long double> TypedRightAscension(const QLineEdit* hours, const QLineEdit* minutes,
                                               const QLineEdit* seconds) {
    try {
        const long double ra = StrToReal(Text(hours)) + StrToReal(Text(minutes)) / 60 +
                               StrToReal(Text(seconds)) / 3600;
        if (ra < 0 || ra > 24) return std::nullopt;
        return ra;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Declination in degrees from its degrees, minutes and seconds fields; none when a field holds
// no number or the total lies outside -90..90 degrees. Minutes and seconds take the sign of the
// degrees text, so "-0" with 30 minutes is -0.5 degrees.
std::optional<long double> TypedDeclination(const QLineEdit* degrees, const QLineEdit* minutes,
                                            const QLineEdit* seconds) {
    try {
        const long double d = StrToReal(Text(degrees));
        const long double sign = std::signbit(d) ? -1 : 1;
        const long double dec =
            d + sign * StrToReal(Text(minutes)) / 60 + sign * StrToReal(Text(seconds)) / 3600;
        if (dec < -90 || dec > 90) return std::nullopt;
        return dec;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

TSkyCoordsDlg::TSkyCoordsDlg(Platform& platform, long double& targetRAHours,
                             long double& targetDecDegrees, QWidget* parent)
    : QDialog(parent), platform_(platform), targetRA_(targetRAHours), targetDec_(targetDecDegrees) {
    setWindowTitle(QStringLiteral(" Enter Sky Coordinates for Slew"));

    auto* raGrp = new QGroupBox(QStringLiteral("Right Ascension"), this);
    auto* raRow = new QHBoxLayout(raGrp);
    raHr_ = AddField(this, raRow, "RAHr", "0-23", "Hours");
    raMin_ = AddField(this, raRow, "RAMin", "0-59", "Mins");
    raSec_ = AddField(this, raRow, "RASec", "0.00-59.99", "Secs");
    raRow->addStretch();

    auto* decGrp = new QGroupBox(QStringLiteral("Declination"), this);
    auto* decRow = new QHBoxLayout(decGrp);
    decDeg_ = AddField(this, decRow, "DecDeg", "89 - -89", "Degs");
    decMin_ = AddField(this, decRow, "DecMin", "0-59", "Mins");
    decSec_ = AddField(this, decRow, "DecSec", "0.00-59.99", "Secs");
    decRow->addStretch();

    QHBoxLayout* buttons = OkCancelRow(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(raGrp);
    layout->addWidget(decGrp);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

void TSkyCoordsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TSkyCoordsDlg::FormActivate() {
    const DmsParts ra = SplitSexagesimalRounded(targetRA_, 2);
    raHr_->setText(ToQt(WholeText(ra.Degrees)));
    raMin_->setText(ToQt(WholeText(ra.Minutes)));
    raSec_->setText(ToQt(FormatFixed(2, ra.Seconds)));

    // The sign belongs to the degrees field, also when the degrees are 0: -0.5 degrees shows as
    // "-0" and 30 minutes, which reads back as the same declination.
    const DmsParts dec = SplitSexagesimalRounded(targetDec_, 1);
    decDeg_->setText(ToQt((dec.Sign < 0 ? "-" : "") + WholeText(dec.Degrees)));
    decMin_->setText(ToQt(WholeText(dec.Minutes)));
    decSec_->setText(ToQt(FormatFixed(1, dec.Seconds)));

    raHr_->setFocus();
    raHr_->selectAll();
}

void TSkyCoordsDlg::OKBtnClick() {
    const std::optional<long double> ra = TypedRightAscension(raHr_, raMin_, raSec_);
    if (!ra) {
        platform_.prompts.Message("Input Error!", "Right Ascension is Invalid!", Buttons::Ok,
                                  Icon::Stop);
        return;
    }
    const std::optional<long double> dec = TypedDeclination(decDeg_, decMin_, decSec_);
    if (!dec) {
        platform_.prompts.Message("Input Error!", "Declination is Invalid!", Buttons::Ok,
                                  Icon::Stop);
        return;
    }
    // 24 h is the same meridian as 0 h; a target slew only ever arrives at the latter.
    targetRA_ = *ra >= 24 ? 0 : *ra;
    targetDec_ = *dec;
    accept();
}

}  // namespace lab
