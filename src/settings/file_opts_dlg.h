#pragma once
// "File Name Options": the names of the pictures, data, help and system files in the options
// record. OK stores every name that was edited; Cancel stores nothing.

#include <QDialog>
#include <array>

#include "platform/platform.h"
#include "settings/opts_obj.h"

class QLineEdit;

namespace lab {

class TFIleOptsDlg : public QDialog {
    Q_OBJECT

public:
    // `options` is the object whose record the dialog edits (not owned). Without one the dialog
    // says so while it is being made and then stores nothing.
    TFIleOptsDlg(Platform& platform, OptsObj* options, QWidget* parent = nullptr);

    void OKBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    OptsObj* options_;
    QLineEdit* logoEd_ = nullptr;
    QLineEdit* titleEd_ = nullptr;
    QLineEdit* viewEd_ = nullptr;
    QLineEdit* plsrEd_ = nullptr;
    QLineEdit* htLstEd_ = nullptr;
    QLineEdit* mnHlpEd_ = nullptr;
    QLineEdit* usrHlpEd_ = nullptr;
    QLineEdit* rmdrEd_ = nullptr;
    QLineEdit* analHlpEd_ = nullptr;
    QLineEdit* pLstHlpEd_ = nullptr;
    QLineEdit* logFlEd_ = nullptr;
    QLineEdit* spShtEd_ = nullptr;
};

}  // namespace lab
