#pragma once

class NoteWindow;
class NoteWindows;

// What the command handlers ask of the main window. The main window implements it.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    // The window of note n; nullptr outside the table.
    virtual NoteWindow *noteWindow(int n) const = 0;
    // Which window shows which note.
    virtual NoteWindows &noteWindows() const = 0;
    // The window of note n, hidden, with the view settings and the format commands of every note.
    virtual NoteWindow *createNoteWindow(int n) = 0;
    // The status panel and the items that need a note follow the list.
    virtual void refreshMainState() = 0;
    // The view and default-format settings, into the notes first to last.
    virtual void applyViewSettings(int first, int last) = 0;
    // Notes kept on top step aside while a dialog is up, and come back after it.
    virtual void hideTopmostNotes() = 0;
    virtual void showTopmostNotes() = 0;
    // The next key released in the main window only takes the key, without a refresh.
    virtual void clearKeyUpRefresh() = 0;
    // The toolbar, list and status bar for the current size and settings.
    virtual void layoutChildren() = 0;
    virtual void activateMainWindow() = 0;
    // Closes the main window, which ends the program once the notes are saved.
    virtual void closeWindow() = 0;
};
