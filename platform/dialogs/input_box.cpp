/*
 * Builds a QInputDialog for each question and runs it through ModalDialog, so the keyboard can go
 * back to the window that was active before.
 */
#include "platform/dialogs/input_box.h"

#include "platform/dialogs/modal_dialog.h"

#include <QApplication>
#include <QInputDialog>

std::optional<QString> QtInputBox::ask(const QString &caption, const QString &prompt,
                                       const QString &value)
{
    QInputDialog box(QApplication::activeWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    // Long paths stay readable.
    box.resize(qMax(box.sizeHint().width(), 400), box.sizeHint().height());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // OK on an emptied edit returns an empty string, which callers can tell from the nullopt of a
    // cancelled question.
    if (ModalDialog::exec(box) != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}
