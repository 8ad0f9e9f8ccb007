#pragma once
// "Student Accounting": the lab group types up to four names and its table number; the dialog
// fills the main window's login record and makes the group identifier.

#include <QDialog>
#include <array>
#include <string>

#include "platform/platform.h"
#include "settings/login_record.h"

class QLineEdit;
class QPushButton;

namespace lab {

class TLoginDlg : public QDialog {
    Q_OBJECT

public:
    // `login` is the record to fill (not owned). Without one the dialog says so at once, while
    // it is being made, and then records nothing. With one, the record's names and table are
    // emptied and the table field shows `tableNumber`.
    TLoginDlg(Platform& platform, LoginRecord* login, const std::string& tableNumber,
              QWidget* parent = nullptr);

    // Stores the fields and, once the group confirms, makes the identifier and closes with OK.
    void OKBtnClick();

    // OK is the dialog's only way out: Escape and the window's close button store what is
    // typed and ask the same question as OK, so the group's names and table are never lost.
    void reject() override;

private:
    Platform& platform_;
    LoginRecord* login_;
    std::array<QLineEdit*, 4> stud_{};
    QLineEdit* labTbl_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};

}  // namespace lab
