#pragma once
// "Select Help Topic": the topic list of the window that asked for help. The user picks a topic
// to read (OK, with the list's Selected naming it) or closes the list (Cancel).

#include <QDialog>

#include "help/help_topics.h"
#include "platform/platform.h"

class QListWidget;
class QListWidgetItem;

namespace lab {

class TGetSrchStrDlg;

class THelpLstDlg : public QDialog {
    Q_OBJECT

public:
    // Shows context.ActiveTopicList; `search` is the program's one search text dialog. All three
    // must outlive the dialog.
    THelpLstDlg(Platform& platform, HelpContext& context, TGetSrchStrDlg& search,
                QWidget* parent = nullptr);

    // Fills and sizes the list, selects the list's Selected entry and resets the search text.
    void FormActivate();

    // "Find &Topic...": asks for a title and selects the entry with that whole title.
    void FindTopicClick();
    // "&Read/Print Topic..." and double-click: a topic closes the dialog with OK.
    void ReadTopicClick();
    // "&Close Help Topics": keeps the selected line and closes with Cancel.
    void CloseTopicsClick();

    // Index of the selected line, -1 without one.
    int SelectedRow() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Select(int row);

    Platform& platform_;
    HelpContext& context_;
    TGetSrchStrDlg& search_;
    QListWidget* list_ = nullptr;
};

}  // namespace lab
