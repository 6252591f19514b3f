/*
 * Carries out the view options: a toggle flips its value in the shared Settings, sets the menu
 * mark to match and then passes the change on to the main window, the hints or the notes. Notes
 * are reached through applyViewSettings(), which hands each live one to applyToNote(). That reads
 * Settings afresh, so a value must be stored before the notes are updated.
 */
#include "shell/main_window/view_options.h"

#include "menus/menu_tree.h"
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/services/services.h"
#include "platform/text/colour_ref.h"
#include "shell/commands/command_host.h"
#include "shell/main_window/application_hints.h"
#include "shell/settings/settings.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QAction>
#include <QStatusBar>

ViewOptions::ViewOptions(Settings &settings, NoteTable &table, ProgramState &state,
                         Services &services, const MenuTree &menu, ApplicationHints &hints,
                         CommandHost &host)
    : m_settings(settings), m_table(table), m_state(state), m_services(services), m_menu(menu),
      m_host(host), m_hints(hints)
{
}

void ViewOptions::check(Command item, bool on)
{
    // An item without an action is passed over. setChecked() emits toggled but not triggered, so
    // setting a mark does not count as choosing the item.
    if (QAction *a = m_menu.action(item))
        a->setChecked(on);
}

void ViewOptions::setChecksFromSettings()
{
    const Settings &s = m_settings;
    check(Command::MainToolbar, s.mainToolbar);
    // The four items act as a radio group: a stored 2 marks SBHorizontal and clears the others,
    // and a value above 3 leaves all four clear.
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == s.scrollBar);
    check(Command::ShowHints, s.hints);
    m_hints.setEnabled(s.hints);
    check(Command::DateTime, s.showDateTime);
    check(Command::RunMinimized, s.runMinimized);
    check(Command::HideFlashScreen, s.hideFlashScreen);
}

void ViewOptions::toggleMainToolbar()
{
    Settings &s = m_settings;
    s.mainToolbar = !s.mainToolbar;
    check(Command::MainToolbar, s.mainToolbar);
    m_host.layoutChildren();
}

void ViewOptions::toggleHints()
{
    Settings &s = m_settings;
    s.hints = !s.hints;
    check(Command::ShowHints, s.hints);
    m_hints.setEnabled(s.hints);
    applyViewSettings(1, m_table.noteCount());
}

void ViewOptions::toggleDateTime()
{
    Settings &s = m_settings;
    s.showDateTime = !s.showDateTime;
    check(Command::DateTime, s.showDateTime);
    applyViewSettings(1, m_table.noteCount());
}

void ViewOptions::toggleRunMinimized()
{
    // Only the setting and its mark change here; no window is touched.
    Settings &s = m_settings;
    s.runMinimized = !s.runMinimized;
    check(Command::RunMinimized, s.runMinimized);
}

void ViewOptions::toggleHideFlashScreen()
{
    Settings &s = m_settings;
    s.hideFlashScreen = !s.hideFlashScreen;
    check(Command::HideFlashScreen, s.hideFlashScreen);
}

void ViewOptions::setScrollBars(RichEdit::ScrollBars bars)
{
    const int position = static_cast<int>(bars);
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == position);
    m_settings.scrollBar = static_cast<std::uint8_t>(position);
    applyViewSettings(1, m_table.noteCount());
}

// Both ends are included and numbers start at 1, so with an empty table the range 1 to 0 does
// nothing. A live note must have a window, as the pointer is used without a check.
void ViewOptions::applyViewSettings(int first, int last)
{
    NoteTable &table = m_table;
    m_services.cursor->hourglass();
    for (int n = first; n <= last; ++n) {
        if (!table.isLive(n))
            continue;
        NoteWindow *w = m_host.noteWindow(n);
        // Hidden, so that the changes do not repaint it step by step.
        w->editorControl()->hide();
        // Outside loading, every call also sets the default format again, even when the option
        // changed has nothing to do with fonts.
        applyToNote(*w, m_state.loadingNotes ? Font::Keep : Font::Apply);
        // The status bar may just have come or gone, so the editor's room is worked out again
        // before it is shown.
        w->layoutChildren();
        w->editorControl()->show();
    }
    m_services.cursor->normal();
}

void ViewOptions::applyToNote(NoteWindow &w, Font font) const
{
    const Settings &s = m_settings;
    NoteEditor *editor = w.editorControl();
    if (font == Font::Apply)
        editor->setDefAttributes(s.defaultFont());
    editor->setBackgroundColor(colourFromRef(s.backColour));
    // Word wrap follows the horizontal bar: without one (0 and 1) lines wrap, with one (2 and 3)
    // they run on. Another value leaves the editor's bars and wrapping as they were.
    switch (s.scrollBar) {
    case 0:
        editor->setScrollBars(RichEdit::ScrollBars::None);
        editor->setWordWrap(true);
        break;
    case 1:
        editor->setScrollBars(RichEdit::ScrollBars::Vertical);
        editor->setWordWrap(true);
        break;
    case 2:
        editor->setScrollBars(RichEdit::ScrollBars::Horizontal);
        editor->setWordWrap(false);
        break;
    case 3:
        editor->setScrollBars(RichEdit::ScrollBars::Both);
        editor->setWordWrap(false);
        break;
    default:
        break;
    }
    w.stbNote()->setVisible(s.showDateTime);
}
