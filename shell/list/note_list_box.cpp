#include "shell/list/note_list_box.h"

#include "shell/list/note_list_delegate.h"
#include "shell/list/note_list_model.h"

#include <QKeyEvent>
#include <QMouseEvent>

NoteListBox::NoteListBox(NoteListModel *model, QWidget *parent) : QListView(parent), m_lines(model)
{
    setObjectName(QStringLiteral("lstOnFile"));
    setAccessibleName(QStringLiteral("Notes"));
    setModel(model);
    setItemDelegate(new NoteListDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolTip(QStringLiteral("Left-click to show a note, right-click to hide it"));
    setToolTipDuration(10000);
}

int NoteListBox::count() const
{
    return model()->rowCount();
}

int NoteListBox::selectedLine() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() + 1 : 0;
}

void NoteListBox::selectLine(int line)
{
    if (line < 1 || line > count()) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    setCurrentIndex(model()->index(line - 1, 0));
}

int NoteListBox::lineAt(const QPoint &pos) const
{
    QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() + 1 : 0;
}

void NoteListBox::keyPressEvent(QKeyEvent *event)
{
    // These keys belong to the main window's key handling when they are released: Ctrl+Tab,
    // Ctrl+Up and Ctrl+Down step through the notes (the list's own step would make it two),
    // Insert makes a new note (Ctrl+Insert would also copy the line to the clipboard), and
    // Space shows the selected note (the list would first look for a line starting with a
    // blank, such as an empty note's " ...", and select it).
    const int key = event->key();
    const bool stepKey = key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down;
    const Qt::KeyboardModifiers mods =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Insert || (stepKey && mods == Qt::ControlModifier) ||
        (key == Qt::Key_Space && mods == Qt::NoModifier)) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void NoteListBox::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void NoteListBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Below the last line the selection stays, and the release acts on the line selected.
    if (int line = lineAt(event->position().toPoint()))
        selectLine(line);
    emit mouseUp(event->button() == Qt::LeftButton ? 1 : 2, event->modifiers());
}

void NoteListBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void NoteListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
