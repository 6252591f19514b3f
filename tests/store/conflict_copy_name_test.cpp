/*
 * Checks, one table row at a time, that a file name in a sync tool's conflict-copy pattern yields
 * the number of the note file it came from, and that other names yield 0.
 */
#include "store/conflict_copy_name.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    int number; // 0: no conflict copy
};

class ConflictCopyNameTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ConflictCopyNameTest, namesTheNoteFileItWasMadeOf)
{
    // The name is streamed because the test library prints a struct without a printer of its own
    // as raw bytes.
    EXPECT_EQ(ConflictCopyName::noteNumber(QString::fromUtf8(GetParam().name)), GetParam().number)
        << GetParam().name;
}

// The 0 rows each pin one limit: a leading zero (03), five digits (12345), a seven-digit date
// (2027014), another extension.
INSTANTIATE_TEST_SUITE_P(
    SyncTools, ConflictCopyNameTest,
    ::testing::Values(Case{"3.sync-conflict-20270104-120000-ABCDEFG.HQN", 3},
                      Case{"42.sync-conflict-20270104-120000-7QXZ2PB.hqn", 42},
                      Case{"3 (conflicted copy 2027-01-04 120000).HQN", 3},
                      Case{"3 (Anna's conflicted copy 2027-01-04).HQN", 3},
                      Case{"3_conflict-20270104-120000.HQN", 3},
                      Case{"3 (SFConflict anna@example.org 2027-01-04-12-00-00).HQN", 3},
                      // Not copies of a note file.
                      Case{"3.HQN", 0}, Case{"3.HQN.a1B2c3", 0},
                      Case{"03.sync-conflict-20270104-120000-ABCDEFG.HQN", 0},
                      Case{"3.sync-conflict-20270104-120000-ABCDEFG.txt", 0},
                      Case{"3.sync-conflict-2027014-120000-ABCDEFG.HQN", 0},
                      Case{"notes (conflicted copy 2027-01-04).HQN", 0},
                      Case{"12345 (conflicted copy 2027-01-04).HQN", 0},
                      Case{".syncthing.3.HQN.tmp", 0}, Case{"", 0}));

} // namespace
