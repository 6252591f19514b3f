#include "platform/files/document_prefetch.h"

#include "platform/files/app_error.h"
#include "platform/files/document_io.h"
#include "platform/files/file_digest.h"
#include "platform/files/regular_file.h"
#include "platform/text/rich_text_properties.h"

#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace {

// A few workers keep ahead of the windows being made; each one more costs an allocator arena of
// its own for the rest of the run.
QThreadPool &readers()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

} // namespace

DocumentPrefetch::Defaults DocumentPrefetch::defaultsOf(const QTextDocument &doc)
{
    return {doc.defaultFont(), RichText::defaultColour(doc)};
}

DocumentPrefetch::Result DocumentPrefetch::read(const QString &path, const Defaults &defaults,
                                                QThread *owner, QByteArray *bytes)
{
    Result result;
    QByteArray &data = *bytes;
    if (!RegularFile::read(path, -1, &data)) {
        result.readFailed = true;
        return result;
    }
    result.size = data.size();
    try {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(defaults.font);
        RichText::setDefaultColour(*doc, defaults.colour);
        DocumentIo::load(data, doc.get());
        // Only the thread an object lives in can give it away.
        doc->moveToThread(owner);
        result.document = std::move(doc);
    } catch (const std::exception &e) {
        result.error = errorText(e);
    }
    return result;
}

DocumentPrefetch::DocumentPrefetch(const QStringList &paths, const QTextDocument &defaults)
    : m_paths(paths), m_defaults(defaultsOf(defaults))
{
    QThread *owner = QThread::currentThread();
    m_results.reserve(paths.size());
    for (const QString &path : paths) {
        auto task = std::make_shared<std::promise<Result>>();
        m_results.push_back(task->get_future());
        readers().start([task, path, owner, values = m_defaults, cancelled = m_cancelled] {
            if (cancelled->load()) {
                task->set_value(Result{});
                return;
            }
            try {
                QByteArray bytes;
                Result result = read(path, values, owner, &bytes);
                // The hash is taken from the bytes read here, so that nobody reads the file
                // again to tell later whether it is still the one loaded; it is left to other
                // threads so that the document, which the loader waits for, comes first.
                result.digest = FileDigest::later(bytes);
                task->set_value(std::move(result));
            } catch (...) {
                task->set_exception(std::current_exception());
            }
        });
    }
}

DocumentPrefetch::~DocumentPrefetch()
{
    m_cancelled->store(true);
    for (auto &r : m_results)
        if (r.valid())
            r.wait();
}

DocumentPrefetch::Result DocumentPrefetch::take(int index, const QTextDocument &defaults)
{
    Result result = m_results.at(static_cast<std::size_t>(index)).get();
    const Defaults wanted = defaultsOf(defaults);
    if (wanted.font != m_defaults.font || wanted.colour != m_defaults.colour) {
        QByteArray bytes;
        result = read(m_paths.at(index), wanted, QThread::currentThread(), &bytes);
        result.digest = FileDigest::later(bytes);
    }
    return result;
}
