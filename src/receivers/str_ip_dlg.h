#pragma once
// A one-line text input: a caption, a label over the edit `EditStr`, OK and Cancel, centred on
// the screen. The receiver asks with it for the name of a recorded object.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace lab {

class TStrIpDlg : public QDialog {
    Q_OBJECT

public:
    explicit TStrIpDlg(QWidget* parent = nullptr);

    // Prepares the dialog for one question: caption, label, the most characters the edit
    // takes, and the text it starts with (cut to that length).
    void Ask(const std::string& caption, const std::string& label, int maxLength,
             const std::string& text);
    // The text of the edit.
    std::string Text() const;

    void OKBtnClick() { accept(); }
    void CancelBtnClick() { reject(); }

private:
    void CenterOnScreen();

    QLabel* label_ = nullptr;
    QLineEdit* EditStr = nullptr;
};

}  // namespace lab
