#include "shell/startup/recovery_keeper.h"

#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "platform/files/document_io.h"
#include "platform/text/document_lines.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_trailer.h"
#include "store/program_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int retryMs = 5000;

QByteArray hashOf(const std::shared_future<QByteArray> &hash)
{
    return hash.valid() ? hash.get() : QByteArray();
}

const QString question =
    QStringLiteral("%1 did not close properly. Changes to %2 notes were not saved. Restore them?");
const QString notKept = QStringLiteral("Unsaved changes are not kept for recovery.");

} // namespace

RecoveryKeeper::RecoveryKeeper(MainWindow &main, AppContext &context, QString journalFolder)
    : m_main(main), m_ctx(context),
      m_journal(std::make_unique<RecoveryJournal>(std::move(journalFolder)))
{
    m_clock.start();
    // The table tells every change of a note, whoever made it; nothing is looked at otherwise.
    connect(&m_ctx.table, &NoteTable::noteChanged, this, &RecoveryKeeper::noteChanged);
    // Deleted notes are not brought back.
    connect(&m_ctx.table, &NoteTable::notesRemoved, this, [this] { schedule(0); });
    // What a save writes is in the journal first, so that a kill during the save leaves every
    // note either in its file or in the journal as the file now has it.
    connect(&m_main, &MainWindow::aboutToSaveNotes, this, [this] { sync(SyncMode::Now); });
    connect(&m_main, &MainWindow::notesSaved, this, &RecoveryKeeper::notesSaved);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecoveryKeeper::aboutToQuit);
    m_soon.setSingleShot(true);
    // A coarse timer may come early, and a write not yet due waits again.
    m_soon.setTimerType(Qt::PreciseTimer);
    connect(&m_soon, &QTimer::timeout, this, [this] { sync(SyncMode::WhenDue); });
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::start()
{
    // After a failed start-up not every note is in the table: the journal is left as it is.
    if (m_ctx.state.loadingNotes || m_main.settingsReadFailed())
        return;
    QString error;
    RecoveryJournal::OpenResult opened = m_journal->open(&error);
    if (opened != RecoveryJournal::OpenResult::Opened) {
        journalFailing(QStringLiteral("Unsaved changes are not kept for recovery: ") + error);
        return;
    }
    rebaseline();
    m_ready = true;
    if (m_journal->hasLeftover())
        offerRecovery();
    // What changed meanwhile: typed before, or the notes placed while the question was up.
    if (m_ready)
        schedule(0);
}

void RecoveryKeeper::noteChanged(int n, NoteChanges what)
{
    if (what & NoteChange::Text)
        textChanged(m_ctx.table.note(n));
    if (!m_ready || m_ctx.state.loadingNotes || m_ctx.state.closingDown)
        return;
    if (what & (NoteChange::State | NoteChange::Visibility | NoteChange::Alarm))
        schedule(0);
    else if (what & NoteChange::Bounds)
        // A window dragged across the screen is written once it stops for a moment.
        schedule(200);
}

void RecoveryKeeper::textChanged(const Note &note)
{
    // A note being loaded or brought back is no change of it.
    if (m_ctx.state.loadingNotes || m_restoring)
        return;
    Tracked &t = m_notes[&note];
    qint64 now = m_clock.elapsed();
    if (!t.textDirty)
        t.firstChange = now;
    t.textDirty = true;
    t.lastChange = now;
    if (m_ready)
        schedule(std::min(t.lastChange + quietMs, t.firstChange + maxWaitMs) - now);
}

void RecoveryKeeper::schedule(qint64 ms)
{
    ms = std::max<qint64>(ms, 0);
    if (!m_soon.isActive() || m_soon.remainingTime() > ms)
        m_soon.start(int(ms));
}

bool RecoveryKeeper::sync(SyncMode mode)
{
    const bool force = mode == SyncMode::Now;
    if (!m_ready || m_finished || m_restoring || m_asking)
        return false;
    NoteTable &table = m_ctx.table;
    qint64 now = m_clock.elapsed();
    if (!force && now < m_retryAt) {
        schedule(m_retryAt - now);
        return false;
    }
    qint64 nextDue = -1; // when the first burst of typing not yet written is due
    std::map<const Note *, bool> live;
    for (int n = 1; n <= table.noteCount(); ++n) {
        const Note &note = table.note(n);
        live[&note] = true;
        Tracked &t = m_notes[&note];
        const NoteTrailer trailer = NoteTrailer::of(note);
        if (t.baseSize < 0 && note.document().isEmpty()) {
            // A new note still empty has nothing to lose. An entry that stays is dropped again at
            // the next look.
            if (!t.id || m_journal->drop(t.id))
                t.id = 0;
            t.textDirty = false;
            t.written = trailer;
            continue;
        }
        const qint64 dueAt = std::min(t.lastChange + quietMs, t.firstChange + maxWaitMs);
        bool due = t.textDirty && (force || now >= dueAt);
        if (t.textDirty && !due && (nextDue < 0 || dueAt < nextDue))
            nextDue = dueAt;
        // The update time changes with every key and is written with the text.
        if ((due || !trailer.sameIgnoringUpdate(t.written)) && !writeEntry(n, t, trailer)) {
            m_retryAt = now + retryMs;
            schedule(retryMs);
            return false;
        }
    }
    // Deleted notes are not brought back; an entry that stays is dropped again at the next look.
    for (auto &[note, t] : m_notes)
        if (t.id && !live.count(note) && m_journal->drop(t.id))
            t.id = 0;
    if (nextDue >= 0)
        schedule(nextDue - now);
    if (m_failing) {
        m_failing = false;
        m_main.setLastingWarning({});
    }
    return true;
}

