/*
 * Passes the searches of find and replace through to the main window and its note table, keeping
 * no copy, so each call sees the notes as they are then.
 */
#include "shell/searchable_note_windows.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"

int SearchableNoteWindows::noteCount() const
{
    return m_main.context().table.noteCount();
}

int SearchableNoteWindows::currentNote() const
{
    return m_main.context().table.currentNote;
}

void SearchableNoteWindows::setCurrentNote(int n)
{
    m_main.context().table.currentNote = n;
}

QTextEdit *SearchableNoteWindows::editor(int n)
{
    NoteWindow *note = m_main.noteWindow(n);
    // A note without a window gives null, which the caller must expect.
    return note ? note->txtNote() : nullptr;
}

void SearchableNoteWindows::bringToFront(int n)
{
    NoteWindow *note = m_main.noteWindow(n);
    // Raising a window never shows it: a match in a hidden note leaves it hidden.
    if (!note || !note->isVisible())
        return;
    // Raising changes only the stacking order; activating asks for the keyboard focus.
    note->raise();
    note->activateWindow();
}
