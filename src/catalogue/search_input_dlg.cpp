/*
 * Builds the fixed-size "Find Pulsar Data" dialog: a name edit and a group of two radio buttons
 * choosing B1950 or J2000. Prepare must run before each showing. It loads the controls from the
 * public SearchName and SearchType, filling them first from the beam pulsar while no name is
 * remembered. OKBtnClick writes the controls back into those two fields and accepts, so the next
 * Prepare shows the last search.
 */
#include "catalogue/search_input_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/utf8_text.h"
#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"

namespace lab {

TSearchInput1::TSearchInput1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Find Pulsar Data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* nameRow = new QHBoxLayout;
    auto* nameLbl = new QLabel(QStringLiteral("Pulsar Name:"), this);
    // Prepare always overwrites this text, so it shows only if the dialog opens without Prepare.
    nameEd_ = new QLineEdit(QStringLiteral("0152-1637"), this);
    nameEd_->setObjectName(QStringLiteral("NameEd"));
    nameLbl->setBuddy(nameEd_);
    nameRow->addWidget(nameLbl);
    nameRow->addWidget(nameEd_);

    auto* typeGrp = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeCol = new QVBoxLayout(typeGrp);
    b50RadBtn_ = new QRadioButton(QStringLiteral("B1950 Name"), typeGrp);
    b50RadBtn_->setObjectName(QStringLiteral("B50RadBtn"));
    j00RadBtn_ = new QRadioButton(QStringLiteral("J2000 Name"), typeGrp);
    j00RadBtn_->setObjectName(QStringLiteral("J00RadBtn"));
    b50RadBtn_->setChecked(true);
    typeCol->addWidget(b50RadBtn_);
    typeCol->addWidget(j00RadBtn_);

    QHBoxLayout* buttons = OkCancelRow(this, QStringLiteral("&Ok"), QStringLiteral("&Cancel"), true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(typeGrp);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSearchInput1::Prepare(int pulsarIdMode, const PlsrRec* beamPulsar) {
    // The beam pulsar is proposed only while no search has been remembered; after the first Ok the
    // user's last entry wins.
    if (SearchName.empty()) {
        // Mode 2 proposes J2000; modes 0 and 1 both give B1950.
        SearchType = static_cast<std::uint8_t>(pulsarIdMode == 2 ? 2 : 1);
        if (beamPulsar != nullptr && !beamPulsar->IsNone()) {
            // A pulsar without a B1950 name is proposed by its J2000 name.
            if (beamPulsar->B50Name.empty()) SearchType = 2;
            SearchName = SearchType == 2 ? beamPulsar->J00Name.str() : beamPulsar->B50Name.str();
        }
    }
    // Both buttons are set explicitly, so any type other than 2, including 0, checks B1950.
    j00RadBtn_->setChecked(SearchType == 2);
    b50RadBtn_->setChecked(SearchType != 2);
    nameEd_->setText(ToQt(SearchName.str()));
    nameEd_->setFocus();
    nameEd_->selectAll();
}

void TSearchInput1::OKBtnClick() {
    // Utf8Prefix cuts the text to 12, the size SearchName is declared with.
    SearchName = Utf8Prefix(FromQt(nameEd_->text()), 12);
    SearchType = j00RadBtn_->isChecked() ? 2 : 1;
    accept();
}

}  // namespace lab
