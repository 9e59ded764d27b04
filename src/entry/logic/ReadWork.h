// The work of reading contacts off the window's thread: parts of a job run on all cores,
// and a read's rows handed to the threads that share them.
#pragma once

#include "entry/logic/ContactsTable.h"
#include "entry/logic/ReadGuard.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace qv {

// Starts a thread that runs a function, as std::thread's constructor does; it throws when
// no thread can be made (std::system_error, when the system allows no more threads).
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// Runs work(0) ... work(parts - 1), each once, on up to parts threads at once, the calling
// thread among them, and returns when all are done. The threads are started by start
// (none given: std::thread); when no more can be started, the parts run on those that
// were (at worst all on the calling thread). An exception that ends a part is thrown
// again here, on the calling thread, once all are done (the first one, when several
// parts fail).
void inParallel(int parts, const std::function<void(int)> &work, const ThreadStarter &start = {});

// How many parts a job over this many items is worth: one per core, but none of fewer
// than a few thousand items, for which starting a thread costs more than it gives.
int partsFor(qsizetype items);

// The rows a read gives, to share between threads; null when it gives none, or when it
// fails (memory runs out), which costs only these rows and is told on standard error
// with the words of failure.
std::shared_ptr<const ContactTable> sharedRows(const std::function<std::optional<ContactTable>()> &read,
                                               const char *failure);

} // namespace qv
