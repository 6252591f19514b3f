#include "desktop_fixture.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files put in place in a folder or removed from it, as the kernel tells them the moment they
// happen: a rename into the folder or a removal. Temporaries are made under other names.
class FolderChanges
{
public:
    struct Change
    {
        QString name;
        bool removed = false;
    };

    explicit FolderChanges(const QString &folder) : m_fd(::inotify_init1(IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                IN_MOVED_TO | IN_DELETE);
    }
    ~FolderChanges()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderChanges(const FolderChanges &) = delete;
    FolderChanges &operator=(const FolderChanges &) = delete;

    bool watching() const { return m_fd >= 0; }
    // The next change, waiting up to ms for it; empty when none came.
    std::optional<Change> next(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_pending.empty()) {
            const qint64 left = ms - clock.elapsed();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
                return std::nullopt;
            alignas(inotify_event) char buffer[4096];
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    m_pending.push_back(
                        {QFile::decodeName(event->name), (event->mask & IN_DELETE) != 0});
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        Change c = m_pending.front();
        m_pending.erase(m_pending.begin());
        return c;
    }

private:
    int m_fd;
    std::vector<Change> m_pending;
};

bool isJournalFile(const QString &name)
{
    return name == QLatin1String("index") || name.endsWith(QLatin1String(".entry"));
}

