/*
 * Keeps the notes in one vector whose order gives them their numbers: index 0 is note 1, so taking
 * one out renumbers those behind it. The vector owns the notes through unique_ptr, and remove and
 * clear hand that ownership to the caller, so a note outlives its place in the table. The lookups
 * walk the vector and return 0 for no match, which is no note's number.
 */
#include "store/note_table.h"

DateTime NoteTable::noAlarm()
{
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
    // Without this test, asking for file 0 would match a note whose file field is 0.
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
    m_notes.push_back(std::move(note));
    return noteCount();
}

std::unique_ptr<Note> NoteTable::remove(int n)
{
    if (!isLive(n))
        return nullptr;
    auto at = m_notes.begin() + (n - 1);
    std::unique_ptr<Note> gone = std::move(*at);
    m_notes.erase(at);
    // A repeat pattern moves with its note only as far as the eight days it has.
    for (int k = n; k <= noteCount(); ++k)
        note(k).repeat = cutRepeat(note(k).repeat);
    return gone;
}

std::vector<std::unique_ptr<Note>> NoteTable::clear()
{
    std::vector<std::unique_ptr<Note>> gone = std::move(m_notes);
    m_notes.clear();
    resetNewNoteBounds();
    return gone;
}

void NoteTable::resetNewNoteBounds()
{
    newNoteLeft = 0;
    newNoteTop = 0;
    newNoteWidth = 400;
    newNoteHeight = 300;
}
