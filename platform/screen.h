#pragma once

#include <QSize>

// The size of the whole desktop, every monitor together, so that a window on a second monitor is
// not taken for one beyond the screen.
class Screen
{
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;
};

class QtScreen : public Screen
{
public:
    QSize size() const override;
};
