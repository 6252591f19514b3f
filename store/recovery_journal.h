#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class FolderFiles;
class QLockFile;

// What was typed since the note files were last written, kept outside the program folder so that
// a crash loses nothing: one entry file per changed note ("7.entry") and a small index holding
// the generation below which entries no longer count. Every file is written complete and then put
// in place, so a kill at any moment leaves the previous state or the new one: writing or removing
// an entry touches that entry alone, and emptying the journal is one write of the index. Each run
// writes a generation above every entry it found, so that the index retires all of an earlier
// run's at once. The folder and its files are the person's alone (0700 and 0600). The journal
// knows notes only as entries.
class RecoveryJournal
{
public:
    struct Entry
    {
        quint64 id = 0;         // stable for the note while the program runs
        quint64 generation = 0; // set by put()
        int note = 0;           // the note's number when written, for the order of restored notes
        int sourceFile = 0;     // the note file it was loaded from, 0 for none
        qint64 sourceSize = -1; // that file's size and hash when loaded; -1 for none
        QByteArray sourceHash;  // hex
        // The hash of the note file a save of the note as journaled writes, empty for an empty
        // note (which leaves no file): a file that holds it took the entry already.
        QByteArray savedHash;
        QString trailer; // the note trailer the note would be saved with
        QByteArray rtf;
    };
    struct Contents
    {
        QList<Entry> entries; // in the order of their note numbers
        QStringList problems; // one line for each entry that could not be read
        int count() const { return int(entries.size() + problems.size()); }
    };
    enum class OpenResult
    {
        Opened,
        OwnerRunning,
        Failed
    };

    // Where the journal of a program folder lives: the person's state folder ($XDG_STATE_HOME,
    // else ~/.local/state), "Harlix/Notes/recovery/", then a name made from the folder's path.
    static QString folderFor(const QString &programFolder);

    explicit RecoveryJournal(QString folder);
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal &) = delete;
    RecoveryJournal &operator=(const RecoveryJournal &) = delete;

    QString folder() const { return m_folder; }

    // Creates the folder and takes the lock held while this program works on it; OwnerRunning
    // when a live program holds it, Failed when the folder cannot be made or what is there is a
    // link or someone else's. Nothing else may be called on a journal not opened.
    [[nodiscard]] OpenResult open(QString *error = nullptr);
    // Whether a run that did not end cleanly left entries.
    bool hasLeftover() const;
    // Entries that are one change (alike in all but id and generation) are read once, the
    // youngest of them.
    Contents read() const;

    // Writes or replaces the note's entry: an entry read back and put again with its id replaces
    // what it was in one step.
    [[nodiscard]] bool put(Entry entry, QString *error = nullptr);
    [[nodiscard]] bool drop(quint64 id);
    // The entries an earlier run left stop counting and go; this run's stay.
    [[nodiscard]] bool retireOlder(QString *error = nullptr);
    // Empties the journal (the lock stays).
    void clear();
    // Moves every file of the journal to a folder beside it named with the date stamp and returns
    // that folder; the journal goes on empty. Empty on failure.
    [[nodiscard]] QString moveAside(const QString &stamp, QString *error = nullptr);
    // Closes the journal and removes its folder.
    void remove();

    quint64 newId() { return ++m_lastId; }

    // The file formats, public for the tests and the fuzzer: a parser of a file that anything
    // may have changed.
    static QByteArray encodeEntry(const Entry &entry);
    static std::optional<Entry> parseEntry(const QByteArray &data, QString *error);
    static QByteArray encodeIndex(quint64 generation);
    static std::optional<quint64> parseIndex(const QByteArray &data, QString *error);
    static QByteArray hash(const QByteArray &data);

private:
    static QString entryName(quint64 id);
    // Reads a file of the journal that is the person's own and no link.
    bool readFile(const QString &name, QByteArray *bytes, QString *error = nullptr) const;
    // Makes the journals set aside beside this one private.
    void restrictSetAside() const;
    [[nodiscard]] bool writeIndex(quint64 generation, QString *error);
    // Removes the entry files of ids this run did not write.
    void removeEntriesNotOfThisRun();
    QStringList entryFiles() const;

    QString m_folder;
    std::unique_ptr<FolderFiles> m_files;
    std::unique_ptr<QLockFile> m_lock;
    QList<quint64> m_ids; // the entries this run wrote
    quint64 m_lastId = 0;
    quint64 m_indexGeneration = 0; // entries below it do not count
    quint64 m_generation = 1;      // the one this run writes
};
