#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

// What of the program's own windows lies above what, as the window manager stacks them at one
// moment: a widget whose every pixel is under windows of the program stacked above its own is
// out of sight. Windows of other programs count for nothing, since they come and go unseen by
// the program; without a window manager that tells the stacking nothing is ever out of sight.
class WindowCover
{
public:
    // The stacking as it is now, asked of the window manager once.
    static WindowCover now();
    // The stacking given, bottom to top (for tests and other platforms).
    explicit WindowCover(std::vector<QWidget *> bottomToTop);

    [[nodiscard]] bool hides(const QWidget *widget) const;
    // Whether `part` lies entirely under the rectangles of the windows above it.
    static bool covered(const QRect &part, const std::vector<QRect> &above);

private:
    std::vector<QPointer<QWidget>> m_stack;
};
