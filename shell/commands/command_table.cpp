/*
 * Holds the main menu as one constant table and answers from it both how the menu looks and what a
 * command does. A Command's value is its index in rows, so a lookup needs no search. menuRows
 * flattens the rows into menu entries, and run passes the caller's CommandHandlers to the row's
 * handler. The handlers are lambdas without captures, which convert to plain function pointers, so
 * the table can be constexpr.
 */
#include "shell/commands/command_table.h"

#include "alarm/alarm_sound.h"
#include "output/find_replace_commands.h"
#include "output/output_commands.h"
#include "shell/commands/arrange_commands.h"
#include "shell/commands/main_commands.h"
#include "shell/commands/note_commands.h"
#include "shell/main_window/view_options.h"

#include <QtGlobal>
#include <array>

namespace {

using C = Command;
using H = CommandHandlers;
// Short names for the row flags. Each is a bit of its own, so they combine with |: sub | sep is
// 0x8 | 0x4 = 0xC, a submenu with a line above it.
constexpr int check = CommandRow::Checkable;
constexpr int sub = CommandRow::Submenu;
constexpr int sep = CommandRow::SeparatorBefore;
// Shapes only the entry menuRows makes; run does not look at it.
constexpr int off = CommandRow::StartsDisabled;

// clang-format off
constexpr std::array<CommandRow, commandCount> rows = {{
    {C::File, "mnuFile", "&File", nullptr, C::None, sub, nullptr},
    {C::NewQuickNote, "mnuNewQuickNote", "&New Note", "Ctrl+N", C::File, 0,
     [](H &h) { h.notes.newNote(); }},
    {C::OpenQuickNote, "mnuOpenQuickNote", "&Open a File", "Ctrl+O", C::File, 0,
     [](H &h) { h.notes.openFile(); }},
    {C::DelQuickNote, "mnuDelQuickNote", "&Delete", "Ctrl+D", C::File, off,
     [](H &h) { h.notes.deleteNote(); }},
    {C::PrintQuickNote, "mnuPrintQuickNote", "&Print", "Ctrl+P", C::File, off,
     [](H &h) { h.output.printNote(); }},
    {C::PrintListOfNotes, "mnuPrintListOfNotes", "Pr&int List of Notes", nullptr, C::File, 0,
     [](H &h) { h.output.printListOfNotes(); }},
    {C::SetAlarm, "mnuSetAlarm", "Set &Alarm", "Ctrl+A", C::File, 0,
     [](H &h) { h.main.setAlarm(); }},
    {C::OpenInExternalEditor, "mnuOpenInExternalEditor", "Open In Wordpad", nullptr, C::File, 0,
     [](H &h) { h.output.openInWordProcessor(); }},
    {C::Edit, "mnuEdit", "&Edit", nullptr, C::File, sub | sep, nullptr},
    {C::EditFind, "mnuEditFind", "&Find", "Ctrl+F", C::Edit, 0,
     [](H &h) { h.find.openFindDialog(FindReplaceCommands::Dialog::Find); }},
    {C::EditReplace, "mnuEditReplace", "&Replace", "Ctrl+R", C::Edit, 0,
     [](H &h) { h.find.openFindDialog(FindReplaceCommands::Dialog::Replace); }},
    {C::SaveAll, "mnuSaveAll", "Sa&ve All", nullptr, C::File, sep,
     [](H &h) { h.main.saveAll(); }},
    {C::HideAll, "mnuHideAll", "&Hide All", nullptr, C::File, 0,
     [](H &h) { h.arrange.hideAll(); }},
    {C::ShowAll, "mnuShowAll", "&Show All", nullptr, C::File, 0,
     [](H &h) { h.arrange.showAll(); }},
    {C::CascadeAll, "mnuCascadeAll", "&Cascade All", nullptr, C::File, 0,
     [](H &h) { h.arrange.cascadeAll(); }},
    {C::DeleteAll, "mnuDeleteAll", "De&lete All", nullptr, C::File, 0,
     [](H &h) { h.notes.deleteAll(); }},
    {C::Exit, "mnuExit", "E&xit", nullptr, C::File, sep,
     [](H &h) { h.notes.exit(); }},

    {C::Setup, "mnuSetup", "&Setup", nullptr, C::None, sub, nullptr},
    {C::MainToolbar, "mnuMainToolbar", "Show &Toolbar", nullptr, C::Setup, check,
     [](H &h) { h.view.toggleMainToolbar(); }},
    {C::Scrollbars, "mnuScrollbars", "&Scrollbars", nullptr, C::Setup, sub, nullptr},
    {C::SBNone, "mnuSBNone", "&None", nullptr, C::Scrollbars, check,
     [](H &h) { h.view.setScrollBars(RichEdit::ScrollBars::None); }},
    {C::SBVertical, "mnuSBVertical", "&Vertical Only", nullptr, C::Scrollbars, check,
     [](H &h) { h.view.setScrollBars(RichEdit::ScrollBars::Vertical); }},
    {C::SBHorizontal, "mnuSBHorizontal", "&Horizontal Only", nullptr, C::Scrollbars, check,
     [](H &h) { h.view.setScrollBars(RichEdit::ScrollBars::Horizontal); }},
    {C::SBBoth, "mnuSBBoth", "&Both", nullptr, C::Scrollbars, check,
     [](H &h) { h.view.setScrollBars(RichEdit::ScrollBars::Both); }},
    {C::ShowHints, "mnuShowHints", "Show &Hints", nullptr, C::Setup, check,
     [](H &h) { h.view.toggleHints(); }},
    {C::DateTime, "mnuDateTime", "Show &Date/Time/Alarm", nullptr, C::Setup, check,
     [](H &h) { h.view.toggleDateTime(); }},
    {C::Color, "mnuColor", "Default &Color ...", nullptr, C::Setup, sep,
     [](H &h) { h.main.defaultColour(); }},
    {C::Font, "mnuFont", "Default &Font ...", nullptr, C::Setup, 0,
     [](H &h) { h.main.defaultFont(); }},
    {C::PrintExternally, "mnuPrintExternally", "Print Using Wordpad", nullptr, C::Setup, check,
     [](H &h) { h.main.printExternally(); }},
    {C::RunMinimized, "mnuRunMinimized", "&Run Minimized", nullptr, C::Setup, check | sep,
     [](H &h) { h.view.toggleRunMinimized(); }},
    {C::HideFlashScreen, "mnuHideFlashScreen", "Hide F&lash Screen", nullptr, C::Setup, check,
     [](H &h) { h.view.toggleHideFlashScreen(); }},
    {C::AlarmSound, "mnuAlarmSound", "&Alarm Sound", nullptr, C::Setup, sub | sep, nullptr},
    {C::AlarmNoSound, "mnuAlarmNoSound", "No Sound", nullptr, C::AlarmSound, check,
     [](H &h) { h.sound.chooseSound(AlarmSound::NoSound); }},
    {C::AlarmWindowsDefault, "mnuAlarmWindowsDefault", "Windows Default", nullptr, C::AlarmSound,
     check, [](H &h) { h.sound.chooseSound(AlarmSound::WindowsDefault); }},
    {C::AlarmCustomSound, "mnuAlarmCustomSound", "Custom Sound ...", nullptr, C::AlarmSound, check,
     [](H &h) { h.sound.chooseSound(AlarmSound::CustomSound); }},

    {C::Help, "mnuHelp", "&Help", nullptr, C::None, sub, nullptr},
    {C::HelpIndex, "mnuHelpIndex", "&Help Contents", "F1", C::Help, 0,
     [](H &h) { h.main.helpContents(); }},
    {C::CopyProgram, "mnuCopyProgram", "Copy &Program for a Friend", nullptr, C::Help, sub | sep,
     nullptr},
    {C::CopyToDriveA, "mnuCopyToDriveA", "To Drive &A:", nullptr, C::CopyProgram, 0,
     [](H &h) { h.main.copyToDrive(MainCommands::Drive::A); }},
    {C::CopyToDriveB, "mnuCopyToDriveB", "To Drive &B:", nullptr, C::CopyProgram, 0,
     [](H &h) { h.main.copyToDrive(MainCommands::Drive::B); }},
    {C::About, "mnuAbout", "&About Harlix Notes 95", nullptr, C::Help, sep,
     [](H &h) { h.main.about(); }},
}};
// clang-format on

constexpr bool rowsInCommandOrder()
{
    // Compares each value from 0 to commandCount - 1 with the command named at that position. A
    // row left out at the end would be zero-filled by the array and name command 0 there, so it
    // fails too.
    for (int i = 0; i < commandCount; ++i)
        if (static_cast<int>(rows[i].command) != i)
            return false;
    return true;
}
// row() trusts the position, so with two rows swapped, a lookup of one command would run the
// other. A new command needs its row at the matching place, or the build stops here.
static_assert(rowsInCommandOrder(), "one row per command, in the order of the enum");

} // namespace

