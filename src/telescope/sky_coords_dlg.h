#pragma once
// " Enter Sky Coordinates for Slew": the student types the right ascension and declination of
// the next slew target. The dialog works on the console's target pair in place: it opens on the
// target and writes it back only when OK finds both coordinates in range. The console then asks
// for confirmation and starts the slew.

#include <QDialog>

#include "platform/platform.h"

class QLineEdit;

namespace lab {

class TSkyCoordsDlg : public QDialog {
    Q_OBJECT

public:
    // `targetRAHours` (0 <= RA < 24) and `targetDecDegrees` are the console's target pair; they
    // are not owned and must outlive the dialog. The dialog may be shown any number of times;
    // each showing starts from the pair's current values.
    TSkyCoordsDlg(Platform& platform, long double& targetRAHours, long double& targetDecDegrees,
                  QWidget* parent = nullptr);

    // Fills the fields from the target pair and puts the focus on the hours of right ascension.
    void FormActivate();

    // Checks the typed coordinates. In range: stores them as the target (24 h as 0 h) and closes
    // with OK. Otherwise says which coordinate is wrong and stays open, the target unchanged.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    long double& targetRA_;   // hours
    long double& targetDec_;  // degrees
    QLineEdit* raHr_ = nullptr;
    QLineEdit* raMin_ = nullptr;
    QLineEdit* raSec_ = nullptr;
    QLineEdit* decDeg_ = nullptr;
    QLineEdit* decMin_ = nullptr;
    QLineEdit* decSec_ = nullptr;
};

}  // namespace lab
