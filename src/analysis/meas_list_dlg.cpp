/*
 * Shows a copy of the measurement list in a list box and keeps the two in step. Each edit or
 * delete changes the copy and the matching list-box row together, so a row index is always a line
 * index. Find asks for text through the shared search dialog and runs FindMeasurement on the copy.
 * Edit opens TMeasForm2 on the selected line. The caller reads List() after OK.
 */
#include "analysis/meas_list_dlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "analysis/meas_form.h"
#include "analysis/measurements.h"
#include "foundation/lower_text.h"
#include "platform/search_text_dlg.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

constexpr const char* kNoItemTitle = "No Item Selected!";

}  // namespace

TMeasListDlg::TMeasListDlg(Platform& platform, TGetSrchStrDlg& search, MeasurementList list,
                           QWidget* parent)
    : QDialog(parent), platform_(platform), search_(search), list_(std::move(list)) {
    setWindowTitle(QStringLiteral("Select Measurement Record"));

    listBox_ = new QListWidget(this);
    listBox_->setObjectName(QStringLiteral("MeasListBox"));
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox_->setMinimumSize(520, 220);
    // Rows are added in list order. Select(0) then marks the first, and an empty list leaves
    // nothing selected because Select ignores out-of-range rows.
    for (const std::string& line : list_.Lines()) listBox_->addItem(ToQt(line));
    Select(0);

    using Handler = void (TMeasListDlg::*)();
    const auto button = [this](const char* name, const char* caption, Handler handler) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // These buttons do not take Enter, so Enter goes to the default OK button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(button("FindBtn", "&Find...", &TMeasListDlg::FindBtnClick));
    buttons->addWidget(button("EditBtn", "&Edit...", &TMeasListDlg::EditBtnClick));
    buttons->addWidget(button("DeleteBtn", "&Delete", &TMeasListDlg::DeleteBtnClick));
    buttons->addStretch();
    QPushButton* ok = button("OKBtn", "&Ok", &TMeasListDlg::OKBtnClick);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button("CancelBtn", "&Cancel", &TMeasListDlg::CancelBtnClick));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listBox_, 1);
    layout->addLayout(buttons);
}

int TMeasListDlg::Selected() const {
    const QListWidgetItem* item = listBox_->currentItem();
    // A current item must also be selected to count; otherwise the result is -1, as it is with no
    // current item.
    return item != nullptr && item->isSelected() ? listBox_->row(item) : -1;
}

void TMeasListDlg::Select(int row) {
    if (row < 0 || row >= listBox_->count()) return;
    // ClearAndSelect drops any earlier selection, so Selected then reports exactly this row.
    listBox_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    listBox_->scrollToItem(listBox_->item(row));
}

void TMeasListDlg::FindBtnClick() {
    search_.setWindowTitle(QStringLiteral("Find Record Containing..."));
    platform_.dialogs.Run(search_);
    const std::uint8_t from = search_.SearchFrom;
    // Only the two search choices go on; any other SearchFrom value returns without searching.
    if (from != TGetSrchStrDlg::kFromTop && from != TGetSrchStrDlg::kFromCursor) return;
    // The dialog keeps the lower-case text for its next use: the search ignores letter case.
    const std::string text = LowerText(search_.SearchText);
    search_.SearchText = text;
    if (text.empty()) return;
    // A search from the cursor starts one past the selected line; with none, Selected gives -1 and
    // the search starts at 0. With row 3 selected the search starts at 4, so pressing Find again
    // moves to the next match.
    const int start = from == TGetSrchStrDlg::kFromTop ? 0 : Selected() + 1;
    const std::optional<std::size_t> hit =
        FindMeasurement(Lines(), text, static_cast<std::size_t>(start));
    if (hit) {
        Select(static_cast<int>(*hit));
    } else {
        // The message shows the lower-cased text, since that is what was searched for.
        platform_.prompts.Message("String Not Found", "\"" + text + "\" Not Found.", Buttons::Ok,
                                  Icon::Information);
    }
}

void TMeasListDlg::EditBtnClick() {
    const int row = Selected();
    if (row < 0) {
        platform_.prompts.Beep();
        platform_.prompts.Message(kNoItemTitle, "Select Item for Edit.", Buttons::Ok,
                                  Icon::Warning);
        return;
    }
    // The form gets its own copy of the line; the list changes only when the form is accepted.
    TMeasForm2 form(list_.Lines()[static_cast<std::size_t>(row)], this);
    if (platform_.dialogs.Run(form) == QDialog::Accepted) {
        list_.Replace(static_cast<std::size_t>(row), form.Line());
        // The row text is set to the rebuilt line so that the box keeps showing the list.
        listBox_->item(row)->setText(ToQt(form.Line()));
    }
}

void TMeasListDlg::DeleteBtnClick() {
    const int row = Selected();
    if (row < 0) {
        platform_.prompts.Beep();
        platform_.prompts.Message(kNoItemTitle, "Select Item for Deletion.", Buttons::Ok,
                                  Icon::Warning);
        return;
    }
    if (platform_.prompts.Message("Confirm Deletion", "Delete Selected Item from List?",
                                  Buttons::YesNo, Icon::Question) != Answer::Yes) {
        return;
    }
    list_.Remove(static_cast<std::size_t>(row));
    // takeItem only detaches the row, hence the delete. Deleting row 4 of 5 then selects the new
    // row 4. Deleting the only row gives min(0, -1) = -1, which Select ignores.
    delete listBox_->takeItem(row);
    // The line that took the deleted one's place, or the last when the deleted one was last.
    Select(std::min(row, listBox_->count() - 1));
}

}  // namespace lab
