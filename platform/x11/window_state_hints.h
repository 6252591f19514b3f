#pragma once

class QWidget;

// What a top-level window asks of the window manager beside its type, as the desktop
// conventions name it (_NET_WM_STATE): kept out of the task bar, the pager and the window
// switcher, or kept above every other window. Qt has no API for the first, and sets the second
// only when a window is mapped or made anew.
//
// The window manager forgets these states whenever the window is unmapped, so they are written
// before each mapping and asked for again once the window is mapped: a window hidden and shown
// in one go may be mapped again before the window manager has forgotten the old ones.
namespace WindowStateHints {

struct States
{
    bool skipTaskbar = false; // also the pager and the window switcher
    bool above = false;
};

// Before the window is mapped: the states it is to be mapped with. Creates the native window.
void prepare(QWidget *window, States states);
// For a mapped window: asks the window manager to change to these states.
void request(QWidget *window, States states);

} // namespace WindowStateHints
