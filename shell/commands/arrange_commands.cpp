#include "shell/commands/arrange_commands.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/services/services.h"
#include "shell/commands/command_host.h"
#include "shell/list/note_list_box.h"
#include "shell/windows/note_windows.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QApplication>

namespace {

template <typename F> void forEachLiveNote(const CommandHost &host, F &&f)
{
    for (NoteWindow *w : host.noteWindows().inNoteOrder())
        f(w);
}

} // namespace

ArrangeCommands::ArrangeCommands(NoteTable &table, ProgramState &state, Services &services,
                                 NoteListBox &list, CommandHost &host)
    : m_table(table), m_state(state), m_services(services), m_list(list), m_host(host)
{
}

void ArrangeCommands::showAll()
{
    m_host.clearKeyUpRefresh();
    m_services.cursor->hourglass();
    m_state.noteResizeEnabled = false;
    // The keyboard stays in the window the command was given in, which stays in front of the
    // notes that come up: window managers differ in which note they would give it to, if any.
    QWidget *const active = QApplication::activeWindow();
    // The editors stay hidden while the windows come up, so that none paints on its way.
    forEachLiveNote(m_host, [](NoteWindow *w) { w->txtNote()->hide(); });
    m_list.setUpdatesEnabled(false);
    forEachLiveNote(m_host, [](NoteWindow *w) {
        // A maximized note that is on the screen stays maximized.
        if (w->isMinimized() || !w->isVisible()) {
            w->setWindowStateCode(Note::Normal);
            w->showWithoutActivating();
        }
    });
    forEachLiveNote(m_host, [](NoteWindow *w) { w->txtNote()->show(); });
    if (active && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
    m_state.noteResizeEnabled = true;
    m_list.setUpdatesEnabled(true);
    m_services.cursor->normal();
}

void ArrangeCommands::hideAll()
{
    m_host.clearKeyUpRefresh();
    m_services.cursor->hourglass();
    forEachLiveNote(m_host, [](NoteWindow *w) { w->hide(); });
    m_services.cursor->normal();
}

void ArrangeCommands::cascadeAll()
{
    m_host.clearKeyUpRefresh();
    m_services.cursor->hourglass();
    m_list.setUpdatesEnabled(false);
    m_state.noteResizeEnabled = false;
    forEachLiveNote(m_host, [](NoteWindow *w) { w->hide(); });
    forEachLiveNote(m_host, [](NoteWindow *w) { w->txtNote()->hide(); });

    QSize screen = m_services.screen->size();
    int p = 0;
    forEachLiveNote(m_host, [&](NoteWindow *w) {
        QRect b = w->bounds();
        // A window that would cross the screen's edge starts again at the top left.
        if (screen.width() < p + b.width() || screen.height() < p + b.height())
            p = 0;
        w->setWindowStateCode(Note::Normal);
        w->setBounds(QRect(p, p, b.width(), b.height()));
        p += m_state.cascadeStep;
    });
    // Shown in note order, so that the highest number ends on top.
    forEachLiveNote(m_host, [](NoteWindow *w) {
        w->show();
        w->raise();
    });
    forEachLiveNote(m_host, [](NoteWindow *w) { w->txtNote()->show(); });

    m_list.setUpdatesEnabled(true);
    m_state.noteResizeEnabled = true;
    m_services.cursor->normal();
}
