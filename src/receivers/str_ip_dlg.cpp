/*
 * The widgets are built once in the constructor. Each Ask then refills the caption, label, length
 * limit and starting text and centres the window. After the caller has run the dialog, Text reads
 * the answer back from the edit.
 */
#include "receivers/str_ip_dlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"

namespace lab {

TStrIpDlg::TStrIpDlg(QWidget* parent) : QDialog(parent) {
    EditStr = new QLineEdit(this);
    EditStr->setObjectName(QStringLiteral("EditStr"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    // The label's mnemonic, when its text has one, moves focus to the edit.
    label_->setBuddy(EditStr);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(EditStr);
    layout->addSpacing(6);
    layout->addLayout(OkCancelRow(this, QStringLiteral("OK"), QStringLiteral("Cancel"), true));
    setMinimumWidth(300);
}

void TStrIpDlg::Ask(const std::string& caption, const std::string& label, int maxLength,
                    const std::string& text) {
    setWindowTitle(ToQt(caption));
    label_->setText(ToQt(label));
    EditStr->setMaxLength(maxLength);
    // A negative maxLength is raised to 0 before substr, so the edit then starts empty.
    EditStr->setText(ToQt(text.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)))));
    EditStr->selectAll();
    EditStr->setFocus();
    CenterOnScreen();
}

std::string TStrIpDlg::Text() const {
    return FromQt(EditStr->text());
}

void TStrIpDlg::CenterOnScreen() {
    // The size is adjusted first, so rect() matches the new label and caption before the centre is
    // taken. Without a primary screen the dialog stays where it was.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

}  // namespace lab
