#pragma once

// The hourglass: one screen cursor, not a stack. Setting it twice and the normal cursor once
// leaves the normal cursor, as a single screen cursor would.
class BusyCursor
{
public:
    virtual ~BusyCursor() = default;
    virtual void hourglass() = 0;
    virtual void normal() = 0;
};

class QtBusyCursor : public BusyCursor
{
public:
    void hourglass() override;
    void normal() override;

private:
    bool m_busy = false;
};
