#include "note/window_frame.h"

#include <QWidget>

namespace WindowFrame {

QMargins margins(const QWidget *window)
{
    QRect frame = window->frameGeometry();
    QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame)
{
    window->move(outer.topLeft());
    window->resize(std::max(0, outer.width() - frame.left() - frame.right()),
                   std::max(0, outer.height() - frame.top() - frame.bottom()));
}

} // namespace WindowFrame
