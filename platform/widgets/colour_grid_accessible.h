#pragma once

#include <QAccessibleWidget>

#include <array>

class ColourGrid;

// The colour grid as assistive technology sees it: a list of its cells, each named by its
// colour and by the markers on it ("Navy, text color"), the cell with the focus mark focused.
// A cell's default action makes it the text colour; its second one the back colour.
class ColourGridAccessible : public QAccessibleWidget
{
public:
    explicit ColourGridAccessible(ColourGrid *grid);
    ~ColourGridAccessible() override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    ColourGrid *grid() const;

private:
    class Cell;
    mutable std::array<QAccessible::Id, 16> m_cells{};
};
