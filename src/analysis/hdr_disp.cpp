/*
 * Builds the read-only Data Properties dialog and refreshes it from the recorded-data object. The
 * constructor only creates and lays out the edits; FormActivate writes every value. FormActivate
 * runs on each show, on each window activation and from ShowOnTop, so the dialog holds no value of
 * its own between refreshes. ShowOnTop places the window in a screen corner once and afterwards
 * only keeps it on screen.
 */
#include "analysis/hdr_disp.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/number_format.h"
#include "platform/desktop_place.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

// Value edits are read-only yet take focus on a click, so a value can be selected and copied but
// not typed over. The object name lets the edit be found by name, and a given hint becomes its
// tooltip.
QLineEdit* NewEdit(QWidget* owner, const char* name, const char* hint = nullptr) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    if (hint != nullptr) edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

QLabel* NewLabel(QWidget* owner, const char* text) {
    return new QLabel(QString::fromLatin1(text), owner);
}

}  // namespace

THdrDisp::THdrDisp(const RcvrDataObj& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      data_(data) {
    setWindowTitle(QStringLiteral("Data Properties"));

    idEd_ = NewEdit(this, "IDEd");
    jdEd_ = NewEdit(this, "JDEd", "Julian Day Number minus 2,400,000");
    aprEd_ = NewEdit(this, "AprEd", "Telescope Aperture in Meters");
    // The object names run Freq1Ed..Freq3Ed and Gain1Ed..Gain3Ed, one of each per receiver column.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        freqEd_[i] = NewEdit(this, ("Freq" + n + "Ed").c_str());
        gainEd_[i] = NewEdit(this, ("Gain" + n + "Ed").c_str());
    }
    pointsEd_ = NewEdit(this, "PointsEd", "Number of Points Recorded for Each Active Receiver");
    delTEd_ = NewEdit(this, "DelTED", "Time Interval Between Data Points");
    fileNmEd_ = NewEdit(this, "FileNmEd");

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label in column 0 with its edit spanning the three receiver columns 1..3, then moves
    // to the next row.
    auto wideRow = [&](const char* label, QLineEdit* edit) {
        grid->addWidget(NewLabel(this, label), row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        ++row;
    };
    wideRow("Object:", idEd_);
    wideRow("Data Start:", jdEd_);
    wideRow("Aperture:", aprEd_);
    // The headings sit over columns 1..3, the same columns that the frequency and gain edits use
    // below.
    for (int i = 0; i < 3; ++i) {
        auto* heading = new QLabel(QStringLiteral("Receiver %1").arg(i + 1), this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, row, i + 1);
    }
    ++row;
    grid->addWidget(NewLabel(this, "Frequency (MHz):"), row, 0);
    for (int i = 0; i < 3; ++i) grid->addWidget(freqEd_[static_cast<std::size_t>(i)], row, i + 1);
    ++row;
    grid->addWidget(NewLabel(this, "Relative Gain:"), row, 0);
    for (int i = 0; i < 3; ++i) grid->addWidget(gainEd_[static_cast<std::size_t>(i)], row, i + 1);
    ++row;
    wideRow("# of Data Points:", pointsEd_);
    wideRow("Delta T (MSecs):", delTEd_);
    wideRow("File:", fileNmEd_);

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &THdrDisp::OkBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void THdrDisp::FormActivate() {
    idEd_->setText(ToQt(data_.ObjectName.str()));
    jdEd_->setText(ToQt(FormatFixed(8, data_.RefEpoch)));
    aprEd_->setText(ToQt(FormatFixed(0, data_.Aperture)));
    for (std::size_t i = 0; i < 3; ++i) {
        // Display index i is receiver i + 1, the same test as ReceiverRecorded. With SlaveCount 1,
        // receivers 1 and 2 show values and receiver 3 stays blank, clearing any text left from
        // earlier data.
        const bool recorded = i <= data_.SlaveCount;
        freqEd_[i]->setText(recorded ? ToQt(FormatFixed(2, data_.Freqs[i])) : QString());
        gainEd_[i]->setText(recorded ? ToQt(FormatFixed(3, data_.Gains[i])) : QString());
    }
    pointsEd_->setText(ToQt(FormatFixed(0, data_.PointCount())));
    // The interval is held in seconds and shown in milliseconds with two decimals: 0.01 s becomes
    // 10 ms.
    delTEd_->setText(ToQt(FormatFixed(2, data_.SampleInterval * 1000)));
    // Unsaved data shows a note in place of a file name.
    fileNmEd_->setText(data_.Saved ? ToQt(data_.FileName.str())
                                   : QStringLiteral("Data Not Written to File"));
}

void THdrDisp::ShowOnTop() {
    // The first time in the bottom left corner of the screen, clear of the receivers, the
    // console and the analysis window; later where the student left it, on the screen.
    adjustSize();
    // placed_ is set only here, so the corner placement happens on the first showing alone.
    if (!placed_) {
        PlaceInCorner(*this, Corner::BottomLeft);
        placed_ = true;
    } else {
        KeepOnScreen(*this);
    }
    // showEvent fills the edits as well. The explicit FormActivate covers a window that was
    // already visible, for which show brings no showEvent.
    show();
    FormActivate();
    raise();
    activateWindow();
}

bool THdrDisp::event(QEvent* event) {
    // Refreshing on every activation brings in values changed since the last showing, for example
    // by a new recording; the event is still passed on to QDialog.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

void THdrDisp::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

}  // namespace lab
