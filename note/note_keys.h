#pragma once

#include "note/note_context.h"

#include <Qt>

class NoteWindow;
class QKeyEvent;

// The note window's own keys, seen before the editor: the popup's shortcuts, Ctrl+Tab and
// Ctrl+Up/Down for the main window's list, Ctrl+F4 and Alt+F4, F10 for the popup.
class NoteKeys
{
public:
    NoteKeys(NoteWindow &window, NoteContext context);

    // True when the key was taken.
    bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers);
    // A shortcut of the popup or a key of the window, seen before the editor; true when taken.
    bool windowKey(QKeyEvent *key);

private:
    NoteWindow &m_window;
    NoteContext m_ctx;
};
