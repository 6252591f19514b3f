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
}

std::unique_ptr<QTextDocument> Note::takeDocument()
{
    return std::exchange(m_document, std::make_unique<QTextDocument>());
}
