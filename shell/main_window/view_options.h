#pragma once

#include "menus/command.h"
#include "platform/widgets/rich_edit.h"

class ApplicationHints;
class CommandHost;
class MenuTree;
class NoteTable;
struct ProgramState;
class NoteWindow;
class Settings;
struct Services;

// The view options of the Setup menu and what they do to the main window and the notes, and
// applyViewSettings, which pushes the view and default-format settings into note windows.
class ViewOptions
{
public:
    // The scroll-bar items in the order of their stored values 0 to 3, those of ScrollBars.
    static constexpr Command scrollBarItems[] = {Command::SBNone, Command::SBVertical,
                                                 Command::SBHorizontal, Command::SBBoth};

    ViewOptions(Settings &settings, NoteTable &table, ProgramState &state, Services &services,
                const MenuTree &menu, ApplicationHints &hints, CommandHost &host);

    // The check marks at start-up, and hints on or off for the whole application.
    void setChecksFromSettings();

    void toggleMainToolbar();
    void toggleHints();
    void toggleDateTime();
    void toggleRunMinimized();
    void toggleHideFlashScreen();
    // The four scroll-bar items.
    void setScrollBars(RichEdit::ScrollBars bars);

    // Background colour, scroll bars, word wrap, status bar and (unless notes are being loaded or
    // made) the default font of notes first to last.
    void applyViewSettings(int first, int last);
    enum class Font
    {
        Apply,
        Keep
    };
    // The view settings of one note window, and with Font::Apply its default character format.
    void applyToNote(NoteWindow &note, Font font) const;

private:
    void check(Command item, bool on);

    Settings &m_settings;
    NoteTable &m_table;
    ProgramState &m_state;
    Services &m_services;
    const MenuTree &m_menu;
    CommandHost &m_host;
    ApplicationHints &m_hints;
};
