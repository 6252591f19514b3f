/*
 * Acts on key releases for the main window; the note list's mouse releases use the same codes, 1
 * and 2. A release first makes sure a line is selected, then shows or hides its note, steps to
 * another, or makes or deletes one. It ends by refreshing the main state, unless keyUpRefresh was
 * cleared. Exceptions derived from std::exception end here as an error message.
 */
#include "shell/main_keys.h"

#include "note/note_window.h"
#include "platform/app_error.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "shell/note_list_box.h"
#include "store/note.h"

namespace {

constexpr Qt::KeyboardModifiers modifierKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isShowHideKey(int key)
{
    return key == MainKeys::leftButton || key == MainKeys::rightButton || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

MainKeys::MainKeys(MainWindow &main) : m_main(main) {}

bool MainKeys::handleKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    NoteListBox *list = m_main.noteList();
    // With no notes nothing is handled, Insert included.
    if (list->count() == 0)
        return false;
    AppContext &ctx = m_main.context();
    bool taken = false;
    try {
        if (list->selectedLine() == 0)
            list->selectLine(1);
        int n = list->selectedLine();
        // Drops the keypad flag, so Enter on the keypad counts as unmodified.
        Qt::KeyboardModifiers mods = modifiers & modifierKeys;
        if (mods == Qt::NoModifier && isShowHideKey(key))
            showHide(key, n);
        if (mods == Qt::ControlModifier &&
            (key == Qt::Key_Tab || key == Qt::Key_Down || key == Qt::Key_Up)) {
            int count = ctx.table.noteCount();
            // Steps wrap round: with 3 notes, Up from 1 goes to 3, and Down or Tab from 3 goes to
            // 1.
            if (key == Qt::Key_Up)
                n = n <= 1 ? count : n - 1;
            else
                n = n >= count ? 1 : n + 1;
            list->selectLine(n);
            if (NoteWindow *w = n <= count ? m_main.noteWindow(n) : nullptr) {
                if (w->isMinimized())
                    w->setWindowStateCode(Note::Normal);
                w->show();
                w->raise();
                w->activateWindow();
            }
            taken = true;
        } else if (key == Qt::Key_Insert) {
            m_main.newQuickNote();
        } else if (key == Qt::Key_Delete) {
            m_main.deleteNote();
        }
        // A cleared flag skips one refresh only: it is set again here and the key reported as
        // taken.
        if (!keyUpRefresh) {
            keyUpRefresh = true;
            taken = true;
        } else {
            m_main.refreshMainState();
        }
    } catch (const std::exception &e) {
        ctx.services.messages->standardError(errorText(e));
    }
    return taken;
}

void MainKeys::showHide(int key, int line)
{
    NoteWindow *w = m_main.noteWindow(line);
    if (!w)
        return;
    // Comes before the choice of button, so a minimized note is restored even when it is about to
    // be closed.
    if (w->isMinimized())
        w->setWindowStateCode(Note::Normal);
    if (key == rightButton) {
        w->close();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}
