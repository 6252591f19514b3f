#pragma once

#include "menus/command.h"
#include "menus/menu_tree.h"

#include <vector>

class AlarmSound;
class ArrangeCommands;
class FindReplaceCommands;
class MainCommands;
class NoteCommands;
class OutputCommands;
class ViewOptions;

// The objects that carry the commands out; a row's handler calls one of them.
struct CommandHandlers
{
    NoteCommands &notes;
    ArrangeCommands &arrange;
    ViewOptions &view;
    MainCommands &main;
    OutputCommands &output;
    FindReplaceCommands &find;
    AlarmSound &sound;
};

// One row of the command table: the command's main menu item and what it does.
struct CommandRow
{
    enum Flag
    {
        Checkable = 0x1,
        StartsDisabled = 0x2,
        SeparatorBefore = 0x4, // a separator line comes before the item in its menu
        Submenu = 0x8,
    };
    using Handler = void (*)(CommandHandlers &);

    Command command;
    const char *name; // the item's object name, "mnuSaveAll"
    const char *caption;
    const char *shortcut; // portable text, "Ctrl+N"; nullptr: none
    Command parent;       // the submenu the item is in; Command::None: the menu bar
    int flags;
    Handler handler; // nullptr: the command is not built yet
};

// Every command of the main window, one row each in the main menu's order. A row without a
// handler is a command not built yet: its menu item, speed button and popup items stay disabled,
// and running it anyway only says so.
class CommandTable
{
public:
    static const CommandRow &row(Command command);
    // Submenus have nothing to build: they count as built.
    static bool isBuilt(Command command);
    // The rows of the main menu mnuMain, separators included.
    static std::vector<MenuRow> menuRows();
    // Calls the command's handler; false when it has none.
    static bool run(Command command, CommandHandlers &handlers);
};
