#include "core/ProcessSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

// The handler's only work: one byte into a pipe that the event loop watches.
int g_wakePipe[2] = {-1, -1};

void wakeEventLoop(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // The pipe does not block: when it is full, a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(g_wakePipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void handleProcessSignals(void (*quit)())
{
    std::signal(SIGXFSZ, SIG_IGN);

    if (g_wakePipe[0] >= 0 || ::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit] {
        char bytes[64];
        while (::read(g_wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        quit();
    });

    struct sigaction action = {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction inherited = {};
        if (::sigaction(sig, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &action, nullptr);
    }
}

} // namespace qv
