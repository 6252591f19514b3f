#pragma once

#include "output/note_search.h"
#include "platform/services/find_dialog_service.h"

#include <QObject>

class SearchableNotes;
class QWidget;

// The Find and Replace commands: they open one of the two modeless dialogs, never both, and run
// the dialogs' requests over the notes. Closing a dialog gives the keyboard back to the current
// note.
class FindReplaceCommands : public QObject
{
    Q_OBJECT
public:
    using Dialog = FindDialogService::Dialog;

    // The dialogs belong to dialogParent and live as long as it does; notes and dialogs must
    // outlive this.
    FindReplaceCommands(SearchableNotes &notes, FindDialogService &dialogs, QWidget *dialogParent);

    // Opens the dialog, or brings it to the front when it is open; nothing while there is no note.
    void openFindDialog(Dialog which);

private:
    void dialogClosed();
    // Notes kept on top would cover the dialogs, which stand above them while there are any.
    void followKeptOnTop();

    SearchableNotes &m_notes;
    NoteSearch m_search;
    FindDialogService &m_dialogs;
};
