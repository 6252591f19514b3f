#include "store/note_folder.h"

#include "platform/files/app_error.h"
#include "platform/files/document_io.h"
#include "platform/files/document_prefetch.h"
#include "platform/files/file_digest.h"
#include "platform/files/folder_files.h"
#include "platform/services/clock.h"
#include "platform/text/document_lines.h"
#include "platform/text/rich_text_properties.h"
#include "store/conflict_copy_name.h"
#include "store/folder_match.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/note_trailer.h"
#include "store/program_state.h"
#include "store/save_ahead.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <algorithm>
#include <map>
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

NoteFolder::NoteFolder(FolderFiles &files, NoteTable &table, ProgramState &state,
                       const Clock &clock)
    : m_files(files), m_table(table), m_state(state), m_clock(clock)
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
        // A move that fails leaves a gap, and loading stops there; it is not reported.
        if (s <= NoteTable::capacity && s != t)
            (void)m_files.moveNoReplace(renumberName(s), renumberName(t));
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

NoteFolder::LoadResult NoteFolder::loadAll(const QTextDocument &defaults, const NoteLoaded &loaded)
{
    FolderFiles::Listing listing(m_files);
    LoadResult result;
    // Every file of the run is read and parsed on the thread pool while the notes are taken here,
    // one after the other, in note order, and their windows made.
    QStringList paths;
    for (int n = 1;
         n <= NoteTable::capacity && m_files.kind(fileName(n)) != FolderFiles::Kind::Missing; ++n)
        paths.push_back(m_files.path(fileName(n)));
    std::optional<DocumentPrefetch> prefetch;
    m_table.nextFileNumber = 1;
    int i = 1;
    while (i <= NoteTable::capacity &&
           m_files.kind(fileName(m_table.nextFileNumber)) != FolderFiles::Kind::Missing) {
        m_state.noteResizeEnabled = false;
        const QString name = fileName(m_table.nextFileNumber);
        std::unique_ptr<Note> note;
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
            if (!prefetch)
                prefetch.emplace(paths, defaults);
            DocumentPrefetch::Result read = prefetch->take(i - 1, defaults);
            if (read.readFailed)
                throw AppError(QStringLiteral("Failed to Load Stream"));
            if (!read.error.isEmpty())
                throw AppError(read.error);
            note = std::make_unique<Note>(std::move(read.document));
            note->fileSize = read.size;
            note->setFileHash(read.digest);
            note->keepsUnshownFile = note->document().isEmpty() && read.size > 0;
            loadTrailer(*note);
        } catch (const std::exception &e) {
            result.error = errorText(e);
            result.file = QDir::toNativeSeparators(m_files.path(name));
            break;
        }
        note->file = m_table.nextFileNumber;
        ++m_table.nextFileNumber;
        m_table.append(std::move(note));
        if (loaded)
            loaded(i);
        ++i;
    }
    result.loaded = m_table.noteCount();
    return result;
}

void NoteFolder::loadTrailer(Note &note) const
{
    QTextDocument *doc = &note.document();
    int lines = DocumentLines::count(*doc);
    const QString last = NoteTrailer::repaired(DocumentLines::line(*doc, lines - 1));
    if (NoteTrailer::isTrailer(last)) {
        NoteTrailer::parse(last).applyTo(note);
        stripTrailer(doc);
    } else {
        note.updated = m_clock.now();
        note.repeat = NoteTable::noRepeat();
        note.alarm = NoteTable::noAlarm();
        note.visible = true;
        note.bounds = NoteTrailer::parseLegacyBounds(DocumentLines::line(*doc, lines - 2));
        note.windowState = Note::Normal;
    }
}

bool NoteFolder::probeWriteProtected() const
{
    return !m_files.probeWritable(QStringLiteral("harlix__.___"));
}

bool NoteFolder::deleteNoteFile(int number)
{
    // A file that stays read-only fails to go below, which is what is reported.
    (void)m_files.setArchiveOnly(fileName(number));
    return m_files.remove(fileName(number));
}

bool NoteFolder::moveNoteFile(int from, int to)
{
    (void)m_files.setArchiveOnly(fileName(from));
    return m_files.moveNoReplace(fileName(from), fileName(to));
}

