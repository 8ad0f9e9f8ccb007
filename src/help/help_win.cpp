/*
 * Shows the context's current topic as framed lines in a fixed font, reading the help file again
 * on each FormActivate. Links on rows below the related-topics row, Back through History and the
 * topic list dialog all set context_.CurrentTopic and then run FormShow, which appends the topic
 * to History when RecordVisit is set, and FormActivate, which loads it. ShowLinked closes and
 * presents the window again with KeepHistory at 0, so closeEvent keeps the history. When the
 * window becomes active again after another window, it reloads its topic, unless its own message
 * box took the focus.
 */
#include "help/help_win.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>

#include "foundation/date_time.h"
#include "foundation/io_error.h"
#include "foundation/safe_file.h"
#include "foundation/utf8_text.h"
#include "help/help_list_dlg.h"
#include "help/owned_dialog.h"
#include "platform/desktop_place.h"
#include "platform/search_text_dlg.h"
#include "platform/text_bridge.h"
#include "settings/login_record.h"

namespace lab {

namespace {

constexpr int kMinTextWidth = 200;
constexpr std::size_t kJobTitleLength = 63;

// The text shown when a topic's title is not in the file or the topic has no text.
std::string NotAvailable(const std::string& title) {
    return "Help Topic: " + title + "\r\n\r\nHelp on this topic is not available at this time.";
}

}  // namespace

THelpWin::THelpWin(Platform& platform, HelpContext& context, TGetSrchStrDlg& search,
                   QWidget* parent)
    : QMainWindow(parent), platform_(platform), context_(context), search_(search) {
    setWindowTitle(QStringLiteral("Help"));
    QMenu* topic = menuBar()->addMenu(QStringLiteral("&Topic"));
    topic->addAction(QStringLiteral("&Print Topic..."), this, &THelpWin::PrintTopicClick);
    topic->addAction(QStringLiteral("&Search Text..."), this, &THelpWin::SearchTextClick);
    // Kept so each load can enable it only when a topic list exists.
    topicsAction_ =
        topic->addAction(QStringLiteral("Show Help &Topics..."), this, &THelpWin::ShowTopicsClick);
    topic->addSeparator();
    topic->addAction(QStringLiteral("&Close Topic Window"), this, &THelpWin::CloseTopicClick);
    backAction_ = menuBar()->addAction(QStringLiteral("&Back"), this, &THelpWin::BackClick);
    // Back starts disabled; UpdateBack enables it once History holds two or more topics.
    backAction_->setEnabled(false);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("HelpListBox"));
    // A fixed font keeps the framing blanks and the 72-column pieces of split lines in line.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setCentralWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LineDoubleClick(list_->row(item)); });
    // The filter turns Enter on the list into a link, as eventFilter shows.
    list_->installEventFilter(this);
    // The client area starts 5 inches wide.
    resize(5 * logicalDpiX(), height());
}

// Only the pointer is kept; PrintTopicClick reads it later, so the record must outlive any
// printing.
void THelpWin::SetPrintIdentity(const LoginRecord* login, std::string tableNumber) {
    login_ = login;
    tableNumber_ = std::move(tableNumber);
}

Answer THelpWin::Tell(const std::string& title, const std::string& text, Icon icon) {
    // A message box from this window is no return from another window: no reload afterwards.
    inMessage_ = true;
    // While inMessage_ is set, changeEvent does not mark the window as left, so closing the box
    // does not reload the topic.
    const Answer answer = platform_.prompts.Message(title, text, Buttons::Ok, icon);
    inMessage_ = false;
    return answer;
}

void THelpWin::ShowTopic() {
    // Opening a topic from outside always records it in History.
    RecordVisit = 1;
    Present();
}

// Shows the window on the context's current topic, recording it as RecordVisit says.
void THelpWin::Present() {
    // History is updated before showing, and wasDeactivated_ is cleared so the activation caused
    // by showing does not load the topic a second time.
    FormShow();
    show();
    raise();
    activateWindow();
    wasDeactivated_ = false;
    FormActivate();
}

