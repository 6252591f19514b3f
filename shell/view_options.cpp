#include "shell/view_options.h"

#include "note/note_window.h"
#include "note/zq_rich_edit.h"
#include "platform/color_ref.h"
#include "shell/app_context.h"
#include "shell/application_hints.h"
#include "shell/main_window.h"

#include <QAction>
#include <QStatusBar>

ViewOptions::ViewOptions(TfrmMain &main, ApplicationHints &hints) : m_main(main), m_hints(hints) {}

void ViewOptions::check(const char *item, bool on)
{
    if (QAction *a = m_main.menuAction(QLatin1String(item)))
        a->setChecked(on);
}

void ViewOptions::setChecksFromSettings()
{
    const Settings &s = m_main.context().settings;
    check("mnuMainToolbar", s.MainToolbar);
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == s.Scrollbar);
    check("mnuShowHints", s.Hints);
    m_hints.setEnabled(s.Hints);
    check("mnuDateTime", s.ShowDateTime);
    check("mnuRunMinimized", s.RunMinimized);
    check("mnuHideFlashScreen", s.HideFlashScreen);
}

void ViewOptions::mnuMainToolbarClick()
{
    Settings &s = m_main.context().settings;
    s.MainToolbar = !s.MainToolbar;
    check("mnuMainToolbar", s.MainToolbar);
    m_main.FormResize();
}

void ViewOptions::mnuShowHintsClick()
{
    Settings &s = m_main.context().settings;
    s.Hints = !s.Hints;
    check("mnuShowHints", s.Hints);
    m_hints.setEnabled(s.Hints);
    applyViewSettings(1, m_main.context().table.noteCount);
}

void ViewOptions::mnuDateTimeClick()
{
    Settings &s = m_main.context().settings;
    s.ShowDateTime = !s.ShowDateTime;
    check("mnuDateTime", s.ShowDateTime);
    applyViewSettings(1, m_main.context().table.noteCount);
}

void ViewOptions::mnuRunMinimizedClick()
{
    Settings &s = m_main.context().settings;
    s.RunMinimized = !s.RunMinimized;
    check("mnuRunMinimized", s.RunMinimized);
}

void ViewOptions::mnuHideFlashScreenClick()
{
    Settings &s = m_main.context().settings;
    s.HideFlashScreen = !s.HideFlashScreen;
    check("mnuHideFlashScreen", s.HideFlashScreen);
}

void ViewOptions::mnuSBNoneClick(int position)
{
    for (int i = 0; i < 4; ++i)
        check(scrollBarItems[i], i == position);
    m_main.context().settings.Scrollbar = static_cast<std::uint8_t>(position);
    applyViewSettings(1, m_main.context().table.noteCount);
}

void ViewOptions::applyViewSettings(int first, int last)
{
    AppContext &ctx = m_main.context();
    NoteTable &table = ctx.table;
    ctx.services.cursor->hourglass();
    for (int n = first; n <= last; ++n) {
        if (!table.isLive(n))
            continue;
        TfrmNote *w = m_main.noteWindow(n);
        // Hidden, so that the changes do not repaint it step by step.
        w->editorControl()->hide();
        applyToNote(*w, table.loadingNotes ? Font::Keep : Font::Apply);
        w->FormResize();
        w->editorControl()->show();
    }
    ctx.services.cursor->normal();
}

void ViewOptions::applyToNote(TfrmNote &w, Font font) const
{
    const Settings &s = m_main.context().settings;
    TZQRichEdit *editor = w.editorControl();
    if (font == Font::Apply)
        editor->setDefAttributes(s.defaultFont());
    editor->setBackgroundColor(colorFromRef(s.BackColor));
    switch (s.Scrollbar) {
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
    w.stbNote()->setVisible(s.ShowDateTime);
}
