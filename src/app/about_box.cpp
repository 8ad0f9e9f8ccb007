/*
 * Builds the "About This Exercise" dialog as a vertical stack: an enlarged bold title, a subtitle
 * line, a version label that starts empty, the data credit and an OK button that accepts the
 * dialog. The caller constructs the box, fills the version through SetVersion and then runs it.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/text_bridge.h"

namespace lab {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About This Exercise"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Skyhollow: The Pulsar Laboratory"), this);
    QFont font = title->font();
    // The title is scaled to 1.4 times the label's default size; a 10 pt default gives 14 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("VORN Exercise - a simulated radio observatory"), this));
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("VersionLbl"));
    layout->addWidget(version_);
    auto* credit = new QLabel(
        QStringLiteral("Pulsar data: ATNF Pulsar Catalogue 1.59\n"
                       "(Manchester, Hobbs, Teoh & Hobbs 2005, AJ 129, 1993)"),
        this);
    layout->addWidget(credit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Replaces the whole label text; calling it again overwrites the previous version.
void TAboutBox::SetVersion(const std::string& text) { version_->setText(ToQt(text)); }

}  // namespace lab
