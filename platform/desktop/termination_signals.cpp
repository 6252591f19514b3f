/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal: the handler writes the signal's number as one
 * byte into a socket pair, and the event loop or requested() reads it and hands it to take().
 */
#include "platform/desktop/termination_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // Only async-signal-safe work here: the event loop reads the number from the pipe.
    unsigned char n = static_cast<unsigned char>(signalNumber);
    ssize_t ignored = ::write(g_pipe[1], &n, 1);
    (void)ignored;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // Without the pair no handler is installed, so the three signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char n = 0;
        if (::read(g_pipe[0], &n, 1) == 1)
            take(n);
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &sa, nullptr);
}

bool TerminationSignals::requested()
{
    // MSG_DONTWAIT ends the loop on an empty socket instead of blocking; recv() needs a socket,
    // which a plain pipe is not.
    unsigned char n = 0;
    while (g_pipe[0] >= 0 && ::recv(g_pipe[0], &n, 1, MSG_DONTWAIT) == 1)
        take(n);
    return m_requested;
}

void TerminationSignals::take(unsigned char signalNumber)
{
    m_requested = true;
    emit terminationRequested(signalNumber);
}

TerminationSignals::~TerminationSignals()
{
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        std::signal(s, SIG_DFL);
}
