#include "platform/modal_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>

int ModalDialog::exec(QDialog &dialog)
{
    QPointer<QWidget> origin = QApplication::activeWindow();
    if (origin == &dialog)
        origin = nullptr;
    if (origin) {
        // The window manager gives the focus back to the window the dialog is transient for.
        dialog.winId();
        if (QWindow *handle = dialog.windowHandle())
            handle->setTransientParent(origin->windowHandle());
    }
    int result = dialog.exec();
    giveKeyboardBack(origin);
    return result;
}

void ModalDialog::giveKeyboardBack(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}
