/*
 * Builds two password dialogs on one shared layout. TPasswordDlg checks the entry against the text
 * given to Init: a match accepts, a wrong entry closes with kRetry, and the third wrong entry
 * shows a denial message and rejects. TPasswordDlg1 compares a re-entered password with a pending
 * text, always accepts, and leaves the outcome in confirmed_. Init must run before a round of
 * checks so that the count starts again.
 */
#include "settings/password_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_buttons.h"
#include <QVBoxLayout>

#include "platform/text_bridge.h"

namespace lab {

namespace {

constexpr int kMaxAttempts = 3;

// The common face of both dialogs: a label, the masked `Password` edit, OK and Cancel.
template <typename Dialog>
QLineEdit* BuildPasswordDialog(Dialog* dialog, const QString& title, const QString& prompt,
                               char maskCharacter) {
    dialog->setWindowTitle(title);

    auto* password = new QLineEdit(dialog);
    password->setObjectName(QStringLiteral("Password"));
    password->setEchoMode(QLineEdit::Password);
    // The mask is set by character code: '*' when checking, '#' when confirming.
    password->setStyleSheet(
        QStringLiteral("lineedit-password-character: %1;").arg(static_cast<int>(maskCharacter)));
    auto* label = new QLabel(prompt, dialog);
    label->setBuddy(password);

    QHBoxLayout* buttons =
        OkCancelRow(dialog, QStringLiteral("OK"), QStringLiteral("Cancel"), false);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(label);
    layout->addWidget(password);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    dialog->setMinimumWidth(280);
    password->setFocus();
    return password;
}

}  // namespace

TPasswordDlg::TPasswordDlg(Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    password_ = BuildPasswordDialog(this, QStringLiteral("Password Required"),
                                    QStringLiteral("Enter password:"), '*');
}

void TPasswordDlg::Init(const std::string& expected) {
    expected_ = expected;
    attempts_ = 0;
}

void TPasswordDlg::ClearPassword() {
    password_->clear();
}

void TPasswordDlg::OKBtnClick() {
    // The count rises before the comparison, so with kMaxAttempts 3 the first two wrong entries
    // return kRetry and the third rejects.
    ++attempts_;
    if (password_->text() == ToQt(expected_.str())) {
        accept();
    } else if (attempts_ < kMaxAttempts) {
        done(kRetry);
    } else {
        platform_.prompts.Message("Options Access Denied!", "Too Many Invalid Passwords!",
                                  Buttons::Ok, Icon::Stop);
        reject();
    }
}

TPasswordDlg1::TPasswordDlg1(Platform& /*platform*/, QWidget* parent) : QDialog(parent) {
    password_ = BuildPasswordDialog(this, QStringLiteral("Confirm Password Change"),
                                    QStringLiteral("Re-enter new password:"), '#');
}

void TPasswordDlg1::OKBtnClick() {
    // With no pending text the result is false. The dialog accepts either way, so the caller must
    // read confirmed_.
    confirmed_ = pending_ != nullptr && password_->text() == ToQt(*pending_);
    accept();
}

}  // namespace lab
