/*
 * Keeps the menu's check marks, the settings and the note windows in step. At the start the marks
 * are set from the settings; later each command changes its setting and its mark, and those that
 * alter how notes look run applyViewSettings over the whole table. That goes window by window
 * through applyToNote, which reads the settings afresh, so a setting must be stored before the
 * windows are gone through.
 */
#include "shell/view_options.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/colour_ref.h"
#include "shell/app_context.h"
#include "shell/application_hints.h"
#include "shell/main_window.h"

#include <QAction>
#include <QStatusBar>

ViewOptions::ViewOptions(MainWindow &main, ApplicationHints &hints) : m_main(main), m_hints(hints)
{
}

// An item the menu does not have is passed over. setChecked does not emit triggered, so setting a
// mark does not count as the person choosing the item.
void ViewOptions::check(const char *item, bool on)
{
    if (QAction *a = m_main.menuAction(QLatin1String(item)))
        a->setChecked(on);
}

void ViewOptions::setChecksFromSettings()
{
    const Settings &s = m_main.context().settings;
    check("mnuMainToolbar", s.mainToolbar);
    // The four items work as one choice: with scrollBar at 2 only scrollBarItems[2] is checked,
    // and a value above 3 leaves all four unchecked.
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == s.scrollBar);
    check("mnuShowHints", s.hints);
    m_hints.setEnabled(s.hints);
    check("mnuDateTime", s.showDateTime);
    check("mnuRunMinimized", s.runMinimized);
    check("mnuHideFlashScreen", s.hideFlashScreen);
}

void ViewOptions::toggleMainToolbar()
{
    Settings &s = m_main.context().settings;
    s.mainToolbar = !s.mainToolbar;
    check("mnuMainToolbar", s.mainToolbar);
    // The toolbar takes room in the main window only, so no note is gone through.
    m_main.layoutChildren();
}

void ViewOptions::toggleHints()
{
    Settings &s = m_main.context().settings;
    s.hints = !s.hints;
    check("mnuShowHints", s.hints);
    m_hints.setEnabled(s.hints);
    applyViewSettings(1, m_main.context().table.noteCount());
}

void ViewOptions::toggleDateTime()
{
    Settings &s = m_main.context().settings;
    s.showDateTime = !s.showDateTime;
    check("mnuDateTime", s.showDateTime);
    applyViewSettings(1, m_main.context().table.noteCount());
}

void ViewOptions::toggleRunMinimized()
{
    Settings &s = m_main.context().settings;
    s.runMinimized = !s.runMinimized;
    check("mnuRunMinimized", s.runMinimized);
}

void ViewOptions::toggleHideFlashScreen()
{
    Settings &s = m_main.context().settings;
    s.hideFlashScreen = !s.hideFlashScreen;
    check("mnuHideFlashScreen", s.hideFlashScreen);
}

void ViewOptions::setScrollBars(int position)
{
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == position);
    // Stored before the notes are gone through, since applyToNote takes the position from the
    // settings and not from an argument.
    m_main.context().settings.scrollBar = static_cast<std::uint8_t>(position);
    applyViewSettings(1, m_main.context().table.noteCount());
}

// Both ends are included, and numbers without a live note are skipped. With an empty table the
// callers pass 1 and 0, and the loop does not run.
void ViewOptions::applyViewSettings(int first, int last)
{
    AppContext &ctx = m_main.context();
    NoteTable &table = ctx.table;
    ctx.services.cursor->hourglass();
    for (int n = first; n <= last; ++n) {
        if (!table.isLive(n))
            continue;
        NoteWindow *w = m_main.noteWindow(n);
        // Hidden, so that the changes do not repaint it step by step.
        w->editorControl()->hide();
        // While notes are being loaded the default font is left out and only the colour, scroll
        // bars and status bar are set.
        applyToNote(*w, table.loadingNotes ? Font::Keep : Font::Apply);
        // After applyToNote, because showing or hiding the status bar changes the room left for
        // the editor.
        w->layoutChildren();
        w->editorControl()->show();
    }
    ctx.services.cursor->normal();
}

void ViewOptions::applyToNote(NoteWindow &w, Font font) const
{
    const Settings &s = m_main.context().settings;
    NoteEditor *editor = w.editorControl();
    if (font == Font::Apply)
        editor->setDefAttributes(s.defaultFont());
    editor->setBackgroundColor(colourFromRef(s.backColour));
    // Text wraps in the two modes without a horizontal bar (0 and 1) and runs on in the two with
    // one (2 and 3), where the bar needs lines wider than the window. Any other value leaves the
    // bars and wrapping as they were.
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
