// A long run of a person's steps on both computers while the engines sync, for what no single
// scenario shows. `bench/sync_soak.sh` runs it at length with a seed of its choice.
#include "tests/e2e/sync_soak.h"
#include "tests/e2e/two_machines.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// The seed and the number of steps come from HN_SOAK_SEED and HN_SOAK_STEPS; a run without them
// is the same run each time. With HN_SOAK_KEEP naming a folder, the notes each machine ended
// with are kept there.
int fromEnvironment(const char *name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

class SyncSoakRun : public TwoMachines
{
protected:
    // What each folder ended with, for a look afterwards: the test's own folders go with it.
    void keepNotes(const QString &where) const
    {
        if (where.isEmpty())
            return;
        for (const SyncedMachine *m : {&a, &b}) {
            QDir kept(where + QLatin1Char('/') + m->name);
            kept.removeRecursively();
            ASSERT_TRUE(kept.mkpath(QStringLiteral(".")));
            const QMap<QString, QByteArray> files = m->noteFiles();
            for (auto file = files.cbegin(); file != files.cend(); ++file) {
                QFile copy(kept.filePath(file.key()));
                ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
                copy.write(file.value());
            }
        }
    }
};

TEST_F(SyncSoakRun, randomStepsOnBothLoseNoWordAndLeaveTheSameNotesOnBoth)
{
    const auto seed = quint32(fromEnvironment("HN_SOAK_SEED", 1));
    const int steps = fromEnvironment("HN_SOAK_STEPS", 40);
    std::printf("[ soak ] seed %u, %d steps\n", seed, steps);
    SyncSoak soak(a, b, seed, [this](int ms, int quietMs) { return settled(ms, quietMs); });
    putNotes(soak.firstNotes(4));
    startAll();
    if (HasFatalFailure())
        return;
    soak.run(steps);
    const SyncSoak::Figures f = soak.tally();
    SyncSoak::print(seed, f);
    keepNotes(qEnvironmentVariable("HN_SOAK_KEEP"));
    EXPECT_TRUE(f.settled) << whatEachHolds();
    EXPECT_TRUE(f.sameNotes);
    EXPECT_EQ(f.missing.join(u'\n').toStdString(), "");
    // A note doubled (the same words in two files of one folder) is still possible, and is
    // counted and printed above rather than failed on: both machines may write a note taken in
    // from a conflict copy under numbers of their own. No word is lost by it.
    EXPECT_EQ(f.leftOver.join(u'\n').toStdString(), "");
    EXPECT_EQ(f.notShown, 0);
    EXPECT_EQ(f.otherBoxes.join(u'\n').toStdString(), "");
}

} // namespace
