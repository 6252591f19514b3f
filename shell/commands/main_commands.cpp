/*
 * Carries out main window commands by joining the shared context's settings, notes and services to
 * short-lived command objects. Those objects are temporaries that last for one statement, and they
 * reach the notes and the alarms through lambdas that call back into the host and the scheduler.
 */
#include "shell/commands/main_commands.h"

#include "alarm/alarm_scheduler.h"
#include "alarm/set_alarm_command.h"
#include "menus/menu_tree.h"
#include "note/note_window.h"
#include "setup/floppy_copy.h"
#include "shell/colours/default_colour_command.h"
#include "shell/commands/command_host.h"
#include "shell/commands/default_font_command.h"
#include "shell/list/note_list_box.h"
#include "shell/list/note_list_model.h"
#include "shell/startup/app_context.h"

#include <QAction>

namespace {

// The help file's topic for Help Contents.
constexpr int helpIndexContext = 10;

} // namespace

MainCommands::MainCommands(AppContext &context, NoteListBox &list, const MenuTree &menu,
                           AlarmScheduler &alarms, CommandHost &host, QObject *parent)
    : QObject(parent), m_ctx(context), m_list(list), m_menu(menu), m_alarms(alarms), m_host(host)
{
}

void MainCommands::saveAll()
{
    // Comes before the write, so directly connected slots have finished when the folder is saved.
    // notesSaved follows only on success.
    emit aboutToSaveNotes();
    m_ctx.services.cursor->hourglass();
    bool ok = m_ctx.folder->saveAll();
    // Restored before the result is looked at, so the hourglass does not stay on under the error
    // message.
    m_ctx.services.cursor->normal();
    if (!ok)
        m_ctx.services.messages->error(
            QStringLiteral("Error writing to disk. Remaining Notes can not be saved."));
    else
        emit notesSaved();
}

void MainCommands::setAlarm()
{
    const int n = m_list.selectedLine();
    // The last callback switches the alarms: true resumes them, false pauses them.
    SetAlarmCommand(m_ctx.table, *m_ctx.services.alarmDialogs,
                    {[this] { m_host.hideTopmostNotes(); }, [this] { m_host.showTopmostNotes(); },
                     [this](bool on) { on ? m_alarms.resume() : m_alarms.pause(); }})
        .run(n, m_list.lines()->lineText(n), m_ctx.settings.hints);
}

void MainCommands::defaultColour()
{
    // The note count is read each time the lambda runs, and the notes are numbered from 1.
    DefaultColourCommand(m_ctx.settings, *m_ctx.services.colourDialogs, [this] {
        m_host.applyViewSettings(1, m_ctx.table.noteCount());
    }).run();
}

void MainCommands::defaultFont()
{
    // The callbacks go in by position: apply, hide, show. All three have the same type, so a wrong
    // order would still compile.
    DefaultFontCommand(m_ctx.settings, *m_ctx.services.fontDialogs,
                       {[this] { m_host.applyViewSettings(1, m_ctx.table.noteCount()); },
                        [this] { m_host.hideTopmostNotes(); },
                        [this] { m_host.showTopmostNotes(); }})
        .run();
}

void MainCommands::printExternally()
{
    // The item has turned its mark over already.
    m_ctx.settings.printExternally = m_menu.action(Command::PrintExternally)->isChecked();
}

void MainCommands::helpContents()
{
    m_list.setFocus();
    // The file name is appended directly, so programFolder must end with a separator. An empty
    // result means no error.
    QString error = m_ctx.services.helpViewer->showContents(
        m_ctx.programFolder + QStringLiteral("HNotes95.hlp"), helpIndexContext);
    if (!error.isEmpty())
        m_ctx.services.messages->error(error);
}

void MainCommands::about()
{
    m_host.hideTopmostNotes();
    m_ctx.services.about->showAbout();
    m_host.showTopmostNotes();
}

void MainCommands::copyToDrive(Drive drive)
{
    // One flag picks both the drive's name and its setting, so the two stay paired.
    const bool a = drive == Drive::A;
    FloppyCopy(*m_ctx.services.messages, *m_ctx.services.cursor, m_ctx.programFolder)
        .run({a ? QStringLiteral("A:") : QStringLiteral("B:"),
              a ? m_ctx.settings.driveA : m_ctx.settings.driveB});
}
