#include "entry/logic/ReadWork.h"

#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

namespace {

// Items handed to one thread at least.
constexpr qsizetype kItemsPerThread = 4096;

} // namespace

void inParallel(int parts, const std::function<void(int)> &work, const ThreadStarter &start)
{
    // An exception may not leave a thread of its own: that would end the program.
    std::exception_ptr failure;
    std::mutex failureMutex;
    // Each thread takes the parts not yet taken, so that all are run however many threads
    // there are.
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int p = next++; p < parts; p = next++) {
            try {
                work(p);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(0, parts - 1)));
    try {
        for (int t = 1; t < parts; ++t)
            threads.push_back(start ? start(run) : std::thread(run));
    } catch (...) {
        // No more threads to be had (a limit on processes, or memory): the parts run on
        // the threads there are.
    }
    run();
    for (std::thread &t : threads)
        if (t.joinable())
            t.join();
    if (failure)
        std::rethrow_exception(failure);
}

int partsFor(qsizetype items)
{
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<qsizetype>(items / kItemsPerThread, 1, cores));
}

std::shared_ptr<const ContactTable> sharedRows(const std::function<std::optional<ContactTable>()> &read,
                                               const char *failure)
{
    try {
        std::optional<ContactTable> rows = read();
        return rows ? std::make_shared<const ContactTable>(std::move(*rows)) : nullptr;
    } catch (...) {
        qWarning("%s", failure);
        return nullptr;
    }
}

} // namespace qv
