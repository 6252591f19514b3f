#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

class QTextDocument;
class QThread;

// Reads and parses a row of document files on the thread pool, ahead of the one who takes them in
// their order. Each document is built on a worker and handed to the thread that made the
// prefetch; it is never laid out there, which is left to the thread that shows it.
class DocumentPrefetch
{
public:
    struct Result
    {
        std::unique_ptr<QTextDocument> document; // null when the file could not be read or parsed
        bool readFailed = false;                 // the bytes could not be read at all
        QString error;                           // what went wrong while parsing
        qint64 size = -1;                        // of the bytes read
        // FileDigest of the bytes read, worked out after the document: get() may wait.
        std::shared_future<QByteArray> digest;
    };

    // The documents are read with the defaults of `defaults` (what text without a format of its
    // own shows), which the reader fills such text with.
    DocumentPrefetch(const QStringList &paths, const QTextDocument &defaults);
    // Files not taken yet are not read any further; those being read are waited for and dropped.
    ~DocumentPrefetch();
    DocumentPrefetch(const DocumentPrefetch &) = delete;
    DocumentPrefetch &operator=(const DocumentPrefetch &) = delete;

    // The file at index once it is done, each only once; read again here when `defaults` are not
    // those it was read with.
    Result take(int index, const QTextDocument &defaults);

private:
    struct Defaults
    {
        QFont font;
        QColor colour;
    };
    static Defaults defaultsOf(const QTextDocument &doc);
    static Result read(const QString &path, const Defaults &defaults, QThread *owner,
                       QByteArray *bytes);

    QStringList m_paths;
    Defaults m_defaults;
    std::vector<std::future<Result>> m_results;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};
