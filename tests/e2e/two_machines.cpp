/*
 * Drives two synced machines through a test: note files go into A's folder, the engines carry them
 * to B, then a program starts on each side. putNotes has to come before startAll, which takes the
 * number of windows it waits for from A's folder. A test can then part the two with pauseSync,
 * change both, and join them with resumeSync, which does not wait, so settled is what tells when
 * the folders agree again.
 */
#include "tests/e2e/two_machines.h"

#include "platform/files/folder_files.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"
#include "tests/support/fake_services.h"

#include <QElapsedTimer>
#include <QTextDocument>

void TwoMachines::SetUp()
{
    for (SyncedMachine *m : {&a, &b}) {
        m->setUp();
        // A fatal failure or skip inside setUp ends that call alone, so it is looked for here
        // before going on.
        if (HasFatalFailure() || IsSkipped())
            return;
    }
    // Sharing needs the other side's device ID, so both machines are set up before either shares.
    ASSERT_TRUE(a.peer.share(a.folder(), b.peer));
    ASSERT_TRUE(b.peer.share(b.folder(), a.peer));
}

void TwoMachines::TearDown()
{
    for (SyncedMachine *m : {&a, &b})
        m->tearDown();
}

void TwoMachines::putNotes(const QStringList &texts)
{
    FakeClock clock;
    ProgramState state;
    NoteTable table;
    FolderFiles files(a.folder());
    NoteFolder folder(files, table, state, clock);
    // Places the note in the grid: the fifth (at = 4) opens the second row at 0, 180, with 10
    // pixels between neighbours.
    int at = 0;
    for (const QString &text : texts) {
        Note &note = table.note(table.append(clock.now()));
        note.document().setPlainText(text);
        // Side by side in rows, as far as the screen goes, so that a picture shows each.
        note.setBounds(QRect((at % 4) * 250, (at / 4) * 180, 240, 170));
        ++at;
    }
    ASSERT_TRUE(folder.saveAll());
}

void TwoMachines::startAll()
{
    ASSERT_TRUE(a.peer.start()) << a.peer.error().toStdString();
    ASSERT_TRUE(b.peer.start()) << b.peer.error().toStdString();
    ASSERT_TRUE(settled(60000)) << whatEachHolds();
    const int notes = int(a.noteFiles().size());
    for (SyncedMachine *m : {&a, &b}) {
        ASSERT_TRUE(m->start()) << m->name.toStdString();
        ASSERT_TRUE(m->waitFor([&] { return m->noteWindows().size() >= notes; }, 20000))
            << m->screenshot(m->name + QStringLiteral("-started")).toStdString();
    }
}

// The quiet time starts anew whenever the two are out of step or A's files differ from the last
// poll. With notes present and quietMs 0, the first poll in step still returns false, and the next
// one with the same bytes succeeds.
bool TwoMachines::settled(int ms, int quietMs)
{
    QElapsedTimer quiet;
    QMap<QString, QByteArray> last;
    return a.waitFor(
        [&] {
            const QMap<QString, QByteArray> onA = a.noteFiles();
            const bool inStep = a.peer.isConnectedTo(b.peer) && b.peer.isConnectedTo(a.peer) &&
                                a.peer.isInStepWith(b.peer) && b.peer.isInStepWith(a.peer) &&
                                onA == b.noteFiles();
            if (!inStep || onA != last) {
                last = inStep ? onA : QMap<QString, QByteArray>();
                quiet.start();
                return false;
            }
            return quiet.elapsed() >= quietMs;
        },
        ms);
}

void TwoMachines::pauseSync()
{
    ASSERT_TRUE(a.peer.pause(b.peer));
    ASSERT_TRUE(b.peer.pause(a.peer));
    // A change made while a connection lingers could still cross, so both sides must report it
    // gone.
    ASSERT_TRUE(a.waitFor(
        [this] { return !a.peer.isConnectedTo(b.peer) && !b.peer.isConnectedTo(a.peer); }, 15000));
}

void TwoMachines::resumeSync()
{
    ASSERT_TRUE(a.peer.resume(b.peer));
    ASSERT_TRUE(b.peer.resume(a.peer));
}

QStringList TwoMachines::filesHolding(const SyncedMachine &m, const QByteArray &text)
{
    QStringList names;
    const QMap<QString, QByteArray> files = m.noteFiles();
    for (auto f = files.cbegin(); f != files.cend(); ++f)
        if (f.value().contains(text))
            names << f.key();
    return names;
}

std::string TwoMachines::whatEachHolds() const
{
    std::string out;
    for (const SyncedMachine *m : {&a, &b}) {
        out += m->name.toStdString() + ":\n";
        const QMap<QString, QByteArray> files = m->noteFiles();
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            out += "  " + f.key().toStdString() + ": " +
                   f.value().right(160).simplified().toStdString() + "\n";
        out += m->peer.log().right(1500).toStdString() + "\n";
    }
    return out;
}