bool RecoveryKeeper::writeEntry(int n, Tracked &t, const NoteTrailer &trailer)
{
    RecoveryJournal::Entry e;
    e.id = t.id ? t.id : m_journal->newId();
    e.note = n;
    e.sourceFile = t.baseFile;
    e.sourceSize = t.baseSize;
    e.sourceHash = hashOf(t.baseHash);
    e.trailer = trailer.compose();
    const QTextDocument &doc = m_ctx.table.note(n).document();
    // The entry holds what a save of the note would write, so that its hash tells the file a save
    // made of it, and the text is written once.
    e.rtf = NoteFolder::fileContents(doc, e.trailer);
    if (!doc.isEmpty())
        e.savedHash = RecoveryJournal::hash(e.rtf);
    QString error;
    if (!m_journal->put(e, &error)) {
        journalFailing(QStringLiteral("Unsaved changes cannot be kept for recovery: ") + error);
        return false;
    }
    t.id = e.id;
    t.textDirty = false;
    t.written = trailer;
    return true;
}

void RecoveryKeeper::journalFailing(const QString &text, Told told)
{
    // A crash now loses what is typed: the sign stays in view until the journal takes it again.
    m_failing = true;
    m_main.setLastingWarning(notKept, text);
    if (m_reported || told == Told::Already)
        return;
    m_reported = true;
    // Once a run, in a box that waits until it is read; not from within a write, where the box's
    // own event loop would run the journal's timers into the write.
    QTimer::singleShot(0, this, [this, text] {
        m_ctx.services.messages->show(MessageBoxes::Kind::Warning, text, MessageBoxes::Buttons::Ok);
    });
}

void RecoveryKeeper::rebaseline()
{
    NoteTable &table = m_ctx.table;
    for (int n = 1; n <= table.noteCount(); ++n) {
        const Note &note = table.note(n);
        Tracked &t = m_notes[&note];
        // The load and the save tell what the file holds; a note without one has nothing there.
        const NoteTrailer trailer = NoteTrailer::of(note);
        t = note.file > 0 ? Tracked{0, note.file, note.fileSize, note.fileHash(), trailer}
                          : Tracked{0, 0, -1, {}, trailer};
    }
}

void RecoveryKeeper::notesSaved()
{
    // A folder that cannot be written took nothing: the journal is all there is.
    if (!m_ready || m_ctx.state.writeProtected)
        return;
    if (m_ctx.state.closingDown) {
        // A clean close: nothing is left to recover.
        m_journal->remove();
        m_finished = true;
        m_soon.stop();
        return;
    }
    m_journal->clear();
    rebaseline();
}

void RecoveryKeeper::aboutToQuit()
{
    if (!m_ready || m_finished)
        return;
    // The close did not save every note: the journal takes what they hold.
    sync(SyncMode::Now);
    m_finished = true;
    m_soon.stop();
}

