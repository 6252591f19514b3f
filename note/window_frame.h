#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The program stores and computes with outer bounds, frame included. Qt places a window by its
// frame with move() but sizes only the inside with resize(), so the frame has to be taken off.
namespace WindowFrame {

// The frame around a shown window; zero until a window manager has framed it, and while the
// frame it reports does not hold the window yet.
QMargins margins(const QWidget *window);
// Places the window so that its outer bounds, with the given frame, are `outer`. Callers cut
// the size to the desktop first: a size read from a file can be anything, and a window costs
// memory by its area.
void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame);

} // namespace WindowFrame
