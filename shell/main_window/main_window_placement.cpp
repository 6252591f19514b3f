#include "shell/main_window/main_window_placement.h"

#include "note/window_frame.h"
#include "platform/services/screen.h"

#include <QEvent>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

MainWindowPlacement::MainWindowPlacement(QMainWindow &window, Screen &screen,
                                         std::function<void()> framed)
    : m_window(window), m_screen(screen), m_framed(std::move(framed))
{
}

int MainWindowPlacement::cascadeStep() const
{
    int outer = m_window.frameGeometry().height();
    int client = m_window.height() - (m_window.menuWidget() ? m_window.menuWidget()->height() : 0);
    if (outer <= m_window.height()) {
        // Not managed yet: the usual caption and border.
        outer = m_window.height() + m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                2 * m_window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    return (outer - client) / 2;
}

void MainWindowPlacement::setOuterBounds(const QPoint &topLeft, const QSize &size)
{
    // Bounds from the settings can be anything; they are cut before they make a rectangle.
    QSize desktop = m_screen.desktopSize();
    QPoint at(std::clamp(topLeft.x(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
              std::clamp(topLeft.y(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    m_pendingBounds = QRect(at, size.boundedTo(desktop));
    m_frameLooks = 0;
    m_frameWaits = 0;
    QMargins frame = m_window.isVisible() ? WindowFrame::margins(&m_window) : QMargins();
    placeSelf(m_pendingBounds, frame);
    if (m_window.isVisible())
        lookAgainForFrame();
}

QRect MainWindowPlacement::outerBounds() const
{
    return m_pendingBounds.isNull() ? m_window.frameGeometry() : m_pendingBounds;
}

// A window manager frames a window after it is mapped and tells nothing when it does, and one
// still managing a new window may give it back the geometry it was mapped with after the program
// asked for another. So for a while after it is placed the window looks again and again, and
// places itself once more whenever it is not where it should be.
void MainWindowPlacement::takeFrameIntoAccount()
{
    if (m_pendingBounds.isNull() || !m_window.isVisible() ||
        m_window.windowState() != Qt::WindowNoState)
        return;
    if (m_frameLooks >= maximumFrameLooks) {
        m_pendingBounds = QRect();
        return;
    }
    QMargins frame = WindowFrame::margins(&m_window);
    // A busy window manager can take seconds to frame the window: the looks are counted from
    // the frame on, and while there is none only up to a far limit.
    if (!frame.isNull()) {
        ++m_frameLooks;
    } else if (++m_frameWaits >= maximumFrameWaits) {
        m_pendingBounds = QRect();
        return;
    }
    if (!frame.isNull() && m_window.frameGeometry() != m_pendingBounds) {
        placeSelf(m_pendingBounds, frame);
        m_window.setMinimumSize(
            std::max(0, minimumOuterSize.width() - frame.left() - frame.right()),
            std::max(0, minimumOuterSize.height() - frame.top() - frame.bottom()));
        m_framed();
    }
    lookAgainForFrame();
}

void MainWindowPlacement::placeSelf(const QRect &bounds, const QMargins &frame)
{
    m_placingSelf = true;
    WindowFrame::setOuterGeometry(&m_window, bounds, frame);
    m_placingSelf = false;
}

void MainWindowPlacement::lookAgainForFrame()
{
    if (m_frameLookScheduled)
        return;
    m_frameLookScheduled = true;
    QTimer::singleShot(40, &m_window, [this] {
        m_frameLookScheduled = false;
        takeFrameIntoAccount();
    });
}

void MainWindowPlacement::minimizeOnceMapped()
{
    // A window manager maps a window in the state it was shown in, and a minimize asked for
    // before that is lost; so the window is minimized once it is on the screen.
    QWindow *handle = m_window.windowHandle();
    if (!handle || handle->isExposed()) {
        m_window.showMinimized();
        return;
    }
    m_minimizeWhenExposed = true;
}

void MainWindowPlacement::fitOnActivation()
{
    // While the window is still being placed, the bounds it is to get are the ones to fit: the
    // placement would undo a fit of the bounds it has for the moment. Before its frame is known,
    // it stands where those bounds put it without a frame.
    bool placing = !m_pendingBounds.isNull() && !WindowFrame::margins(&m_window).isNull();
    QRect r = placing ? m_pendingBounds : m_window.frameGeometry();
    QSize screen = m_screen.size();
    int w = std::min(r.width(), screen.width());
    int h = std::min(r.height(), screen.height());
    int left = r.left(), top = r.top();
    if (left + w > screen.width())
        left = screen.width() - w;
    if (top + h > screen.height())
        top = screen.height() - h;
    QRect fitted(left, top, w, h);
    if (fitted != r)
        setOuterBounds(fitted.topLeft(), fitted.size());
}

void MainWindowPlacement::movedOrResized(const QEvent &event)
{
    // Placed by other code once it is framed, the window is no longer held to its bounds.
    // (Qt sends moves and resizes of its own when it shows a window, before any frame.)
    if (!event.spontaneous() && !m_placingSelf && !WindowFrame::margins(&m_window).isNull())
        m_pendingBounds = QRect();
    takeFrameIntoAccount();
}

void MainWindowPlacement::exposed()
{
    // A window is framed before it is mapped, and a window manager's frame moves nothing
    // inside it, so this may be the first moment its frame is known.
    takeFrameIntoAccount();
    if (m_minimizeWhenExposed) {
        m_minimizeWhenExposed = false;
        QMetaObject::invokeMethod(
            &m_window, [this] { m_window.showMinimized(); }, Qt::QueuedConnection);
    }
}
