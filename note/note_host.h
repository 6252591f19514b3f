#pragma once

#include "menus/command.h"

#include <QString>
#include <Qt>

class QWindow;

// What a note window asks of the main window: the selected list line, the command states, the
// main window's own key handling and commands. The main window implements it. The list's lines
// follow the notes themselves.
class NoteHost
{
public:
    virtual ~NoteHost() = default;

    virtual int selectedListLine() const = 0; // 0 when no line is selected
    virtual void selectListLine(int line) = 0;
    virtual void refreshMainState() = 0;

    virtual bool hintsEnabled() const = 0;

    // The main window's key handling of a released key; true when it took the key.
    virtual bool mainKeyUp(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Runs a main-window command, as its menu item, speed button and the notes' popup items do.
    virtual void runCommand(Command command) = 0;
    // The next key released in the main window only takes the key, without a refresh.
    virtual void clearKeyUpRefresh() = 0;
    // The popup's "&Main Window": the application comes back and the main window to the front.
    virtual void bringUpMainWindow() = 0;
    // Alt+F4 in a note ends the program as closing the main window does.
    virtual void closeMainWindow() = 0;

    // The hidden window that stands for the whole application: the owner of every note that is
    // not kept on top.
    virtual QWindow *applicationWindow() = 0;
};
