#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

class Note;
class NoteTable;
class NoteWindow;

// Which window shows which note. Every window lives until the end of the run: a deleted note's
// window stays, hidden, and keeps the note it showed with it.
class NoteWindows
{
public:
    explicit NoteWindows(const NoteTable &table);
    // The windows go first, then the deleted notes they showed.
    ~NoteWindows();
    NoteWindows(const NoteWindows &) = delete;
    NoteWindows &operator=(const NoteWindows &) = delete;

    // Takes the window of its note.
    void add(NoteWindow *window);
    // The window of note n; null when there is no such note.
    NoteWindow *window(int n) const;
    NoteWindow *window(const Note &note) const;
    // The windows of notes 1..noteCount, in note order.
    std::vector<NoteWindow *> inNoteOrder() const;
    // A note taken out of the table, kept for the window that still shows it.
    void keep(std::unique_ptr<Note> note);

private:
    const NoteTable &m_table;
    std::vector<NoteWindow *> m_windows;
    std::unordered_map<const Note *, NoteWindow *> m_byNote;
    std::vector<std::unique_ptr<Note>> m_deleted;
};