std::unique_ptr<Note> NoteFolder::readNote(int number, const QTextDocument &defaults)
{
    DocumentPrefetch prefetch({m_files.path(fileName(number))}, defaults);
    DocumentPrefetch::Result read = prefetch.take(0, defaults);
    if (read.readFailed || !read.error.isEmpty())
        return nullptr;
    auto note = std::make_unique<Note>(std::move(read.document));
    try {
        loadTrailer(*note);
    } catch (const std::exception &) {
        return nullptr;
    }
    note->file = number;
    note->fileSize = read.size;
    note->setFileHash(read.digest);
    note->keepsUnshownFile = note->document().isEmpty() && read.size > 0;
    return note;
}

void NoteFolder::takenOver(int number)
{
    m_foreign.erase(std::remove(m_foreign.begin(), m_foreign.end(), number), m_foreign.end());
}

int NoteFolder::takeIn(const QTextDocument &defaults, const NoteLoaded &loaded,
                       const SameText &sameText)
{
    FolderFiles::Listing listing(m_files);
    struct Source
    {
        int file = 0;
        QString copy;
    };
    std::vector<Source> sources;
    for (int k : m_foreign)
        sources.push_back({k, QString()});
    QStringList copies;
    auto takenIn = [this](const QString &copy) {
        for (int n = 1; n <= m_table.noteCount(); ++n)
            if (m_table.note(n).conflictCopy == copy)
                return true;
        return false;
    };
    for (const QString &name : m_files.entries())
        if (ConflictCopyName::noteNumber(name) > 0 &&
            m_files.kind(name) == FolderFiles::Kind::File && !takenIn(name))
            copies << name;
    copies.sort();
    for (const QString &name : std::as_const(copies))
        sources.push_back({0, name});

    QStringList paths;
    for (const Source &source : sources)
        paths << m_files.path(source.copy.isEmpty() ? fileName(source.file) : source.copy);
    DocumentPrefetch prefetch(paths, defaults);
    int added = 0;
    for (std::size_t i = 0; i < sources.size() && m_table.noteCount() < NoteTable::capacity; ++i) {
        const Source &source = sources[i];
        DocumentPrefetch::Result read = prefetch.take(int(i), defaults);
        if (read.readFailed || !read.error.isEmpty())
            continue;
        const QByteArray digest = read.digest.get();
        if (!source.copy.isEmpty()) {
            bool twin = false;
            for (int n = 1; n <= m_table.noteCount() && !twin; ++n) {
                const Note &other = m_table.note(n);
                twin = other.file > 0 && other.fileSize == read.size &&
                       other.fileHash().get() == digest;
            }
            if (twin) {
                if (!m_state.writeProtected) {
                    (void)m_files.setArchiveOnly(source.copy);
                    (void)m_files.remove(source.copy);
                }
                continue;
            }
        }
        auto note = std::make_unique<Note>(std::move(read.document));
        try {
            loadTrailer(*note);
        } catch (const std::exception &) {
            continue; // a trailer whose date does not exist: the file stays for a person to see
        }
        if (source.copy.isEmpty() && adoptedByCopyNote(source.file, *note, read.size, digest))
            continue;
        if (!source.copy.isEmpty()) {
            // Both machines moved, hid or set the alarm of a note whose text neither changed:
            // one note, whose text is in its file already.
            if (Note *same = withTextOf(*note, ConflictCopyName::noteNumber(source.copy))) {
                if (sameText)
                    sameText(*same, *note);
                if (!m_state.writeProtected) {
                    (void)m_files.setArchiveOnly(source.copy);
                    (void)m_files.remove(source.copy);
                }
                continue;
            }
        }
        if (source.copy.isEmpty()) {
            note->file = source.file;
            note->fileSize = read.size;
            note->setFileHash(digest);
            note->keepsUnshownFile = note->document().isEmpty() && read.size > 0;
        } else {
            note->conflictCopy = source.copy;
        }
        const int n = m_table.append(std::move(note));
        ++added;
        if (loaded)
            loaded(n);
    }
    m_foreign.erase(std::remove_if(m_foreign.begin(), m_foreign.end(),
                                   [this](int k) { return m_table.noteHoldingFile(k) > 0; }),
                    m_foreign.end());
    return added;
}

