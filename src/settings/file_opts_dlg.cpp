/*
 * Shows the file names of an options record in twelve edits, grouped as bitmap, data, help and
 * system files. The constructor builds the edits and fills them from the record through
 * ShowStored. OKBtnClick writes back only the edits that Edited reports, then accepts. Without an
 * options object the constructor shows a warning and leaves the edits empty, and OK then only
 * closes the dialog.
 */
#include "settings/file_opts_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/dialog_buttons.h"
#include "platform/text_bridge.h"
#include "settings/stored_edit.h"

namespace lab {

namespace {

// Length limits: kShortName for the bare names, and kLongName for the log file and spreadsheet
// program, whose labels allow a path.
constexpr int kShortName = 12;
constexpr int kLongName = 79;

// The dialog parents the edit and so deletes it. The object name gives each edit a fixed identity.
QLineEdit* NameEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

TFIleOptsDlg::TFIleOptsDlg(Platform& platform, OptsObj* options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setWindowTitle(QStringLiteral("File Name Options"));

    logoEd_ = NameEdit(this, "LogoEd", kShortName);
    titleEd_ = NameEdit(this, "TitleEd", kShortName);
    viewEd_ = NameEdit(this, "ViewEd", kShortName);
    plsrEd_ = NameEdit(this, "PlsrEd", kShortName);
    htLstEd_ = NameEdit(this, "HtLstEd", kShortName);
    mnHlpEd_ = NameEdit(this, "MnHlpEd", kShortName);
    usrHlpEd_ = NameEdit(this, "UsrHlpEd", kShortName);
    rmdrEd_ = NameEdit(this, "RmdrEd", kShortName);
    analHlpEd_ = NameEdit(this, "AnalHlpEd", kShortName);
    pLstHlpEd_ = NameEdit(this, "PLstHlpEd", kShortName);
    logFlEd_ = NameEdit(this, "LogFlEd", kLongName);
    spShtEd_ = NameEdit(this, "SpShtEd", kLongName);

    // The ampersand in each group title marks its keyboard mnemonic.
    auto* bitmaps = new QGroupBox(QStringLiteral("&Bitmap Files"), this);
    auto* bitmapForm = new QFormLayout(bitmaps);
    bitmapForm->addRow(QStringLiteral("256-Color Logo:"), logoEd_);
    bitmapForm->addRow(QStringLiteral("256-Color Title:"), titleEd_);
    bitmapForm->addRow(QStringLiteral("256-Color View:"), viewEd_);

    auto* data = new QGroupBox(QStringLiteral("&Data Files"), this);
    auto* dataForm = new QFormLayout(data);
    dataForm->addRow(QStringLiteral("Pulsar Data:"), plsrEd_);
    dataForm->addRow(QStringLiteral("\"Hot\" List:"), htLstEd_);

    auto* help = new QGroupBox(QStringLiteral("&Help Files"), this);
    auto* helpForm = new QFormLayout(help);
    helpForm->addRow(QStringLiteral("Main Help List:"), mnHlpEd_);
    helpForm->addRow(QStringLiteral("User Help File:"), usrHlpEd_);
    helpForm->addRow(QStringLiteral("Reminder File:"), rmdrEd_);
    helpForm->addRow(QStringLiteral("Analysis Help List:"), analHlpEd_);
    helpForm->addRow(QStringLiteral("Plsr List Help List:"), pLstHlpEd_);

    auto* system = new QGroupBox(QStringLiteral("&System Files"), this);
    auto* systemLayout = new QVBoxLayout(system);
    // Labels are stacked over the edits rather than set in a form row, so the two long edits take
    // the group's full width.
    systemLayout->addWidget(new QLabel(QStringLiteral("Log File (May Include Path)"), system));
    systemLayout->addWidget(logFlEd_);
    systemLayout->addWidget(new QLabel(QStringLiteral("Spreadsheet Prgm. (.EXE or .PIF)"), system));
    systemLayout->addWidget(new QLabel(QStringLiteral("(Must Include Full Path)"), system));
    systemLayout->addWidget(spShtEd_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bitmaps);
    layout->addWidget(data);
    layout->addWidget(help);
    layout->addWidget(system);
    layout->addSpacing(6);
    layout->addLayout(OkCancelRow(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), false));
    setMinimumWidth(420);

    // The widgets already exist, so the dialog can still be shown. The return skips filling,
    // leaving every edit empty, and OKBtnClick later finds options_ null and stores nothing.
    if (options_ == nullptr) {
        platform.prompts.Message("Cannot Modify Options!", "No Options Assigned!", Buttons::Ok,
                                 Icon::Warning);
        return;
    }
    const OptionsRecord& r = options_->Record();
    ShowStored(logoEd_, r.LogoFile.str());
    ShowStored(titleEd_, r.TitleFile.str());
    ShowStored(viewEd_, r.ViewFile.str());
    ShowStored(plsrEd_, r.PulsarFile.str());
    ShowStored(htLstEd_, r.HotListFile.str());
    ShowStored(mnHlpEd_, r.MainHelpList.str());
    ShowStored(usrHlpEd_, r.UserHelpFile.str());
    ShowStored(rmdrEd_, r.ReminderFile.str());
    ShowStored(analHlpEd_, r.AnalysisHelpList.str());
    ShowStored(pLstHlpEd_, r.PulsarListHelpList.str());
    ShowStored(logFlEd_, r.LogFileName.str());
    ShowStored(spShtEd_, r.SpreadsheetProgram.str());
}

void TFIleOptsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on a restore. Only the
    // program's own show puts the focus and the selection on the first edit, so a restore leaves
    // the focus where the user had it.
    if (event->spontaneous()) return;
    logoEd_->setFocus();
    logoEd_->selectAll();
}

void TFIleOptsDlg::OKBtnClick() {
    if (options_ != nullptr) {
        OptionsRecord& r = options_->Record();
        // A name nobody edited stays exactly as the record holds it, however long.
        const auto store = [](const QLineEdit* edit, auto& field) {
            if (Edited(edit)) field = FromQt(edit->text());
        };
        store(logoEd_, r.LogoFile);
        store(titleEd_, r.TitleFile);
        store(viewEd_, r.ViewFile);
        store(plsrEd_, r.PulsarFile);
        store(htLstEd_, r.HotListFile);
        store(mnHlpEd_, r.MainHelpList);
        store(usrHlpEd_, r.UserHelpFile);
        store(rmdrEd_, r.ReminderFile);
        store(analHlpEd_, r.AnalysisHelpList);
        store(pLstHlpEd_, r.PulsarListHelpList);
        store(logFlEd_, r.LogFileName);
        store(spShtEd_, r.SpreadsheetProgram);
    }
    // Accepts whether or not any field was written, including when options_ is null.
    accept();
}

}  // namespace lab
