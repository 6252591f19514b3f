#pragma once

#include <QString>

class QWidget;
class NoteEditor;

// What printing and the word processor need of the rest of the program: the note list, the
// notes' editors and status texts, and the stay-on-top notes that step aside for a dialog.
class OutputHost
{
public:
    virtual ~OutputHost() = default;

    virtual void hideTopmostNotes() = 0;
    virtual void showTopmostNotes() = 0;

    // The note list takes the keyboard focus; returns its selected line, 0 when none is.
    virtual int focusNoteList() = 0;
    virtual int listLineCount() const = 0;
    virtual QString listLine(int line) const = 0;

    // The note last activated or selected.
    virtual int currentNote() const = 0;
    virtual void setCurrentNote(int note) = 0;
    // Null when there is no such note.
    virtual NoteEditor *editor(int note) const = 0;
    // A panel of the note's status bar: 0 the last update, 1 the alarm or nothing.
    virtual QString statusText(int note, int panel) const = 0;

    // The setting "Print Using Wordpad".
    virtual bool printExternally() const = 0;
    virtual QWidget *dialogParent() = 0;
};