Note *NoteFolder::withTextOf(const Note &copy, int number) const
{
    const QString text = copy.document().toPlainText();
    std::optional<QString> html;
    Note *found = nullptr;
    for (int n = 1; n <= m_table.noteCount(); ++n) {
        Note &note = m_table.note(n);
        if (note.file <= 0 || note.document().toPlainText() != text)
            continue;
        // The formatting too: a version that only made a word bold is another version.
        if (!html)
            html = copy.document().toHtml();
        if (note.document().toHtml() != *html)
            continue;
        if (!found || note.file == number)
            found = &note;
    }
    return found;
}

bool NoteFolder::adoptedByCopyNote(int number, const Note &read, qint64 size,
                                   const QByteArray &digest)
{
    // Another machine took the same conflict copy in and wrote it first: its file is this
    // note's, not one more. Its own writer may set the text's defaults otherwise, so the text
    // and the trailer tell, not the bytes.
    const QString text = read.document().toPlainText();
    const QString trailer = NoteTrailer::of(read).compose();
    for (int n = 1; n <= m_table.noteCount(); ++n) {
        Note &note = m_table.note(n);
        if (note.file > 0 || note.conflictCopy.isEmpty() || note.document().toPlainText() != text ||
            NoteTrailer::of(note).compose() != trailer)
            continue;
        note.file = number;
        note.fileSize = size;
        note.setFileHash(digest);
        removeConflictCopy(note);
        return true;
    }
    return false;
}

void NoteFolder::removeConflictCopy(Note &note)
{
    if (note.conflictCopy.isEmpty() || m_state.writeProtected)
        return;
    (void)m_files.setArchiveOnly(note.conflictCopy);
    if (m_files.remove(note.conflictCopy) || !m_files.exists(note.conflictCopy))
        note.conflictCopy.clear();
}

NoteFolder::FileState NoteFolder::fileState(const Note &note) const
{
    if (note.file <= 0)
        return FileState::AsSeen;
    const QString name = fileName(note.file);
    if (m_files.kind(name) != FolderFiles::Kind::File)
        return FileState::Missing;
    // A note with no record of its file (never the case for one loaded or saved) trusts it.
    if (note.fileSize < 0)
        return FileState::AsSeen;
    if (m_files.size(name) != note.fileSize)
        return FileState::Changed;
    QByteArray bytes;
    if (!m_files.read(name, &bytes))
        return FileState::Changed;
    return FileDigest::of(bytes) == note.fileHash().get() ? FileState::AsSeen : FileState::Changed;
}

void NoteFolder::reconcile()
{
    FolderFiles::Listing listing(m_files);
    m_foreign.clear();
    m_letGo.clear();
    m_replaced.clear();
    m_removed.clear();
    // In a shared folder, bytes this program deleted or wrote over in this run that come back
    // under another number were moved there by the other machine's renumbering before it learnt
    // of the change here: the delete, or the newer version, stands.
    const FolderMatch match = FolderMatch::of(m_files, m_table, supersededVersions());
    for (const auto &[note, file] : match.moved)
        note->file = file;
    for (const auto &[note, file] : match.replaced) {
        m_replaced.push_back({note, file});
        letGo(*note);
        m_letGo.push_back(note);
    }
    for (Note *note : match.removed) {
        m_removed.push_back(note);
        letGo(*note);
        m_letGo.push_back(note);
    }
    for (int k : match.stale)
        if (m_state.writeProtected || !deleteNoteFile(k))
            markForeign(k);
    // The same bytes under two numbers (both machines renumbered the same note) are one note. In
    // a shared folder a sync engine may be half-way through the other machine's renumbering,
    // about to write another note over the file that holds these bytes now: deleting this copy
    // then would lose the note on both machines. There it stays, and is no note of its own.
    if (!m_shared)
        for (int k : match.twins)
            if (m_state.writeProtected || !deleteNoteFile(k))
                markForeign(k);
    for (int k : match.others)
        markForeign(k);
}

