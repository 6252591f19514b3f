#pragma once

#include <QMargins>

class QWidget;

// The frame a window manager is going to put around a window, asked for before the window is
// first mapped, so that it can be given its outer bounds at once instead of being resized once
// it is framed.
namespace FrameExtents {

// Creates the window if need be and asks; waits at most timeoutMs for the answer. Null margins
// when the desktop cannot tell (no window manager that answers, or a platform without frames),
// at once from a window manager that does not say it answers (KWin). A platform that draws the
// frames itself tells at once.
QMargins request(QWidget *window, int timeoutMs);
// The frame of a window just mapped, once the window manager has framed it; waits at most
// timeoutMs. For a window manager that tells no frame before it frames a window.
QMargins ofMapped(QWidget *window, int timeoutMs);

} // namespace FrameExtents
