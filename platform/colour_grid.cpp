/*
 * Draws the grid of colour cells and turns mouse positions into marker moves. Presses and drags
 * both go through pointerAt(), which finds the cell and calls the setter for the held button; the
 * setters repaint and emit changed() only when the index really changes. Painting takes the cells
 * from cellRect() and the markers from the two indexes.
 */
#include "platform/colour_grid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Marker text in black or white, whichever stands out against the cell.
QColor contrastTo(const QColor &c)
{
    // qGray weighs green most and blue least: pure blue gives 39 and gets white text, pure yellow
    // gives 215 and gets black.
    return qGray(c.rgb()) < 128 ? Qt::white : Qt::black;
}

} // namespace

ColourGrid::ColourGrid(QWidget *parent) : QWidget(parent)
{
    // The list has cellCount entries from here on, which painting and color() index without asking
    // its size.
    m_colors.fill(Qt::black, cellCount);
    setFocusPolicy(Qt::StrongFocus);
}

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
    m_foreground = index;
    update();
    emit changed();
}

void ColourGrid::setBackgroundIndex(int index)
{
    if (index < 0 || index >= cellCount || index == m_background)
        return;
    m_background = index;
    update();
    emit changed();
}

QRect ColourGrid::cellRect(int index) const
{
    const int col = index % columns;
    const int row = index / columns;
    // Each edge is scaled on its own, so neighbours share it and no gap is left: at width 100 the
    // first two cells span 0 to 12 and 12 to 25.
    const int x0 = col * width() / columns;
    const int x1 = (col + 1) * width() / columns;
    const int y0 = row * height() / rows;
    const int y1 = (row + 1) * height() / rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

int ColourGrid::cellAt(const QPoint &pos) const
{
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
    if (buttons & Qt::LeftButton)
        setForegroundIndex(cell);
    else if (buttons & (Qt::RightButton | Qt::MiddleButton))
        setBackgroundIndex(cell);
}

void ColourGrid::mousePressEvent(QMouseEvent *event)
{
    // A press reports the one button that caused it; a move has no such button, so
    // mouseMoveEvent() passes all that are held.
    pointerAt(event->position().toPoint(), event->button());
    event->accept();
}

void ColourGrid::mouseMoveEvent(QMouseEvent *event)
{
    pointerAt(event->position().toPoint(), event->buttons());
    event->accept();
}

void ColourGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < cellCount; ++i) {
        const QRect r = cellRect(i);
        p.fillRect(r, m_colors[i]);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QString mark;
        if (i == m_foreground)
            mark += QStringLiteral("FG");
        if (i == m_background)
            mark += mark.isEmpty() ? QStringLiteral("BG") : QStringLiteral("/BG");
        if (mark.isEmpty())
            continue;
        p.setPen(contrastTo(m_colors[i]));
        p.drawRect(r.adjusted(2, 2, -3, -3));
        p.drawText(r, Qt::AlignCenter, mark);
    }
}
