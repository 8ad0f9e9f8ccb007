#pragma once
// "Add Object to Hot List": the console fills the entry from the current target, the student
// checks and edits its name, position and comment, and OK keeps the checked values in the entry
// for THotObjctDlg::AddObject. The dialog lives for the whole run.

#include <QDialog>

#include "catalogue/hot_list.h"
#include "platform/platform.h"

class QLineEdit;

namespace lab {

class THOVerifyDlg : public QDialog {
    Q_OBJECT

public:
    explicit THOVerifyDlg(Platform& platform, QWidget* parent = nullptr);

    // The entry being added: filled by the console before showing, holding the checked values
    // after OK, unchanged after Cancel or a refused OK.
    ObjctDat& Entry() { return entry_; }
    const ObjctDat& Entry() const { return entry_; }

    // Shows the entry in the fields (also after each refusal, so the fields show the entry's
    // unchanged values again) and puts the focus on the name.
    void FormActivate();

    // Checks right ascension (0..24 h), declination (-90..90 degrees) and that neither name nor
    // comment contains an apostrophe, which would break the list file's quoting. Each refusal
    // is reported and keeps the dialog open; otherwise the entry takes the values and the
    // dialog closes with OK.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const char* text);

    Platform& platform_;
    ObjctDat entry_;
    QLineEdit* idEd_ = nullptr;
    QLineEdit* raHrsEd_ = nullptr;
    QLineEdit* raMinEd_ = nullptr;
    QLineEdit* raSecEd_ = nullptr;
    QLineEdit* decDegEd_ = nullptr;
    QLineEdit* decMinEd_ = nullptr;
    QLineEdit* decSecEd_ = nullptr;
    QLineEdit* cmntEd1_ = nullptr;
};

}  // namespace lab
