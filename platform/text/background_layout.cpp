#include "platform/text/background_layout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>

#include <algorithm>

namespace {

BackgroundLayout *g_instance = nullptr;

} // namespace

BackgroundLayout::BackgroundLayout(QObject *parent) : QObject(parent)
{
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &BackgroundLayout::runSlice);
}

void BackgroundLayout::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (g_instance || !app)
        return;
    g_instance = new BackgroundLayout(app);
    app->installEventFilter(g_instance);
}

bool BackgroundLayout::pending()
{
    return g_instance && !g_instance->m_queue.empty();
}

// A layout's own timers: the lazy steps repeat at an interval, the size report runs once at 0.
bool BackgroundLayout::isLazyStep(QObject *layout, int timerId)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(layout->thread());
    if (!dispatcher)
        return false;
    const auto timers = dispatcher->registeredTimers(layout);
    return std::any_of(timers.begin(), timers.end(),
                       [timerId](const auto &t) { return t.timerId == timerId && t.interval > 0; });
}

bool BackgroundLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Timer || m_stepping)
        return false;
    auto *layout = qobject_cast<QAbstractTextDocumentLayout *>(watched);
    if (!layout)
        return false;
    const int id = static_cast<QTimerEvent *>(event)->timerId();
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                     [layout](const Text &t) { return t.layout == layout; });
    if (queued != m_queue.end() && queued->timerId == id)
        return true;
    if (!isLazyStep(layout, id))
        return false;
    if (queued != m_queue.end())
        queued->timerId = id; // the layout started over with a timer of its own
    else
        m_queue.push_back({layout, id});
    if (!m_slice.isActive())
        m_slice.start();
    return true;
}

void BackgroundLayout::runSlice()
{
    // A step that spun an event loop of its own must not see the queue change under it.
    if (m_stepping)
        return;
    QElapsedTimer clock;
    clock.start();
    while (!m_queue.empty() && clock.elapsed() < sliceMs) {
        Text &front = m_queue.front();
        if (front.layout && isLazyStep(front.layout, front.timerId)) {
            QTimerEvent step(front.timerId);
            m_stepping = true;
            QCoreApplication::sendEvent(front.layout, &step);
            m_stepping = false;
            // The layout stops its timer once the text is laid out to the end.
            if (front.layout && isLazyStep(front.layout, front.timerId))
                continue;
        }
        m_queue.pop_front();
    }
    if (m_queue.empty())
        m_slice.stop();
}
