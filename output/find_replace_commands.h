#pragma once

#include "output/note_search.h"

#include <QObject>

class FindDialog;
class ReplaceDialog;
class SearchableNotes;
class QDialog;
class QWidget;

// The Find and Replace commands: they open one of the two modeless dialogs, never both, and run
// the dialogs' requests over the notes. Closing a dialog gives the keyboard back to the current
// note.
class FindReplaceCommands : public QObject
{
    Q_OBJECT
public:
    enum class Dialog
    {
        Find,
        Replace
    };

    // The dialogs belong to dialogParent and live as long as it does; notes must outlive this.
    FindReplaceCommands(SearchableNotes &notes, QWidget *dialogParent);

    // Opens the dialog, or brings it to the front when it is open; nothing while there is no note.
    void openFindDialog(Dialog which);

    FindDialog *findDialog() const { return m_find; }
    ReplaceDialog *replaceDialog() const { return m_replace; }

private:
    void bringBack(QDialog *dialog);
    void dialogClosed();

    SearchableNotes &m_notes;
    NoteSearch m_search;
    FindDialog *m_find = nullptr;
    ReplaceDialog *m_replace = nullptr;
};
