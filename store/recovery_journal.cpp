#include "store/recovery_journal.h"

#include "platform/files/file_digest.h"
#include "platform/files/folder_files.h"
#include "platform/files/private_folder.h"
#include "platform/files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The parsers compare the whole first line with these, so a file that starts with anything else is
// refused before its fields are read.
const QByteArray entryMagic = "HNJ entry 2";
const QByteArray indexMagic = "HNJ index 2";
const QString indexName = QStringLiteral("index");
const QString lockName = QStringLiteral("owner.lock");
const QString entrySuffix = QStringLiteral(".entry");
constexpr int maxHeader = 4096;

// Twenty digits are enough for the largest quint64. The lock file does not match, so code that
// goes by this pattern leaves it alone.
bool isJournalName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(index|[0-9]{1,20}\\.entry)$"));
    return pattern.match(name).hasMatch();
}

// A decimal number of digits only, as the writer writes it.
template <typename T> std::optional<T> number(const QByteArray &text, T low, T high)
{
    // Twenty characters hold the longest qint64, the lowest negative one with its sign.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    bool negative = text.startsWith('-');
    QByteArray digits = negative ? text.mid(1) : text;
    // toLongLong alone would also take a plus sign or blanks around the number, which the writer
    // does not produce.
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    qlonglong value = text.toLongLong(&ok);
    // The range is checked before narrowing to T: 5000000000 for an int field is refused, not
    // wrapped.
    if (!ok || value < qlonglong(low) || value > qlonglong(high))
        return std::nullopt;
    return T(value);
}

bool isHex(const QByteArray &text)
{
    // An empty text passes, so callers check for the length of 64 as well. Capital digits are
    // refused.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isPrintableAscii(const QByteArray &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Two entries of one change of a note, as a restore that wrote the change under a new name and
// was killed before the old entry went leaves them.
bool sameChange(const RecoveryJournal::Entry &a, const RecoveryJournal::Entry &b)
{
    return a.note == b.note && a.sourceFile == b.sourceFile && a.sourceSize == b.sourceSize &&
           a.sourceHash == b.sourceHash && a.savedHash == b.savedHash && a.trailer == b.trailer &&
           a.rtf == b.rtf;
}

} // namespace

QString RecoveryJournal::folderFor(const QString &programFolder)
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rule: a relative path is to be ignored.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    // The cleaned absolute path makes /a/b and /a/c/../b share one journal. Symbolic links are not
    // resolved, so a folder reached by two such paths has two.
    QString path = QDir::cleanPath(QDir(programFolder).absolutePath());
    // Readable for the person who looks for it, unique by the hash.
    QString readable = path;
    // /home/x/my notes becomes _home_x_my_notes and, with its start trimmed, home_x_my_notes. For
    // a long path the last 48 characters stay, as the end tells folders apart best; the digest is
    // taken from the whole path.
    readable.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"));
    readable = readable.right(48);
    while (readable.startsWith(QLatin1Char('_')) || readable.startsWith(QLatin1Char('.')))
        readable.remove(0, 1);
    QString digest = QString::fromLatin1(hash(path.toUtf8()).left(12));
    return QDir::cleanPath(state + QStringLiteral("/Harlix/Notes/recovery/") + readable +
                           QLatin1Char('-') + digest);
}

RecoveryJournal::RecoveryJournal(QString folder) : m_folder(std::move(folder)) {}

// Destruction gives up the lock but deletes no entry; those stay on disk for the next run.
RecoveryJournal::~RecoveryJournal() = default;

