#include "shell/sync/shared_folder_intake.h"

#include "alarm/alarm_of_both.h"
#include "note/note_window.h"
#include "platform/dialogs/message_boxes.h"
#include "platform/services/clock.h"
#include "shell/main_window/main_window.h"
#include "shell/settings/note_defaults.h"
#include "shell/startup/app_context.h"
#include "shell/sync/shared_folder_saver.h"
#include "shell/windows/note_windows.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"

#include <QApplication>
#include <QTextDocument>

SharedFolderIntake::SharedFolderIntake(MainWindow &main, AppContext &context,
                                       const SharedFolderSaver &saver)
    : QObject(&main), m_main(main), m_ctx(context), m_saver(saver)
{
    m_settle.setParent(this);
    m_settle.setObjectName(QStringLiteral("tmrSharedFolderSettle"));
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &SharedFolderIntake::takeIn);
    FolderWatcher &watcher = *m_ctx.services.folderWatcher;
    connect(&watcher, &FolderWatcher::changed, this, [this] { m_settle.start(); });
    watcher.watch(m_ctx.notesFolder, {QStringLiteral("*.HQN")});
}

void SharedFolderIntake::takeIn()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    if (m_ctx.state.loadingNotes || m_ctx.state.closingDown)
        return;
    // A dialog holds on to a note by its number, which a note removed here would give to
    // another: the folder is looked at once the dialog is closed.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    // What is put into the notes here was not typed: nothing of it is written back.
    m_ctx.state.loadingNotes = true;
    folder.reconcile();
    const auto defaults = NoteDefaults::document(m_ctx.settings);
    const std::vector<const Note *> removed = folder.removedNotes();
    QStringList keptBoth;
    for (const NoteFolder::Replaced &replaced : folder.replacedFiles()) {
        const int n = table.numberOf(*replaced.note);
        if (n == 0)
            continue;
        std::unique_ptr<Note> fresh = folder.readNote(replaced.file, *defaults);
        if (!fresh)
            continue;
        const NoteChanges mine = m_saver.unsaved(*replaced.note);
        Note &note = table.note(n);
        NoteWindow *w = m_main.noteWindow(n);
        // What was not changed here follows the other machine, also beside typing of one's own:
        // an alarm that rang or was cleared there does not ring again here.
        takeFields(note, *fresh, mine);
        if (mine & NoteChange::Text) {
            // The other version stays in its file, which becomes a note of its own below.
            keptBoth << QString::number(n);
        } else {
            w->adoptDocument(fresh->takeDocument());
            // Through the note's setter, so that the list and the status bar follow.
            note.setUpdated(fresh->updated);
            note.file = fresh->file;
            note.fileSize = fresh->fileSize;
            note.setFileHash(fresh->fileHash());
            note.keepsUnshownFile = fresh->keepsUnshownFile;
            folder.takenOver(replaced.file);
            w->showUpdateTime(note.updated);
            w->followText();
        }
        w->setBounds(note.bounds);
        w->setWindowStateCode(note.windowState);
        if (note.visible)
            w->showWithoutActivating();
        else
            w->hide();
    }
    // A note removed by another machine goes here too, unless it was changed here since it was
    // last written: then it stays, to be written under a number of its own.
    for (const Note *gone : removed) {
        const int n = table.numberOf(*gone);
        if (n == 0 || m_saver.unsaved(*gone))
            continue;
        m_main.noteWindow(n)->close();
        m_main.noteWindows().keep(table.remove(n));
    }
    const int before = table.noteCount();
    // A conflict copy that differs from its note only in the trailer: the note keeps its place
    // and visibility, and of the two alarms the one that has not rung yet, written as a change
    // made here so that the other machine has it too.
    std::vector<std::pair<const Note *, AlarmOfBoth>> alarms;
    const DateTime now = m_ctx.services.clock->now();
    auto sameText = [&alarms, now](Note &note, const Note &copy) {
        alarms.emplace_back(
            &note, AlarmOfBoth::choose({note.alarm, note.repeat}, {copy.alarm, copy.repeat}, now));
    };
    folder.takeIn(
        *defaults,
        [this](int n) {
            NoteWindow *w = m_main.createNoteWindow(n);
            w->setBounds(w->note().bounds);
            w->setWindowStateCode(w->note().windowState);
            w->showUpdateTime(w->note().updated);
            w->followText();
        },
        sameText);
    m_main.applyViewSettings(before + 1, table.noteCount());
    for (int n = before + 1; n <= table.noteCount(); ++n)
        if (table.note(n).visible)
            m_main.noteWindow(n)->showWithoutActivating();
    m_ctx.state.loadingNotes = false;
    for (const auto &[note, alarm] : alarms)
        if (const int n = table.numberOf(*note))
            table.note(n).setAlarm(alarm.alarm, alarm.repeat);
    m_main.refreshMainState();
    if (!keptBoth.isEmpty())
        m_ctx.services.messages->information(
            QStringLiteral("Notes %1 were changed on another computer while you changed them "
                           "here.\nYour text stays in them; the other version of each is a new "
                           "note at the end of the list.")
                .arg(keptBoth.join(QStringLiteral(", "))));
}

void SharedFolderIntake::takeFields(Note &note, const Note &theirs, NoteChanges mine) const
{
    if (!(mine & NoteChange::Bounds))
        note.setBounds(theirs.bounds);
    if (!(mine & NoteChange::State))
        note.setWindowState(theirs.windowState);
    if (!(mine & NoteChange::Visibility))
        note.setVisible(theirs.visible);
    AlarmOfBoth alarm{theirs.alarm, theirs.repeat};
    if (mine & NoteChange::Alarm)
        alarm = AlarmOfBoth::choose({note.alarm, note.repeat}, alarm, m_ctx.services.clock->now());
    note.setAlarm(alarm.alarm, alarm.repeat);
}
