#pragma once
// The search text dialog is one dialog for the whole program, made with the main window as its
// parent. A help window that shows it makes itself the dialog's owner for that showing, so that
// the desktop keeps the dialog above the help window and hands the activation back to the help
// window (not to the main window, which would then cover it) when the dialog closes.

#include <QDialog>
#include <QPointer>
#include <QWindow>

namespace lab {

class OwnedDialog {
public:
    OwnedDialog(QDialog& dialog, QWidget& owner) {
        QWidget* top = owner.window();
        top->winId();  // both need their desktop windows to be tied together
        dialog.winId();
        dialog_ = dialog.windowHandle();
        if (dialog_ == nullptr) return;
        previous_ = dialog_->transientParent();
        dialog_->setTransientParent(top->windowHandle());
    }
    ~OwnedDialog() {
        if (dialog_ != nullptr) dialog_->setTransientParent(previous_);
    }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;

private:
    QPointer<QWindow> dialog_;
    QPointer<QWindow> previous_;
};

}  // namespace lab
