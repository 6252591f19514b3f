#pragma once

#include "store/note.h"
#include "store/note_trailer.h"
#include "store/recovery_journal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <future>
#include <map>

struct AppContext;
class MainWindow;

// Keeps the recovery journal of a run up to date with the notes, and offers a journal left by a
// run that crashed back at the next start. The note files are left to the program's own saves;
// this only mirrors what they have not taken yet.
class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    // A burst of typing is written once, this long after its last key, and a key never waits
    // longer than maxWaitMs to be written.
    static constexpr int quietMs = 2000;
    static constexpr int maxWaitMs = 2500;

    // Before the main window loads the notes, so that every note window is seen.
    RecoveryKeeper(MainWindow &main, AppContext &context, QString journalFolder);
    ~RecoveryKeeper() override;

    // After a start-up that loaded the notes: asks about a journal left behind, then keeps this
    // run's journal.
    void start();

private:
    struct Tracked
    {
        quint64 id = 0; // the note's entry, 0 while it has none
        // The note's file when it was loaded or last saved, as the note had it then.
        int baseFile = 0;
        qint64 baseSize = -1;
        std::shared_future<QByteArray> baseHash; // still being worked out just after a save
        NoteTrailer written;                     // as last written or loaded
        bool textDirty = false;
        qint64 firstChange = 0;
        qint64 lastChange = 0;
    };

    void noteChanged(int n, NoteChanges what);
    void textChanged(const Note &note);
    void schedule(qint64 ms);
    // WhenDue waits for a text to rest and for the retry after a failure; Now writes every
    // change at once (before a save, at the end).
    enum class SyncMode
    {
        WhenDue,
        Now,
    };
    // False when the journal could not take every change.
    bool sync(SyncMode mode);
    bool writeEntry(int n, Tracked &t, const NoteTrailer &trailer);
    void rebaseline();
    void notesSaved();
    void aboutToQuit();
    void offerRecovery();
    // Puts an entry into note n; false with the reason when the entry cannot be read.
    bool restoreInto(int n, const RecoveryJournal::Entry &entry, QString *error);
    enum class Told
    {
        NotYet,
        Already
    };
    // The journal cannot take what is typed: said once a run, and signed while it lasts.
    void journalFailing(const QString &text, Told told = Told::NotYet);

    MainWindow &m_main;
    AppContext &m_ctx;
    std::unique_ptr<RecoveryJournal> m_journal;
    std::map<const Note *, Tracked> m_notes;
    QTimer m_soon; // the next write that is due
    QElapsedTimer m_clock;
    qint64 m_retryAt = 0;
    bool m_ready = false; // the journal is open and what an earlier run left is dealt with
    bool m_finished = false;
    bool m_reported = false;
    bool m_failing = false; // the lasting sign is up
    bool m_restoring = false;
    bool m_asking = false; // the question about an earlier run's journal is up
};
