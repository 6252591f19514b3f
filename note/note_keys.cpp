#include "note/note_keys.h"

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_popup_menu.h"
#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "platform/services/services.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QKeyEvent>

namespace {

// Masking with these drops flags such as the keypad one, so Ctrl with a keypad arrow still
// compares equal to plain Ctrl.
constexpr Qt::KeyboardModifiers modifierKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

NoteKeys::NoteKeys(NoteWindow &window, NoteContext context) : m_window(window), m_ctx(context) {}

bool NoteKeys::handleKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    Qt::KeyboardModifiers mods = modifiers & modifierKeys;
    try {
        // Only a shortcut builds the popup; an ordinary key is not worth it.
        const QKeyCombination pressed(mods, Qt::Key(key));
        if (NotePopupMenu::isShortcut(pressed) && m_window.popupMenu()->handleShortcut(pressed))
            return true;
        if (mods == Qt::ControlModifier &&
            (key == Qt::Key_Tab || key == Qt::Key_Down || key == Qt::Key_Up)) {
            return m_ctx.host && m_ctx.host->mainKeyUp(key, Qt::ControlModifier);
        }
        if (key == Qt::Key_F4 && mods == Qt::ControlModifier) {
            m_window.close();
            return true;
        }
        if (key == Qt::Key_F4 && mods == Qt::AltModifier) {
            if (m_ctx.host)
                m_ctx.host->closeMainWindow();
            return true;
        }
        if (key == Qt::Key_F10) {
            const QRect bounds = m_window.note().bounds;
            const NoteEditor *editor = m_window.editorControl();
            m_window.openPopup(QPoint(bounds.left() + editor->x(),
                                      bounds.top() + m_ctx.state.cascadeStep + editor->y()));
            return true;
        }
    } catch (const std::exception &e) {
        m_ctx.services.messages->standardError(errorText(e));
        return true;
    }
    return false;
}

bool NoteKeys::windowKey(QKeyEvent *key)
{
    // Accepting the override makes Qt deliver the key as an ordinary press instead of matching it
    // to a shortcut elsewhere. The command runs on that later press, not here.
    if (key->type() == QEvent::ShortcutOverride) {
        if (!NotePopupMenu::isShortcut(key->keyCombination()))
            return false;
        key->accept();
        return true;
    }
    if (handleKeyPress(key->key(), key->modifiers()))
        return true;
    // A note window has no menu bar, so Alt+letter has nothing to open; it must not type the
    // letter either. Ctrl+Alt stays: on some keyboards it is how a character is typed.
    const Qt::KeyboardModifiers mods = key->modifiers() & modifierKeys;
    // Alt+X carries the text "x" and is swallowed; Alt+Left carries no text and goes on.
    return key->type() == QEvent::KeyPress && (mods & Qt::AltModifier) &&
           !(mods & Qt::ControlModifier) && !key->text().isEmpty() && key->text().at(0).isPrint();
}