void NoteFolder::rememberSuperseded(const Note &note, const Note *by)
{
    if (!m_shared || note.fileSize < 0)
        return;
    // Enough for the changes of a long day; an older version that comes back is a note again.
    constexpr std::size_t kept = 2000;
    if (m_supersededHere.size() == kept)
        m_supersededHere.erase(m_supersededHere.begin());
    m_supersededHere.push_back({note.fileSize, note.fileHash(), by});
}

FolderMatch::Versions NoteFolder::supersededVersions() const
{
    FolderMatch::Versions versions;
    if (!m_shared)
        return versions;
    // A version written over here is obsolete only while the newer one is in its note's file:
    // one the other machine's version won over lives on in a conflict copy, and the older
    // version may then be the other machine's only copy of its note.
    std::map<const Note *, bool> kept;
    for (const Superseded &s : m_supersededHere) {
        if (s.by) {
            auto at = kept.find(s.by);
            if (at == kept.end())
                at = kept.emplace(s.by, m_table.numberOf(*s.by) > 0 && s.by->file > 0 &&
                                            fileState(*s.by) == FileState::AsSeen)
                         .first;
            if (!at->second)
                continue;
        }
        versions.emplace_back(s.size, s.hash);
    }
    return versions;
}

bool NoteFolder::isForeign(int number) const
{
    return std::binary_search(m_foreign.begin(), m_foreign.end(), number);
}

void NoteFolder::markForeign(int number)
{
    auto at = std::lower_bound(m_foreign.begin(), m_foreign.end(), number);
    if (at == m_foreign.end() || *at != number)
        m_foreign.insert(at, number);
}

void NoteFolder::letGo(Note &note)
{
    note.file = 0;
    note.fileSize = -1;
    note.setFileHash(QByteArray());
}

int NoteFolder::freeNumber() const
{
    for (int k = 1; k <= 9999; ++k) {
        if (isForeign(k) || m_table.noteHoldingFile(k) > 0 ||
            m_files.kind(fileName(k)) != FolderFiles::Kind::Missing)
            continue;
        bool planned = false;
        for (int n = 1; n <= m_table.noteCount() && !planned; ++n)
            planned = m_target[n] == k && !m_saved[n];
        if (!planned)
            return k;
    }
    return 0;
}

std::unique_ptr<Note> NoteFolder::deleteNote(int n)
{
    if (!m_table.isLive(n))
        return nullptr;
    FolderFiles::Listing listing(m_files);
    // Only a file as this program last saw it is deleted or moved; what others changed stays.
    reconcile();
    std::unique_ptr<Note> gone = m_table.remove(n);
    removeConflictCopy(*gone);
    // A note never saved has no file, and one that cannot be deleted stays for the next start.
    if (gone->file > 0 && deleteNoteFile(gone->file)) {
        gone->file = 0;
        rememberSuperseded(*gone, nullptr);
    }

    int lastFile = 0; // the highest file a note before the deleted one keeps
    for (int k = 1; k < n; ++k)
        lastFile = std::max(lastFile, m_table.note(k).file);
    for (int k = n; k <= m_table.noteCount(); ++k) {
        Note &note = m_table.note(k);
        if (note.file <= 0)
            continue;
        // A file that cannot move down keeps its number, and its note with it.
        int target = lastFile + 1;
        if (target < note.file && !isForeign(target) && moveNoteFile(note.file, target))
            note.file = target;
        lastFile = note.file;
    }
    return gone;
}

std::vector<std::unique_ptr<Note>> NoteFolder::deleteAll()
{
    FolderFiles::Listing listing(m_files);
    reconcile();
    std::vector<std::unique_ptr<Note>> gone = m_table.clear();
    m_state.resetNewNoteBounds();
    for (const std::unique_ptr<Note> &note : gone) {
        removeConflictCopy(*note);
        if (note->file > 0 && deleteNoteFile(note->file)) {
            note->file = 0;
            rememberSuperseded(*note, nullptr);
        }
    }
    return gone;
}

