#pragma once

#include "menus/command.h"
#include "note/note_context.h"
#include "note/popup_item.h"

#include <QObject>

class NoteEditor;
class NotePopupMenu;
class NoteWindow;

// The commands a note window runs from its own popup menu: the main-window commands through
// the host, Keep Note On Top, the edit items; and the enabling done each time the popup opens.
class NotePopupCommands : public QObject
{
    Q_OBJECT
public:
    NotePopupCommands(NoteWindow &window, NotePopupMenu &popup, NoteEditor &editor,
                      NoteContext context);

    // The enabling done each time popMain opens.
    void preparePopup();

private:
    // Command::None brings up the main window.
    void runMainCommand(Command command);
    // One of the Edit submenu's own items.
    void runEditCommand(PopupItem item);

    NoteWindow &m_window;
    NotePopupMenu &m_popup;
    NoteEditor &m_txtNote;
    NoteContext m_ctx;
};
