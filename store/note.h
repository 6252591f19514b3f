#pragma once

#include "platform/text/date_time.h"

#include <QByteArray>
#include <QFlags>
#include <QRect>
#include <QString>
#include <future>
#include <memory>

class NoteTable;
class QTextDocument;

// What a change of a note touched, as the table tells those who listen.
enum class NoteChange
{
    Text = 0x01,       // the text or its formatting, or the document as a whole
    Bounds = 0x02,     // where the window is and what it measures
    State = 0x04,      // normal, minimized, maximized
    Alarm = 0x08,      // the alarm's date and time or its weekly repeat
    Visibility = 0x10, // shown or hidden
    Updated = 0x20     // the update time alone
};
Q_DECLARE_FLAGS(NoteChanges, NoteChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(NoteChanges)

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

    // While the note is in a table, its fields change through these, so that the table tells its
    // listeners; a note being made (loaded, read back) is given its fields before it goes in.
    void setBounds(const QRect &value);
    void setWindowState(int value);
    void setUpdated(DateTime value);
    void setAlarm(DateTime value, const QString &repeatPattern);
    void setVisible(bool value);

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
    friend class NoteTable;
    void changed(NoteChanges what);

    NoteTable *m_table = nullptr; // the table the note is in, told of each change
    std::unique_ptr<QTextDocument> m_document;
    std::shared_future<QByteArray> m_fileHash;
};
