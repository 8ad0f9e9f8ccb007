/*
 * Implements the slew-target picker: a fixed-font list box mirrors lines_, the in-memory copy of
 * the hot-list file, row for row. LoadList fills lines_ from HotListPath, sorts it and rebuilds
 * the box. AddObject and DelBtnClick then change lines_ and the box together at the same index and
 * set Modified, and SaveList writes lines_ out and clears Modified. SetOptions must come before
 * LoadList or SaveList, which otherwise only show a stop message and change nothing. ShowLines and
 * AddObject end in FitLines, so the dialog can widen to the longest line.
 */
#include "catalogue/hot_objct_dlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/io_error.h"
#include "foundation/text_fields.h"
#include "platform/desktop_place.h"
#include "platform/text_bridge.h"
#include "settings/options_record.h"

namespace lab {

namespace {

constexpr char kApplicationTitle[] = "Skyhollow";
constexpr char kNoOptions[] = "No Options Assigned!";

}  // namespace

// Selection is single, so SelectedRow sees at most one item, and a double-click on a line accepts
// the dialog just as Ok does.
THotObjctDlg::THotObjctDlg(Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setWindowTitle(QStringLiteral("Select Object for Slew"));

    hotList_ = new QListWidget(this);
    hotList_->setObjectName(QStringLiteral("HotList1"));
    hotList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed-pitch font keeps the fixed-width coordinate fields of the lines in aligned columns.
    hotList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(hotList_, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* del = new QPushButton(QStringLiteral("&Delete"), this);
    del->setObjectName(QStringLiteral("DelBtn"));
    del->setToolTip(QStringLiteral("Removes highlighted entry from list."));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &THotObjctDlg::OKBtnClick);
    connect(del, &QPushButton::clicked, this, &THotObjctDlg::DelBtnClick);
    connect(cancel, &QPushButton::clicked, this, &THotObjctDlg::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(del);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hotList_, 1);
    layout->addLayout(buttons);

    // The client area is five inches wide, or as wide as the longest line needs.
    resize(5 * logicalDpiX(), 3 * logicalDpiY());
}

void THotObjctDlg::LoadList() {
    if (options_ == nullptr) {
        platform_.prompts.Message(kApplicationTitle, kNoOptions, Buttons::Ok, Icon::Stop);
        return;
    }
    // The path is kept so that a Yes in SaveList writes back to the same file the list came from.
    listPath_ = HotListPath(*options_);
    lines_ = ReadHotListLines(listPath_);
    // Sorting here gives lines_ the order that HotLineInsertPos assumes for later additions.
    SortHotLines(lines_);
    ShowLines();
    // Empty lines sort first, so the first non-empty line is the first real entry; a list with no
    // such line gets Select(-1), which leaves nothing highlighted.
    const auto firstFilled =
        std::find_if(lines_.begin(), lines_.end(), [](const std::string& l) { return !l.empty(); });
    Select(firstFilled == lines_.end() ? -1 : static_cast<int>(firstFilled - lines_.begin()));
    // Loading counts as unmodified even when sorting has reordered the file's lines.
    Modified = 0;
}

void THotObjctDlg::AddObject(const ObjctDat& entry) {
    const std::string line = entry.ToLine();
    // The row is read before inserting, because the insert moves every row at or after `at` down
    // by one. Example: with row 3 highlighted and the new line going to position 2, the old line
    // moves to row 4 and the highlight follows it; a new line at position 5 leaves it on row 3.
    const int selected = SelectedRow();
    const std::size_t at = HotLineInsertPos(lines_, line);
    // lines_ and the list box get the line at the same index, so a row number means the same line
    // in both.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    hotList_->insertItem(static_cast<int>(at), ToQt(line));
    FitLines();
    // The highlight stays on the line it was on.
    if (selected >= 0) Select(selected >= static_cast<int>(at) ? selected + 1 : selected);
    // An identical line is inserted again rather than skipped, and still sets Modified.
    Modified = 1;
}

bool THotObjctDlg::SaveList() {
    if (options_ == nullptr) {
        platform_.prompts.Message(kApplicationTitle, kNoOptions, Buttons::Ok, Icon::Stop);
        return false;
    }
    // Yes writes back to listPath_, No opens a save dialog for another file, and any other answer
    // saves nothing.
    const Answer answer =
        platform_.prompts.Message("Save Hot List", "Save Updated Hot List in " + listPath_ + "?",
                                  Buttons::YesNoCancel, Icon::Question);
    std::optional<std::string> target;
    if (answer == Answer::Yes) {
        target = listPath_;
    } else if (answer == Answer::No) {
        FileRequest request;
        request.title = "Save Hot List to ...";
        // The save dialog starts in the group folder with the configured file name.
        request.folder = options_->StudentFolder;
        request.fileName = options_->HotListFile.str();
        request.filter = "Hot lists (*.LST);;All files (*)";
        request.defaultExtension = "LST";
        request.confirmOverwrite = true;
        target = platform_.prompts.SaveFile(request);
    }
    // Without a target nothing is written and Modified keeps its value.
    if (!target) return false;

    const int code = WriteHotListLines(*target, lines_);
    if (code != io::Ok) {
        platform_.prompts.Message(kApplicationTitle,
                                  "Cannot write " + *target + "\r\n\r\n" + IoErrorText(code),
                                  Buttons::Ok, Icon::Stop);
        return false;
    }
    // Modified clears whichever file was written, but listPath_ is not changed, so a later Yes
    // still targets the loaded file.
    Modified = 0;
    platform_.prompts.Message("Hot List Saved", "Current List Saved to " + *target, Buttons::Ok,
                              Icon::Information);
    return true;
}

// The row indexes lines_ directly, which holds only because every change to the box is made to
// lines_ at the same row.
std::optional<std::string> THotObjctDlg::SelectedLine() const {
    const int row = SelectedRow();
    if (row < 0) return std::nullopt;
    return lines_[static_cast<std::size_t>(row)];
}

// A line that FromLine cannot read is reported and gives none, so the caller never gets the partly
// filled entry.
std::optional<ObjctDat> THotObjctDlg::SelectedObject() {
    const std::optional<std::string> line = SelectedLine();
    if (!line) return std::nullopt;
    ObjctDat entry;
    try {
        entry.FromLine(*line);
    } catch (const ConversionError& error) {
        platform_.prompts.Message(kApplicationTitle, error.what(), Buttons::Ok, Icon::Stop);
        return std::nullopt;
    }
    return entry;
}

void THotObjctDlg::DelBtnClick() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (platform_.prompts.Message("Delete Entry", "Delete Highlighted Entry from Hot List?",
                                  Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    lines_.erase(lines_.begin() + row);
    // takeItem removes the item from the box and hands it over, so it is deleted here.
    delete hotList_->takeItem(row);
    // Example: deleting row 0 of three highlights the new row 0, deleting row 2 highlights row 1,
    // and deleting the only line leaves nothing highlighted.
    Select(lines_.empty() ? -1 : std::max(row - 1, 0));
    Modified = 1;
}

void THotObjctDlg::ShowLines() {
    hotList_->clear();
    for (const std::string& line : lines_) hotList_->addItem(ToQt(line));
    FitLines();
}

void THotObjctDlg::FitLines() {
    const QFontMetrics metrics(hotList_->font());
    int widest = 0;
    for (const std::string& line : lines_) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(line)));
    }
    // The list's border, its scroll bar, the room around the list in the dialog and a margin
    // for the highlight.
    const QMargins around = layout()->contentsMargins();
    const int extra = 2 * hotList_->frameWidth() +
                      hotList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + around.left() +
                      around.right() + 4 * metrics.averageCharWidth();
    // The width never drops below five inches, and the dialog is only ever widened: a shorter list
    // does not shrink it.
    const int wanted = std::max(5 * logicalDpiX(), widest + extra);
    if (wanted > width()) ResizeOnScreen(*this, wanted, height());
}

void THotObjctDlg::Select(int row) {
    // Any out-of-range row, -1 included, clears both the selection and the current row.
    if (row < 0 || row >= hotList_->count()) {
        hotList_->clearSelection();
        hotList_->setCurrentRow(-1);
        return;
    }
    hotList_->setCurrentRow(row);
    hotList_->scrollToItem(hotList_->item(row));
}

int THotObjctDlg::SelectedRow() const {
    // This reads the selection, not the current row, so a current item that is not selected counts
    // as nothing highlighted.
    const QList<QListWidgetItem*> selected = hotList_->selectedItems();
    if (selected.isEmpty()) return -1;
    return hotList_->row(selected.front());
}

}  // namespace lab
