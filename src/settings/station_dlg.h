#pragma once
// "Time & Location Parameters": the observing station's name, zone, altitude and position in
// the options record. OK checks the zone and the two angles and keeps the dialog open on a
// bad value.

#include <QDialog>

#include "platform/platform.h"
#include "settings/opts_obj.h"

class QButtonGroup;
class QLineEdit;

namespace lab {

class TStationDlg : public QDialog {
    Q_OBJECT

public:
    // `options` is the object whose record the dialog edits (not owned). Without one the dialog
    // says so while it is being made and then stores nothing.
    TStationDlg(Platform& platform, OptsObj* options, QWidget* parent = nullptr);

    // Stores the name, then the zone and altitude, then longitude and latitude; each step that
    // fails says why and leaves the dialog open with the later steps undone. A name, zone or
    // altitude that nobody edited keeps its exact stored value.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    OptsObj* options_;
    QLineEdit* locEd_ = nullptr;
    QLineEdit* utLtEd_ = nullptr;
    QLineEdit* altEd_ = nullptr;
    QLineEdit* lngDeg_ = nullptr;
    QLineEdit* lngMin_ = nullptr;
    QLineEdit* lngSec_ = nullptr;
    QLineEdit* latDeg_ = nullptr;
    QLineEdit* latMin_ = nullptr;
    QLineEdit* latSec_ = nullptr;
    QButtonGroup* ewGrp_ = nullptr;
    QButtonGroup* nsGrp_ = nullptr;
};

}  // namespace lab
