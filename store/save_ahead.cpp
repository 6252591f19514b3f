#include "store/save_ahead.h"

#include "store/note.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <future>

struct SaveAhead::Shared
{
    std::vector<Item> items;
    Contents contents;
    std::vector<std::promise<QByteArray>> made;
    std::vector<std::future<QByteArray>> taken;
    std::vector<bool> takenAlready;
    std::atomic<bool> stop{false};
    std::atomic<size_t> next{0}; // the item the next free worker makes
    std::atomic<int> running{0}; // workers not yet done
    std::promise<void> finished;

    void work()
    {
        for (size_t i = next++; i < items.size() && !stop; i = next++) {
            try {
                made[i].set_value(contents(items[i].note->document(), items[i].trailer));
            } catch (...) {
                made[i].set_exception(std::current_exception());
            }
        }
        if (--running == 0)
            finished.set_value();
    }
};

SaveAhead::SaveAhead(std::vector<Item> items, Contents contents)
    : m_shared(std::make_shared<Shared>())
{
    Shared &s = *m_shared;
    s.items = std::move(items);
    s.contents = std::move(contents);
    s.made.resize(s.items.size());
    s.takenAlready.assign(s.items.size(), false);
    for (std::promise<QByteArray> &p : s.made)
        s.taken.push_back(p.get_future());
    // A few workers, each document made by one of them: with a fast disk one alone falls
    // behind the writing.
    const int workers = std::clamp(QThread::idealThreadCount() - 1, 1, 3);
    s.running = workers;
    for (int w = 0; w < workers; ++w)
        QThreadPool::globalInstance()->start([shared = m_shared] { shared->work(); });
}

SaveAhead::~SaveAhead()
{
    // Only the workers' end is waited for: the documents they read may go once they are done.
    std::future<void> finished = m_shared->finished.get_future();
    m_shared->stop = true;
    finished.wait();
}

std::optional<QByteArray> SaveAhead::take(const Note &note, const QString &trailer)
{
    Shared &s = *m_shared;
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (s.items[i].note != &note || s.takenAlready[i])
            continue;
        s.takenAlready[i] = true;
        QByteArray bytes = s.taken[i].get();
        if (s.items[i].trailer != trailer)
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}
