#pragma once

class QTextEdit;

// What find and replace needs of the notes: how many there are (numbered 1..noteCount), which one
// is current, each note's editor with its text and selection, and bringing a note to the front.
class SearchableNotes
{
public:
    virtual ~SearchableNotes() = default;

    virtual int noteCount() const = 0;
    virtual int currentNote() const = 0;
    virtual void setCurrentNote(int n) = 0;
    // Null when note n has no editor.
    virtual QTextEdit *editor(int n) = 0;
    // Raises note n and gives it the keyboard; a hidden note stays hidden.
    virtual void bringToFront(int n) = 0;
    // Whether a note is kept on top, above every ordinary window, shown or not.
    virtual bool anyKeptOnTop() const = 0;
};