// The real program killed as a crash would end it, and started again.
class RecoveryRun : public DesktopFixture
{
protected:
    // Brings the window forward and types into it: key names, or text after "type:".
    void keys(const QString &titlePattern, const QStringList &keyNames)
    {
        QString w = waitForWindow(titlePattern);
        ASSERT_FALSE(w.isEmpty()) << titlePattern.toStdString();
        activate(w);
        for (const QString &k : keyNames) {
            if (k.startsWith("type:"))
                type(k.mid(5));
            else
                key(k);
        }
    }
    QString recoveryRoot() const { return root.filePath("state/Harlix/Notes/recovery"); }
    // The journal folders: the live one's name has no space, those set aside end in a date.
    QStringList journals(bool aside) const
    {
        QStringList found;
        for (const QString &name :
             QDir(recoveryRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name.contains(' ') == aside)
                found << recoveryRoot() + '/' + name;
        return found;
    }
    static QByteArray entriesIn(const QString &folder)
    {
        QByteArray all;
        for (const QString &name : QDir(folder).entryList({"*.entry"}, QDir::Files)) {
            QFile f(folder + '/' + name);
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    QByteArray journalText() const
    {
        QByteArray all;
        for (const QString &folder : journals(false))
            all += entriesIn(folder);
        return all;
    }
    QByteArray noteFile(int n) const
    {
        return DesktopFixture::noteFile(QStringLiteral("%1.HQN").arg(n));
    }
    void killProgram()
    {
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(10000));
    }
    // Starts the program after a crash and answers its question.
    void restartAndAnswer(const char *answer)
    {
        startProgram(false);
        ASSERT_FALSE(waitForWindow("^Confirm$").isEmpty());
        screenshot(QStringLiteral("recovery-question"));
        keys("^Confirm$", {answer});
        ASSERT_TRUE(waitFor([&] { return !shown("^Confirm$"); }));
    }
    // A kill before anything was journaled leaves nothing to ask about.
    void startAnsweringYes()
    {
        if (entriesIn(journals(false).value(0)).isEmpty())
            startProgram();
        else
            restartAndAnswer("alt+y");
    }
    QRect place(const QString &titlePattern) { return outerRect(window(titlePattern)); }
    void typedNotesComeBackAfter(const std::function<void()> &crash);
    int visibleWindows(const QString &titlePattern) const
    {
        return int(run("xdotool", {"search", "--onlyvisible", "--name", titlePattern})
                       .split('\n', Qt::SkipEmptyParts)
                       .size());
    }
    // Note files 1.HQN to count.HQN, each placed apart and beginning "N<number>:".
    void writeNotes(int count)
    {
        for (int n = 1; n <= count; ++n) {
            QFile f(programDir + QStringLiteral("/%1.HQN").arg(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const int left = 10 + ((n - 1) % 5) * 200, top = 40 + ((n - 1) / 5) * 300;
            f.write(QStringLiteral("N%1:\n{*%2%3 190 2500199703051407190001010101000000001*}")
                        .arg(n)
                        .arg(left, 4)
                        .arg(top, 4)
                        .toLatin1());
        }
    }
    // The lasting sign below the main window's list: pixels of its colour in the client area,
    // the main window in front.
    int warningPixels(const QString &shotName)
    {
        const QString main = window("^Harlix Notes 95$");
        activate(main);
        if (!waitUntilActive(main))
            return -1;
        const QRect client = clientRect(main);
        const QImage shot(screenshot(shotName));
        int found = 0;
        for (int y = client.top(); y <= client.bottom(); ++y)
            for (int x = client.left(); x <= client.right(); ++x)
                found += shot.pixelColor(x, y) == QColor(255, 255, 192) ? 1 : 0;
        return found;
    }
};

// What a crash of either kind leaves: two notes typed into, one of them bold, on disk in the
// journal, then the crash; after the restart Yes brings both back where they were, and Exit
// saves them.
void RecoveryRun::typedNotesComeBackAfter(const std::function<void()> &crash)
{
    startProgram();
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    keys("^ \\.\\.\\.$", {"type:Buy lamp oil"});
    ASSERT_TRUE(waitFor([&] { return shown("^Buy lamp oil$"); }));
    keys("^Buy lamp oil$", {"ctrl+n"});
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    // Bold from the start: the format comes back too.
    keys("^ \\.\\.\\.$", {"ctrl+b", "type:Mend the fence"});
    ASSERT_TRUE(waitFor([&] { return shown("^Mend the fence$"); }));
    const QRect before = place("^Mend the fence$");

    ASSERT_TRUE(waitFor(
        [&] {
            QByteArray j = journalText();
            return j.contains("Buy lamp oil") && j.contains("Mend the fence");
        },
        10000));
    crash();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(QDir(programDir).entryList({"*.HQN"}, QDir::Files).isEmpty());

    restartAndAnswer("alt+y");
    ASSERT_TRUE(waitFor([&] { return shown("^Buy lamp oil$") && shown("^Mend the fence$"); }));
    EXPECT_EQ(place("^Mend the fence$"), before);
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));

    QByteArray files = noteFile(1) + noteFile(2) + noteFile(3);
    EXPECT_TRUE(files.contains("Buy lamp oil")) << files.constData();
    // Bold on: the control word \b, not followed by a letter.
    EXPECT_TRUE(QString::fromLatin1(files).contains(QRegularExpression(R"(\\b[^a-z])")))
        << files.constData();
    EXPECT_TRUE(files.contains("Mend the fence"));
    // A clean close leaves no journal, and none was set aside.
    EXPECT_TRUE(journals(false).isEmpty());
    EXPECT_TRUE(journals(true).isEmpty());
}

TEST_F(RecoveryRun, whatWasTypedBeforeAKillComesBackWithYesAndIsSaved)
{
    typedNotesComeBackAfter([&] { killProgram(); });
}

// The X server gone, the program ends as Qt ends it on a lost display; it starts again on a
// new one.
TEST_F(RecoveryRun, whatWasTypedBeforeTheDisplayWasLostComesBackWithYesAndIsSaved)
{
    typedNotesComeBackAfter([&] {
        ::kill(static_cast<pid_t>(xvfb.processId()), SIGKILL);
        ASSERT_TRUE(xvfb.waitForFinished(10000));
        ASSERT_TRUE(program.waitForFinished(15000));
        EXPECT_NE(program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, 0);
        QString why;
        ASSERT_TRUE(startDesktop(&why)) << why.toStdString();
    });
}

TEST_F(RecoveryRun, noKeepsTheJournalAsideAndTheNotesAsTheirFilesHadThem)
{
    startProgram();
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    keys("^ \\.\\.\\.$", {"type:Not wanted after all"});
    ASSERT_TRUE(waitFor([&] { return journalText().contains("Not wanted after all"); }, 10000));
    killProgram();

    restartAndAnswer("alt+n");
    ASSERT_TRUE(waitFor([&] { return shown("^Information$"); }));
    keys("^Information$", {"Return"});
    ASSERT_EQ(journals(true).size(), 1);
    EXPECT_TRUE(entriesIn(journals(true)[0]).contains("Not wanted after all"));
    EXPECT_FALSE(shown("^Not wanted after all$"));
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_TRUE(QDir(programDir).entryList({"*.HQN"}, QDir::Files).isEmpty());
    EXPECT_EQ(journals(true).size(), 1);
}

// Kills at random moments while typing into ten notes: whatever was typed three seconds before
// the kill is back after Yes, and every note file is whole. HN_KILL_ROUNDS sets the rounds; the
// figures of the run (how old the oldest word lost was, how young the youngest kept) are printed.
TEST_F(RecoveryRun, killedAtRandomMomentsWhileTypingNothingOlderThanThreeSecondsIsLost)
{
    const int rounds = qEnvironmentVariableIsSet("HN_KILL_ROUNDS")
                           ? qEnvironmentVariableIntValue("HN_KILL_ROUNDS")
                           : 2;
    constexpr int notes = 10;
    constexpr qint64 promiseMs = 3000;
    writeNotes(notes);
    if (HasFatalFailure())
        return;
    struct Typed
    {
        int note;
        QString word;
        qint64 age; // at the kill
    };
    QRandomGenerator random(12345);
    std::map<int, QStringList> sure; // per note, the words that must be back
    std::vector<Typed> lastRound;
    int typedWords = 0, lostWords = 0, damagedFiles = 0;
    qint64 oldestLost = -1, youngestKept = -1;
    QStringList leftEntries; // the entry files the killed run left
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        startAnsweringYes();
        ASSERT_TRUE(waitFor([&] { return shown("^N10:"); }));
        // The earlier run's entries go once what they held is saved.
        const QString live = journals(false).value(0);
        EXPECT_TRUE(waitFor([&] {
            for (const QString &name : leftEntries)
                if (QFile::exists(live + '/' + name))
                    return false;
            return true;
        }));
        // Every note is there once and its file holds at least what was sure before the kill:
        // after Yes the program saved what it restored. (A caption shows only the first line
        // as wrapped, so the files are looked at.)
        for (int n = 1; n <= notes; ++n) {
            QString ids = run(
                "xdotool", {"search", "--onlyvisible", "--name", QStringLiteral("^N%1:").arg(n)});
            ASSERT_EQ(ids.split('\n', Qt::SkipEmptyParts).size(), 1) << n;
        }
        auto missing = [&] {
            QStringList lost;
            for (const auto &[n, list] : sure)
                for (const QString &word : list)
                    if (!noteFile(n).contains(word.toLatin1()))
                        lost << QStringLiteral("%1:%2").arg(n).arg(word);
            return lost;
        };
        EXPECT_TRUE(waitFor([&] { return missing().isEmpty(); }, 5000))
            << missing().join(' ').toStdString();
        for (const Typed &t : lastRound) {
            if (noteFile(t.note).contains(t.word.toLatin1())) {
                if (youngestKept < 0 || t.age < youngestKept)
                    youngestKept = t.age;
            } else {
                ++lostWords;
                oldestLost = std::max(oldestLost, t.age);
            }
        }
        // A file the program wrote is whole; one it has not written yet is as it was made.
        for (int n = 1; n <= notes; ++n) {
            QByteArray file = noteFile(n);
            bool whole = file.startsWith("{\\rtf1")
                             ? file.trimmed().endsWith("}") && file.contains("*\\}")
                             : file.startsWith(QStringLiteral("N%1:\n").arg(n).toLatin1());
            damagedFiles += whole ? 0 : 1;
            EXPECT_TRUE(whole) << n << ": " << file.constData();
        }
        // Typing, then a kill at a random moment up to four seconds later.
        std::vector<std::pair<int, qint64>> typed;
        std::map<int, QString> words;
        const int count = 3 + int(random.bounded(6));
        for (int i = 0; i < count; ++i) {
            const int n = 1 + int(random.bounded(notes));
            const QString word = QStringLiteral("r%1w%2").arg(round).arg(i);
            keys(QStringLiteral("^N%1:").arg(n), {"ctrl+End", "type: " + word});
            typed.push_back({n, clock.elapsed()});
            words[int(typed.size()) - 1] = word;
        }
        QThread::msleep(random.bounded(4000));
        const qint64 killedAt = clock.elapsed();
        killProgram();
        typedWords += int(typed.size());
        lastRound.clear();
        for (std::size_t i = 0; i < typed.size(); ++i) {
            lastRound.push_back({typed[i].first, words[int(i)], killedAt - typed[i].second});
            if (typed[i].second < killedAt - promiseMs)
                sure[typed[i].first] << words[int(i)];
        }
        leftEntries = QDir(journals(false).value(0)).entryList({"*.entry"}, QDir::Files);
    }
    startAnsweringYes();
    ASSERT_TRUE(waitFor([&] { return shown("^N10:"); }));
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
    QByteArray files;
    for (int n = 1; n <= notes; ++n)
        files += noteFile(n);
    for (const auto &[n, list] : sure)
        for (const QString &word : list)
            EXPECT_TRUE(files.contains(word.toLatin1())) << n << " " << word.toStdString();
    for (const Typed &t : lastRound) {
        if (files.contains(t.word.toLatin1())) {
            if (youngestKept < 0 || t.age < youngestKept)
                youngestKept = t.age;
        } else {
            ++lostWords;
            oldestLost = std::max(oldestLost, t.age);
        }
    }
    std::printf("kill rounds %d: %d words typed, %d lost (the oldest %lld ms before the kill; "
                "promise %lld ms), the youngest kept %lld ms before the kill, %d damaged files\n",
                rounds, typedWords, lostWords, static_cast<long long>(oldestLost),
                static_cast<long long>(promiseMs), static_cast<long long>(youngestKept),
                damagedFiles);
}

// The restore after a crash is killed after each of its changes to the journal in turn; the start
// after each kill brings every note back once, with all that was typed into it.
TEST_F(RecoveryRun, killedAfterAnyStepOfARestoreEveryChangeComesBackOnce)
{
    constexpr int notes = 3;
    writeNotes(notes);
    QStringList typed;
    auto typeAndCrash = [&](int round) {
        for (int n = 1; n <= notes; ++n) {
            const QString word = QStringLiteral("round%1note%2end").arg(round).arg(n);
            keys(QStringLiteral("^N%1:").arg(n), {"ctrl+End", "type: " + word});
            typed << word;
        }
        ASSERT_TRUE(waitFor(
            [&] {
                const QByteArray j = journalText();
                return std::all_of(typed.end() - notes, typed.end(),
                                   [&](const QString &w) { return j.contains(w.toLatin1()); });
            },
            10000));
        killProgram();
    };
    startProgram();
    ASSERT_TRUE(waitFor([&] { return shown("^N3:"); }));
    typeAndCrash(0);
    if (HasFatalFailure())
        return;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        // Yes, and the kill the moment the journal took its step-th change.
        startProgram(false);
        ASSERT_FALSE(waitForWindow("^Confirm$").isEmpty());
        FolderChanges changes(journals(false).value(0));
        ASSERT_TRUE(changes.watching());
        keys("^Confirm$", {"alt+y"});
        int seen = 0;
        bool over = false;
        while (seen < step && !over) {
            std::optional<FolderChanges::Change> c = changes.next(20000);
            ASSERT_TRUE(c) << "the restore stopped after " << seen << " changes";
            if (!isJournalFile(c->name))
                continue;
            ++seen;
            // The emptied journal's index goes last.
            over = c->removed && c->name == QLatin1String("index");
        }
        killProgram();
        std::printf("step %d: killed after the change %d\n", step, seen);

        // The next start: Yes when asked, and then every note is there once, as typed.
        startProgram(false);
        ASSERT_TRUE(waitFor([&] {
            return shown("^Confirm$") || (shown("^N1:") && shown("^N2:") && shown("^N3:") &&
                                          entriesIn(journals(false).value(0)).isEmpty());
        }));
        if (shown("^Confirm$")) {
            keys("^Confirm$", {"alt+y"});
            ASSERT_TRUE(waitFor([&] { return !shown("^Confirm$"); }));
        }
        ASSERT_TRUE(waitFor([&] { return entriesIn(journals(false).value(0)).isEmpty(); }));
        for (int n = 1; n <= notes; ++n)
            EXPECT_EQ(visibleWindows(QStringLiteral("^N%1:").arg(n)), 1) << n;
        EXPECT_EQ(visibleWindows("^N[0-9]+:"), notes);
        QByteArray files;
        for (int n = 1; n <= notes + 1; ++n)
            files += noteFile(n);
        for (const QString &word : std::as_const(typed))
            EXPECT_TRUE(files.contains(word.toLatin1())) << word.toStdString();
        if (over || HasFailure())
            break;
        typeAndCrash(step);
        if (HasFatalFailure())
            return;
    }
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
}

