/*
 * Plays random steps on two copies of a notes program and then checks which typed words reached
 * the note files of both. `run` draws a step, a machine and a pause from one seeded generator, and
 * `perform` turns the step into keys and window calls. Every word comes from one counter, so
 * finding it in a file shows that its typing survived. The sets of typed, deleted and uncertain
 * words fill up during the run, and `tally` subtracts the last two from the first to know what
 * both folders must hold. The steps report failure by their return value, so a window that does
 * not come is counted and the run goes on.
 */
#include "tests/e2e/sync_soak.h"

#include "tests/e2e/synced_machine.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

const QRegularExpression &wordPattern()
{
    // The pattern is not anchored, so it finds words inside raw file bytes whatever stands around
    // them. It takes exactly five digits, which fits the padding in `nextWord` up to w99999.
    static const QRegularExpression word(QStringLiteral("w[0-9]{5}"));
    return word;
}

QStringList wordsIn(const QString &text)
{
    QStringList words;
    for (auto it = wordPattern().globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

QStringList wordsIn(const QByteArray &file)
{
    // Latin-1 turns each byte into one character, so a file with any bytes in it can be searched,
    // and the words themselves are plain ASCII.
    return wordsIn(QString::fromLatin1(file));
}

} // namespace

SyncSoak::SyncSoak(SyncedMachine &a, SyncedMachine &b, quint32 seed, Settle settle)
    : m_a(a), m_b(b), m_random(seed), m_settle(std::move(settle))
{
}

const char *SyncSoak::nameOf(Step step)
{
    // Indexed by the value of the enum, so the order here must follow `Step`: `Step::Move` is 6
    // and gives "move". A step added in the middle of the enum needs its name in the same place.
    static const char *const names[] = {"type",     "timed type", "new",  "delete",
                                        "hide",     "show all",   "move", "set alarm",
                                        "save all", "restart"};
    return names[int(step)];
}

QString SyncSoak::nextWord()
{
    // The counter goes up before it is used, so the first word is w00001. A number is not given
    // out again, even when `typeWord` takes its word back out of the typed set.
    const QString word = QStringLiteral("w%1").arg(++m_words, 5, 10, QLatin1Char('0'));
    m_typed.insert(word);
    return word;
}

// These words go into the typed set like any other, so `tally` expects them on both machines
// although no key was pressed for them.
QStringList SyncSoak::firstNotes(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << nextWord();
    return texts;
}

void SyncSoak::run(int steps)
{
    // Mostly typing, as a day with notes is.
    struct Weighted
    {
        int weight;
        Step step;
    };
    // The weights need not add up to 100, since the total is summed below. Here it is 88, so plain
    // typing comes up 30 times in 88. Changing a weight or the order changes the run that a seed
    // gives.
    static const Weighted weights[] = {{30, Step::Type},  {8, Step::TimedType}, {8, Step::New},
                                       {6, Step::Delete}, {6, Step::Hide},      {3, Step::ShowAll},
                                       {10, Step::Move},  {5, Step::SetAlarm},  {8, Step::SaveAll},
                                       {4, Step::Restart}};
    int total = 0;
    for (const Weighted &w : weights)
        total += w.weight;
    for (int i = 0; i < steps; ++i) {
        // The pick lies between 0 and 87 and is walked down through the weights. A pick of 40
        // passes Type (10 left) and TimedType (2 left), and 2 is under the 8 of New, so New is the
        // step.
        int pick = int(m_random.bounded(total));
        Step step = Step::Type;
        for (const Weighted &w : weights) {
            if (pick < w.weight) {
                step = w.step;
                break;
            }
            pick -= w.weight;
        }
        const bool onA = m_random.bounded(2) == 0;
        SyncedMachine &m = onA ? m_a : m_b;
        SyncedMachine &other = onA ? m_b : m_a;
        // A box left over from syncing would take the keys meant for the step, so it is answered
        // first. Conflict copies are noted before the step as well, because the program may take
        // one in and its file would then be gone uncounted.
        answerBoxes(m);
        noteConflictCopies();
        const bool done = perform(step, m, other);
        ++m_figures.steps;
        // `m_detail` is filled in by the step itself, so it is printed after `perform` and emptied
        // at once, or the next line could show the text of this step.
        std::printf("[ soak ] %d %s: %s %s%s\n", i + 1, qPrintable(m.name), nameOf(step),
                    qPrintable(m_detail), done ? "" : " (not done)");
        m_detail.clear();
        if (!done) {
            ++m_figures.stepsNotDone;
            m.screenshot(QStringLiteral("soak-step-%1-%2").arg(i + 1).arg(m.name));
        }
        if ((i + 1) % 20 == 0) {
            noteConflictCopies();
            std::printf("[ soak ] %d steps, %lld notes on A, %lld on B, %lld conflict copies so "
                        "far\n",
                        i + 1, static_cast<long long>(m_a.noteFiles().size()),
                        static_cast<long long>(m_b.noteFiles().size()),
                        static_cast<long long>(m_conflictCopies.size()));
        }
        // Flushed after each step, so the output is up to date even when a later step hangs or
        // ends the process.
        std::fflush(stdout);
        // A person's pause: mostly short, now and then long enough for the saves to go out.
        const int pause = m_random.bounded(10) == 0 ? 2000 + int(m_random.bounded(4000))
                                                    : int(m_random.bounded(1500));
        // One pause in ten lasts 2000 to 5999 ms, the others 0 to 1499 ms.
        QThread::msleep(pause);
    }
}

bool SyncSoak::perform(Step step, SyncedMachine &m, SyncedMachine &other)
{
    // A machine whose program has ended, as after a restart that failed, spends the step on
    // starting it again. The output line still carries the name of the step that was drawn.
    if (!m.running())
        return m.start();
    switch (step) {
    case Step::Type: {
        QString word;
        const QString id = anyVisibleNote(m);
        return !id.isEmpty() && typeWord(m, id, false, &word);
    }
    case Step::TimedType:
        return timedType(m, other);
    case Step::New:
        return newNote(m);
    case Step::Delete:
        return deleteNote(m);
    case Step::Hide: {
        const QString id = anyVisibleNote(m);
        if (id.isEmpty() || !m.focus(id))
            return false;
        m.key(QStringLiteral("ctrl+F4"));
        // `noteWindows` lists visible windows by default, so the note leaving that list is the
        // sign that it was hidden. The window itself may live on.
        return m.waitFor([&] { return !m.noteWindows().contains(id); }, 10000);
    }
    case Step::ShowAll:
        return m.fileMenu(QStringLiteral("s"));
    case Step::Move: {
        const QString id = anyVisibleNote(m);
        if (id.isEmpty())
            return false;
        // The two draws stand in a braced list, which C++ evaluates from left to right, so x comes
        // from the generator before y. The result of the command is not looked at, and the step
        // counts as done.
        m.run(QStringLiteral("xdotool"),
              {QStringLiteral("windowmove"), QStringLiteral("--sync"), id,
               QString::number(m_random.bounded(700)), QString::number(m_random.bounded(480))});
        return true;
    }
    case Step::SetAlarm:
        return setAlarm(m);
    case Step::SaveAll:
        // Done means that the menu opened and the letter was sent, not that the files are written.
        return m.fileMenu(QStringLiteral("v"));
    case Step::Restart:
        // The start is tried only after a clean exit. If the program is down after a failure here,
        // the next step drawn for this machine starts it.
        return m.quit() && m.start();
    }
    return false;
}

void SyncSoak::answerBoxes(SyncedMachine &m)
{
    QString caption;
    // Boxes may come one after another, so the loop goes on until none is found. The caption alone
    // decides the count: "Information" is taken as the notice of a note changed on both, and
    // anything else is listed with a screenshot.
    for (QString id = m.messageBox(&caption); !id.isEmpty(); id = m.messageBox(&caption)) {
        if (caption == QLatin1String("Information")) {
            ++m_figures.toldOfConflicts;
        } else {
            m_figures.otherBoxes << m.name + QStringLiteral(": ") + caption;
            m.screenshot(QStringLiteral("soak-box-%1").arg(m_figures.otherBoxes.size()));
        }
        if (!m.focus(id))
            return;
        m.key(QStringLiteral("Return"));
        // The box has to be gone or replaced before the loop looks again, or it would be counted
        // twice. If it stays for five seconds the method gives up instead of looping on it.
        if (!m.waitFor([&] { return m.messageBox() != id; }, 5000))
            return;
    }
}

void SyncSoak::noteConflictCopies()
{
    // The set is keyed by file name, so a copy seen on both machines, or in several calls, counts
    // once.
    for (const SyncedMachine *m : {&m_a, &m_b})
        for (const QString &name : m->conflictCopies())
            m_conflictCopies.insert(name);
}

QString SyncSoak::anyVisibleNote(SyncedMachine &m)
{
    QStringList notes = m.noteWindows();
    // With every note hidden, a person shows them again first.
    if (notes.isEmpty() && m.fileMenu(QStringLiteral("s")))
        m.waitFor([&] { return !(notes = m.noteWindows()).isEmpty(); }, 5000);
    if (notes.isEmpty())
        return {};
    const QString id = notes.at(int(m_random.bounded(qsizetype(notes.size()))));
    // The title is read before the step changes the note, so the output shows the note as it was
    // found.
    m_detail = QLatin1Char('"') + m.title(id) + QLatin1Char('"');
    return id;
}

// Gives a new word to the note and records it. In the title the word goes first with a space
// behind it, which is the form `timedType` searches for; otherwise it goes to the end with a space
// in front.
bool SyncSoak::typeWord(SyncedMachine &m, const QString &id, bool inTitle, QString *word)
{
    *word = nextWord();
    const bool typed = inTitle ? m.typeAtStart(id, *word + QLatin1Char(' '))
                               : m.typeAtEnd(id, QLatin1Char(' ') + *word);
    if (!typed) {
        // Typing fails only when the window did not get the keyboard, before any key went out. The
        // word is taken back so that `tally` does not report it missing.
        m_typed.remove(*word);
        return false;
    }
    // The machine's name is part of the key because the window ids come from two separate X
    // servers and may be the same number.
    m_typedInto[m.name + id] << *word;
    m_detail += QLatin1Char(' ') + *word;
    // A box that came up while the keys went out, or another window that took the keyboard,
    // may have had some of them.
    if (!m.messageBox().isEmpty() || m.activeWindow() != id)
        m_uncertain.insert(*word);
    return true;
}

// Measures the way from a saved file on one machine to a window title on the other. The word is
// typed at the start of the note because the first line becomes the title, and a title can be
// searched for from outside the program.
bool SyncSoak::timedType(SyncedMachine &m, SyncedMachine &other)
{
    QString word;
    const QString id = anyVisibleNote(m);
    if (id.isEmpty() || !typeWord(m, id, true, &word))
        return false;
    const QByteArray bytes = word.toLatin1();
    auto holds = [&bytes](const SyncedMachine &machine) {
        const QMap<QString, QByteArray> files = machine.noteFiles();
        return std::any_of(files.cbegin(), files.cend(),
                           [&](const QByteArray &f) { return f.contains(bytes); });
    };
    if (!m.waitFor([&] { return holds(m); }, 15000))
        return false;
    // The clock starts once the word is found in a file of this machine, so the time the program
    // took to save is not part of the figure.
    QElapsedTimer sinceSave;
    sinceSave.start();
    // Hidden notes have titled windows too.
    const QString pattern = QLatin1Char('^') + word + QLatin1Char(' ');
    const bool shown = other.waitFor(
        [&] {
            return !other
                        .run(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--name"), pattern})
                        .isEmpty();
        },
        30000);
    if (shown)
        m_figures.shownMs << sinceSave.elapsed();
    else
        ++m_figures.notShown;
    // The step is done even when the other machine did not show the word in 30 seconds, since this
    // machine did its part. The miss is kept in `notShown`.
    return true;
}

bool SyncSoak::newNote(SyncedMachine &m)
{
    // Hidden notes are included, so that an old note that takes the keyboard is not mistaken for
    // the new one.
    const QStringList before = m.noteWindows(false);
    if (!m.focus(m.mainWindow()))
        return false;
    m.key(QStringLiteral("ctrl+n"));
    QString id;
    // The new note takes the keyboard, untitled while it is empty.
    if (!m.waitFor(
            [&] {
                id = m.activeWindow();
                const QString title = m.title(id);
                return !id.isEmpty() && id != m.mainWindow() && !before.contains(id) &&
                       (title.isEmpty() || title == QLatin1String("..."));
            },
            10000))
        return false;
    QString word = nextWord();
    m.type(word);
    m_typedInto[m.name + id] << word;
    m_detail = word;
    if (!m.messageBox().isEmpty() || m.activeWindow() != id)
        m_uncertain.insert(word);
    // The title equals the word only when the whole word arrived. On failure the word stays in the
    // typed set, because its keys were sent.
    return m.waitFor([&] { return m.title(id) == word; }, 5000);
}

QSet<QString> SyncSoak::wordsOfNote(SyncedMachine &m, const QString &id)
{
    QSet<QString> words;
    // What was typed here may not be saved yet, so it is counted apart from the files. The files
    // in turn add words that came from the other machine or from before.
    for (const QString &w : m_typedInto.value(m.name + id))
        words.insert(w);
    const QStringList titleWords = wordsIn(m.title(id));
    // Without this return the test for "all title words" below would be true for an empty list, so
    // every file would match and every note's words would count as deleted.
    if (titleWords.isEmpty())
        return words;
    const QMap<QString, QByteArray> files = m.noteFiles();
    for (const QByteArray &file : files) {
        // A file belongs to the note when it holds all the words of the title: for the title
        // "w00012 w00003" it needs both. More than one file may match, and each of them adds its
        // words.
        const QStringList inFile = wordsIn(file);
        if (std::all_of(titleWords.cbegin(), titleWords.cend(),
                        [&](const QString &w) { return inFile.contains(w); }))
            for (const QString &w : inFile)
                words.insert(w);
    }
    return words;
}

bool SyncSoak::deleteNote(SyncedMachine &m)
{
    const QString id = anyVisibleNote(m);
    if (id.isEmpty() || !m.focus(id))
        return false;
    // Gathered before the key goes out, because the title and the file may be gone afterwards.
    const QSet<QString> words = wordsOfNote(m, id);
    m.key(QStringLiteral("ctrl+d"));
    // A note with text asks first.
    if (!m.waitFor([&] { return m.shown(QStringLiteral("^Confirm$")); }, 10000))
        return false;
    m.key(QStringLiteral("alt+y"));
    if (!m.waitFor([&] { return !m.noteWindows().contains(id); }, 10000))
        return false;
    // Marked as deleted only once the window is gone. After an earlier failure the words are still
    // expected on both machines.
    m_deleted.unite(words);
    return true;
}

bool SyncSoak::setAlarm(SyncedMachine &m)
{
    const QString id = anyVisibleNote(m);
    if (id.isEmpty() || !m.focus(id))
        return false;
    m.key(QStringLiteral("ctrl+a"));
    const QString dialog = QStringLiteral("^Alarm \\[");
    // The keys below must not go out before the dialog is up: in the note, ctrl+a would ask for
    // the dialog again and the digits would become text.
    if (!m.waitFor([&] { return m.shown(dialog); }, 10000))
        return false;
    // Today at 11:59 PM, which does not fall due while the run lasts.
    m.key(QStringLiteral("alt+t"));
    m.key(QStringLiteral("ctrl+a"));
    m.type(QStringLiteral("11"));
    m.key(QStringLiteral("Tab"));
    m.type(QStringLiteral("59"));
    m.key(QStringLiteral("Tab"));
    m.key(QStringLiteral("P"));
    m.key(QStringLiteral("Return"));
    if (m.waitFor([&] { return !m.shown(dialog); }, 10000))
        return true;
    // Escape is sent so that a dialog still open does not take the keys of the next step.
    m.key(QStringLiteral("Escape"));
    return false;
}

SyncSoak::Figures SyncSoak::tally()
{
    Figures f = m_figures;
    // The boxes a last intake put up hold the program until answered.
    for (int round = 0; round < 6 && !f.settled; ++round) {
        for (SyncedMachine *m : {&m_a, &m_b}) {
            // A program that is down cannot take in what the engine brought, so it is started
            // first. If that fails, the next round tries again.
            if (!m->running() && !m->start())
                continue;
            answerBoxes(*m);
        }
        f.settled = m_settle(60000, 8000);
    }
    noteConflictCopies();
    // `answerBoxes` counts into `m_figures`, and it ran after `f` was copied, so these figures are
    // fetched again.
    f.toldOfConflicts = m_figures.toldOfConflicts;
    f.conflictCopies = int(m_conflictCopies.size());
    f.otherBoxes = m_figures.otherBoxes;
    const QMap<QString, QByteArray> onA = m_a.noteFiles();
    const QMap<QString, QByteArray> onB = m_b.noteFiles();
    f.sameNotes = onA == onB;
    QSet<QString> inA, inB;
    for (const QByteArray &file : onA)
        for (const QString &w : wordsIn(file))
            inA.insert(w);
    for (const QByteArray &file : onB)
        for (const QString &w : wordsIn(file))
            inB.insert(w);
    // With words 1 to 4 typed, 3 deleted and 4 uncertain, only 1 and 2 are expected. An uncertain
    // word may still be in the notes, but its absence is not held against the run.
    QStringList expected = (m_typed - m_deleted - m_uncertain).values();
    expected.sort();
    f.typed = int(expected.size());
    f.uncertain = int((m_uncertain - m_deleted).size());
    f.deleted = int((m_typed & m_deleted).size());
    for (const QString &w : expected) {
        if (inA.contains(w) && inB.contains(w))
            ++f.present;
        else
            f.missing << w + (inA.contains(w)   ? QStringLiteral(" (on A only)")
                              : inB.contains(w) ? QStringLiteral(" (on B only)")
                                                : QString());
    }
    // Read from A's folder alone; when `sameNotes` is true, B holds the same ones.
    f.leftOver = m_a.conflictCopies();
    QHash<QString, QString> byText;
    for (auto file = onA.cbegin(); file != onA.cend(); ++file) {
        // A conflict copy often repeats the words of its note and is already listed in `leftOver`,
        // so it does not count as a doubled note too.
        if (f.leftOver.contains(file.key()))
            continue;
        // Two files are the same note when their words agree in number and order. Any other text
        // in them is ignored.
        const QString text = wordsIn(file.value()).join(u' ');
        if (byText.contains(text))
            f.doubled << byText.value(text) + QStringLiteral(" = ") + file.key() +
                             QStringLiteral(": ") + text.left(60);
        else
            byText.insert(text, file.key());
    }
    return f;
}

void SyncSoak::print(quint32 seed, const Figures &f)
{
    QList<qint64> shown = f.shownMs;
    std::sort(shown.begin(), shown.end());
    // With an even count this is the upper of the two middle values: of 100, 200, 300 and 400 it
    // gives 300. Without any timed word both figures are -1.
    const qint64 median = shown.isEmpty() ? -1 : shown.at(shown.size() / 2);
    const qint64 most = shown.isEmpty() ? -1 : shown.last();
    std::printf("[ figure ] soak seed %u: %d steps (%d not done); settled %s, same notes on both "
                "%s\n",
                seed, f.steps, f.stepsNotDone, f.settled ? "yes" : "NO",
                f.sameNotes ? "yes" : "NO");
    std::printf("[ figure ] a save on one machine shown on the other: median %lld ms, max %lld ms "
                "(%lld timed, %d never shown)\n",
                static_cast<long long>(median), static_cast<long long>(most),
                static_cast<long long>(shown.size()), f.notShown);
    std::printf("[ figure ] words typed %d (and %d deleted with their notes), present on both %d, "
                "missing %lld (%d more a box may have taken); notes doubled %lld\n",
                f.typed, f.deleted, f.present, static_cast<long long>(f.missing.size()),
                f.uncertain, static_cast<long long>(f.doubled.size()));
    // Taken in is what was made less what is left, so 5 made and 1 left prints 4.
    std::printf("[ figure ] conflict copies made %d, taken in %lld, left %lld; told of notes "
                "changed on both %d times; other boxes %lld\n",
                f.conflictCopies, static_cast<long long>(f.conflictCopies - f.leftOver.size()),
                static_cast<long long>(f.leftOver.size()), f.toldOfConflicts,
                static_cast<long long>(f.otherBoxes.size()));
    for (const QString &w : f.missing)
        std::printf("[ soak ] missing: %s\n", qPrintable(w));
    for (const QString &d : f.doubled)
        std::printf("[ soak ] doubled: %s\n", qPrintable(d));
    for (const QString &l : f.leftOver)
        std::printf("[ soak ] left over: %s\n", qPrintable(l));
    for (const QString &b : f.otherBoxes)
        std::printf("[ soak ] box: %s\n", qPrintable(b));
}
