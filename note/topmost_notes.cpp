#include "note/topmost_notes.h"

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_window.h"
#include "platform/busy_cursor.h"
#include "platform/modal_dialog.h"
#include "store/note_table.h"

#include <QApplication>
#include <QPointer>

namespace {

NoteWindow *noteWindow(NoteTable &table, int n)
{
    return static_cast<NoteWindow *>(table.noteWindows[n]);
}

// The window that had the keyboard when the notes stepped aside; a note kept on top may be that
// window and is hidden while the dialog is open, so the dialog cannot give the keyboard back.
QPointer<QWidget> g_origin;

} // namespace

void TopmostNotes::hide(NoteTable &table, NoteHost &host, BusyCursor &cursor)
{
    cursor.hourglass();
    NoteWindow::hidingForDialog = true;
    g_origin = QApplication::activeWindow();
    int selected = host.selectedListLine();
    for (int n = 1; n <= table.noteCount; ++n) {
        NoteWindow *w = noteWindow(table, n);
        if (!w || !w->keepOnTop())
            continue;
        NoteEditor *editor = w->txtNote();
        int start = editor->selStart();
        int length = editor->selLength();
        w->hide();
        w->setHiddenForDialog(true);
        editor->setSelection(start, length);
    }
    // Hiding can activate another note, which moves the selection; currentNote stays as it is.
    if (selected > 0 && table.noteCount >= selected)
        host.selectListLine(selected);
    NoteWindow::hidingForDialog = false;
    cursor.normal();
}

void TopmostNotes::show(NoteTable &table, NoteHost &host, BusyCursor &cursor)
{
    cursor.hourglass();
    NoteWindow::hidingForDialog = true;
    int selected = host.selectedListLine();
    for (int n = 1; n <= table.noteCount; ++n) {
        NoteWindow *w = noteWindow(table, n);
        if (!w || !w->hiddenForDialog())
            continue;
        NoteEditor *editor = w->txtNote();
        int start = editor->selStart();
        int length = editor->selLength();
        w->show();
        w->setHiddenForDialog(false);
        editor->setFocus();
        editor->setSelection(start, length);
    }
    // The list has a line for every note.
    if (selected > 0 && table.noteCount >= selected) {
        host.selectListLine(selected);
        if (NoteWindow *w = noteWindow(table, selected))
            w->raise();
    }
    ModalDialog::giveKeyboardBack(g_origin);
    g_origin = nullptr;
    NoteWindow::hidingForDialog = false;
    cursor.normal();
}