void RecoveryKeeper::offerRecovery()
{
    MessageBoxes &messages = *m_ctx.services.messages;
    NoteTable &table = m_ctx.table;
    RecoveryJournal::Contents contents = m_journal->read();
    std::map<const Note *, bool> claimed;
    // The live note whose file, as loaded, has this hash and is not yet another entry's.
    auto noteWithFile = [&](const QByteArray &fileHash) {
        for (int n = 1; n <= table.noteCount(); ++n) {
            const Note *note = &table.note(n);
            if (!claimed[note] && m_notes[note].baseSize >= 0 &&
                hashOf(m_notes[note].baseHash) == fileHash)
                return n;
        }
        return 0;
    };
    // A save the crash cut short, or one done just before it, may have written an entry's note
    // already: that file is the entry's and nothing of it is lost.
    QList<RecoveryJournal::Entry> unsaved;
    for (const RecoveryJournal::Entry &e : contents.entries) {
        if (int n = e.savedHash.isEmpty() ? 0 : noteWithFile(e.savedHash))
            claimed[&table.note(n)] = true;
        else
            unsaved << e;
    }
    // Only a note whose file is still what the entry started from is replaced; the others come
    // back as notes of their own, but an emptied note whose file is gone has nothing to bring.
    QList<std::pair<RecoveryJournal::Entry, int>> restores;
    for (const RecoveryJournal::Entry &e : unsaved) {
        int target = e.sourceSize >= 0 ? noteWithFile(e.sourceHash) : 0;
        if (target)
            claimed[&table.note(target)] = true;
        if (target || !e.savedHash.isEmpty())
            restores.push_back({e, target});
    }
    const int count = int(restores.size() + contents.problems.size());
    if (count == 0) {
        m_journal->clear();
        return;
    }
    const QString stamp = m_ctx.services.clock->now().format(QStringLiteral("yyyy-mm-dd hh.nn.ss"));
    m_ctx.services.cursor->normal();
    // Nothing of this run is journaled while the question waits: the window manager placing the
    // loaded notes would give them entries of their own beside the earlier run's, and a crash
    // then brought each such note back twice.
    m_asking = true;
    auto answer = messages.show(MessageBoxes::Kind::Confirmation,
                                question.arg(AppContext::applicationTitle).arg(count),
                                MessageBoxes::Buttons::YesNo);
    m_asking = false;
    if (answer != MessageBoxes::Answer::Yes) {
        QString error;
        QString aside = m_journal->moveAside(stamp, &error);
        if (aside.isEmpty()) {
            // What is left there must not be overwritten by this run.
            m_ready = false;
            const QString text = error + QLatin1Char('\n') + notKept;
            messages.error(text);
            journalFailing(text, Told::Already);
            return;
        }
        messages.information(QStringLiteral("The unsaved changes are kept in\n") +
                             QDir::toNativeSeparators(aside));
        return;
    }

    QStringList problems = contents.problems;
    m_restoring = true;
    for (auto [e, target] : restores) {
        if (!target) {
            if (table.noteCount() >= NoteTable::capacity) {
                problems << QString::number(e.id) + QStringLiteral(".entry: no room for the note");
                continue;
            }
            // Made hidden, as a loaded note is, so that it is placed where it was.
            m_ctx.state.loadingNotes = true;
            target = table.append(m_ctx.services.clock->now());
            m_main.createNoteWindow(target);
            m_main.applyViewSettings(target, target);
            m_ctx.state.loadingNotes = false;
        }
        QString error;
        if (!restoreInto(target, e, &error)) {
            problems << QString::number(e.id) + QStringLiteral(".entry: ") + error;
            continue;
        }
        Tracked &t = m_notes[&table.note(target)];
        // The note's entry is the one it came from, rewritten in one step: a kill at any moment
        // leaves the change in one entry, never in two.
        t.id = e.id;
        t.textDirty = true;
        t.firstChange = t.lastChange = m_clock.elapsed();
    }
    m_restoring = false;

    QString aside;
    if (!problems.isEmpty()) {
        QString error;
        aside = m_journal->moveAside(stamp, &error);
        QString where = aside.isEmpty() ? error
                                        : QStringLiteral("The journal is kept in\n") +
                                              QDir::toNativeSeparators(aside);
        messages.error(QStringLiteral("Some unsaved changes could not be restored:\n") +
                       problems.join(QLatin1Char('\n')) + QLatin1Char('\n') + where);
        if (aside.isEmpty()) {
            m_ready = false;
            journalFailing(where, Told::Already);
            return;
        }
    }
    // The restored notes are this run's entries, and the earlier run's go, before the save:
    // a kill during it then leaves each note in its file or in one entry, never in two.
    QString error;
    if (sync(SyncMode::Now) && !m_journal->retireOlder(&error))
        // The earlier run's entries still count, and are offered again after another crash.
        journalFailing(QStringLiteral("Unsaved changes cannot be kept for recovery: ") + error);
    if (!m_ctx.state.writeProtected)
        m_main.saveAllNotes();
}

bool RecoveryKeeper::restoreInto(int n, const RecoveryJournal::Entry &entry, QString *error)
{
    NoteWindow *w = m_main.noteWindow(n);
    Note &note = w->note();
    try {
        NoteTrailer trailer;
        if (NoteTrailer::isTrailer(entry.trailer))
            trailer = NoteTrailer::parse(entry.trailer);
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(w->document()->defaultFont());
        DocumentIo::load(entry.rtf, doc.get());
        // An entry holds the note as its file would; one an earlier version wrote has the text
        // alone, and a note's own last line may look like a trailer.
        if (DocumentLines::count(*doc) > 0 &&
            DocumentLines::line(*doc, DocumentLines::count(*doc) - 1) == entry.trailer)
            NoteFolder::stripTrailer(doc.get());
        w->adoptDocument(std::move(doc));
        trailer.applyTo(note);
        w->setBounds(trailer.bounds);
        if (trailer.shown)
            w->show();
        else
            w->hide();
        note.setVisible(trailer.shown);
        w->setWindowStateCode(trailer.windowState);
    } catch (const std::exception &e) {
        *error = errorText(e);
        return false;
    }
    return true;
}
