#pragma once

#include "tests/e2e/synced_machine.h"

#include <gtest/gtest.h>

// A person's two computers on this machine: two program folders, each shared by a Syncthing
// instance of its own, each with the real program on its own desktop. The notes the test puts
// on A reach B before either program starts.
class TwoMachines : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Notes written as the program writes them, into A's folder before the engines start, one
    // text each (its first line becomes the note's title).
    void putNotes(const QStringList &texts);
    // Starts the engines and waits until B holds what A has; then starts both programs and
    // waits until each shows every note.
    void startAll();
    // Both engines agree, each knows the other holds all it has, and the two folders hold the
    // same files with the same bytes; when `quietMs` is given, all of it for that long, so that
    // a program's own save after a change it took in is waited for as well.
    bool settled(int ms, int quietMs = 0);
    // The engines stop and start exchanging changes, as when the laptop is away.
    void pauseSync();
    void resumeSync();

    // The note files of a folder holding this text, by name.
    static QStringList filesHolding(const SyncedMachine &m, const QByteArray &text);
    // Why the folders have not settled: what each holds, and the ends of the engines' logs.
    std::string whatEachHolds() const;

    SyncedMachine a{QStringLiteral("A")}, b{QStringLiteral("B")};
};
