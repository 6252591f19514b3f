#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Note;
class QTextDocument;

// The file contents of the notes a full save is going to write, made on worker threads in the
// notes' order while the save reads, writes and syncs the files of the notes before: making the
// RTF of a note costs about as much as the disk's wait for one. Only the making moves off the
// save's thread; every look at the folder and every write stays where it was, in its order.
//
// The notes' documents must not change while one lives (a save never changes a note's text).
class SaveAhead
{
public:
    // What a note's file holds, for its text and trailer line.
    using Contents = std::function<QByteArray(const QTextDocument &doc, const QString &trailer)>;
    struct Item
    {
        const Note *note;
        QString trailer;
    };

    SaveAhead(std::vector<Item> items, Contents contents);
    // Stops after the notes being made, and waits for them.
    ~SaveAhead();
    SaveAhead(const SaveAhead &) = delete;
    SaveAhead &operator=(const SaveAhead &) = delete;

    // The contents made for note, once they are done, if they were made with this trailer;
    // nothing for a note that was not among the items, was taken already, or whose trailer
    // changed since.
    std::optional<QByteArray> take(const Note &note, const QString &trailer);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
