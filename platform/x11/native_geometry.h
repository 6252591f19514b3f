#pragma once

#include <QRect>

class QWidget;

// Where a shown top-level window's inside really is on the screen, asked of the window system,
// and a request to put it somewhere that is sent whatever Qt believes: Qt learns of a window
// manager's moves only from the events it gets, and a request it takes for one already granted
// it does not send again. A KWin that lets go of a hidden window ignores what was asked of it
// meanwhile, and shows it again where it was, while Qt believes it is where it was asked to be.
namespace NativeGeometry {

// The inside on the screen; Qt's idea of it where the window system cannot tell.
QRect inside(const QWidget *window);
// Asks for the inside to be there, also when Qt believes it is.
void request(QWidget *window, const QRect &inside);

} // namespace NativeGeometry
