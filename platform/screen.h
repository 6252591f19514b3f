#pragma once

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
};

class QtScreen : public Screen
{
public:
    QSize size() const override;
    QSize desktopSize() const override;
};
