#pragma once
// The "Find" request of the list windows (measurement list, help topics, help text): the text to
// look for, whether case counts, and where the search begins. The dialog only collects the
// request; each caller searches its own lines. It is made once and keeps the last request, which
// it offers again the next time it opens.

#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace lab {

class TGetSrchStrDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxSearchText = 80;

    // Where the search begins, as SearchFrom holds it.
    static constexpr std::uint8_t kFromTop = 0;
    static constexpr std::uint8_t kFromCursor = 1;  // the line after the selected one
    static constexpr std::uint8_t kCancelled = 2;

    explicit TGetSrchStrDlg(QWidget* parent = nullptr);

    // The request; callers set the caption before each showing and read these afterwards.
    std::string SearchText;                // at most kMaxSearchText characters
    std::uint8_t SearchFrom = kCancelled;  // kFromTop, kFromCursor or kCancelled
    std::uint8_t CaseDependent = 0;        // 1: the case of letters counts

    // Forgets the last request: empty text, case not counted.
    void Reset();

    // Shows the last request with the whole text selected, ready to be typed over.
    void FormActivate();

    void SrchTopBtnClick() { Store(kFromTop); }
    void SrchNextBtnClick() { Store(kFromCursor); }
    void SrchCancelBtnClick() { reject(); }

    // Any close without a search (Cancel, Escape, the window's close button) is a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Keeps the text and the case box; a search with text begins at `from`, an empty text is
    // no search at all.
    void Store(std::uint8_t from);

    QLineEdit* srchStr_ = nullptr;
    QCheckBox* caseCheck_ = nullptr;
};

}  // namespace lab
