#include "shell/arrange_commands.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "shell/note_list_box.h"
#include "shell/note_windows.h"
#include "store/note.h"

namespace {

template <typename F> void forEachLiveNote(MainWindow &main, F &&f)
{
    for (NoteWindow *w : main.noteWindows().inNoteOrder())
        f(w);
}

} // namespace

ArrangeCommands::ArrangeCommands(MainWindow &main) : m_main(main) {}

void ArrangeCommands::showAll()
{
    AppContext &ctx = m_main.context();
    m_main.clearKeyUpRefresh();
    ctx.services.cursor->hourglass();
    ctx.table.noteResizeEnabled = false;
    // The editors stay hidden while the windows come up, so that none paints on its way.
    forEachLiveNote(m_main, [](NoteWindow *w) { w->txtNote()->hide(); });
    m_main.noteList()->setUpdatesEnabled(false);
    forEachLiveNote(m_main, [](NoteWindow *w) {
        // A maximized note that is on the screen stays maximized.
        if (w->isMinimized() || !w->isVisible()) {
            w->setWindowStateCode(Note::Normal);
            w->show();
        }
    });
    forEachLiveNote(m_main, [](NoteWindow *w) { w->txtNote()->show(); });
    ctx.table.noteResizeEnabled = true;
    m_main.noteList()->setUpdatesEnabled(true);
    m_main.refreshMainState();
    ctx.services.cursor->normal();
}

void ArrangeCommands::hideAll()
{
    AppContext &ctx = m_main.context();
    m_main.clearKeyUpRefresh();
    ctx.services.cursor->hourglass();
    forEachLiveNote(m_main, [](NoteWindow *w) { w->hide(); });
    ctx.services.cursor->normal();
}

void ArrangeCommands::cascadeAll()
{
    AppContext &ctx = m_main.context();
    NoteTable &table = ctx.table;
    m_main.clearKeyUpRefresh();
    ctx.services.cursor->hourglass();
    m_main.noteList()->setUpdatesEnabled(false);
    table.noteResizeEnabled = false;
    forEachLiveNote(m_main, [](NoteWindow *w) { w->hide(); });
    forEachLiveNote(m_main, [](NoteWindow *w) { w->txtNote()->hide(); });

    QSize screen = ctx.services.screen->size();
    int p = 0;
    forEachLiveNote(m_main, [&](NoteWindow *w) {
        QRect b = w->bounds();
        // A window that would cross the screen's edge starts again at the top left.
        if (screen.width() < p + b.width() || screen.height() < p + b.height())
            p = 0;
        w->setWindowStateCode(Note::Normal);
        w->setBounds(QRect(p, p, b.width(), b.height()));
        p += table.cascadeStep;
    });
    // Shown in note order, so that the highest number ends on top.
    forEachLiveNote(m_main, [](NoteWindow *w) {
        w->show();
        w->raise();
    });
    forEachLiveNote(m_main, [](NoteWindow *w) { w->txtNote()->show(); });

    m_main.noteList()->setUpdatesEnabled(true);
    m_main.refreshMainState();
    table.noteResizeEnabled = true;
    ctx.services.cursor->normal();
}