const CommandRow &CommandTable::row(Command command)
{
    // None has no row and must not be passed: Q_ASSERT checks this only in debug builds, and the
    // index below is not range-checked.
    Q_ASSERT(command != Command::None);
    return rows[static_cast<std::size_t>(command)];
}

bool CommandTable::isBuilt(Command command)
{
    const CommandRow &r = row(command);
    // Without the second test the File menu, whose handler is nullptr, would count as unbuilt and
    // menuRows would disable it.
    return r.handler || (r.flags & CommandRow::Submenu);
}

std::vector<MenuRow> CommandTable::menuRows()
{
    std::vector<MenuRow> menu;
    for (const CommandRow &r : rows) {
        // The parent is given by object name: mnuSaveAll carries "mnuFile", while mnuFile itself
        // carries nullptr. None is tested first because row() does not accept it.
        const char *parent = r.parent == Command::None ? nullptr : row(r.parent).name;
        // A separator is an entry of its own with no name, in the same parent as its item. Save
        // All thus gives two entries, the line and then mnuSaveAll.
        if (r.flags & CommandRow::SeparatorBefore)
            menu.push_back({nullptr, nullptr, nullptr, parent});
        // An item starts enabled only when its command is built and StartsDisabled is not set:
        // mnuDelQuickNote has a handler but flags 0x2, so it starts disabled; mnuEdit, with 0xC
        // and no handler, starts enabled.
        menu.push_back({r.name, r.caption, r.shortcut, parent,
                        bool(r.flags & CommandRow::Checkable),
                        !(r.flags & CommandRow::StartsDisabled) && isBuilt(r.command), r.command});
    }
    return menu;
}

bool CommandTable::run(Command command, CommandHandlers &handlers)
{
    const CommandRow &r = row(command);
    // Submenus end here too, although isBuilt is true for them.
    if (!r.handler)
        return false;
    // True says only that the handler was called, not that its work succeeded or that the person
    // confirmed it.
    r.handler(handlers);
    return true;
}
