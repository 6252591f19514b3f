#include "store/note_folder.h"

#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/document_io.h"
#include "platform/document_lines.h"
#include "platform/document_prefetch.h"
#include "platform/folder_files.h"
#include "platform/rich_text_properties.h"
#include "store/note_table.h"
#include "store/note_trailer.h"
#include "store/note_window_handle.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace {

// Old files of the renumbering are named as the loader spells them; the case does not matter.
QString renumberName(int number)
{
    return QString::number(number) + QStringLiteral(".hqn");
}

// Any note file's name in any spelling, also those moved up out of the way of a save.
bool isNoteFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{0,3}\\.hqn$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

} // namespace

NoteFolder::NoteFolder(FolderFiles &files, NoteTable &table, const Clock &clock)
    : m_files(files), m_table(table), m_clock(clock)
{
}

void NoteFolder::renumber()
{
    FolderFiles::Listing listing(m_files);
    m_files.removeStaleTemporaries(isNoteFileName);
    int s = 1, t = 1;
    while (s <= NoteTable::capacity) {
        while (s <= NoteTable::capacity && !m_files.exists(renumberName(s)))
            ++s;
        if (s <= NoteTable::capacity && s != t)
            m_files.moveNoReplace(renumberName(s), renumberName(t)); // a failure is not reported
        ++s;
        ++t;
    }
}

int NoteFolder::countFiles() const
{
    FolderFiles::Listing listing(m_files);
    int n = 0;
    while (n < NoteTable::capacity && m_files.exists(fileName(n + 1)))
        ++n;
    return n;
}

NoteFolder::LoadResult NoteFolder::loadAll(const WindowFactory &createWindow)
{
    FolderFiles::Listing listing(m_files);
    LoadResult result;
    // Every file of the run is read and parsed on the thread pool while the windows are made
    // here, one after the other, in note order.
    QStringList paths;
    for (int n = 1;
         n <= NoteTable::capacity && m_files.kind(fileName(n)) != FolderFiles::Kind::Missing; ++n)
        paths.push_back(m_files.path(fileName(n)));
    // Started with the first window, whose defaults (which text without a format of its own
    // shows) the reader needs.
    std::optional<DocumentPrefetch> prefetch;
    m_table.nextFileNumber = 1;
    int i = 1;
    while (i <= NoteTable::capacity &&
           m_files.kind(fileName(m_table.nextFileNumber)) != FolderFiles::Kind::Missing) {
        m_table.noteResizeEnabled = false;
        NoteWindowHandle *w = nullptr;
        const QString name = fileName(m_table.nextFileNumber);
        try {
            // Reading a FIFO or a device would never end; a folder cannot be read.
            switch (m_files.kind(name)) {
            case FolderFiles::Kind::Folder:
                throw AppError(QStringLiteral("Not a file but a folder"));
            case FolderFiles::Kind::Other:
                throw AppError(QStringLiteral("Not a regular file"));
            default:
                break;
            }
            w = createWindow(i);
            m_table.noteWindows[i] = w;
            m_table.noteSlots[i] = i;
            w->setTag(m_table.nextFileNumber);

            if (!prefetch)
                prefetch.emplace(paths, *w->document());
            DocumentPrefetch::Result read = prefetch->take(i - 1, *w->document());
            if (read.readFailed)
                throw AppError(QStringLiteral("Failed to Load Stream"));
            if (!read.error.isEmpty())
                throw AppError(read.error);
            std::unique_ptr<QTextDocument> loaded = std::move(read.document);
            QTextDocument *doc = loaded.get();

            int lines = DocumentLines::count(*doc);
            QString last = DocumentLines::line(*doc, lines - 1);
            if (NoteTrailer::isTrailer(last)) {
                NoteTrailer t = NoteTrailer::parse(last);
                w->setBounds(t.bounds);
                w->setWindowStateCode(t.windowState);
                m_table.noteUpdated[i] = t.updated;
                w->showUpdateTime(t.updated);
                m_table.noteAlarm[i] = t.alarm;
                m_table.noteRepeat[i] = NoteTable::cutRepeat(t.repeat);
                m_table.noteVisible[i] = t.shown;
                while (DocumentLines::count(*doc) > 0 &&
                       NoteTrailer::isStrippable(
                           DocumentLines::line(*doc, DocumentLines::count(*doc) - 1)))
                    DocumentLines::remove(doc, DocumentLines::count(*doc) - 1);
            } else {
                m_table.noteUpdated[i] = m_clock.now();
                m_table.noteRepeat[i] = NoteTable::noRepeat();
                m_table.noteAlarm[i] = NoteTable::noAlarm();
                m_table.noteVisible[i] = true;
                w->setBounds(NoteTrailer::parseLegacyBounds(DocumentLines::line(*doc, lines - 2)));
                w->setWindowStateCode(NoteWindowHandle::Normal);
                w->showUpdateTime(m_table.noteUpdated[i]);
            }
            w->adoptDocument(loaded.release());
        } catch (const std::exception &e) {
            result.error = errorText(e);
        }
        if (!result.error.isEmpty()) {
            result.file = QDir::toNativeSeparators(m_files.path(name));
            if (w && m_table.noteSlots[i] == i) {
                w->closeNote();
                m_table.noteSlots[i] = 0;
            }
            break;
        }
        m_table.noteFile[i] = m_table.nextFileNumber;
        ++m_table.nextFileNumber;
        ++m_table.noteCount;
        ++i;
    }
    result.loaded = m_table.noteCount;
    return result;
}

