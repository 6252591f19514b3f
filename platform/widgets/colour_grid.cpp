/*
 * Shows a grid of colour cells in which one is the text colour, one the back colour and one has
 * the keyboard focus. Mouse and key events are reduced to a cell index and passed to the three
 * index setters. These ignore an index that is out of range or unchanged, then store, repaint and
 * notify accessibility; the two colour setters also emit changed(). Painting and cellName() read
 * the same indices, so picture and spoken name agree.
 */
#include "platform/widgets/colour_grid.h"

#include "platform/widgets/colour_grid_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Marker text in black or white, whichever stands out against the cell.
QColor contrastTo(const QColor &c)
{
    // qGray weighs green most: pure red gives 87 and gets white, yellow gives 215 and gets black.
    return qGray(c.rgb()) < 128 ? Qt::white : Qt::black;
}

} // namespace

ColourGrid::ColourGrid(QWidget *parent) : QWidget(parent)
{
    // The static's initialiser runs for the first grid only, so the factory is installed once
    // however many grids exist.
    static const bool accessible = [] {
        QAccessible::installFactory(&ColourGridAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    // The list must hold cellCount entries from here on, as the other methods index it without
    // checking its size.
    m_colors.fill(Qt::black, cellCount);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourGrid::setColorNames(const QStringList &names)
{
    m_names = names;
}

QString ColourGrid::cellName(int index) const
{
    if (index < 0 || index >= cellCount)
        return {};
    // Cells beyond the given names are called by their colour value, such as #ff0000.
    QString name = index < m_names.size() ? m_names[index] : m_colors[index].name();
    if (index == m_foreground && index == m_background)
        name += QStringLiteral(", text and back color");
    else if (index == m_foreground)
        name += QStringLiteral(", text color");
    else if (index == m_background)
        name += QStringLiteral(", back color");
    return name;
}

void ColourGrid::setFocusIndex(int index)
{
    if (index < 0 || index >= cellCount || index == m_focus)
        return;
    m_focus = index;
    update();
    // Without focus nothing is announced here; focusInEvent() reports the cell when the focus
    // arrives.
    if (hasFocus())
        tellAccessibility(m_focus, QAccessible::Focus);
}

void ColourGrid::tellAccessibility(int cell, QAccessible::Event event)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent e(this, event);
    e.setChild(cell);
    QAccessible::updateAccessibility(&e);
}

// Missing entries become black and surplus ones are ignored. The chosen indices stay and changed()
// is not emitted.
void ColourGrid::setColors(const QList<QColor> &colors)
{
    for (int i = 0; i < cellCount; ++i)
        m_colors[i] = i < colors.size() ? colors[i] : QColor(Qt::black);
    update();
}

QColor ColourGrid::color(int index) const
{
    return index >= 0 && index < cellCount ? m_colors[index] : QColor();
}

void ColourGrid::setForegroundIndex(int index)
{
    if (index < 0 || index >= cellCount || index == m_foreground)
        return;
    const int before = m_foreground;
    m_foreground = index;
    update();
    // Both cells get a new name, since cellName() adds the role to one and drops it from the
    // other.
    for (int cell : {before, index})
        tellAccessibility(cell, QAccessible::NameChanged);
    emit changed();
}

void ColourGrid::setBackgroundIndex(int index)
{
    if (index < 0 || index >= cellCount || index == m_background)
        return;
    const int before = m_background;
    m_background = index;
    update();
    for (int cell : {before, index})
        tellAccessibility(cell, QAccessible::NameChanged);
    emit changed();
}

// Multiplying before dividing spreads the leftover pixels, and each cell ends where the next
// begins: 100 pixels over 8 columns would give edges at 0, 12, 25, 37 and so on.
QRect ColourGrid::cellRect(int index) const
{
    const int col = index % columns;
    const int row = index / columns;
    const int x0 = col * width() / columns;
    const int x1 = (col + 1) * width() / columns;
    const int y0 = row * height() / rows;
    const int y1 = (row + 1) * height() / rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

int ColourGrid::cellAt(const QPoint &pos) const
{
    // A drag goes on sending positions after leaving the grid. They must be refused before the
    // division, which would round a slightly negative x to column 0.
    if (!rect().contains(pos))
        return -1;
    const int col = std::min(columns - 1, pos.x() * columns / std::max(1, width()));
    const int row = std::min(rows - 1, pos.y() * rows / std::max(1, height()));
    return row * columns + col;
}

void ColourGrid::pointerAt(const QPoint &pos, Qt::MouseButtons buttons)
{
    const int cell = cellAt(pos);
    if (cell < 0)
        return;
    setFocusIndex(cell);
    if (buttons & Qt::LeftButton)
        setForegroundIndex(cell);
    else if (buttons & (Qt::RightButton | Qt::MiddleButton))
        setBackgroundIndex(cell);
}

void ColourGrid::mousePressEvent(QMouseEvent *event)
{
    // Only the button just pressed counts, so a right press with the left button held still sets
    // the back colour.
    pointerAt(event->position().toPoint(), event->button());
    event->accept();
}

void ColourGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no button of its own, so the held ones decide; pointerAt() prefers the
    // left.
    pointerAt(event->position().toPoint(), event->buttons());
    event->accept();
}

void ColourGrid::keyPressEvent(QKeyEvent *event)
{
    const int column = m_focus % columns;
    const int row = m_focus / columns;
    // Combinations with Ctrl, Alt or Meta go to the base class, so that Ctrl+F, for one, does not
    // set a colour.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Adding cellCount keeps the remainder from going negative: from cell 0 the focus wraps to
        // the last.
        setFocusIndex((m_focus + cellCount - 1) % cellCount);
        break;
    case Qt::Key_Right:
        setFocusIndex((m_focus + 1) % cellCount);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Both keys step to the next row and wrap to the first; with two rows, up and down meet in
        // the same cell.
        setFocusIndex((row + 1) % rows * columns + column);
        break;
    case Qt::Key_Home:
        setFocusIndex(0);
        break;
    case Qt::Key_End:
        setFocusIndex(cellCount - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_F:
        setForegroundIndex(m_focus);
        break;
    case Qt::Key_B:
        setBackgroundIndex(m_focus);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Returns before accept(), leaving the base class to pass the key on to the parent.
        return;
    }
    event->accept();
}

void ColourGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    tellAccessibility(m_focus, QAccessible::Focus);
}

void ColourGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ColourGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < cellCount; ++i) {
        const QRect r = cellRect(i);
        p.fillRect(r, m_colors[i]);
        p.setPen(palette().color(QPalette::Mid));
        // The outline is drawn one pixel beyond the rectangle's width and height, hence the -1 to
        // stay inside the cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (i == m_focus && hasFocus()) {
            // Dotted inside the marker's frame, in whichever of black and white shows.
            p.setPen(QPen(contrastTo(m_colors[i]), 1, Qt::DotLine));
            // In a 40 pixel cell this runs from 5 to 34, inside the marker's frame from 2 to 37,
            // so both can be seen at once.
            p.drawRect(r.adjusted(5, 5, -6, -6));
        }
        QString mark;
        if (i == m_foreground)
            mark += QStringLiteral("FG");
        // A cell with both roles reads FG/BG.
        if (i == m_background)
            mark += mark.isEmpty() ? QStringLiteral("BG") : QStringLiteral("/BG");
        if (mark.isEmpty())
            continue;
        p.setPen(contrastTo(m_colors[i]));
        p.drawRect(r.adjusted(2, 2, -3, -3));
        p.drawText(r, Qt::AlignCenter, mark);
    }
}
