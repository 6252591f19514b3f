#pragma once

#include "output/searchable_notes.h"

class CommandHost;
class NoteTable;

// The note table and its windows as find and replace sees them.
class SearchableNoteWindows : public SearchableNotes
{
public:
    SearchableNoteWindows(NoteTable &table, const CommandHost &windows)
        : m_table(table), m_windows(windows)
    {
    }

    int noteCount() const override;
    int currentNote() const override;
    void setCurrentNote(int n) override;
    QTextEdit *editor(int n) override;
    void bringToFront(int n) override;
    bool anyKeptOnTop() const override;

private:
    NoteTable &m_table;
    const CommandHost &m_windows;
};