bool NoteFolder::probeWriteProtected() const
{
    return !m_files.probeWritable(QStringLiteral("harlix__.___"));
}

bool NoteFolder::deleteNoteFile(int number)
{
    m_files.setArchiveOnly(fileName(number));
    return m_files.remove(fileName(number));
}

bool NoteFolder::moveNoteFile(int from, int to)
{
    m_files.setArchiveOnly(fileName(from));
    return m_files.moveNoReplace(fileName(from), fileName(to));
}

void NoteFolder::beginFullSave()
{
    m_table.nextFileNumber = 1;
    int next = 1;
    for (int n = 1; n <= NoteTable::capacity + 1; ++n) {
        m_saved[n] = false;
        m_target[n] = 0;
        if (n <= m_table.noteCount && m_table.noteSlots[n] > 0 &&
            !m_table.noteWindows[n]->document()->isEmpty())
            m_target[n] = next++;
    }
}

void NoteFolder::saveNote(int n)
{
    if (n < 1 || n > NoteTable::capacity || m_saved[n] || m_table.noteSlots[n] <= 0)
        return;
    m_saved[n] = true;
    NoteWindowHandle *w = m_table.noteWindows[n];

    int previous = m_table.noteFile[n];
    if (w->document()->isEmpty()) {
        // An empty note leaves no file.
        if (!m_table.writeProtected && previous > 0) {
            deleteNoteFile(previous);
            m_table.noteFile[n] = 0;
        }
        return;
    }

    int target = m_target[n] > 0 ? m_target[n] : m_table.nextFileNumber;
    if (!m_table.writeProtected) {
        makeRoomFor(n, target);
        // The previous copy moves to the new number first and is then replaced: at no moment
        // is the note in two files, and never in none.
        previous = m_table.noteFile[n];
        if (previous > 0 && previous != target && moveNoteFile(previous, target))
            m_table.noteFile[n] = target;
        writeNote(n, target);
    }
    m_table.nextFileNumber = target + 1;
}

void NoteFolder::makeRoomFor(int n, int target)
{
    // A note that still keeps its copy in the file this one is going to goes first, so that no
    // stored copy is overwritten before it has been written elsewhere.
    int holder = m_table.noteHoldingFile(target);
    if (holder > 0 && holder != n && !m_saved[holder])
        saveNote(holder);
    holder = m_table.noteHoldingFile(target);
    if (holder == n)
        return;
    // A file no note of this run keeps (one the loader stopped at, or one put there by hand),
    // or one whose note is itself waiting for room, is moved up out of the way rather than
    // overwritten; the next start-up brings it back in.
    int moved = moveAside(target);
    if (holder > 0 && moved > 0)
        m_table.noteFile[holder] = moved;
}

void NoteFolder::writeNote(int n, int target)
{
    NoteWindowHandle *w = m_table.noteWindows[n];
    // The file holds the note's text with the trailer as its last line, but the note itself is
    // left as it is: its text, undo history and editor stay, whether the write succeeds or not.
    // Nor is it copied: the writer writes the lines it is told to and then the trailer, which
    // costs no more than the writing; the defaults it writes for text without a format of its
    // own (font, colour) are the note's own, which a copy would not carry.
    NoteTrailer trailer;
    // A minimized or maximized note keeps the bounds it goes back to.
    trailer.bounds = w->bounds();
    trailer.windowState = w->windowStateCode();
    trailer.updated = m_table.noteUpdated[n];
    trailer.alarm = m_table.noteAlarm[n];
    trailer.repeat = m_table.noteRepeat[n];
    trailer.shown = m_table.noteVisible[n];

    // A read-only copy is replaced like any other, as the delete commands treat it: refusing it
    // would stop the save of every note after it.
    m_files.setArchiveOnly(fileName(target));
    QString error;
    if (!m_files.write(fileName(target), fileContents(*w->document(), trailer.compose()), &error))
        throw IoError(error);

    int previous = m_table.noteFile[n];
    m_table.noteFile[n] = target;
    // Only when the previous copy could not be moved to the new number.
    if (previous > 0 && previous != target && m_table.noteHoldingFile(previous) == 0)
        deleteNoteFile(previous);
}

QByteArray NoteFolder::fileContents(const QTextDocument &doc, const QString &trailer)
{
    int lines = DocumentLines::count(doc);
    // Without the empty last line, so that saving and loading never grows a note.
    if (lines > 1 && DocumentLines::line(doc, lines - 1).isEmpty())
        --lines;
    return DocumentIo::saveRtf(doc, lines, trailer);
}

int NoteFolder::moveAside(int number)
{
    if (m_files.kind(fileName(number)) == FolderFiles::Kind::Missing)
        return 0;
    for (int free = number + 1; free <= 9999; ++free) {
        if (m_files.kind(fileName(free)) == FolderFiles::Kind::Missing)
            return m_files.moveNoReplace(fileName(number), fileName(free)) ? free : 0;
    }
    return 0;
}

bool NoteFolder::saveAll()
{
    FolderFiles::Listing listing(m_files);
    beginFullSave();
    for (int n = 1; n <= m_table.noteCount; ++n) {
        if (m_table.noteSlots[n] <= 0)
            continue;
        try {
            saveNote(n);
        } catch (const IoError &) {
            return false;
        }
    }
    return true;
}
