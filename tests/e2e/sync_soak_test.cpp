// A long run of a person's steps on both computers while the engines sync, for what no single
// scenario shows. `bench/sync_soak.sh` runs it at length with a seed of its choice.
#include "tests/e2e/sync_soak.h"
#include "tests/e2e/two_machines.h"

#include <cstdio>

namespace {

// The seed and the number of steps come from HN_SOAK_SEED and HN_SOAK_STEPS; a run without them
// is the same run each time.
int fromEnvironment(const char *name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

TEST_F(TwoMachines, randomStepsOnBothLoseNoWordAndDoubleNoNote)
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
    EXPECT_TRUE(f.settled) << whatEachHolds();
    EXPECT_TRUE(f.sameNotes);
    EXPECT_EQ(f.missing, QStringList());
    EXPECT_EQ(f.doubled, QStringList());
    EXPECT_EQ(f.leftOver, QStringList());
    EXPECT_EQ(f.notShown, 0);
    EXPECT_EQ(f.otherBoxes, QStringList());
}

} // namespace
