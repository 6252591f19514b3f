#pragma once

#include <QAccessible>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

// A grid of colour cells, 8 columns by 2 rows, with a foreground and a background marker. A left
// click or drag puts the foreground marker on the cell under the pointer; a right or middle click
// or drag the background marker. The cells fill the widget evenly; cell i is in row i / 8 and
// column i % 8.
//
// From the keyboard, the arrow keys move a focus mark over the cells (Home and End to the first
// and the last); Space or F puts the foreground marker on the marked cell, B the background
// marker.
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
    // What each cell is called where it is read out; cells without a name are called by their
    // colour's hex code.
    void setColorNames(const QStringList &names);
    // The cell's colour with the markers on it: "Navy, text color", "White, back color".
    QString cellName(int index) const;

    int foregroundIndex() const { return m_foreground; }
    int backgroundIndex() const { return m_background; }
    // Out-of-range indexes are ignored.
    void setForegroundIndex(int index);
    void setBackgroundIndex(int index);
    // The cell with the focus mark: where the keys act.
    int focusIndex() const { return m_focus; }
    void setFocusIndex(int index);

    // The cell at a point of the widget, -1 outside every cell.
    int cellAt(const QPoint &pos) const;
    QRect cellRect(int index) const;

signals:
    // A marker moved, by the mouse or by a setter.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pointerAt(const QPoint &pos, Qt::MouseButtons buttons);
    void tellAccessibility(int cell, QAccessible::Event event);

    QList<QColor> m_colors;
    QStringList m_names;
    int m_foreground = 0;
    int m_background = 0;
    int m_focus = 0;
};
