#pragma once
// "About This Exercise": the exercise's title, its version and the credit for its sky.

#include <QDialog>
#include <string>

class QLabel;

namespace lab {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    void SetVersion(const std::string& text);

private:
    QLabel* version_;
};

}  // namespace lab
