#pragma once

#include <QRect>
#include <QSize>

// The size of the whole desktop, every monitor together, so that a window on a second monitor is
// not taken for one beyond the screen.
class Screen
{
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;
    // The width and height of the desktop itself, which on monitors left of or above the primary
    // one is more than size().
    virtual QSize desktopSize() const { return size(); }
    // Where a window of these outer bounds can be reached: the bounds themselves when their
    // top-left corner is on a monitor, else moved (and cut to size) to lie whole on the monitor
    // they cover most, or the nearest one. A place on a monitor that is gone, or beyond a smaller
    // or scaled screen, comes up whole on one that is there.
    virtual QRect placeWhole(const QRect &outer) const { return outer; }
};

class QtScreen : public Screen
{
public:
    QSize size() const override;
    QSize desktopSize() const override;
    QRect placeWhole(const QRect &outer) const override;
};
