#include "shell/windows/searchable_note_windows.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/x11/window_activation.h"
#include "shell/commands/command_host.h"
#include "store/note_table.h"

int SearchableNoteWindows::noteCount() const
{
    return m_table.noteCount();
}

int SearchableNoteWindows::currentNote() const
{
    return m_table.currentNote;
}

void SearchableNoteWindows::setCurrentNote(int n)
{
    m_table.currentNote = n;
}

QTextEdit *SearchableNoteWindows::editor(int n)
{
    NoteWindow *note = m_windows.noteWindow(n);
    return note ? note->txtNote() : nullptr;
}

bool SearchableNoteWindows::anyKeptOnTop() const
{
    for (int n = 1; n <= m_table.noteCount(); ++n) {
        const NoteWindow *note = m_windows.noteWindow(n);
        if (note && note->keepOnTop())
            return true;
    }
    return false;
}

void SearchableNoteWindows::bringToFront(int n)
{
    NoteWindow *note = m_windows.noteWindow(n);
    // Raising a window never shows it: a match in a hidden note leaves it hidden.
    if (!note || !note->isVisible())
        return;
    // Asked of the window manager as a program's request of its own: xfwm4 gives the focus back
    // to the window the dialog belonged to and keeps showing that one active otherwise, while Qt
    // sends the keys to the note.
    WindowActivation::bringToFront(note);
}