void NoteFolder::beginFullSave()
{
    m_table.nextFileNumber = 1;
    if (!m_state.writeProtected)
        reconcile();
    int next = 1;
    for (int n = 1; n <= NoteTable::capacity + 1; ++n) {
        m_saved[n] = false;
        m_target[n] = 0;
        if (n <= m_table.noteCount() && !leavesNoFile(m_table.note(n)) &&
            std::find(m_letGo.begin(), m_letGo.end(), &m_table.note(n)) == m_letGo.end()) {
            // The numbers of files others put there stay theirs.
            while (isForeign(next))
                ++next;
            m_target[n] = next++;
        }
    }
}

void NoteFolder::saveNote(int n)
{
    if (!m_table.isLive(n) || m_saved[n])
        return;
    m_saved[n] = true;
    Note &note = m_table.note(n);
    // A file changed since this program saw it is never written over, moved or deleted: this
    // note goes to a number of its own and the other version stays to be taken in.
    bool ownNumber = std::find(m_letGo.begin(), m_letGo.end(), &note) != m_letGo.end();
    if (!m_state.writeProtected && letGoUnlessAsSeen(note))
        ownNumber = true;

    if (leavesNoFile(note)) {
        // An empty note leaves no file. One that cannot be deleted stays the note's, so that a
        // later save tries again and no other note is written over it meanwhile.
        if (!m_state.writeProtected && note.file > 0 && deleteNoteFile(note.file)) {
            note.file = 0;
            note.fileSize = -1;
            note.setFileHash(QByteArray());
        }
        return;
    }

    int target = m_target[n] > 0 ? m_target[n] : m_table.nextFileNumber;
    if (!m_state.writeProtected) {
        if (ownNumber || (isForeign(target) && note.file != target)) {
            target = freeNumberOrThrow();
            m_target[n] = target;
        }
        makeRoomFor(n, target);
        // The previous copy moves to the new number first and is then replaced: at no moment
        // is the note in two files, and never in none.
        int previous = note.file;
        if (previous > 0 && previous != target && moveNoteFile(previous, target))
            note.file = target;
        // A file the note cannot show is kept byte for byte: written again it would lose what
        // the note does not hold. If it could not move, later notes move it aside as any other.
        if (!(note.keepsUnshownFile && note.document().isEmpty())) {
            // The file holds the note's text with the trailer as its last line, but the note
            // itself is left as it is: its text, undo history and editor stay, whether the write
            // succeeds or not. Nor is it copied: the writer writes the lines it is told to and
            // then the trailer, which costs no more than the writing; the defaults it writes for
            // text without a format of its own (font, colour) are the note's own, which a copy
            // would not carry.
            const QString trailer = NoteTrailer::of(note).compose();
            std::optional<QByteArray> ahead = m_ahead ? m_ahead->take(note, trailer) : std::nullopt;
            const QByteArray bytes =
                ahead ? *std::move(ahead) : fileContents(note.document(), trailer);
            // Where a sync engine shares the folder, a file written again unchanged is a change
            // to every other machine, and a conflict with what they changed meanwhile.
            if (!(m_shared && note.file == target && holdsAlready(note, bytes)))
                writeNote(n, target, bytes);
        }
    }
    m_table.nextFileNumber = target + 1;
}

void NoteFolder::saveInPlace(int n)
{
    if (!m_table.isLive(n) || m_state.writeProtected)
        return;
    FolderFiles::Listing listing(m_files);
    Note &note = m_table.note(n);
    if (note.document().isEmpty())
        return;
    (void)letGoUnlessAsSeen(note);
    const QByteArray bytes = fileContents(note.document(), NoteTrailer::of(note).compose());
    // The same bytes again would only be sent to every other machine for nothing, and where two
    // machines wrote the same change at once (an alarm that rang on both) make a conflict there.
    if (note.file > 0 && holdsAlready(note, bytes))
        return;
    writeNote(n, note.file > 0 ? note.file : freeNumberOrThrow(), bytes);
}

bool NoteFolder::holdsAlready(const Note &note, const QByteArray &bytes)
{
    return note.fileSize == bytes.size() && note.fileHash().get() == FileDigest::of(bytes);
}

