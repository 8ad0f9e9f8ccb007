/*
 * Builds the dialog that checks a hot-list entry before it is added. It has fields for the name,
 * right ascension in hours, minutes and seconds, declination in degrees, minutes and seconds, and
 * a comment. Each time the dialog is shown, FormActivate fills the fields from entry_. OK parses
 * the fields with TypedRightAscension and TypedDeclination and rejects apostrophes, and only after
 * every check passes does it write entry_ and accept. A refusal reports the problem and refills
 * the fields from the unchanged entry.
 */
#include "catalogue/ho_verify_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"
#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

constexpr int kFieldWidth = 64;  // pixels: room for "-89" or "59.99" and a little more

// The edit is parented to the dialog, so Qt deletes it with the dialog. The maximum length is in
// characters, and the tooltip shows the allowed range.
QLineEdit* MakeEdit(QWidget* owner, const char* name, int maxLength, const char* hint) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

// A group of three coordinate fields, each with its caption above it.
QGroupBox* CoordinateGroup(QWidget* owner, const char* title, QLineEdit* const (&fields)[3],
                           const char* const (&captions)[3]) {
    auto* group = new QGroupBox(QString::fromLatin1(title), owner);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), owner);
        // The buddy ties each caption to its field.
        caption->setBuddy(fields[i]);
        fields[i]->setFixedWidth(kFieldWidth);
        grid->addWidget(caption, 0, i);
        grid->addWidget(fields[i], 1, i);
    }
    // The empty fourth column takes all spare width, so the three fixed-width fields stay packed
    // at the left.
    grid->setColumnStretch(3, 1);
    return group;
}

std::string Text(const QLineEdit* edit) {
    return FromQt(edit->text());
}

// Zero decimals, for the hour, minute and degree parts, which the rounded split has already made
// whole.
std::string WholeText(long double value) {
    return FormatFixed(0, value);
}

}  // namespace

THOVerifyDlg::THOVerifyDlg(Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setWindowTitle(QStringLiteral("Add Object to Hot List"));

    idEd_ = MakeEdit(this, "IDEd", 12, "(12 Chars. Max)");
    raHrsEd_ = MakeEdit(this, "RAHrsEd", 2, "0-23");
    raMinEd_ = MakeEdit(this, "RAMinEd", 2, "0-59");
    raSecEd_ = MakeEdit(this, "RASecEd", 5, "0.0-59.99");
    decDegEd_ = MakeEdit(this, "DecDegEd", 3, "+89 - -89");
    decMinEd_ = MakeEdit(this, "DecMinEd", 2, "0-59");
    decSecEd_ = MakeEdit(this, "DecSecEd", 5, "0.0-59.99");
    cmntEd1_ = MakeEdit(this, "CmntEd1", 40, "(40 Chars. Max)");

    auto* idRow = new QHBoxLayout;
    auto* idLabel = new QLabel(QStringLiteral("Object ID:"), this);
    idLabel->setBuddy(idEd_);
    idRow->addWidget(idLabel);
    idRow->addWidget(idEd_);
    idRow->addStretch();

    QGroupBox* raGrp = CoordinateGroup(this, "Right Ascension", {raHrsEd_, raMinEd_, raSecEd_},
                                       {"Hours", "Minutes", "Seconds"});
    QGroupBox* decGrp = CoordinateGroup(this, "Declination", {decDegEd_, decMinEd_, decSecEd_},
                                        {"Degs", "Minutes", "Seconds"});

    auto* cmntLabel = new QLabel(QStringLiteral("Comments/Notes"), this);
    cmntLabel->setBuddy(cmntEd1_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(idRow);
    layout->addWidget(raGrp);
    layout->addWidget(decGrp);
    layout->addWidget(cmntLabel);
    layout->addWidget(cmntEd1_);
    layout->addSpacing(6);
    layout->addLayout(OkCancelRow(this, QStringLiteral("OK"), QStringLiteral("Cancel"), true));
}

// The dialog is kept for the whole run, so the fields are refilled from entry_ each time it is
// shown.
void THOVerifyDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void THOVerifyDlg::FormActivate() {
    idEd_->setText(ToQt(entry_.ObjectId.str()));

    // Rounds to hundredths of a second before splitting, matching the two decimals shown here and
    // the two written by ObjctDat::ToLine.
    const DmsParts ra = SplitSexagesimalRounded(entry_.RA, 2);
    raHrsEd_->setText(ToQt((ra.Sign < 0 ? "-" : "") + WholeText(ra.Degrees)));
    raMinEd_->setText(ToQt(WholeText(ra.Minutes)));
    raSecEd_->setText(ToQt(FormatFixed(2, ra.Seconds)));

    // The sign belongs to the degrees, also when they are 0: -0.5 degrees shows as "-0" and 30
    // minutes, which reads back as the same declination.
    const DmsParts dec = SplitSexagesimalRounded(entry_.Dec, 1);
    decDegEd_->setText(ToQt((dec.Sign < 0 ? "-" : "") + WholeText(dec.Degrees)));
    decMinEd_->setText(ToQt(WholeText(dec.Minutes)));
    decSecEd_->setText(ToQt(FormatFixed(1, dec.Seconds)));

    cmntEd1_->setText(ToQt(entry_.Comment.str()));

    idEd_->setFocus();
    // Selecting the whole name lets typing replace it at once.
    idEd_->selectAll();
}

void THOVerifyDlg::OKBtnClick() {
    // The checks run in order: right ascension, declination, name, comment. Only the first failure
    // is reported.
    const std::optional<long double> ra =
        TypedRightAscension(Text(raHrsEd_), Text(raMinEd_), Text(raSecEd_));
    if (!ra) return Refuse("Right Ascension is Invalid!");
    const std::optional<long double> dec =
        TypedDeclination(Text(decDegEd_), Text(decMinEd_), Text(decSecEd_));
    if (!dec) return Refuse("Declination is Invalid!");
    const std::string id = Text(idEd_);
    if (HasHotListQuote(id)) return Refuse("The Object ID Must Not Contain an Apostrophe (')!");
    const std::string comment = Text(cmntEd1_);
    if (HasHotListQuote(comment))
        return Refuse("The Comments/Notes Must Not Contain an Apostrophe (')!");

    // The entry is changed only after every check has passed, so a refused OK leaves it as the
    // console filled it.
    entry_.ObjectId = id;
    entry_.RA = *ra;
    entry_.Dec = *dec;
    entry_.Comment = comment;
    accept();
}

void THOVerifyDlg::Refuse(const char* text) {
    platform_.prompts.Message("Input Error!", text, Buttons::Ok, Icon::Stop);
    // The dialog becomes active again when the message closes and shows the entry once more.
    FormActivate();
}

}  // namespace lab
