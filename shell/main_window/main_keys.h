#pragma once

#include <QSet>
#include <Qt>

class CommandHost;
class NoteCommands;
class NoteListBox;
class NoteTable;
struct Services;

// handleKeyRelease, the main window's key handling: every key released in the main window, the note
// list's mouse buttons (key codes 1 and 2) and the keys a note passes on (Ctrl+Tab, Ctrl+Up,
// Ctrl+Down).
class MainKeys
{
public:
    static constexpr int leftButton = 1;
    static constexpr int rightButton = 2;

    MainKeys(NoteTable &table, Services &services, NoteListBox &list, NoteCommands &notes,
             CommandHost &host);

    // True when the key was taken.
    bool handleKeyRelease(int key, Qt::KeyboardModifiers modifiers);
    // The main window's own keys count on their release only when they also went down there:
    // Enter that chooses a menu item or closes a dialog goes down in the menu or the dialog and
    // comes up in the main window, whose list must not take it for its own.
    void keyPressed(int key);
    // True when the key went down in the main window since it last came up; forgets it.
    bool takePress(int key);
    // The main window lost the keyboard: the keys held down come up elsewhere.
    void forgetPresses();
    // The note list's show/hide action on the selected line: the right button hides the note,
    // the left button, Enter and Space show it.
    void showHide(int key, int line);

    // Cleared by Show All, Hide All, Cascade All and the notes' popup commands: the next key is
    // then only taken, without a refresh.
    bool keyUpRefresh = true;

private:
    NoteTable &m_table;
    Services &m_services;
    NoteListBox &m_list;
    NoteCommands &m_notes;
    CommandHost &m_host;
    QSet<int> m_pressed;
};