RecoveryJournal::OpenResult RecoveryJournal::open(QString *error)
{
    // What is typed is nobody else's business: the folder is the person's own and 0700, and a
    // link planted in its place is not followed.
    if (!PrivateFolder::ensure(m_folder, error))
        return OpenResult::Failed;
    restrictSetAside();
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + lockName);
    // A live owner keeps its journal however long it runs.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        OpenResult result = m_lock->error() == QLockFile::LockFailedError ? OpenResult::OwnerRunning
                                                                          : OpenResult::Failed;
        m_lock.reset();
        if (error)
            *error = result == OpenResult::OwnerRunning
                         ? QStringLiteral("Another running program keeps this journal.")
                         : QStringLiteral("The journal in %1 cannot be locked.")
                               .arg(QDir::toNativeSeparators(m_folder));
        return result;
    }
    m_files = std::make_unique<FolderFiles>(m_folder, FolderFiles::Access::OwnerOnly);
    m_files->removeStaleTemporaries(isJournalName);
    QByteArray index;
    // Without a readable index every entry counts: one too many is better than one lost.
    m_indexGeneration = 0;
    if (readFile(indexName, &index))
        m_indexGeneration = parseIndex(index, nullptr).value_or(0);
    // This run's entries are younger than every entry there, also those of a run that crashed
    // before it ever wrote the index: one write of the index then retires all of those.
    quint64 newest = m_indexGeneration;
    for (const QString &name : entryFiles()) {
        m_lastId = std::max<quint64>(m_lastId, name.chopped(entrySuffix.size()).toULongLong());
        QByteArray bytes;
        if (readFile(name, &bytes))
            if (std::optional<Entry> entry = parseEntry(bytes, nullptr))
                newest = std::max(newest, entry->generation);
    }
    m_generation = newest + 1;
    return OpenResult::Opened;
}

void RecoveryJournal::restrictSetAside() const
{
    // Journals declined before their folders were made private.
    const QFileInfo live(m_folder);
    const QString prefix = live.fileName() + QLatin1Char(' ');
    for (const QString &name : live.dir().entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString aside = live.dir().filePath(name);
        if (!name.startsWith(prefix) || !PrivateFolder::isOwnFolder(aside) ||
            !PrivateFolder::ensure(aside))
            continue;
        for (const QString &file : QDir(aside).entryList(QDir::Files | QDir::Hidden))
            PrivateFolder::restrictFile(aside + QLatin1Char('/') + file);
    }
}

bool RecoveryJournal::readFile(const QString &name, QByteArray *bytes, QString *error) const
{
    return RegularFile::readOwn(m_folder + QLatin1Char('/') + name, -1, bytes, error);
}

