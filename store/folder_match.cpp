/*
 * Pairs notes with the files on the disk in passes that share the `held` marks, so that no file
 * goes to two notes. Notes whose own file is unchanged claim it first, then the rest look for
 * their bytes under other numbers. The unclaimed files are sorted next, and last the notes that
 * found nothing. Sizes are compared before hashes, so a file is read only when its size fits, and
 * once at most.
 */
#include "store/folder_match.h"

#include "platform/files/file_digest.h"
#include "platform/files/folder_files.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"

#include <algorithm>
#include <map>
#include <optional>

FolderMatch FolderMatch::of(FolderFiles &files, const NoteTable &table, const Versions &superseded)
{
    struct OnDisk
    {
        qint64 size = -1;
        // Unset until the file is first read; a failed read leaves it empty and is not tried
        // again.
        std::optional<QByteArray> hash;
        bool held = false;
    };
    std::map<int, OnDisk> onDisk;
    auto name = [](int k) { return NoteFolder::fileName(k); };
    for (int k = 1; k <= NoteTable::capacity; ++k)
        if (files.kind(name(k)) == FolderFiles::Kind::File)
            onDisk[k].size = files.size(name(k));
    // A note moved up out of the way of a save holds a file above the loaded ones.
    for (int n = 1; n <= table.noteCount(); ++n) {
        const int k = table.note(n).file;
        if (k > NoteTable::capacity && files.kind(name(k)) == FolderFiles::Kind::File)
            onDisk[k].size = files.size(name(k));
    }
    // The reference stays good while other entries are used, since a std::map does not move its
    // elements.
    auto hashOf = [&](int k) -> const QByteArray & {
        OnDisk &f = onDisk[k];
        if (!f.hash) {
            QByteArray bytes;
            f.hash = files.read(name(k), &bytes) ? FileDigest::of(bytes) : QByteArray();
        }
        return *f.hash;
    };
    // A note without a recorded size accepts whatever unclaimed file has its number.
    auto holds = [&](int k, const Note &note) {
        auto it = onDisk.find(k);
        return it != onDisk.end() && !it->second.held &&
               (note.fileSize < 0 ||
                (it->second.size == note.fileSize && hashOf(k) == note.fileHash().get()));
    };

    FolderMatch match;
    std::vector<Note *> lost;
    // Done for all notes before any search, so that of two notes with the same bytes each keeps
    // its own file and neither is taken for moved.
    for (int n = 1; n <= table.noteCount(); ++n) {
        Note &note = table.note(n);
        if (note.file <= 0)
            continue;
        if (holds(note.file, note))
            onDisk[note.file].held = true;
        else
            lost.push_back(&note);
    }
    std::vector<Note *> gone;
    // Say another machine deleted note 2 of three and renamed file 3 to 2. Notes 2 and 3 are both
    // lost; note 2 finds its bytes nowhere and is gone, note 3 finds its own in file 2 and is
    // moved there. File 2 is then held, so note 2 ends up in `removed`, not in `replaced`.
    for (Note *note : lost) {
        auto moved = std::find_if(onDisk.begin(), onDisk.end(), [&](const auto &f) {
            // Without a recorded size `holds` would accept any free file, so such a note is not
            // searched for.
            return note->fileSize >= 0 && holds(f.first, *note);
        });
        if (moved != onDisk.end()) {
            match.moved.emplace_back(note, moved->first);
            moved->second.held = true;
        } else {
            gone.push_back(note);
        }
    }
    for (const auto &entry : onDisk) {
        if (entry.second.held)
            continue;
        const int k = entry.first;
        const qint64 size = entry.second.size;
        // Checked before the superseded versions: a file that fits both counts as a twin.
        if (std::any_of(onDisk.begin(), onDisk.end(), [&](const auto &other) {
                return other.second.held && other.second.size == size &&
                       hashOf(other.first) == hashOf(k);
            }))
            match.twins.push_back(k);
        else if (std::any_of(superseded.begin(), superseded.end(), [&](const auto &d) {
                     return d.first == size && d.second.get() == hashOf(k);
                 }))
            match.stale.push_back(k);
        else
            match.others.push_back(k);
    }
    // Only once every moved note has been followed is it known what a note's old number holds
    // now: another version of it, or a note moved there after this one was deleted elsewhere.
    for (Note *note : gone) {
        // Only a file in `others` is another version of the note; a twin or stale file under its
        // old number leaves the note removed.
        if (std::find(match.others.begin(), match.others.end(), note->file) != match.others.end())
            match.replaced.emplace_back(note, note->file);
        else
            match.removed.push_back(note);
    }
    return match;
}
