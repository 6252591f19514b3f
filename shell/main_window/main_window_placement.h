#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QEvent;
class QMainWindow;
class Screen;

// Where the main window stands: its outer bounds, frame included, held while a window manager
// settles, fitted to the screen when the window is activated, and minimizing once it is mapped.
class MainWindowPlacement
{
public:
    static constexpr QSize minimumOuterSize{200, 200};

    // `framed` runs whenever the window was placed again for a frame it did not know before.
    MainWindowPlacement(QMainWindow &window, Screen &screen, std::function<void()> framed);

    void setOuterBounds(const QPoint &topLeft, const QSize &size);
    // Where the window stands, frame included; while it is still being placed, where it is
    // going: a frame known before the window was moved into it must not count as a move.
    QRect outerBounds() const;
    void takeFrameIntoAccount();
    void minimizeOnceMapped();
    // The step between cascaded notes: half of what the frame and the menu bar add to the height
    // of the client area.
    int cascadeStep() const;

    // The window's events that concern its placement.
    void fitOnActivation();
    void movedOrResized(const QEvent &event);
    void exposed();

private:
    void lookAgainForFrame();
    void placeSelf(const QRect &bounds, const QMargins &frame);

    QMainWindow &m_window;
    Screen &m_screen;
    std::function<void()> m_framed;
    QRect m_pendingBounds; // outer bounds the window is held to while a window manager settles
    static constexpr int maximumFrameLooks = 50;
    static constexpr int maximumFrameWaits = 500; // 20 s of looks for a frame
    int m_frameLooks = 0;
    int m_frameWaits = 0;
    bool m_frameLookScheduled = false;
    bool m_placingSelf = false;
    bool m_minimizeWhenExposed = false;
};