QStringList RecoveryJournal::entryFiles() const
{
    QStringList names;
    for (const QString &name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
        if (name.endsWith(entrySuffix) && isJournalName(name))
            names << name;
    return names;
}

bool RecoveryJournal::hasLeftover() const
{
    // Outdated or damaged entries count here too, so read may still return no entries after this
    // says true.
    return m_files->exists(indexName) || !entryFiles().isEmpty();
}

RecoveryJournal::Contents RecoveryJournal::read() const
{
    Contents contents;
    QList<quint64> ids;
    for (const QString &name : entryFiles())
        ids << name.chopped(entrySuffix.size()).toULongLong();
    std::sort(ids.begin(), ids.end());
    for (quint64 id : ids) {
        const QString name = entryName(id);
        QByteArray bytes;
        QString error;
        std::optional<Entry> entry;
        if (!readFile(name, &bytes, &error))
            error = QStringLiteral("the file cannot be read (%1)").arg(error.toLower());
        else
            entry = parseEntry(bytes, &error);
        if (entry && entry->generation < m_indexGeneration)
            continue; // emptied, but not yet removed
        if (entry && entry->id == id) {
            // Of two entries of one change the younger counts; the other goes when the journal
            // is next emptied or retired.
            auto same = std::find_if(contents.entries.begin(), contents.entries.end(),
                                     [&](const Entry &e) { return sameChange(e, *entry); });
            if (same == contents.entries.end())
                contents.entries << *entry;
            else if (entry->generation >= same->generation)
                *same = *entry;
        } else
            contents.problems << name + QStringLiteral(": ") +
                                     (entry ? QStringLiteral("it names another entry") : error);
    }
    std::stable_sort(contents.entries.begin(), contents.entries.end(),
                     [](const Entry &a, const Entry &b) { return a.note < b.note; });
    return contents;
}

bool RecoveryJournal::put(Entry entry, QString *error)
{
    // Id 0 asks for a new entry; any other id writes to that entry's own file again.
    if (entry.id == 0)
        entry.id = newId();
    entry.generation = m_generation;
    if (!m_files->write(entryName(entry.id), encodeEntry(entry), error))
        return false;
    // Listed only after a successful write; removeEntriesNotOfThisRun spares the ids in this list.
    if (!m_ids.contains(entry.id))
        m_ids << entry.id;
    return true;
}

bool RecoveryJournal::drop(quint64 id)
{
    // The id goes even if the file cannot be removed, so a later clean-up tries that file again. A
    // file that is already gone counts as success.
    m_ids.removeAll(id);
    return m_files->remove(entryName(id)) || !m_files->exists(entryName(id));
}

void RecoveryJournal::removeEntriesNotOfThisRun()
{
    // With m_ids empty this removes every entry file, which is how clear uses it.
    for (const QString &name : entryFiles())
        if (!m_ids.contains(name.chopped(entrySuffix.size()).toULongLong()))
            // An entry that stays is not in the index, so no run reads it; the next one that
            // clears the journal tries again.
            (void)m_files->remove(name);
}

bool RecoveryJournal::retireOlder(QString *error)
{
    // The index goes first: a kill after it leaves old files that read ignores, and a failed write
    // leaves the older entries untouched.
    if (!writeIndex(m_generation, error))
        return false;
    m_indexGeneration = m_generation;
    removeEntriesNotOfThisRun();
    return true;
}

void RecoveryJournal::clear()
{
    // One write of the index empties the journal; the files go afterwards. Where the index
    // cannot be written (a full disk) the files go at once.
    m_ids.clear();
    // One above the current generation outdates this run's entries too: at generation 5 the index
    // says 6, and later entries are written with 6.
    if (writeIndex(m_generation + 1, nullptr)) {
        m_indexGeneration = ++m_generation;
        removeEntriesNotOfThisRun();
        // An index that stays lists no entry any more, which is what an empty journal is.
        (void)m_files->remove(indexName);
        // No index: every later entry counts again, from generation 0 up.
        m_indexGeneration = 0;
    } else {
        removeEntriesNotOfThisRun();
    }
}

QString RecoveryJournal::moveAside(const QString &stamp, QString *error)
{
    QString base = m_folder + QLatin1Char(' ') + stamp;
    QString aside = base;
    for (int i = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++i)
        aside = base + QStringLiteral(" (%1)").arg(i);
    // Kept as private as the journal: it is the same unsaved text.
    if (!PrivateFolder::create(aside, error))
        return {};
    QStringList names = entryFiles();
    names << indexName;
    for (const QString &name : names) {
        if (!QFileInfo::exists(m_folder + QLatin1Char('/') + name))
            continue;
        if (!QFile::rename(m_folder + QLatin1Char('/') + name, aside + QLatin1Char('/') + name)) {
            if (error)
                *error = QStringLiteral("%1 cannot be moved to %2.")
                             .arg(name, QDir::toNativeSeparators(aside));
            return {};
        }
        PrivateFolder::restrictFile(aside + QLatin1Char('/') + name);
    }
    m_ids.clear();
    m_indexGeneration = 0;
    return aside;
}

void RecoveryJournal::remove()
{
    // The order matters: the lock file lies in the folder, and rmdir removes only an empty one, so
    // the lock must go first. If an entry could not be deleted, the folder stays. Afterwards
    // m_files is null, and open is needed before further use.
    clear();
    m_files.reset();
    m_lock.reset(); // unlocks and removes the lock file
    QDir().rmdir(m_folder);
}

QString RecoveryJournal::entryName(quint64 id)
{
    return QString::number(id) + entrySuffix;
}

bool RecoveryJournal::writeIndex(quint64 generation, QString *error)
{
    return m_files->write(indexName, encodeIndex(generation), error);
}

QByteArray RecoveryJournal::hash(const QByteArray &data)
{
    // The digest the notes keep of their files, so that an entry's source matches its note's.
    return FileDigest::of(data);
}

// The lines must keep the order of the keys in parseEntry, which reads them by place. A "-" stands
// for an empty hash. The trailer must hold no line break, since that would add a header line and
// make the entry unreadable.
QByteArray RecoveryJournal::encodeEntry(const Entry &e)
{
    QByteArray out;
    out.reserve(e.rtf.size() + 400);
    out += entryMagic + '\n';
    out += "id " + QByteArray::number(e.id) + '\n';
    out += "generation " + QByteArray::number(e.generation) + '\n';
    out += "note " + QByteArray::number(e.note) + '\n';
    out += "file " + QByteArray::number(e.sourceFile) + '\n';
    out += "size " + QByteArray::number(e.sourceSize) + '\n';
    out += "hash " + (e.sourceHash.isEmpty() ? QByteArray("-") : e.sourceHash) + '\n';
    out += "saved " + (e.savedHash.isEmpty() ? QByteArray("-") : e.savedHash) + '\n';
    out += "trailer " + e.trailer.toLatin1() + '\n';
    out += "rtf " + QByteArray::number(e.rtf.size()) + ' ' + hash(e.rtf) + '\n';
    out += '\n';
    out += e.rtf;
    return out;
}

std::optional<RecoveryJournal::Entry> RecoveryJournal::parseEntry(const QByteArray &data,
                                                                  QString *error)
{
    auto fail = [error](const char *why) {
        if (error)
            *error = QLatin1String(why);
        return std::nullopt;
    };
    // The first blank line ends the header, so blank lines within the text do no harm.
    qsizetype end = data.indexOf("\n\n");
    if (end < 0 || end > maxHeader)
        return fail("the entry has no complete header");
    const QList<QByteArray> lines = data.left(end).split('\n');
    static const char *const keys[] = {"id",   "generation", "note",    "file", "size",
                                       "hash", "saved",      "trailer", "rtf"};
    constexpr int count = int(std::size(keys));
    // The magic line and nine fields make ten lines; one more or fewer refuses the entry.
    if (lines.size() != count + 1 || lines[0] != entryMagic)
        return fail("it is not an entry of this journal");
    QByteArray values[count];
    for (int i = 0; i < count; ++i) {
        QByteArray key = QByteArray(keys[i]) + ' ';
        if (!lines[i + 1].startsWith(key))
            return fail("the entry's header is damaged");
        values[i] = lines[i + 1].mid(key.size());
    }
    Entry e;
    auto id = number<qint64>(values[0], 1, std::numeric_limits<qint64>::max());
    auto generation = number<qint64>(values[1], 0, std::numeric_limits<qint64>::max());
    auto note = number<int>(values[2], 0, 100000);
    auto file = number<int>(values[3], 0, 100000);
    // Of these numbers, the size alone may be negative, down to -1.
    auto size = number<qint64>(values[4], -1, std::numeric_limits<qint64>::max());
    if (!id || !generation || !note || !file || !size)
        return fail("a number in the entry's header is damaged");
    e.id = quint64(*id);
    e.generation = quint64(*generation);
    e.note = *note;
    e.sourceFile = *file;
    e.sourceSize = *size;
    for (auto [value, field] : {std::pair{&values[5], &e.sourceHash}, {&values[6], &e.savedHash}}) {
        if (*value == "-")
            continue;
        // The length test also refuses an empty value, which isHex would let through.
        if (value->size() != 64 || !isHex(*value))
            return fail("the note file's hash is damaged");
        *field = *value;
    }
    if (values[7].size() > 200 || !isPrintableAscii(values[7]))
        return fail("the note's trailer is damaged");
    e.trailer = QString::fromLatin1(values[7]);
    const QList<QByteArray> rtf = values[8].split(' ');
    // A length greater than the whole file is refused here already.
    auto length = rtf.size() == 2 ? number<qint64>(rtf[0], 0, data.size()) : std::nullopt;
    if (!length || rtf[1].size() != 64 || !isHex(rtf[1]))
        return fail("the text's length or hash is damaged");
    // Skips the two line ends that close the header.
    e.rtf = data.mid(end + 2);
    // Bytes added at the end fail here as well as missing ones; the hash then finds changes that
    // keep the length.
    if (e.rtf.size() != *length)
        return fail("the text is incomplete");
    if (hash(e.rtf) != rtf[1])
        return fail("the text is damaged");
    return e;
}

QByteArray RecoveryJournal::encodeIndex(quint64 generation)
{
    return indexMagic + "\ngeneration " + QByteArray::number(generation) + "\nend\n";
}

std::optional<quint64> RecoveryJournal::parseIndex(const QByteArray &data, QString *error)
{
    // The line end after "end" yields a fourth, empty piece, so a file cut anywhere, even by its
    // last byte, is refused. open then goes on with generation 0.
    const QList<QByteArray> lines = data.split('\n');
    if (lines.size() != 4 || lines[0] != indexMagic || !lines[1].startsWith("generation ") ||
        lines[2] != "end" || !lines[3].isEmpty()) {
        if (error)
            *error = QStringLiteral("the index is damaged");
        return std::nullopt;
    }
    // 11 is the length of "generation " with its blank, so "generation 6" leaves "6".
    auto generation = number<qint64>(lines[1].mid(11), 0, std::numeric_limits<qint64>::max());
    if (!generation) {
        if (error)
            *error = QStringLiteral("the index is damaged");
        return std::nullopt;
    }
    return quint64(*generation);
}
