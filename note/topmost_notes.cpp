#include "note/topmost_notes.h"

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_window.h"
#include "platform/dialogs/modal_dialog.h"
#include "platform/services/busy_cursor.h"
#include "store/program_state.h"

#include <QApplication>
#include <QPointer>

namespace {

// The window that had the keyboard when the notes stepped aside; a note kept on top may be that
// window and is hidden while the dialog is open, so the dialog cannot give the keyboard back.
QPointer<QWidget> g_origin;

} // namespace

void TopmostNotes::hide(const std::vector<NoteWindow *> &notes, NoteHost &host, ProgramState &state,
                        BusyCursor &cursor)
{
    cursor.hourglass();
    state.hidingForDialog = true;
    g_origin = QApplication::activeWindow();
    int selected = host.selectedListLine();
    for (NoteWindow *w : notes) {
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
    if (selected > 0 && static_cast<int>(notes.size()) >= selected)
        host.selectListLine(selected);
    state.hidingForDialog = false;
    cursor.normal();
}

void TopmostNotes::show(const std::vector<NoteWindow *> &notes, NoteHost &host, ProgramState &state,
                        BusyCursor &cursor)
{
    cursor.hourglass();
    state.hidingForDialog = true;
    int selected = host.selectedListLine();
    for (NoteWindow *w : notes) {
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
    if (selected > 0 && static_cast<int>(notes.size()) >= selected) {
        host.selectListLine(selected);
        if (selected <= static_cast<int>(notes.size()) && notes[selected - 1])
            notes[selected - 1]->raise();
    }
    ModalDialog::giveKeyboardBack(g_origin);
    g_origin = nullptr;
    state.hidingForDialog = false;
    cursor.normal();
}
