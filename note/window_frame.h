#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The program stores and computes with outer bounds, frame included. Qt places a window by its
// frame with move() but sizes only the inside with resize(), so the frame has to be taken off.
namespace WindowFrame {

// The frame around a shown window, as it is now; zero until a window manager has framed it, and
// while the frame it reports does not hold the window yet.
QMargins margins(const QWidget *window);
// The window's outer bounds, as they are now.
QRect outer(const QWidget *window);
// The inside of a window of these outer bounds with this frame.
QRect inside(const QRect &outer, const QMargins &frame);

// How a window is placed: by its inside, always, with the frame given; or by its inside only
// until it has a frame, and then by the frame Qt knows of.
enum class PlacedBy
{
    Inside,
    InsideUntilFramed
};

// Places the window so that its outer bounds, with the given frame, are `outer`. Callers cut
// the size to the desktop first: a size read from a file can be anything, and a window costs
// memory by its area.
void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame,
                      PlacedBy placedBy = PlacedBy::InsideUntilFramed);

} // namespace WindowFrame
