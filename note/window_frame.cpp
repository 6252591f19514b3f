#include "note/window_frame.h"

#include <QWidget>
#include <QWindow>

namespace WindowFrame {

namespace {

// The widget learns of its frame only with its next move or resize; its native window asks.
QRect frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

QRect insideOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->geometry() : window->geometry();
}

} // namespace

QMargins margins(const QWidget *window)
{
    QRect frame = frameOf(window);
    QRect inside = insideOf(window);
    // While the window manager puts a new frame around the window, Qt may measure the frame
    // before it has its size (1 x 1 at first): a frame that does not hold the window is none.
    if (!frame.contains(inside))
        return {};
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

QRect outer(const QWidget *window)
{
    // The widget's own inside is where Qt put it; a platform without a window manager may keep
    // its native window elsewhere, off its frame.
    return window->geometry().marginsAdded(margins(window));
}

QRect inside(const QRect &outer, const QMargins &frame)
{
    return {outer.topLeft() + QPoint(frame.left(), frame.top()),
            QSize(std::max(0, outer.width() - frame.left() - frame.right()),
                  std::max(0, outer.height() - frame.top() - frame.bottom()))};
}

void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame, PlacedBy placedBy)
{
    // The inside's place is what X11 window managers keep the same from one mapping to the next,
    // and what they do not read in a way of their own: they put the frame around it.
    if (placedBy == PlacedBy::Inside) {
        window->setGeometry(WindowFrame::inside(outer, frame));
        return;
    }
    const QSize inside = WindowFrame::inside(outer, frame).size();
    if (placedBy == PlacedBy::InsideUntilFramed && window->testAttribute(Qt::WA_WState_Created) &&
        margins(window).isNull()) {
        // A window that exists but is not framed yet is placed by its inside: Qt would put the
        // inside where the frame belongs, and the title bar would end up off the screen.
        window->setGeometry(QRect(WindowFrame::inside(outer, frame).topLeft(), inside));
        return;
    }
    // Qt places a window by its frame when it knows the frame, or when the window manager frames
    // it at the first showing.
    window->move(outer.topLeft());
    window->resize(inside);
}

} // namespace WindowFrame
