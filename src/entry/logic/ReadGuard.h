// How far a read of contacts may go: a stop that any thread may set, and the cap on the
// rows of the table it reads into.
#pragma once

#include "entry/logic/Contacts.h"

#include <atomic>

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

} // namespace qv