void THelpWin::FormShow() {
    if (RecordVisit != 0 && context_.HasCurrentTopic) {
        // The cursor goes to the last entry, so that a new one is appended behind it.
        History.Reset();
        const HelpTopic* last = History.ItemAt(History.LastIndex());
        // Only titles are compared; showing the last topic again adds nothing to History.
        if (last == nullptr || !(last->Title == context_.CurrentTopic.Title))
            History.InsertAfter(&context_.CurrentTopic);
    }
    UpdateBack();
}

void THelpWin::UpdateBack() { backAction_->setEnabled(History.LastIndex() >= 1); }

void THelpWin::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only activation changes of a visible window matter here.
    if (event->type() != QEvent::ActivationChange || !isVisible()) return;
    if (!isActiveWindow()) {
        if (!inMessage_) wasDeactivated_ = true;
    } else if (wasDeactivated_) {
        wasDeactivated_ = false;
        FormActivate();
    }
}

// Enter or Return on a line of the topic does what a double-click does.
bool THelpWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter needs a current row; otherwise the key goes on to the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentRow() >= 0) {
            LineDoubleClick(list_->currentRow());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void THelpWin::closeEvent(QCloseEvent* event) {
    // KeepHistory is 0 only during ShowLinked's own close; every other close clears the history
    // and disables Back.
    if (KeepHistory != 0) {
        History.Clear();
        UpdateBack();
    }
    QMainWindow::closeEvent(event);
}

void THelpWin::FormActivate() {
    // The window that asks for help must set both a topic and the help folder first.
    if (!context_.HasCurrentTopic || context_.HelpFolder.empty()) {
        Tell("Error", "THelpWin Parameters Not Set!", Icon::Stop);
        FileOpened = 0;
        return;
    }
    const std::string title = TrimLeadingBlanks(context_.CurrentTopic.Title.str());
    const std::string path = context_.HelpFolder + context_.CurrentTopic.FileName.str();
    // Returning to the window reloads its topic; the reader's place in it (the line a search
    // found) stays selected.
    const int keptRow = title == TopicTitle && path == TopicPath ? SelectedRow() : -1;
    TopicTitle = title;
    TopicPath = path;
    setWindowTitle(ToQt("Help - " + TopicTitle));
    list_->clear();
    shown_ = {};
    RelatedIndex = -1;

    std::string fileText;
    const int result = ReadWholeFile(TopicPath, fileText);
    // The contents are converted even after a failed read, when they go unused.
    fileText = TextFileAsUtf8(fileText);  // an older Latin-1 help file reads as it was meant
    // FileOpened tells only whether the read succeeded, not whether the topic was found.
    FileOpened = result == io::Ok ? 1 : 0;
    if (result != io::Ok) {
        Tell("Help Not Available",
             "Cannot Access Help File " + TopicPath + "\r\n\r\n" + IoErrorText(result),
             Icon::Warning);
        return;
    }
    const std::optional<std::vector<std::string>> text =
        FindTopicText(SplitTextLines(fileText), TopicTitle);
    if (!text) {
        Tell("Topic Not Found", NotAvailable(TopicTitle), Icon::Information);
        return;
    }
    ShownTopic shown = ShowTopicLines(*text);
    for (const std::string& line : shown.lines) list_->addItem(ToQtDisplayText(line));

    const QFontMetrics metrics(list_->font());
    int widest = 0;
    // Line height starts at 5 so a font reporting no height still gives the window some.
    int tallest = 5;
    for (const std::string& line : shown.lines) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQtDisplayText(line)));
        tallest = std::max(tallest, metrics.height());
    }
    // A topic whose widest framed row is at most 200 pixels counts as having no text, for example
    // one holding only blank lines.
    if (widest <= kMinTextWidth) {
        list_->clear();
        Tell("No Text for Topic", NotAvailable(TopicTitle), Icon::Information);
        return;
    }
    shown_ = std::move(shown);
    RelatedIndex = shown_.relatedIndex;
    const int count = static_cast<int>(shown_.lines.size());
    // Ten rows give 11.3 line heights; more than 21 rows stop at 22.3, and the menu bar's height
    // is added.
    const double lines = count > 21 ? 22.3 : count + 1.3;
    // A long topic gets what the screen holds, and the window stays on the screen.
    ResizeOnScreen(*this, widest + 20,
                   static_cast<int>(lines * tallest) + menuBar()->sizeHint().height());
    // Set on each load, since the active topic list can change between visits.
    topicsAction_->setEnabled(context_.ActiveTopicList != nullptr);
    // The kept row is restored only when the new text still has that row.
    if (keptRow >= 0 && keptRow < count) SelectLine(keptRow);
}

