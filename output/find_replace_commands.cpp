#include "output/find_replace_commands.h"

#include "output/find_dialog.h"
#include "output/replace_dialog.h"
#include "output/searchable_notes.h"

#include <QLineEdit>

FindReplaceCommands::FindReplaceCommands(SearchableNotes &notes, QWidget *dialogParent)
    : m_notes(notes), m_search(notes), m_find(new FindDialog(dialogParent)),
      m_replace(new ReplaceDialog(dialogParent))
{
    connect(m_find, &FindDialog::findNext, this, [this](const SearchOptions &options) {
        m_search.dlgFindFind(options);
        bringBack(m_find);
    });
    connect(m_replace, &ReplaceDialog::findNext, this, [this](const SearchOptions &options) {
        m_search.dlgFindFind(options);
        bringBack(m_replace);
    });
    connect(m_replace, &ReplaceDialog::replace, this,
            [this](const QString &text) { m_search.replace(text); });
    connect(m_replace, &ReplaceDialog::replaceAll, this,
            [this](const SearchOptions &options, const QString &text) {
                m_search.replaceAll(options, text);
                bringBack(m_replace);
            });
    connect(m_find, &QDialog::finished, this, &FindReplaceCommands::dialogClosed);
    connect(m_replace, &QDialog::finished, this, &FindReplaceCommands::dialogClosed);
}

void FindReplaceCommands::openFindDialog(Dialog which)
{
    if (m_notes.noteCount() < 1)
        return;
    QDialog *open = which == Dialog::Find ? static_cast<QDialog *>(m_find) : m_replace;
    QDialog *other = which == Dialog::Find ? static_cast<QDialog *>(m_replace) : m_find;
    // Hidden, not closed: the person did not close it, so the keyboard stays with the new one.
    other->hide();
    open->show();
    bringBack(open);
    QLineEdit *edit = which == Dialog::Find ? m_find->findEdit() : m_replace->findEdit();
    edit->setFocus();
    edit->selectAll();
}

void FindReplaceCommands::bringBack(QDialog *dialog)
{
    dialog->raise();
    dialog->activateWindow();
}

void FindReplaceCommands::dialogClosed()
{
    const int n = m_notes.currentNote();
    if (n >= 1 && n <= m_notes.noteCount())
        m_notes.bringToFront(n);
}
