/*
 * Owns the notes in a vector and sends signals once a change to it is complete. Both append
 * overloads end in the one that takes ownership, which links the note to the table and watches its
 * document. takeOut undoes this silently; remove and clear then signal and hand ownership to the
 * caller. Numbers are vector positions plus one, so one kept across a removal may name another
 * note.
 */
#include "store/note_table.h"

#include <QTextDocument>

DateTime NoteTable::noAlarm()
{
    // The last second and millisecond equal those NoteTrailer::parse gives an alarm, so a stored
    // 190001010101 reads back as exactly this value.
    static const DateTime value = DateTime::encode(1900, 1, 1, 1, 1, 1, 1);
    return value;
}

bool NoteTable::hasAlarm(DateTime alarm)
{
    return alarm.format(QStringLiteral("yyyymmdd")) != QLatin1String("19000101");
}

int NoteTable::numberOf(const Note &note) const
{
    for (std::size_t i = 0; i < m_notes.size(); ++i)
        if (m_notes[i].get() == &note)
            return static_cast<int>(i) + 1;
    return 0;
}

int NoteTable::noteHoldingFile(int f) const
{
    if (f <= 0)
        return 0;
    for (int n = 1; n <= noteCount(); ++n)
        if (note(n).file == f)
            return n;
    return 0;
}

int NoteTable::append(DateTime now)
{
    auto note = std::make_unique<Note>();
    note->updated = now;
    return append(std::move(note));
}

int NoteTable::append(std::unique_ptr<Note> note)
{
    // The note itself does not move, so this reference outlives the pointer, which is null after
    // the push.
    Note &added = *note;
    m_notes.push_back(std::move(note));
    added.m_table = this;
    watchDocument(added, Replaced::No);
    const int n = noteCount();
    emit notesInserted(n, n);
    return n;
}

std::unique_ptr<Note> NoteTable::takeOut(int n)
{
    auto at = m_notes.begin() + (n - 1);
    std::unique_ptr<Note> gone = std::move(*at);
    m_notes.erase(at);
    gone->m_table = nullptr;
    disconnect(&gone->document(), nullptr, this, nullptr);
    return gone;
}

std::unique_ptr<Note> NoteTable::remove(int n)
{
    if (!isLive(n))
        return nullptr;
    std::unique_ptr<Note> gone = takeOut(n);
    emit notesRemoved(n, n);
    // A repeat pattern moves with its note only as far as the eight days it has.
    for (int k = n; k <= noteCount(); ++k)
        note(k).setAlarm(note(k).alarm, cutRepeat(note(k).repeat));
    return gone;
}

std::vector<std::unique_ptr<Note>> NoteTable::clear()
{
    const int count = noteCount();
    std::vector<std::unique_ptr<Note>> gone(m_notes.size());
    // From the last down, so no erase shifts a note still to be taken: of three, 3, 2 and 1 fill
    // slots 2, 1 and 0.
    for (int n = count; n >= 1; --n)
        gone[std::size_t(n - 1)] = takeOut(n);
    if (count > 0)
        emit notesRemoved(1, count);
    return gone;
}

void NoteTable::tell(const Note &note, NoteChanges what)
{
    if (int n = numberOf(note))
        emit noteChanged(n, what);
}

void NoteTable::watchDocument(Note &note, Replaced replaced)
{
    // The document of a loaded note was made on another thread and may still belong to it: the
    // change is told at once, where it is made.
    const Note *watched = &note;
    connect(
        &note.document(), &QTextDocument::contentsChanged, this,
        [this, watched] { tell(*watched, NoteChange::Text); }, Qt::DirectConnection);
    if (replaced == Replaced::Yes)
        tell(note, NoteChange::Text);
}
