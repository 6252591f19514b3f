/*
 * Presents the colour grid to assistive technology as a list whose items are its cells. A cell
 * object is made when it is first asked for, registered with QAccessible, and its id kept in
 * m_cells, so later calls find the same object. Cells hold no copy of the grid's state: names,
 * markers, focus and position are read from the widget at each call, and their actions go back to
 * it through its setters.
 */
#include "platform/widgets/colour_grid_accessible.h"

#include "platform/widgets/colour_grid.h"

namespace {

const QString backColourAction = QStringLiteral("Set Back Color");

} // namespace

class ColourGridAccessible::Cell : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Cell(const ColourGridAccessible &owner, int index) : m_owner(owner), m_index(index) {}

    bool isValid() const override { return m_owner.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner.window(); }
    QAccessibleInterface *parent() const override
    {
        // QAccessibleInterface hands out parents as non-const, while child(), which makes the
        // cells, is const and passes its owner as const.
        return const_cast<ColourGridAccessible *>(&m_owner);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        return grid()->cellName(m_index);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // Qt expects screen coordinates here and cellRect gives widget ones; moving the corner is
        // enough, as the size stays the same.
        const QRect r = grid()->cellRect(m_index);
        return QRect(grid()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        s.focused = grid()->hasFocus() && grid()->focusIndex() == m_index;
        // Selection follows the foreground marker alone; the background marker is heard through
        // the cell's name.
        s.selected = grid()->foregroundIndex() == m_index;
        if (!grid()->isVisible())
            s.invisible = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes the action part has its own address, so the cast must come before
        // the pointer turns into void *.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), backColourAction}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            grid()->setForegroundIndex(m_index);
        else if (actionName == backColourAction)
            grid()->setBackgroundIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Space")};
        if (actionName == backColourAction)
            return {QStringLiteral("B")};
        return {};
    }

private:
    ColourGrid *grid() const { return m_owner.grid(); }

    const ColourGridAccessible &m_owner;
    const int m_index;
};

ColourGridAccessible::ColourGridAccessible(ColourGrid *grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

ColourGridAccessible::~ColourGridAccessible()
{
    // The cells keep a reference to this object, so they go with it. An id of 0 marks a cell
    // nobody asked for.
    for (QAccessible::Id id : m_cells)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *ColourGridAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColourGrid") && object && object->isWidgetType())
        return new ColourGridAccessible(static_cast<ColourGrid *>(object));
    return nullptr;
}

ColourGrid *ColourGridAccessible::grid() const
{
    return static_cast<ColourGrid *>(widget());
}

int ColourGridAccessible::childCount() const
{
    return ColourGrid::cellCount;
}

QAccessibleInterface *ColourGridAccessible::child(int index) const
{
    if (index < 0 || index >= ColourGrid::cellCount)
        return nullptr;
    // Registering gives the cell to Qt's cache, which is why it is deleted through its id and not
    // directly.
    if (!m_cells[index])
        m_cells[index] = QAccessible::registerAccessibleInterface(new Cell(*this, index));
    return QAccessible::accessibleInterface(m_cells[index]);
}

int ColourGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Looks without creating: a cell that has no id yet cannot be the one asked about.
    for (int i = 0; i < ColourGrid::cellCount; ++i)
        if (m_cells[i] && QAccessible::accessibleInterface(m_cells[i]) == child)
            return i;
    return -1;
}

QAccessibleInterface *ColourGridAccessible::childAt(int x, int y) const
{
    // Between or outside the cells cellAt gives -1, which child() turns into null.
    return child(grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface *ColourGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? child(grid()->focusIndex()) : nullptr;
}
