#pragma once

// Every command of the main window: what its menu items and speed buttons run, and the notes'
// popup items that stand for them. The submenus are commands too, without a handler: their
// items are what they offer. The order is the main menu's, top to bottom;
// shell/commands/command_table.cpp gives each command its item and its handler.
enum class Command
{
    None = -1,
    File,
    NewQuickNote,
    OpenQuickNote,
    DelQuickNote,
    PrintQuickNote,
    PrintListOfNotes,
    SetAlarm,
    OpenInExternalEditor,
    Edit,
    EditFind,
    EditReplace,
    SaveAll,
    HideAll,
    ShowAll,
    CascadeAll,
    DeleteAll,
    Exit,
    Setup,
    MainToolbar,
    Scrollbars,
    SBNone,
    SBVertical,
    SBHorizontal,
    SBBoth,
    ShowHints,
    DateTime,
    Color,
    Font,
    PrintExternally,
    RunMinimized,
    HideFlashScreen,
    AlarmSound,
    AlarmNoSound,
    AlarmWindowsDefault,
    AlarmCustomSound,
    Help,
    HelpIndex,
    CopyProgram,
    CopyToDriveA,
    CopyToDriveB,
    About,
};

inline constexpr int commandCount = static_cast<int>(Command::About) + 1;
