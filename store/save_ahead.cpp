#include "store/save_ahead.h"

#include "store/note.h"

#include <QThreadPool>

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
    std::promise<void> finished;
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
    QThreadPool::globalInstance()->start([shared = m_shared] {
        for (size_t i = 0; i < shared->items.size() && !shared->stop; ++i) {
            try {
                shared->made[i].set_value(
                    shared->contents(shared->items[i].note->document(), shared->items[i].trailer));
            } catch (...) {
                shared->made[i].set_exception(std::current_exception());
            }
        }
        shared->finished.set_value();
    });
}

SaveAhead::~SaveAhead()
{
    // Only the worker's end is waited for: the documents it reads may go once it is done.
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
