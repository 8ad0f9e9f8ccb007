#pragma once
// The OK and Cancel buttons that close the program's small dialogs: named "OKBtn" and
// "CancelBtn", OK the default, wired to the dialog's OKBtnClick and CancelBtnClick handlers.

#include <QHBoxLayout>
#include <QPushButton>

namespace lab {

template <typename Dialog>
QHBoxLayout* OkCancelRow(Dialog* dialog, const QString& okCaption, const QString& cancelCaption,
                         bool centred) {
    auto* ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(cancelCaption, dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &Dialog::OKBtnClick);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &Dialog::CancelBtnClick);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (centred) row->addStretch();
    return row;
}

}  // namespace lab