bool NoteFolder::letGoUnlessAsSeen(Note &note)
{
    const FileState state = fileState(note);
    if (state == FileState::AsSeen)
        return false;
    if (state == FileState::Changed)
        markForeign(note.file);
    letGo(note);
    return true;
}

int NoteFolder::freeNumberOrThrow() const
{
    const int free = freeNumber();
    if (free == 0)
        throw IoError(QStringLiteral("No free number for a note file is left"));
    return free;
}

bool NoteFolder::leavesNoFile(const Note &note)
{
    return note.document().isEmpty() && !(note.keepsUnshownFile && note.file > 0);
}

void NoteFolder::makeRoomFor(int n, int target)
{
    // A note that still keeps its copy in the file this one is going to goes first, so that no
    // stored copy is overwritten before it has been written elsewhere.
    int holder = m_table.noteHoldingFile(target);
    if (holder > 0 && holder != n && !m_saved[holder])
        saveNote(holder);
    holder = m_table.noteHoldingFile(target);
    if (holder == n || m_files.kind(fileName(target)) == FolderFiles::Kind::Missing)
        return;
    // A file no note of this run keeps (one the loader stopped at, or one put there by hand),
    // or one whose note is itself waiting for room, is moved up out of the way rather than
    // overwritten; the next start-up brings it back in.
    int moved = moveAside(target);
    if (moved == 0)
        throw IoError(QStringLiteral("%1 cannot be moved out of the way").arg(fileName(target)));
    if (holder > 0)
        m_table.note(holder).file = moved;
}

void NoteFolder::writeNote(int n, int target, const QByteArray &bytes)
{
    Note &note = m_table.note(n);
    // A read-only copy is replaced like any other, as the delete commands treat it: refusing it
    // would stop the save of every note after it. If it stays read-only the write says so.
    (void)m_files.setArchiveOnly(fileName(target));
    QString error;
    if (!m_files.write(fileName(target), bytes, &error))
        throw IoError(error);

    int previous = note.file;
    // The same bytes again supersede nothing.
    if (previous > 0 && !holdsAlready(note, bytes))
        rememberSuperseded(note, &note);
    note.file = target;
    note.fileSize = bytes.size();
    // Beside the save rather than inside it.
    note.setFileHash(FileDigest::later(bytes));
    // Only when the previous copy could not be moved to the new number. A copy that cannot be
    // deleted either stays beside the new one; the next start loads it as a note of its own,
    // which loses nothing.
    if (previous > 0 && previous != target && m_table.noteHoldingFile(previous) == 0)
        (void)deleteNoteFile(previous);
    // The conflict copy's text is in a note file of its own now.
    removeConflictCopy(note);
}

void NoteFolder::stripTrailer(QTextDocument *doc)
{
    // The trailer was never the person's text: an undo must not bring it back, or the next save
    // would write it twice.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    while (DocumentLines::count(*doc) > 0 &&
           NoteTrailer::isStrippable(
               NoteTrailer::repaired(DocumentLines::line(*doc, DocumentLines::count(*doc) - 1))))
        DocumentLines::remove(doc, DocumentLines::count(*doc) - 1);
    doc->setUndoRedoEnabled(undo);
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
    // Ends before the result is known to anyone: what Save All reports saved is on the disk.
    FolderFiles::BatchedSync sync(m_files);
    beginFullSave();
    std::vector<SaveAhead::Item> items;
    for (int n = 1; n <= m_table.noteCount() && !m_state.writeProtected; ++n) {
        const Note &note = m_table.note(n);
        if (!leavesNoFile(note) && !(note.keepsUnshownFile && note.document().isEmpty()))
            items.push_back({&note, NoteTrailer::of(note).compose()});
    }
    SaveAhead ahead(std::move(items), &NoteFolder::fileContents);
    m_ahead = &ahead;
    const auto forget = qScopeGuard([this] { m_ahead = nullptr; });
    for (int n = 1; n <= m_table.noteCount(); ++n) {
        try {
            saveNote(n);
        } catch (const IoError &e) {
            // The person is told only that the remaining notes were not saved; why is kept here.
            qWarning("Saving all notes stopped at note %d: %s", n, qUtf8Printable(e.message()));
            return false;
        }
    }
    return true;
}
