/*
 * Owns the note windows and finds each by the address of its note, so a window is still found
 * after note numbers shift. A number is first turned into its note by the table.
 */
#include "shell/windows/note_windows.h"

#include "note/note_window.h"
#include "store/note.h"
#include "store/note_table.h"

NoteWindows::NoteWindows(const NoteTable &table) : m_table(table) {}

// Members are destroyed only after this body, so the notes in m_deleted are still there while
// their windows go.
NoteWindows::~NoteWindows()
{
    for (NoteWindow *w : m_windows)
        delete w;
}

void NoteWindows::add(NoteWindow *window)
{
    m_windows.push_back(window);
    m_byNote[&window->note()] = window;
}

NoteWindow *NoteWindows::window(int n) const
{
    return m_table.isLive(n) ? window(m_table.note(n)) : nullptr;
}

NoteWindow *NoteWindows::window(const Note &note) const
{
    auto it = m_byNote.find(&note);
    return it == m_byNote.end() ? nullptr : it->second;
}

std::vector<NoteWindow *> NoteWindows::inNoteOrder() const
{
    // Index 0 belongs to note 1; a note without a window leaves a null in its place.
    std::vector<NoteWindow *> windows;
    windows.reserve(static_cast<std::size_t>(m_table.noteCount()));
    for (int n = 1; n <= m_table.noteCount(); ++n)
        windows.push_back(window(n));
    return windows;
}

void NoteWindows::keep(std::unique_ptr<Note> note)
{
    if (note)
        m_deleted.push_back(std::move(note));
}
