#pragma once

#include "platform/text/date_time.h"

#include <QString>

// One note's alarm as two computers changed it before they met.
struct AlarmOfBoth
{
    DateTime alarm;
    QString repeat;

    // Which of the two wins: an alarm whose minute has come loses to the other version, since it
    // rang, or was cleared, on the computer that moved on from it; of two that are not due, a set
    // alarm wins over none (one ringing too many is put right with a click, one missed is not)
    // and the earlier of two wins; of two due ones, the later. The same alarm with two repeat
    // patterns keeps `ours`.
    static AlarmOfBoth choose(const AlarmOfBoth &ours, const AlarmOfBoth &theirs, DateTime now);
};
