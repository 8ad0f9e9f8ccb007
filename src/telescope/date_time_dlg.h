#pragma once
// "Set Date/Time": the student sets the simulated local date, time of day and zone. The dialog
// works on the console's own copy of the station time for this dialog, which keeps the values
// last accepted from one showing to the next; the console turns the accepted local date-time
// into its clock offset.

#include <QDialog>
#include <QString>

#include "foundation/station_time.h"
#include "platform/platform.h"

class QLineEdit;

namespace lab {

class TDateTimeDlg : public QDialog {
    Q_OBJECT

public:
    // `dialogTime` is the console's copy (not owned; it outlives the dialog). Before showing the
    // dialog the caller copies the running station time into it when its Month is 0 (not set
    // yet). After OK it holds the entered local date and time and the entered zone; after
    // Cancel, or while the entries are wrong, it is unchanged.
    TDateTimeDlg(Platform& platform, StationTime& dialogTime, QWidget* parent = nullptr);

    // Shows the copy: date as MM/dd/yyyy, local time as HH:mm:ss, zone in hours; focus on the
    // date.
    void FormActivate();

    // Reads date, time and zone. All readable: stores them in the copy and closes with OK.
    // Otherwise reports the first entry that cannot be read and stays open.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Holds the zone entry to the typing limit while allowing the longer text it was filled with.
    void UtLtEdEdited(const QString& text);

    Platform& platform_;
    StationTime& dialogTime_;
    QLineEdit* dateEd_ = nullptr;
    QLineEdit* timeEd_ = nullptr;
    QLineEdit* utLtEd_ = nullptr;
    QString zoneText_;  // the zone entry as last accepted by the typing limit
};

}  // namespace lab
