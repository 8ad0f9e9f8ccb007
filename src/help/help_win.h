#pragma once
// The help text window: one topic at a time from the program's help text files, with search,
// printing, links to related topics, Back through the topics seen, and the topic list.
//
// How the other windows ask for help (one THelpWin and one HelpContext for the whole run;
// each window keeps its own topic list loaded with LoadTopicList):
//   - main window "On Help":   context.ActiveTopicList = its list;
//                              context.SetTopic("On Help", options.HelpFile);
//                              context.HelpFolder = options.ProgramFolder; helpWin.ShowTopic();
//   - main window "User":      as above with SetTopic("User Help", options.UserHelpFile).
//   - "Topics..." of a window (the main window's, and the analysis window's "&Help"):
//                              context.ActiveTopicList = its list; context.HelpFolder =
//                              options.ProgramFolder; run THelpLstDlg through
//                              platform.dialogs; on Accepted:
//                              context.CurrentTopic = *list->TopicAt(list->Selected);
//                              context.HasCurrentTopic = true; helpWin.ShowTopic().
//   Every topic another window asks for is recorded in History, so that Back returns to it.
// The quit reminder is ShowReminder of help/reminder.h.

#include <QMainWindow>
#include <string>
#include <vector>

#include "help/help_text.h"
#include "help/help_topics.h"
#include "platform/platform.h"

class QAction;
class QListWidget;
class QPrinter;

namespace lab {

class TGetSrchStrDlg;
struct LoginRecord;

class THelpWin : public QMainWindow {
    Q_OBJECT

public:
    // `context`, `search` and `platform` must outlive the window.
    THelpWin(Platform& platform, HelpContext& context, TGetSrchStrDlg& search,
             QWidget* parent = nullptr);

    // Who is printing: the login's names and the lab table number (empty: not recorded).
    void SetPrintIdentity(const LoginRecord* login, std::string tableNumber);

    // Shows the context's current topic as another window asks for it: the topic is recorded in
    // History (RecordVisit := 1), and the window is shown and loaded.
    void ShowTopic();
    // Before showing: appends the topic to History when RecordVisit is set and it differs from
    // the last entry; enables Back.
    void FormShow();
    // Loads the current topic from its file and sizes the window; done on every activation. The
    // same topic loaded again keeps its selected line (a search hit) in view.
    void FormActivate();

    void LineDoubleClick(int row);   // follows a related-topic link (double-click or Enter)
    void BackClick();                // "&Back"
    void SearchTextClick();          // "&Search Text..."
    void PrintTopicClick();          // "&Print Topic..."
    void ShowTopicsClick();          // "Show Help &Topics..."
    void CloseTopicClick();          // "&Close Topic Window"

    std::vector<std::string> Lines() const;
    int SelectedRow() const;
    bool BackEnabled() const;
    bool TopicsEnabled() const;

    std::string TopicTitle;
    std::string TopicPath;
    int RelatedIndex = -1;
    RecordList<HelpTopic> History;
    std::uint8_t RecordVisit = 0;
    std::uint8_t KeepHistory = 1;
    std::uint8_t FileOpened = 0;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Answer Tell(const std::string& title, const std::string& text, Icon icon);
    void Present();
    void ShowLinked(std::int32_t index, std::uint8_t recordVisit);
    void UpdateBack();
    void SelectLine(int row);  // selects the line and scrolls it into view
    void Print(QPrinter& printer);

    Platform& platform_;
    HelpContext& context_;
    TGetSrchStrDlg& search_;
    QListWidget* list_ = nullptr;
    QAction* backAction_ = nullptr;
    QAction* topicsAction_ = nullptr;
    ShownTopic shown_;
    const LoginRecord* login_ = nullptr;
    std::string tableNumber_;
    bool inMessage_ = false;
    bool wasDeactivated_ = false;
};

}  // namespace lab
