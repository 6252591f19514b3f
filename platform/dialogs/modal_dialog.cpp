#include "platform/dialogs/modal_dialog.h"

#include "platform/x11/window_activation.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>

int ModalDialog::exec(QDialog &dialog)
{
    QPointer<QWidget> origin = QApplication::activeWindow();
    // An alarm's note asked to the front while another program was active has not got the
    // keyboard yet when the alarm's sound fails: the error box belongs to the note all the same.
    if (!origin)
        origin = WindowActivation::justAskedFor();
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
    // A request of the program's own, with a time later than the dialog's last key: a window
    // manager that gave the focus elsewhere (xfwm4, to the main window) gives it back, and the
    // window it shows active is the one the keys go to.
    WindowActivation::bringToFront(window);
}
