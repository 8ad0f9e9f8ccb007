#pragma once
// "Simulation Options": the instructor's dialog for the simulation parameters, the mode switches,
// the lab table number and the password, with the file-name and station dialogs opened from it.
// It edits the options record in place; Cancel puts back the record as it was when the dialog
// last became the active window (when it opened, or when one of its sub-dialogs closed).

#include <QDialog>
#include <string>

#include "platform/platform.h"
#include "settings/options_record.h"
#include "settings/opts_obj.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace lab {

class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    // `options` is the object whose record the dialog edits (not owned). Without one the dialog
    // says so on activation and changes nothing.
    TOptionsDlg(Platform& platform, OptsObj* options, QWidget* parent = nullptr);

    // Takes the copy that Cancel restores, fills every control from the record and puts the
    // focus on the horizon limit. Runs when the dialog is shown and after each sub-dialog.
    void Activate();

    // Stores the switches, then the numbers in their fixed order (stopping at the first text
    // that is not a number, with the dialog left open), the table number and, once confirmed,
    // a changed password; then closes with OK.
    void OKBtnClick();
    // Writes the copy back over the whole record and closes with Cancel.
    void CancelBtnClick();
    void reject() override;
    void TimeBtnClick();
    void FilesBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    OptionsRecord* Record() const;
    void FillControls(const OptionsRecord& record);
    void StoreSwitches(OptionsRecord& record) const;
    void StoreNumbers(OptionsRecord& record) const;
    void ChangePassword(OptionsRecord& record);

    Platform& platform_;
    OptsObj* options_;
    OptionsRecord saved_;
    bool hasCopy_ = false;

    QLineEdit* horzEd_ = nullptr;
    QLineEdit* apertureEd_ = nullptr;
    QLineEdit* slwTmrEd_ = nullptr;
    QLineEdit* gainEd_ = nullptr;
    QLineEdit* noiseEd_ = nullptr;
    QLineEdit* beamEd_ = nullptr;
    QLineEdit* tempEd_ = nullptr;
    QLineEdit* syncEd_ = nullptr;
    QLineEdit* freqEd_ = nullptr;
    QLineEdit* tblNumEd_ = nullptr;
    QLineEdit* pwEd_ = nullptr;
    QButtonGroup* scopeGrp_ = nullptr;
    QButtonGroup* idGrp_ = nullptr;
    QCheckBox* demoBox_ = nullptr;
    QCheckBox* slewBox_ = nullptr;
    QCheckBox* fastSlwBox_ = nullptr;
    QCheckBox* plsrPlotBox_ = nullptr;
    QCheckBox* htObjFlBox_ = nullptr;
    QCheckBox* hlPosBox_ = nullptr;
    QCheckBox* soundOptBox_ = nullptr;
    QCheckBox* testModeBox_ = nullptr;
    QCheckBox* accessPlsrBox_ = nullptr;
    QCheckBox* adminBox_ = nullptr;
};

// Shows the options dialog modally on the object's record; true when it closed with OK. The
// record is then changed in place; after Cancel it is as it was at the dialog's last activation.
bool RunOptionsDialog(Platform& platform, OptsObj& options, QWidget* parent);

}  // namespace lab
