#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A grid of colour cells, 8 columns by 2 rows, with a foreground and a background marker. A left
// click or drag puts the foreground marker on the cell under the pointer; a right or middle click
// or drag the background marker. The cells fill the widget evenly; cell i is in row i / 8 and
// column i % 8.
class ColourGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int columns = 8;
    static constexpr int rows = 2;
    static constexpr int cellCount = columns * rows;

    explicit ColourGrid(QWidget *parent = nullptr);

    void setColors(const QList<QColor> &colors); // cellCount colours; missing ones are black
    QColor color(int index) const;

    int foregroundIndex() const { return m_foreground; }
    int backgroundIndex() const { return m_background; }
    // Out-of-range indexes are ignored.
    void setForegroundIndex(int index);
    void setBackgroundIndex(int index);

    // The cell at a point of the widget, -1 outside every cell.
    int cellAt(const QPoint &pos) const;
    QRect cellRect(int index) const;

signals:
    // A marker moved, by the mouse or by a setter.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pointerAt(const QPoint &pos, Qt::MouseButtons buttons);

    QList<QColor> m_colors;
    int m_foreground = 0;
    int m_background = 0;
};
