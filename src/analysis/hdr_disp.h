#pragma once
// "Data Properties": a small read-only window that stays above the analysis window and lists
// the header values of the recorded data. It keeps nothing of its own: every time it is shown
// or becomes the active window it fills itself again from the data object.

#include <QDialog>
#include <array>

#include "receivers/recorded_data.h"

class QLineEdit;
class QPushButton;

namespace lab {

class THdrDisp : public QDialog {
    Q_OBJECT

public:
    // `data` is the program's recorded-data object (not owned); it must outlive the window.
    explicit THdrDisp(const RcvrDataObj& data, QWidget* parent = nullptr);

    // Shows the window filled from the data, or brings it to the front when it is shown. It
    // opens in the bottom left corner of the screen, away from the questions asked with it.
    void ShowOnTop();
    // Fills every edit from the data; receivers that were not recorded get empty edits.
    void FormActivate();
    // Hides the window.
    void OkBtnClick() { hide(); }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const RcvrDataObj& data_;
    QLineEdit* idEd_ = nullptr;
    QLineEdit* jdEd_ = nullptr;
    QLineEdit* aprEd_ = nullptr;
    std::array<QLineEdit*, 3> freqEd_{};
    std::array<QLineEdit*, 3> gainEd_{};
    QLineEdit* pointsEd_ = nullptr;
    QLineEdit* delTEd_ = nullptr;
    QLineEdit* fileNmEd_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    bool placed_ = false;  // placed on the screen by its first showing
};

}  // namespace lab
