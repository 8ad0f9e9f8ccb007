#pragma once
// "Select Measurement Record": the recorded measurement lines for review. The dialog works on a
// copy: lines can be found, their comments edited and lines deleted; OK hands the copy back,
// Cancel drops every change.

#include <QDialog>
#include <string>
#include <vector>

#include "analysis/measurements.h"
#include "platform/platform.h"

class QListWidget;

namespace lab {

class TGetSrchStrDlg;

class TMeasListDlg : public QDialog {
    Q_OBJECT

public:
    // `search` is the program's one search text dialog; it keeps its text between uses. Both it
    // and `platform` must outlive the dialog.
    TMeasListDlg(Platform& platform, TGetSrchStrDlg& search, MeasurementList list,
                 QWidget* parent = nullptr);

    // The reviewed copy of the list, as the list box shows it now.
    const MeasurementList& List() const { return list_; }
    const std::vector<std::string>& Lines() const { return list_.Lines(); }
    // Index of the selected line, -1 without one.
    int Selected() const;

    // Asks for a text and selects the first line from the top, or after the selected line,
    // that contains it, whatever the letter case.
    void FindBtnClick();
    // Edits the comment of the selected line.
    void EditBtnClick();
    // Deletes the selected line after a confirmation.
    void DeleteBtnClick();
    void OKBtnClick() { accept(); }
    void CancelBtnClick() { reject(); }

private:
    void Select(int row);

    Platform& platform_;
    TGetSrchStrDlg& search_;
    MeasurementList list_;
    QListWidget* listBox_ = nullptr;
};

}  // namespace lab