void THelpWin::SelectLine(int row) {
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->item(row));
}

// Returns a copy, so later reloads do not change it.
std::vector<std::string> THelpWin::Lines() const { return shown_.lines; }

int THelpWin::SelectedRow() const {
    const QListWidgetItem* item = list_->currentItem();
    return item != nullptr && item->isSelected() ? list_->row(item) : -1;
}

bool THelpWin::BackEnabled() const { return backAction_->isEnabled(); }
bool THelpWin::TopicsEnabled() const { return topicsAction_->isEnabled(); }

void THelpWin::ShowLinked(std::int32_t index, std::uint8_t recordVisit) {
    SelectList* topics = context_.ActiveTopicList;
    // TopicAt also records the index as the list's LastFetched.
    const HelpTopic* topic = topics != nullptr ? topics->TopicAt(index) : nullptr;
    if (topic == nullptr) return;
    context_.CurrentTopic = *topic;
    context_.HasCurrentTopic = true;
    // Selected follows the shown topic, so the topic list opens on it.
    topics->Selected = static_cast<std::uint16_t>(index);
    // close() would clear History through closeEvent; KeepHistory at 0 keeps it for this one close
    // only.
    KeepHistory = 0;
    close();
    KeepHistory = 1;
    // Back passes 0 so the topic it returns to is not appended again.
    RecordVisit = recordVisit;
    Present();
}

void THelpWin::LineDoubleClick(int row) {
    const std::optional<std::string> title = LinkTitleAt(shown_, row);
    if (!title || context_.ActiveTopicList == nullptr) return;
    // The link row's trimmed text must equal an entry's whole title; lookup always starts at the
    // first entry.
    const std::int32_t index = context_.ActiveTopicList->FindTopicIndex(*title, 0);
    if (index >= 0) ShowLinked(index, 1);
}

void THelpWin::BackClick() {
    if (History.LastIndex() < 1) return;
    // The current topic leaves the history, which then ends with the topic shown again; a
    // later link and Back return here.
    const std::string title = History.ItemAt(History.LastIndex() - 1)->Title.str();
    // The fetched entry is not used; the call comes just before DeleteCurrent, which removes the
    // current entry, the last one here.
    History.ItemAt(History.LastIndex());
    History.DeleteCurrent();
    std::int32_t index = -1;
    if (context_.ActiveTopicList != nullptr)
        index = context_.ActiveTopicList->FindTopicIndex(title, 0);
    if (index >= 0) ShowLinked(index, 0);
    // Back's state is updated also when the title was not found in the list and no topic was
    // shown.
    UpdateBack();
}

void THelpWin::ShowTopicsClick() {
    SelectList* topics = context_.ActiveTopicList;
    if (topics == nullptr) return;
    // On OK the dialog has written the chosen index into the list's Selected, which is read below.
    THelpLstDlg dialog(platform_, context_, search_, this);
    if (platform_.dialogs.Run(dialog) != QDialog::Accepted) return;
    const HelpTopic* topic = topics->TopicAt(topics->Selected);
    if (topic == nullptr) return;
    context_.CurrentTopic = *topic;
    context_.HasCurrentTopic = true;
    // The window stays open and the new topic is recorded and loaded in place, so History is kept.
    RecordVisit = 1;
    FormShow();
    FormActivate();
}

