// The work of reading contacts off the window's thread: how far a read may go, parts of
// a job run on all cores, and a read's rows handed to the threads that share them.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Whether a stop flag (none: never) is set; any thread may set it.
inline bool stopAsked(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// How far a read into one table may go: it ends when asked to (from any thread) and once
// the table holds as many rows as the read may list.
class ReadGuard
{
public:
    explicit ReadGuard(const std::atomic<bool> *stop = nullptr, qsizetype cap = kMaxListedContacts)
        : m_stop(stop), m_cap(cap)
    {}
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;
    virtual ~ReadGuard() = default;

    const std::atomic<bool> *stopFlag() const { return m_stop; }
    bool stopAsked() const { return qv::stopAsked(m_stop); }
    // Whether a table of this many rows may take one more; once it may not, the cap is
    // reached.
    bool roomFor(qsizetype rows)
    {
        if (rows < cap())
            return true;
        m_capReached = true;
        return false;
    }
    bool capReached() const { return m_capReached; }
    // Whether the read is to end: stop asked or cap reached.
    bool ended() const { return stopAsked() || capReached(); }

protected:
    // The most rows the table may hold.
    virtual qsizetype cap() const { return m_cap; }

private:
    const std::atomic<bool> *m_stop;
    qsizetype m_cap;
    bool m_capReached = false;
};

// Runs work(0) ... work(parts - 1) at once, one of them on the calling thread, and
// returns when all are done. An exception that ends a part is thrown again here, on the
// calling thread, once all are done (the first one, when several parts fail).
void inParallel(int parts, const std::function<void(int)> &work);

// How many parts a job over this many items is worth: one per core, but none of fewer
// than a few thousand items, for which starting a thread costs more than it gives.
int partsFor(qsizetype items);

// The rows a read gives, to share between threads; null when it gives none, or when it
// fails (memory runs out), which costs only these rows and is told on standard error
// with the words of failure.
std::shared_ptr<const ContactTable> sharedRows(const std::function<std::optional<ContactTable>()> &read,
                                               const char *failure);

} // namespace qv
