#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP arrive as a Qt signal in the event loop, so that the program ends
// through its normal close and saves everything. A request is also remembered, for the time
// before anything listens (start-up, with its questions to the person).
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Whether a signal has arrived, including one not yet seen by the event loop.
    bool requested();

signals:
    void terminationRequested(int signalNumber);

private:
    void take(unsigned char signalNumber);

    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
