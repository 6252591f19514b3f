#pragma once

#include "output/searchable_notes.h"

class MainWindow;

// The note table and its windows as find and replace sees them.
class SearchableNoteWindows : public SearchableNotes
{
public:
    explicit SearchableNoteWindows(MainWindow &main) : m_main(main) {}

    int noteCount() const override;
    int currentNote() const override;
    void setCurrentNote(int n) override;
    QTextEdit *editor(int n) override;
    void bringToFront(int n) override;

private:
    MainWindow &m_main;
};
