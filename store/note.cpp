/*
 * Keeps a note's text and stored fields and reports their changes to the table it is in. Each
 * field setter returns early on an equal value, and otherwise stores the new one before calling
 * changed, so that listeners read the new state. A note in no table changes silently.
 */
#include "store/note.h"

#include "store/note_table.h"

#include <QTextDocument>
#include <utility>

Note::Note() : Note(std::make_unique<QTextDocument>()) {}

Note::Note(std::unique_ptr<QTextDocument> document)
    : alarm(NoteTable::noAlarm()), repeat(NoteTable::noRepeat()), m_document(std::move(document))
{
}

Note::~Note() = default;

void Note::setFileHash(QByteArray hash)
{
    // A hash already known goes into a finished future, so readers use get() either way and do not
    // wait here. Before the first setFileHash the future has no state and get() must not be
    // called; a fileSize of -1 tells callers so.
    std::promise<QByteArray> ready;
    ready.set_value(std::move(hash));
    m_fileHash = ready.get_future().share();
}

void Note::setFileHash(std::shared_future<QByteArray> hash)
{
    m_fileHash = std::move(hash);
}

void Note::setDocument(std::unique_ptr<QTextDocument> document)
{
    m_document = std::move(document);
    if (m_table)
        m_table->watchDocument(*this, NoteTable::Replaced::Yes);
}

void Note::changed(NoteChanges what)
{
    if (m_table)
        m_table->tell(*this, what);
}

void Note::setBounds(const QRect &value)
{
    // A signal for an equal value would restart the wait of SharedFolderSaver for nothing.
    if (value == bounds)
        return;
    bounds = value;
    changed(NoteChange::Bounds);
}

void Note::setWindowState(int value)
{
    if (value == windowState)
        return;
    windowState = value;
    changed(NoteChange::State);
}

void Note::setUpdated(DateTime value)
{
    if (value == updated)
        return;
    updated = value;
    changed(NoteChange::Updated);
}

void Note::setAlarm(DateTime value, const QString &repeatPattern)
{
    // Time and pattern are stored together and told once, so no listener sees a new time with the
    // old pattern.
    if (value == alarm && repeatPattern == repeat)
        return;
    alarm = value;
    repeat = repeatPattern;
    changed(NoteChange::Alarm);
}

void Note::setVisible(bool value)
{
    if (value == visible)
        return;
    visible = value;
    changed(NoteChange::Visibility);
}

std::unique_ptr<QTextDocument> Note::takeDocument()
{
    // The empty document goes in as the old one comes out, so document() has one to refer to
    // afterwards.
    return std::exchange(m_document, std::make_unique<QTextDocument>());
}
