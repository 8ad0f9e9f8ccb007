#pragma once
// The instructor password's two dialogs: "Password Required" guards the options with at most
// three attempts; "Confirm Password Change" has a new password typed a second time. Both compare
// case-sensitively and mask what is typed.

#include <QDialog>
#include <string>

#include "foundation/short_string.h"
#include "platform/platform.h"

class QLineEdit;
class QPushButton;

namespace lab {

class TPasswordDlg : public QDialog {
    Q_OBJECT

public:
    // The result of a wrong password while attempts remain; the caller empties the field and
    // shows the same dialog again.
    static constexpr int kRetry = 2;

    explicit TPasswordDlg(Platform& platform, QWidget* parent = nullptr);

    // The password to match (cut to 16 characters); starts the count of attempts anew.
    void Init(const std::string& expected);
    int Attempts() const { return attempts_; }
    void ClearPassword();

    // Closes with Accepted on the right password, with kRetry on the first two wrong ones, and
    // after the third wrong one says so and closes with Rejected.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

private:
    Platform& platform_;
    ShortString<16> expected_;
    int attempts_ = 0;
    QLineEdit* password_ = nullptr;
};

class TPasswordDlg1 : public QDialog {
    Q_OBJECT

public:
    explicit TPasswordDlg1(Platform& platform, QWidget* parent = nullptr);

    // The new password waiting for confirmation (not owned; the caller keeps it alive while the
    // dialog is shown).
    void SetNewPassword(const std::string* pending) { pending_ = pending; }
    // True once OK was pressed with the text typed exactly as the new password.
    bool Confirmed() const { return confirmed_; }

    void OKBtnClick();
    void CancelBtnClick() { reject(); }

private:
    const std::string* pending_ = nullptr;
    bool confirmed_ = false;
    QLineEdit* password_ = nullptr;
};

}  // namespace lab
