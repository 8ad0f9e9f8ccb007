#pragma once
// "Select Measurement Record": the recorded measurement lines for review. The dialog works on a
// copy: lines can be found, their comments edited and lines deleted; OK hands the copy back,
// Cancel drops every change.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/platform.h"

class QListWidget;

namespace lab {

class TGetSrchStrDlg;

class TMeasListDlg : public QDialog {
    Q_OBJECT

public:
    // `search` is the program's one search text dialog; it keeps its text between uses. Both it
    // and `platform` must outlive the dialog.
    TMeasListDlg(Platform& platform, TGetSrchStrDlg& search, std::vector<std::string> lines,
                 QWidget* parent = nullptr);

    // The lines as the list box holds them now.
    std::vector<std::string> Lines() const;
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
    QListWidget* list_ = nullptr;
};

}  // namespace lab
