#pragma once

#include <QByteArray>
#include <future>
#include <utility>
#include <vector>

class FolderFiles;
class Note;
class NoteTable;

// What the note files 1..100 (and those above them that notes hold) hold now, matched with the
// size and hash each note of the table last loaded or saved. Nothing is changed, on the disk or
// in the notes.
struct FolderMatch
{
    // File versions by size and hash.
    using Versions = std::vector<std::pair<qint64, std::shared_future<QByteArray>>>;

    // Each note whose bytes now sit under another number (a Delete on another machine), with it.
    std::vector<std::pair<Note *, int>> moved;
    // Each note whose file holds another version of it, with that file.
    std::vector<std::pair<Note *, int>> replaced;
    // Each note whose bytes are in no note file: removed elsewhere, or its number taken by a
    // note moved there.
    std::vector<Note *> removed;
    // The files no note holds: repeating a held note's bytes, holding one of the `superseded`
    // versions, or any other.
    std::vector<int> twins, stale, others;

    static FolderMatch of(FolderFiles &files, const NoteTable &table, const Versions &superseded);
};
