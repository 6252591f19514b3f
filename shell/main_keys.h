#pragma once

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
};
