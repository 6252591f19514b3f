/*
 * Runs the saving part of a close in a fixed order: the window's bounds go into the settings, the
 * settings are written, then the notes one by one. The closingDown flag is raised first, and other
 * code reads it to ignore changes made by the close itself. Only a No after a failed settings
 * write calls the close off; a failed note write ends the saving but still lets the close go on.
 */
#include "shell/startup/shutdown_save.h"

#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "platform/files/folder_files.h"
#include "shell/startup/app_context.h"
#include "shell/windows/note_windows.h"
#include "store/program_state.h"

#include <QWidget>

ShutdownSave::ShutdownSave(AppContext &context, QWidget &window, NoteWindows &windows,
                           QObject *parent)
    : QObject(parent), m_ctx(context), m_window(window), m_windows(windows)
{
}

bool ShutdownSave::saveBeforeClose(const std::optional<QRect> &outerBounds)
{
    m_ctx.state.closingDown = true;
    m_ctx.services.cursor->hourglass();
    // A maximized, minimized or hidden window leaves the stored bounds as they were, so the next
    // start gets the last normal placement.
    if (m_window.windowState() == Qt::WindowNoState && m_window.isVisible() && outerBounds) {
        const QRect r = *outerBounds;
        m_ctx.settings.left = r.left();
        m_ctx.settings.top = r.top();
        m_ctx.settings.width = r.width();
        m_ctx.settings.height = r.height();
    }
    if (!m_ctx.state.writeProtected) {
        try {
            m_ctx.settings.write(*m_ctx.settingsStore);
        } catch (const IoError &) {
            m_ctx.services.cursor->normal();
            auto answer = m_ctx.services.messages->show(
                MessageBoxes::Kind::Error,
                QStringLiteral("An error occurred while trying to save the notes.\n"
                               "The disk is either full or write-protected!\n"
                               "Do you want to continue?"),
                MessageBoxes::Buttons::YesNo);
            // The settings live apart from the notes, so going on still saves every note; No
            // keeps the program running rather than ending it with the notes unsaved.
            if (answer != MessageBoxes::Answer::Yes) {
                // Left set, the flag would keep note changes from being scheduled for the journal
                // and shared folder changes from being taken in while the program runs on.
                m_ctx.state.closingDown = false;
                return false;
            }
            m_ctx.services.cursor->hourglass();
        } catch (const AppError &e) {
            m_ctx.services.messages->standardError(e.message());
        }
    }
    saveNotesAtShutdown();
    m_ctx.services.cursor->normal();
    return true;
}

void ShutdownSave::saveNotesAtShutdown()
{
    NoteTable &table = m_ctx.table;
    NoteFolder &folder = *m_ctx.folder;
    emit aboutToSaveNotes();
    FolderFiles::Listing listing(folder.files());
    folder.beginFullSave();
    for (int n = 1; n <= table.noteCount(); ++n)
        m_windows.window(n)->hide();
    {
        // The notes are on the disk before anyone hears they are saved.
        FolderFiles::BatchedSync sync(folder.files());
        for (int n = 1; n <= table.noteCount(); ++n) {
            try {
                folder.saveNote(n);
            } catch (const IoError &) {
                m_ctx.services.cursor->normal();
                m_ctx.services.messages->error(
                    QStringLiteral("Error writing to disk. Remaining Notes cannot be saved."));
                // Leaves without notesSaved, so no listener takes the notes as written. If note 3
                // of 5 fails, windows 1 and 2 are closed and 3 to 5 are only hidden.
                return;
            }
            m_windows.window(n)->close();
        }
    }
    emit notesSaved();
}
