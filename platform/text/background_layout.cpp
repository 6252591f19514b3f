#include "platform/text/background_layout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>

#include <algorithm>

namespace {

BackgroundLayout *g_instance = nullptr;

// Qt's own timer of a queued text would wake the program every few milliseconds for nothing, as
// its steps are taken here; one that waits out of sight would keep an idle program awake for as
// long as it is covered. The timer stays registered under its id, so that the layout can stop or
// restart it as before, but falls due only after a day; a step it brings is dropped all the same.
constexpr qint64 dormantMs = 24 * 60 * 60 * 1000;

void makeDormant(QObject *layout, int timerId)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(layout->thread());
    if (!dispatcher)
        return;
    const auto timers = dispatcher->registeredTimers(layout);
    const auto it = std::find_if(timers.begin(), timers.end(),
                                 [timerId](const auto &t) { return t.timerId == timerId; });
    if (it == timers.end() || it->interval == dormantMs)
        return;
    const Qt::TimerType type = it->timerType;
    dispatcher->unregisterTimer(timerId);
    dispatcher->registerTimer(timerId, dormantMs, type, layout);
}

} // namespace

BackgroundLayout::BackgroundLayout(QObject *parent) : QObject(parent)
{
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &BackgroundLayout::runSlice);
    m_reviewSoon.setSingleShot(true);
    m_reviewSoon.setInterval(20);
    connect(&m_reviewSoon, &QTimer::timeout, this, &BackgroundLayout::review);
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

bool BackgroundLayout::busy()
{
    return g_instance && std::any_of(g_instance->m_queue.begin(), g_instance->m_queue.end(),
                                     [](const Text &t) { return !t.hidden; });
}

void BackgroundLayout::setReview(Review review)
{
    install();
    if (!g_instance)
        return;
    g_instance->m_review = std::move(review);
    g_instance->review();
}

void BackgroundLayout::reviewSoon()
{
    if (!m_queue.empty() && !m_reviewSoon.isActive())
        m_reviewSoon.start();
}

void BackgroundLayout::review()
{
    m_reviewDue = false;
    const Hidden hidden = m_review ? m_review() : Hidden();
    for (Text &t : m_queue)
        t.hidden = hidden && t.layout && hidden(t.layout);
    if (std::any_of(m_queue.begin(), m_queue.end(), [](const Text &t) { return !t.hidden; }))
        m_slice.start();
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
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusIn:
        case QEvent::WindowStateChange:
            reviewSoon();
            break;
        default:
            break;
        }
        return false;
    }
    // A scroll bar turned on shows how far its text is laid out.
    if (event->type() == QEvent::Show && watched->inherits("QScrollBar")) {
        reviewSoon();
        return false;
    }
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
    if (queued != m_queue.end()) {
        queued->timerId = id; // the layout started over with a timer of its own
    } else {
        m_queue.push_back({layout, id});
        m_reviewDue = bool(m_review);
    }
    makeDormant(layout, id);
    if (!m_slice.isActive())
        m_slice.start();
    return true;
}

void BackgroundLayout::runSlice()
{
    // A step that spun an event loop of its own must not see the queue change under it.
    if (m_stepping)
        return;
    // Texts that came since the last look at the screen are looked at before their first step.
    if (m_reviewDue)
        review();
    QElapsedTimer clock;
    clock.start();
    auto next = [this] {
        return std::find_if(m_queue.begin(), m_queue.end(),
                            [](const Text &t) { return !t.hidden || !t.layout; });
    };
    for (auto text = next(); text != m_queue.end() && clock.elapsed() < sliceMs; text = next()) {
        if (text->layout && isLazyStep(text->layout, text->timerId)) {
            // Nothing joins or leaves the queue while stepping, so `text` stays valid.
            QTimerEvent step(text->timerId);
            m_stepping = true;
            QCoreApplication::sendEvent(text->layout, &step);
            m_stepping = false;
            // The layout stops its timer once the text is laid out to the end.
            if (text->layout && isLazyStep(text->layout, text->timerId))
                continue;
        }
        m_queue.erase(text);
    }
    if (next() == m_queue.end())
        m_slice.stop();
}
