#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <functional>

class SyncedMachine;

// A person at two computers for a while: random steps (typing a word no one typed before, New,
// Delete, hiding and showing, moving, setting an alarm, Save All, ending and starting the
// program again) on one machine or the other, with pauses between them, while the two
// engines go on syncing. A seed makes the same run again. Afterwards `tally` says what reached
// both machines.
class SyncSoak
{
public:
    // Waits until the two folders agree (the time allowed, and how long they must stay so).
    using Settle = std::function<bool(int ms, int quietMs)>;

    SyncSoak(SyncedMachine &a, SyncedMachine &b, quint32 seed, Settle settle);

    // The texts of the notes both machines hold at the start, one word each.
    QStringList firstNotes(int count);
    void run(int steps);

    struct Figures
    {
        int steps = 0;
        int stepsNotDone = 0;    // a window or dialog that did not come
        QList<qint64> shownMs;   // a save on one machine until the other's window shows it
        int notShown = 0;        // a timed word the other machine never showed
        int typed = 0;           // words typed, less those deleted with their note
        int deleted = 0;         // words deleted with their note
        int uncertain = 0;       // words whose keys a box that came up may have taken
        int present = 0;         // of the typed words, those in a note on both machines
        QStringList missing;     // the typed words that are not
        QStringList doubled;     // notes whose text is in the folder twice
        QStringList leftOver;    // conflict copies no program took in
        int toldOfConflicts = 0; // the program said a note was changed on both
        int conflictCopies = 0;  // conflict copies the engines made during the run
        QStringList otherBoxes;  // any other box that came up by itself
        bool settled = false;
        bool sameNotes = false; // the two folders hold the same files with the same bytes
    };
    // Lets both settle, then looks at what each folder holds.
    Figures tally();
    static void print(quint32 seed, const Figures &f);

private:
    enum class Step
    {
        Type,
        TimedType,
        New,
        Delete,
        Hide,
        ShowAll,
        Move,
        SetAlarm,
        SaveAll,
        Restart
    };
    static const char *nameOf(Step step);

    QString nextWord();
    bool perform(Step step, SyncedMachine &m, SyncedMachine &other);
    // Answers the boxes the program put up by itself, counting them.
    void answerBoxes(SyncedMachine &m);
    void noteConflictCopies();
    QString anyVisibleNote(SyncedMachine &m);
    bool typeWord(SyncedMachine &m, const QString &id, bool inTitle, QString *word);
    bool timedType(SyncedMachine &m, SyncedMachine &other);
    bool newNote(SyncedMachine &m);
    bool deleteNote(SyncedMachine &m);
    bool setAlarm(SyncedMachine &m);
    // The words of what the machine has of the note in this window: its file as the machine
    // has it and what was typed into it there.
    QSet<QString> wordsOfNote(SyncedMachine &m, const QString &id);

    SyncedMachine &m_a;
    SyncedMachine &m_b;
    QRandomGenerator m_random;
    Settle m_settle;
    int m_words = 0;
    QString m_detail; // what the step at hand did, for its line in the output
    Figures m_figures;
    QSet<QString> m_typed;
    QSet<QString> m_deleted;
    QSet<QString> m_uncertain;
    QSet<QString> m_conflictCopies;
    // Per machine and window, the words typed into it there.
    QHash<QString, QStringList> m_typedInto;
};