void THelpWin::CloseTopicClick() {
    // Closing from the menu always clears the history, whatever KeepHistory holds.
    History.Clear();
    UpdateBack();
    close();
}

void THelpWin::SearchTextClick() {
    search_.setWindowTitle(QStringLiteral("Find Help Item"));
    {
        const OwnedDialog owned(search_, *this);
        platform_.dialogs.Run(search_);
    }
    const std::uint8_t from = search_.SearchFrom;
    if (from != TGetSrchStrDlg::kFromTop && from != TGetSrchStrDlg::kFromCursor) return;
    // From the cursor the search starts one row below the selection; with none it starts at row 0.
    const int start = from == TGetSrchStrDlg::kFromTop ? 0 : SelectedRow() + 1;
    const int hit =
        SearchShownLines(shown_.lines, search_.SearchText, start, search_.CaseDependent != 0);
    if (hit >= 0) {
        SelectLine(hit);
    } else {
        Tell("String Not Found", "\"" + search_.SearchText + "\" Not Found.", Icon::Information);
    }
}

void THelpWin::PrintTopicClick() {
    QPrinter printer;
    const std::string name1 = login_ != nullptr ? login_->Name1.str() : std::string();
    // The job title is cut to 63 bytes at a character boundary; without a login the name part is
    // empty.
    const std::string jobTitle = Utf8Prefix("VORN Pulsar Exercise - " + name1, kJobTitleLength);
    printer.setDocName(ToQt(jobTitle));
    // When Choose gives false nothing is printed.
    if (!platform_.printing.Choose(printer)) return;
    // The window is disabled while printing, so no menu action can change the shown lines
    // meanwhile.
    setEnabled(false);
    {
        BusyCursor busy(platform_.prompts);
        Print(printer);
    }
    setEnabled(true);
}

void THelpWin::Print(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    painter.setFont(QFont(QStringLiteral("Courier"), 10));
    // Lines are spaced by the height of the text "Text" in the printer font.
    const int lineHeight = painter.fontMetrics().boundingRect(QStringLiteral("Text")).height();
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // Landscape pages get a 50-unit left margin, and everything after the heading is indented 50
    // more.
    const int left = landscape ? 50 : 0;
    const int indent = left + 50;
    // Text is drawn on its baseline, so the first line starts one line height down.
    int y = lineHeight;

    const double now = platform_.clock.Now();
    const CalendarDate date = DecodeDate(now);
    const ClockTime time = DecodeTime(now);
    const QDateTime stamp(QDate(date.Year, date.Month, date.Day),
                          QTime(time.Hour, time.Minute, time.Second));
    const QLocale locale = QLocale::system();
    // Without a recorded table number the heading says so instead of leaving a gap.
    const std::string table = tableNumber_.empty() ? "(Not Recorded)" : tableNumber_;
    painter.drawText(left, y,
                     locale.toString(stamp.date(), QLocale::ShortFormat) + ' ' +
                         locale.toString(stamp.time(), QLocale::LongFormat) +
                         ToQt("     Laboratory Table Number " + table));
    y += 2 * lineHeight;
    if (login_ != nullptr) {
        painter.drawText(left, y, ToQt(login_->Name1.str()));
        // The first name is always printed; the other three only when they are not empty.
        for (const auto* name : {&login_->Name2, &login_->Name3, &login_->Name4}) {
            if (name->empty()) continue;
            y += lineHeight;
            painter.drawText(left, y, ToQt(name->str()));
        }
    }
    y += 2 * lineHeight;
    painter.drawText(indent, y, printer.docName());
    y += 2 * lineHeight;
    painter.drawText(indent, y, windowTitle());
    y += 2 * lineHeight;
    // The rows are printed as shown, framing blanks and the blank first and last rows included.
    for (const std::string& line : shown_.lines) {
        painter.drawText(indent, y, ToQt(line));
        y += lineHeight;
    }
    painter.end();
}

}  // namespace lab
