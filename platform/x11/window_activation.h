#pragma once

class QWidget;

// Brings a shown top-level window to the front with the keyboard, also when the program is
// not the one the person works in: window managers that keep programs from taking the focus
// (openbox, KWin, Mutter) let a window take it when its request carries a time later than the
// person's last action elsewhere. On X11 the request carries the X server's present time as the
// window's last user time; elsewhere Qt asks the platform.
//
// A window that is not mapped yet is activated once it is; of several windows asked for in a
// row, the last one asked for ends in front.
class WindowActivation
{
public:
    static void bringToFront(QWidget *window);
    // The window asked to the front while the program is still handling the same event, before
    // the window manager can have activated it; null once the event loop has run.
    static QWidget *justAskedFor();
};
