#pragma once

#include "platform/date_time.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <future>
#include <memory>

class QTextDocument;

// What the store knows of one note: its text, the values its file's trailer keeps, and which note
// file holds it. The store owns it; a window that shows the note shows this document.
class Note
{
public:
    // Window state codes as the trailer stores them; other digits from hand-edited files pass
    // through unchanged.
    enum WindowState
    {
        Normal = 0,
        Minimized = 1,
        Maximized = 2
    };

    // With an empty document of its own.
    Note();
    explicit Note(std::unique_ptr<QTextDocument> document);
    ~Note();
    Note(const Note &) = delete;
    Note &operator=(const Note &) = delete;

    QTextDocument &document() const { return *m_document; }
    // Replaces the text as a whole. An editor that shows the old document must be given the new
    // one first, since the old one goes with this call.
    void setDocument(std::unique_ptr<QTextDocument> document);
    // Hands the text over to another note or window, leaving an empty document of its own.
    std::unique_ptr<QTextDocument> takeDocument();

    DateTime updated;
    DateTime alarm;
    QString repeat;
    bool visible = true;
    // The number of the note file that holds the stored copy, 0 when there is none. After a save
    // that skipped empty notes it differs from the note's number.
    int file = 0;
    // Outer bounds in the normal state; while minimized or maximized, those it goes back to.
    QRect bounds{0, 0, 400, 300};
    int windowState = Normal;
    // Loaded from a file that holds more than the note shows (an object, hidden text, what this
    // program does not read). While the note stays empty its file stays as it is: saving would
    // rewrite it empty and then delete it.
    bool keepsUnshownFile = false;
    // The file's size and hash as loaded or last saved (-1 and empty for none), so that a
    // recovery can tell whether the file is still the one it started from. A save leaves the
    // hash to another thread: get() waits for it, so only those who need it wait.
    qint64 fileSize = -1;
    // A sync tool's conflict copy this note was taken in from: removed once the note is written.
    QString conflictCopy;
    std::shared_future<QByteArray> fileHash() const { return m_fileHash; }
    void setFileHash(QByteArray hash);
    void setFileHash(std::shared_future<QByteArray> hash);

private:
    std::unique_ptr<QTextDocument> m_document;
    std::shared_future<QByteArray> m_fileHash;
};
