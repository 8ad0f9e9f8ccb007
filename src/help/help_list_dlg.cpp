/*
 * Builds a menu and a list, and refills the list from context_.ActiveTopicList each time the
 * dialog is shown, sizing the dialog to its titles and selecting the list's Selected entry. Read
 * and Close write the selected row back into the list's Selected before they end the dialog with
 * OK or Cancel, which is how the caller learns the choice. Find runs the shared search dialog over
 * this one and selects the first entry whose whole title matches.
 */
#include "help/help_list_dlg.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "help/owned_dialog.h"
#include "platform/desktop_place.h"
#include "platform/search_text_dlg.h"
#include "platform/text_bridge.h"

namespace lab {

THelpLstDlg::THelpLstDlg(Platform& platform, HelpContext& context, TGetSrchStrDlg& search,
                         QWidget* parent)
    : QDialog(parent), platform_(platform), context_(context), search_(search) {
    setWindowTitle(QStringLiteral("Select Help Topic"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    QMenu* topics = menuBar->addMenu(QStringLiteral("&Topics"));
    topics->addAction(QStringLiteral("Find &Topic..."), this, &THelpLstDlg::FindTopicClick);
    topics->addAction(QStringLiteral("&Read/Print Topic..."), this, &THelpLstDlg::ReadTopicClick);
    topics->addSeparator();
    topics->addAction(QStringLiteral("&Close Help Topics"), this, &THelpLstDlg::CloseTopicsClick);
    layout->setMenuBar(menuBar);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("TopicListBox"));
    layout->addWidget(list_);
    // A double-click on a line does what the Read menu item does.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ReadTopicClick(); });
}

// Every show refills the list, so it follows whatever ActiveTopicList is at that moment.
void THelpLstDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void THelpLstDlg::FormActivate() {
    // Cleared first, so a missing topic list leaves an empty dialog behind the error message.
    list_->clear();
    SelectList* topics = context_.ActiveTopicList;
    if (topics == nullptr) {
        platform_.prompts.Message("Error", "No Help List to Display!", Buttons::Ok, Icon::Stop);
        return;
    }
    const QFontMetrics metrics(list_->font());
    // Starting at 200 keeps the dialog at least 230 pixels wide, however short the titles.
    int widest = 200;
    for (std::int32_t i = 0; i < topics->Count(); ++i) {
        const HelpTopic* topic = topics->TopicAt(i);
        // A missing entry still adds an empty row, so row numbers stay equal to the list's
        // indices.
        const QString title = ToQt(topic != nullptr ? topic->Title.str() : std::string());
        list_->addItem(title);
        widest = std::max(widest, metrics.horizontalAdvance(title));
    }
    const int lineHeight = std::max(metrics.height(), 1);
    const int count = list_->count();
    // Five entries give 6.3 line heights; more than 21 stop at 22.3, and the difference between
    // dialog and list height is added for the menu bar and frame.
    const double lines = count > 21 ? 22.3 : count + 1.3;
    ResizeOnScreen(*this, widest + 30,
                   static_cast<int>(lines * lineHeight) + (height() - list_->height()));
    Select(topics->Selected);
    search_.Reset();
}

int THelpLstDlg::SelectedRow() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current item that is not selected counts as no selection.
    return item != nullptr && item->isSelected() ? list_->row(item) : -1;
}

void THelpLstDlg::Select(int row) {
    // Rows outside the list are ignored, such as Selected 0 on an empty list.
    if (row < 0 || row >= list_->count()) return;
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->item(row));
}

void THelpLstDlg::ReadTopicClick() {
    SelectList* topics = context_.ActiveTopicList;
    const int row = SelectedRow();
    if (topics == nullptr || row < 0) return;
    const HelpTopic* topic = topics->TopicAt(row);
    if (topic == nullptr) return;
    // Separators only beep, and headings only tell which group to choose from; neither closes the
    // dialog.
    if (IsSeparator(*topic)) {
        platform_.prompts.Beep();
        return;
    }
    if (IsHeading(*topic)) {
        const std::string heading = TrimLeadingBlanks(topic->Title.str());
        platform_.prompts.Message("Topic Heading", "Select a Topic Under \"" + heading + "\"",
                                  Buttons::Ok, Icon::Information);
        return;
    }
    // Stored before accept so the caller can read the chosen index from the list.
    topics->Selected = static_cast<std::uint16_t>(row);
    accept();
}

void THelpLstDlg::CloseTopicsClick() {
    // Cancel keeps the selected row too, so the list opens there the next time.
    if (context_.ActiveTopicList != nullptr && SelectedRow() >= 0)
        context_.ActiveTopicList->Selected = static_cast<std::uint16_t>(SelectedRow());
    reject();
}

void THelpLstDlg::FindTopicClick() {
    search_.setWindowTitle(QStringLiteral("Find Help Topic"));
    {
        const OwnedDialog owned(search_, *this);
        platform_.dialogs.Run(search_);
    }
    const std::uint8_t from = search_.SearchFrom;
    // Any other SearchFrom value means no search is made.
    if (from != TGetSrchStrDlg::kFromTop && from != TGetSrchStrDlg::kFromCursor) return;
    SelectList* topics = context_.ActiveTopicList;
    if (topics == nullptr) return;
    // Searching from the cursor starts one row below the selection; with none, -1 + 1 gives row 0.
    const int start = from == TGetSrchStrDlg::kFromTop ? 0 : SelectedRow() + 1;
    const std::int32_t hit =
        topics->FindTopicIndex(search_.SearchText, start, search_.CaseDependent != 0);
    if (hit >= 0) {
        Select(hit);
    } else {
        platform_.prompts.Message("String Not Found", "\"" + search_.SearchText + "\" Not Found.",
                                  Buttons::Ok, Icon::Information);
    }
}

}  // namespace lab
