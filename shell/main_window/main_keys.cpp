/*
 * Turns key releases into actions on the note list and the note windows. handleKeyRelease makes
 * sure a line is selected, then shows or hides, steps, adds or deletes a note, and finally
 * refreshes the main window. The press methods keep a separate set of keys that are down, for a
 * caller to consult before it passes a release on.
 */
#include "shell/main_window/main_keys.h"

#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "platform/services/services.h"
#include "shell/commands/command_host.h"
#include "shell/commands/note_commands.h"
#include "shell/list/note_list_box.h"
#include "store/note.h"
#include "store/note_table.h"

namespace {

constexpr Qt::KeyboardModifiers modifierKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isShowHideKey(int key)
{
    return key == MainKeys::leftButton || key == MainKeys::rightButton || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

MainKeys::MainKeys(NoteTable &table, Services &services, NoteListBox &list, NoteCommands &notes,
                   CommandHost &host)
    : m_table(table), m_services(services), m_list(list), m_notes(notes), m_host(host)
{
}

bool MainKeys::handleKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    NoteListBox *list = &m_list;
    // With an empty list no key does anything, Insert included.
    if (list->count() == 0)
        return false;
    bool taken = false;
    try {
        if (list->selectedLine() == 0)
            list->selectLine(1);
        int n = list->selectedLine();
        // Drops flags such as the keypad one, so Enter on the keypad counts as unmodified.
        Qt::KeyboardModifiers mods = modifiers & modifierKeys;
        if (mods == Qt::NoModifier && isShowHideKey(key))
            showHide(key, n);
        if (mods == Qt::ControlModifier &&
            (key == Qt::Key_Tab || key == Qt::Key_Down || key == Qt::Key_Up)) {
            int count = m_table.noteCount();
            // The step wraps around: with three notes, Ctrl+Up on 1 goes to 3 and Ctrl+Down on 3
            // goes to 1.
            if (key == Qt::Key_Up)
                n = n <= 1 ? count : n - 1;
            else
                n = n >= count ? 1 : n + 1;
            list->selectLine(n);
            if (NoteWindow *w = n <= count ? m_host.noteWindow(n) : nullptr) {
                if (w->isMinimized())
                    w->setWindowStateCode(Note::Normal);
                w->show();
                w->raise();
                w->activateWindow();
            }
            taken = true;
        } else if (key == Qt::Key_Insert) {
            m_notes.newNote();
        } else if (key == Qt::Key_Delete) {
            m_notes.deleteNote();
        }
        if (!keyUpRefresh) {
            keyUpRefresh = true;
            taken = true;
        } else {
            m_host.refreshMainState();
        }
    } catch (const std::exception &e) {
        // Errors from the commands end here as a message and do not reach the event loop.
        m_services.messages->standardError(errorText(e));
    }
    return taken;
}

void MainKeys::keyPressed(int key)
{
    m_pressed.insert(key);
}

bool MainKeys::takePress(int key)
{
    // remove() is true only if the key was in the set, so one press answers for one release.
    return m_pressed.remove(key);
}

void MainKeys::forgetPresses()
{
    m_pressed.clear();
}

void MainKeys::showHide(int key, int line)
{
    NoteWindow *w = m_host.noteWindow(line);
    if (!w)
        return;
    // A minimized window is set back to normal before either action, so a note that is hidden now
    // does not come back minimized.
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
