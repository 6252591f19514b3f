/*
 * Keeps one Find and one Replace dialog and passes their signals on to the callbacks in
 * m_requests. attach() has to come first, because it creates the dialogs and makes the
 * connections; until then the other calls find null pointers and do nothing. open() shows one
 * dialog and hides the other, so at most one is left visible by it.
 */
#include "platform/dialogs/modeless_find_dialog_service.h"

#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/replace_dialog.h"

#include <QLineEdit>

// The requests go to this object, so the dialogs go with it.
ModelessFindDialogService::~ModelessFindDialogService()
{
    delete m_find;
    delete m_replace;
}

FindDialog *ModelessFindDialogService::findDialog() const
{
    return m_find;
}

ReplaceDialog *ModelessFindDialogService::replaceDialog() const
{
    return m_replace;
}

void ModelessFindDialogService::attach(QWidget *owner, QObject *receiver, Requests requests)
{
    // A second attach() starts afresh: deleting the old dialogs also drops their connections, so
    // no request arrives twice. On the first call both pointers are null and the deletes do
    // nothing.
    delete m_find;
    delete m_replace;
    m_requests = std::move(requests);
    m_find = new FindDialog(owner);
    m_replace = new ReplaceDialog(owner);
    // Makes a slot that remembers which dialog it serves, so the callback learns where the search
    // came from. m_requests is read when the signal arrives, and an unset callback is skipped.
    auto findNext = [this](Dialog from) {
        return [this, from](const SearchOptions &options) {
            if (m_requests.findNext)
                m_requests.findNext(from, options);
        };
    };
    QObject::connect(m_find, &FindDialog::findNext, receiver, findNext(Dialog::Find));
    QObject::connect(m_replace, &ReplaceDialog::findNext, receiver, findNext(Dialog::Replace));
    QObject::connect(m_replace, &ReplaceDialog::replace, receiver, [this](const QString &text) {
        if (m_requests.replace)
            m_requests.replace(text);
    });
    QObject::connect(m_replace, &ReplaceDialog::replaceAll, receiver,
                     [this](const SearchOptions &options, const QString &text) {
                         if (m_requests.replaceAll)
                             m_requests.replaceAll(options, text);
                     });
    for (QDialog *d : {static_cast<QDialog *>(m_find), static_cast<QDialog *>(m_replace)}) {
        // QDialog emits finished() on reject and on the close box but not on hide(), so switching
        // dialogs in open() does not report a close.
        QObject::connect(d, &QDialog::finished, receiver, [this] {
            if (m_requests.closed)
                m_requests.closed();
        });
    }
}

void ModelessFindDialogService::open(Dialog which)
{
    QDialog *shown = dialog(which);
    QDialog *other = dialog(which == Dialog::Find ? Dialog::Replace : Dialog::Find);
    if (!shown)
        return;
    // Hidden, not closed: the person did not close it, so the keyboard stays with the new one.
    if (other)
        other->hide();
    shown->show();
    bringBack(which);
    QLineEdit *edit = which == Dialog::Find ? m_find->findEdit() : m_replace->findEdit();
    edit->setFocus();
    // With the old search text selected, typing replaces it at once.
    edit->selectAll();
}

void ModelessFindDialogService::bringBack(Dialog which)
{
    if (QDialog *d = dialog(which)) {
        d->raise();
        d->activateWindow();
    }
}

void ModelessFindDialogService::setStacking(Stacking stacking)
{
    const bool above = stacking == Stacking::Above;
    for (QDialog *d : {dialog(Dialog::Find), dialog(Dialog::Replace)}) {
        // A dialog whose flag is already right is skipped, since setting it again would hide and
        // reshow the window for nothing.
        if (!d || d->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
            continue;
        // A new flag hides the window; the person's dialog stays where it was.
        const bool shown = d->isVisible();
        const QPoint at = d->pos();
        d->setWindowFlag(Qt::WindowStaysOnTopHint, above);
        if (shown) {
            d->move(at);
            d->show();
        }
    }
}

QDialog *ModelessFindDialogService::dialog(Dialog which) const
{
    if (which == Dialog::Find)
        return m_find;
    return m_replace;
}
