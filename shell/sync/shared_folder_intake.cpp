#include "shell/sync/shared_folder_intake.h"

#include "note/note_window.h"
#include "platform/dialogs/message_boxes.h"
#include "shell/main_window/main_window.h"
#include "shell/settings/note_defaults.h"
#include "shell/startup/app_context.h"
#include "shell/sync/shared_folder_saver.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"

#include <QDir>
#include <QTextDocument>

SharedFolderIntake::SharedFolderIntake(MainWindow &main, AppContext &context,
                                       const SharedFolderSaver &saver)
    : QObject(&main), m_main(main), m_ctx(context), m_saver(saver)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &SharedFolderIntake::takeIn);
    // A sync engine renames a finished file into place, which the folder tells; a tool that
    // writes a file in place is told by the file.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
    m_watcher.addPath(m_ctx.notesFolder);
    watchFiles();
}

void SharedFolderIntake::watchFiles()
{
    const QStringList names =
        QDir(m_ctx.notesFolder).entryList({QStringLiteral("*.HQN")}, QDir::Files);
    const QStringList watched = m_watcher.files();
    for (const QString &name : names)
        if (!watched.contains(m_ctx.notesFolder + name))
            m_watcher.addPath(m_ctx.notesFolder + name);
}

void SharedFolderIntake::takeIn()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    if (m_ctx.state.loadingNotes || m_ctx.state.closingDown)
        return;
    // What is put into the notes here was not typed: nothing of it is written back.
    m_ctx.state.loadingNotes = true;
    folder.reconcile();
    const auto defaults = NoteDefaults::document(m_ctx.settings);
    QStringList keptBoth;
    for (const NoteFolder::Replaced &replaced : folder.replacedFiles()) {
        const int n = table.numberOf(*replaced.note);
        if (n == 0)
            continue;
        if (m_saver.hasUnsaved(*replaced.note)) {
            keptBoth << QString::number(n);
            continue;
        }
        std::unique_ptr<Note> fresh = folder.readNote(replaced.file, *defaults);
        if (!fresh)
            continue;
        Note &note = table.note(n);
        NoteWindow *w = m_main.noteWindow(n);
        w->adoptDocument(fresh->takeDocument());
        // Through the note's setters, so that the list, the status bar and the journal follow.
        note.setBounds(fresh->bounds);
        note.setWindowState(fresh->windowState);
        note.setUpdated(fresh->updated);
        note.setAlarm(fresh->alarm, fresh->repeat);
        note.setVisible(fresh->visible);
        note.file = fresh->file;
        note.fileSize = fresh->fileSize;
        note.setFileHash(fresh->fileHash());
        note.keepsUnshownFile = fresh->keepsUnshownFile;
        folder.takenOver(replaced.file);
        w->setBounds(note.bounds);
        w->setWindowStateCode(note.windowState);
        w->showUpdateTime(note.updated);
        w->followText();
        if (note.visible)
            w->showWithoutActivating();
        else
            w->hide();
    }
    const int before = table.noteCount();
    folder.takeIn(*defaults, [this](int n) {
        NoteWindow *w = m_main.createNoteWindow(n);
        w->setBounds(w->note().bounds);
        w->setWindowStateCode(w->note().windowState);
        w->showUpdateTime(w->note().updated);
        w->followText();
    });
    m_main.applyViewSettings(before + 1, table.noteCount());
    for (int n = before + 1; n <= table.noteCount(); ++n)
        if (table.note(n).visible)
            m_main.noteWindow(n)->showWithoutActivating();
    m_ctx.state.loadingNotes = false;
    watchFiles();
    m_main.refreshMainState();
    if (!keptBoth.isEmpty())
        m_ctx.services.messages->information(
            QStringLiteral("Notes %1 were changed on another computer while you changed them "
                           "here.\nYour text stays in them; the other version of each is a new "
                           "note at the end of the list.")
                .arg(keptBoth.join(QStringLiteral(", "))));
}
