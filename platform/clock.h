#pragma once

#include "platform/date_time.h"

// Where "now" comes from, so that tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock
{
public:
    DateTime now() const override;
};
