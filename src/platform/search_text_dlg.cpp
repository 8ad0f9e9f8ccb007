/*
 * Builds the find dialog and turns its buttons into a value of SearchFrom. From Top and From
 * Cursor pass through Store, which keeps the edit's text and the case box. Cancel and every other
 * close pass through reject, which sets kCancelled. Each showing refills the controls from the
 * public fields through showEvent and FormActivate, so the last request reappears.
 */
#include "platform/search_text_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text_bridge.h"

namespace lab {

TGetSrchStrDlg::TGetSrchStrDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Find Help Topic"));

    srchStr_ = new QLineEdit(this);
    srchStr_->setObjectName(QStringLiteral("SrchStr1"));
    // Keeps typed text within kMaxSearchText characters, the bound SearchText promises.
    srchStr_->setMaxLength(kMaxSearchText);
    auto* textLabel = new QLabel(QStringLiteral("Search String:"), this);
    textLabel->setBuddy(srchStr_);

    caseCheck_ = new QCheckBox(QStringLiteral("Case Dependent"), this);
    caseCheck_->setObjectName(QStringLiteral("CaseCheck"));

    auto* topBtn = new QPushButton(QStringLiteral("From &Top"), this);
    topBtn->setObjectName(QStringLiteral("SrchTopBtn"));
    // From Top is the default button, so Enter in the edit starts a search from the top.
    topBtn->setDefault(true);
    auto* nextBtn = new QPushButton(QStringLiteral("&From Cursor"), this);
    nextBtn->setObjectName(QStringLiteral("SrchNextBtn"));
    auto* cancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("SrchCancelBtn"));
    connect(topBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::SrchTopBtnClick);
    connect(nextBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::SrchNextBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TGetSrchStrDlg::SrchCancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(topBtn);
    buttons->addWidget(nextBtn);
    buttons->addWidget(cancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(srchStr_);
    layout->addWidget(caseCheck_);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Begin Search:"), this));
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void TGetSrchStrDlg::Reset() {
    SearchText.clear();
    CaseDependent = 0;
}

void TGetSrchStrDlg::FormActivate() {
    srchStr_->setText(ToQt(SearchText));
    caseCheck_->setChecked(CaseDependent != 0);
    srchStr_->setFocus();
    srchStr_->selectAll();
}

void TGetSrchStrDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base handling on every show, so fields a caller changed between showings are
    // what appears.
    FormActivate();
}

void TGetSrchStrDlg::Store(std::uint8_t from) {
    SearchText = FromQt(srchStr_->text());
    CaseDependent = caseCheck_->isChecked() ? 1 : 0;
    // Text and case are kept even when the text is empty; the empty text then closes as a cancel.
    if (SearchText.empty()) {
        reject();
        return;
    }
    // SearchFrom is set only on this path, so every close that does not accept ends with
    // kCancelled.
    SearchFrom = from;
    accept();
}

void TGetSrchStrDlg::reject() {
    // Set before the base reject, so the value is already in place once the dialog has closed.
    SearchFrom = kCancelled;
    QDialog::reject();
}

}  // namespace lab