// A link planted where the journal goes: the program says once that it keeps no journal, shows a
// lasting sign of it, and works on; nothing is written where the link leads, nor its mode changed.
TEST_F(RecoveryRun, aLinkAtTheJournalsPlaceIsRefusedSaidOnceAndSignedWhileTheProgramWorksOn)
{
    // Where this program folder's journal lives, learnt from a run that closes cleanly.
    startProgram();
    ASSERT_TRUE(waitFor([&] { return !journals(false).isEmpty(); }));
    const QString live = journals(false)[0];
    EXPECT_EQ(warningPixels(QStringLiteral("journal-working")), 0);
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
    ASSERT_FALSE(QFileInfo::exists(live));

    const QString elsewhere = root.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(elsewhere, live));
    startProgram(false);
    ASSERT_FALSE(waitForWindow("^Warning$").isEmpty());
    screenshot(QStringLiteral("journal-refused"));
    keys("^Warning$", {"Return"});
    ASSERT_TRUE(waitFor([&] { return !shown("^Warning$"); }));
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    keys("^ \\.\\.\\.$", {"type:Typed without a journal"});
    ASSERT_TRUE(waitFor([&] { return shown("^Typed without a journal$"); }));
    EXPECT_GT(warningPixels(QStringLiteral("journal-refused-sign")), 3000);
    EXPECT_FALSE(shown("^Warning$"));
    killProgram();
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_TRUE(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A journal that cannot be written: said once in a box that stays until it is read, the sign in
// view while it lasts, gone once the journal takes what is typed again.
TEST_F(RecoveryRun, aJournalThatCannotBeWrittenIsSaidOnceAndSignedUntilItCanAgain)
{
    SmallDisk disk(root.filePath("state"), 0, "size=128k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    // The program goes before its disk, also when the test stops early.
    struct Ender
    {
        QProcess &program;
        ~Ender()
        {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished(10000);
            }
        }
    } ender{program};
    startProgram();
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$") && !journals(false).isEmpty(); }));
    const QString filler = root.filePath("state/filler");
    ASSERT_TRUE(SmallDisk::fillUpTo(filler, 0));
    keys("^ \\.\\.\\.$", {"type:Typed on a full disk"});
    ASSERT_FALSE(waitForWindow("^Warning$").isEmpty());
    screenshot(QStringLiteral("journal-full"));
    keys("^Warning$", {"Return"});
    ASSERT_TRUE(waitFor([&] { return !shown("^Warning$"); }));
    keys("^Typed on a full disk$", {"type: and more"});
    EXPECT_TRUE(waitFor([&] { return warningPixels(QStringLiteral("journal-full-sign")) > 3000; }));
    // Typing on and the journal's retries bring no second box.
    EXPECT_FALSE(shown("^Warning$"));

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(
        waitFor([&] { return journalText().contains("Typed on a full disk and more"); }, 10000));
    EXPECT_TRUE(waitFor([&] { return warningPixels(QStringLiteral("journal-room-again")) == 0; }));
    EXPECT_FALSE(shown("^Warning$"));
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
}

} // namespace
