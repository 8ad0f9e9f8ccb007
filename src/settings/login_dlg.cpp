/*
 * Builds the login form of four name edits and a table edit and turns what the group types into
 * the main window's login record. The constructor empties the record and shows the table number;
 * OKBtnClick copies the edits into the record, asks for confirmation and makes the identifier;
 * reject sends Escape and the close box down the same path.
 */
#include "settings/login_dlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text_bridge.h"

namespace lab {

namespace {

// Matches the 40-character name fields of LoginRecord; the edits refuse longer input.
constexpr int kNameLength = 40;

}  // namespace

TLoginDlg::TLoginDlg(Platform& platform, LoginRecord* login, const std::string& tableNumber,
                     QWidget* parent)
    : QDialog(parent), platform_(platform), login_(login) {
    setWindowTitle(QStringLiteral("Student Accounting"));

    auto* instruction =
        new QLabel(QStringLiteral("Enter Student Name(s)  (Firstname...Lastname)"), this);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (std::size_t i = 0; i < stud_.size(); ++i) {
        const QString number = QString::number(static_cast<int>(i) + 1);
        stud_[i] = new QLineEdit(this);
        stud_[i]->setObjectName(QStringLiteral("Stud") + number);
        stud_[i]->setMaxLength(kNameLength);
        form->addRow(QStringLiteral("Student #") + number + QStringLiteral(":"), stud_[i]);
    }
    labTbl_ = new QLineEdit(this);
    labTbl_->setObjectName(QStringLiteral("LabTbl"));
    form->addRow(QStringLiteral("Laboratory Table Number:"), labTbl_);

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &TLoginDlg::OKBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // Without a record the form is still built but left empty, and OKBtnClick then closes it at
    // once.
    if (login_ == nullptr) {
        platform_.prompts.Message("Cannot Record Login!", "Login Record Not Assigned!", Buttons::Ok,
                                  Icon::Warning);
        return;
    }
    login_->Name1 = "";
    login_->Name2 = "";
    login_->Name3 = "";
    login_->Name4 = "";
    login_->Table = "";
    labTbl_->setText(ToQt(tableNumber));
    stud_[0]->setFocus();
}

void TLoginDlg::OKBtnClick() {
    if (login_ == nullptr) {
        accept();
        return;
    }
    // All five fields are stored before any question, so a group that answers No or Cancel finds
    // its text already in the record and can keep editing.
    login_->Name1 = FromQt(stud_[0]->text());
    login_->Name2 = FromQt(stud_[1]->text());
    login_->Name3 = FromQt(stud_[2]->text());
    login_->Name4 = FromQt(stud_[3]->text());
    login_->Table = FromQt(labTbl_->text());

    // Only the first row decides: names typed in rows 2 to 4 with row 1 empty still count as no
    // entry, and confirming keeps them beside the placeholder name.
    if (login_->Name1.empty()) {
        if (platform_.prompts.Message("No Entry!", "You Didn't Enter Anything!", Buttons::OkCancel,
                                      Icon::Warning) != Answer::Ok) {
            return;
        }
        SetNoLogin(*login_);
        accept();
        return;
    }
    if (platform_.prompts.Message("Login Completed?", "Have You Finished Logging In?",
                                  Buttons::YesNo, Icon::Question) != Answer::Yes) {
        return;
    }
    // The identifier is made from Name1 only after the Yes answer; the no-entry path gets its
    // fixed identifier from SetNoLogin instead.
    login_->StudentId = MakeStudentId(login_->Name1.str());
    accept();
}

void TLoginDlg::reject() {
    OKBtnClick();
}

}  // namespace lab
