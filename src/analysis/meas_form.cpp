/*
 * Builds the measurement dialogs and fills them from a MeasurementView. TMeasForm takes its view
 * from the live cursor readings and the data object through ViewOfReadings. TMeasForm2 takes its
 * view from the fields of one split measurement line through ViewOfFields, and on OK joins the
 * fields back with the new comment. Both build the same controls in BuildControls. Both refresh
 * through the virtual FormActivate, which showEvent calls after the base show.
 */
#include "analysis/meas_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

// setMaxLength counts characters, so the edit itself refuses an 81st character and Comment never
// returns more.
constexpr int kCommentLength = 80;  // characters a comment may have

QLineEdit* ReadingEdit(QWidget* owner, const char* name) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setMinimumWidth(110);
    return edit;
}

QLabel* ValueLabel(QWidget* owner, const char* name) {
    auto* label = new QLabel(owner);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// This constructor leaves readings_ and data_ null, so the base FormActivate fills nothing; a
// subclass must supply its own view.
TMeasForm::TMeasForm(QWidget* parent) : QDialog(parent) {
    BuildControls();
}

TMeasForm::TMeasForm(const CursorReadings& readings, const RcvrDataObj& data, QWidget* parent)
    : QDialog(parent), readings_(&readings), data_(&data) {
    BuildControls();
    // CurrentReceiver is 0-based, so the title shows cursor 1..3.
    setWindowTitle(QStringLiteral("Record Current Measurements - Cursor ") +
                   QString::number(readings.CurrentReceiver + 1));
}

void TMeasForm::BuildControls() {
    panel_ = new QGroupBox(this);
    panel_->setObjectName(QStringLiteral("PanelBox"));
    start_ = ValueLabel(panel_, "JDLbl");
    freq_ = ValueLabel(panel_, "FreqLbl");
    gain_ = ValueLabel(panel_, "GainLbl");
    ref_ = ReadingEdit(panel_, "RefEd");
    vert_ = ReadingEdit(panel_, "VertEd");
    horz_ = ReadingEdit(panel_, "HorzEd");

    auto* readings = new QGridLayout;
    // Each caption goes in row 0 above its edit in row 1, and setBuddy ties the caption to that
    // edit.
    const std::pair<const char*, QLineEdit*> columns[] = {
        {"Reference (Sec)", ref_}, {"Vertical (Sec)", vert_}, {"Horizontal (Rel)", horz_}};
    int column = 0;
    for (const auto& [caption, edit] : columns) {
        auto* label = new QLabel(QString::fromLatin1(caption), panel_);
        label->setBuddy(edit);
        readings->addWidget(label, 0, column);
        readings->addWidget(edit, 1, column);
        ++column;
    }

    auto* identity = new QHBoxLayout;
    identity->addWidget(freq_);
    identity->addSpacing(24);
    identity->addWidget(gain_);
    identity->addStretch();

    auto* inside = new QVBoxLayout(panel_);
    inside->addWidget(start_);
    inside->addLayout(identity);
    inside->addSpacing(6);
    inside->addWidget(new QLabel(QStringLiteral("Cursor Readings:"), panel_));
    inside->addLayout(readings);

    comment_ = new QLineEdit(this);
    comment_->setObjectName(QStringLiteral("CommentEd"));
    comment_->setMaxLength(kCommentLength);
    auto* commentLabel = new QLabel(QStringLiteral("Comment: "), this);
    commentLabel->setBuddy(comment_);
    auto* commentRow = new QHBoxLayout;
    commentRow->addWidget(commentLabel);
    commentRow->addWidget(comment_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(commentRow);
    layout->addSpacing(6);
    layout->addLayout(OkCancelRow(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), true));
    setMinimumWidth(440);
}

void TMeasForm::showEvent(QShowEvent* event) {
    // The base show runs first, so the focus and selection set in ShowView act on a window already
    // shown.
    QDialog::showEvent(event);
    FormActivate();
}

void TMeasForm::ShowView(const MeasurementView& view) {
    // The panel title carries the identification; the labels below keep their captions and get the
    // value appended after them.
    panel_->setTitle(ToQt(view.panel));
    start_->setText(ToQt("Julian Date (-2,400,000): " + view.start));
    freq_->setText(ToQt("Frequency (MHz): " + view.freq));
    gain_->setText(ToQt("Gain: " + view.gain));
    ref_->setText(ToQt(view.ref));
    vert_->setText(ToQt(view.vert));
    horz_->setText(ToQt(view.horz));
    comment_->setText(ToQt(view.comment));
    // With the focus and the whole comment selected, the student can type over an existing comment
    // at once.
    comment_->setFocus();
    comment_->selectAll();
}

void TMeasForm::FormActivate() {
    // Without readings and data, as after the protected constructor, nothing is filled.
    if (readings_ != nullptr && data_ != nullptr) ShowView(ViewOfReadings(*readings_, *data_));
}

std::string TMeasForm::Comment() const {
    return FromQt(comment_->text());
}

TMeasForm2::TMeasForm2(std::string line, QWidget* parent)
    : TMeasForm(parent), line_(std::move(line)), fields_(SplitMeasurement(line_)) {
    setWindowTitle(QStringLiteral("Measurement Data"));
}

void TMeasForm2::FormActivate() {
    ShowView(ViewOfFields(fields_));
}

void TMeasForm2::OKBtnClick() {
    // An empty line has nothing to rebuild; rejecting keeps the caller from replacing its row.
    if (line_.empty()) {
        reject();
        return;
    }
    // Only the comment changes. JoinMeasurement writes the other fields back as they were split,
    // including MRest.
    fields_.MComment = Comment();
    line_ = JoinMeasurement(fields_);
    accept();
}

}  // namespace lab
