/*
 * Builds a fresh QMessageBox for each message and runs it through ModalDialog, which blocks until
 * the person answers. show() takes icon and caption from the kind, adds the buttons of the
 * requested set and turns the one clicked into an Answer. standardError() has the application
 * title as its caption and a lone OK, so it returns nothing.
 */
#include "platform/dialogs/message_boxes.h"

#include "platform/dialogs/modal_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString caption(MessageBoxes::Kind kind)
{
    switch (kind) {
    case MessageBoxes::Kind::Information:
        return QStringLiteral("Information");
    case MessageBoxes::Kind::Error:
        return QStringLiteral("Error");
    case MessageBoxes::Kind::Confirmation:
        return QStringLiteral("Confirm");
    case MessageBoxes::Kind::Warning:
        return QStringLiteral("Warning");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, a compiler
    // can warn when a new kind has no case.
    return {};
}

QMessageBox::Icon icon(MessageBoxes::Kind kind)
{
    switch (kind) {
    case MessageBoxes::Kind::Information:
        return QMessageBox::Information;
    case MessageBoxes::Kind::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Kind::Confirmation:
        return QMessageBox::Question;
    case MessageBoxes::Kind::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxes::Answer QtMessageBoxes::show(Kind kind, const QString &text, Buttons buttons)
{
    QMessageBox box(icon(kind), caption(kind), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Qt would otherwise guess the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    // A button that is not in the set keeps its null pointer, and the tests after the dialog
    // closes rely on that.
    QPushButton *yes = nullptr, *no = nullptr, *cancel = nullptr, *ok = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        break;
    case Buttons::YesCancel:
        yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    ModalDialog::exec(box);
    QAbstractButton *clicked = box.clickedButton();
    // Without the null test, a box closed with no button recorded would match the first absent
    // button: an OkCancel box would answer Yes, since both pointers are null.
    if (clicked && clicked == yes)
        return Answer::Yes;
    if (clicked && clicked == no)
        return Answer::No;
    if (clicked && clicked == ok)
        return Answer::Ok;
    // Esc or the close box answers the way out.
    if (cancel)
        return Answer::Cancel;
    // YesNo ends here as No and a lone OK as Ok, so neither set can answer Cancel.
    return no ? Answer::No : Answer::Ok;
}

void QtMessageBoxes::standardError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    ModalDialog::exec(box);
}
