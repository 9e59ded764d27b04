// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then prints each one's cards. These functions block; they are
// run on worker threads, each with the time limit, the size cap and the stop flag of the
// fill it belongs to.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace qv {

// The most the tool may print for one book; a book that prints more is left out.
constexpr qint64 kMaxExportBytes = qint64(256) << 20;

struct ExportLimits
{
    QDeadlineTimer deadline;
    const std::atomic<bool> *stop = nullptr;
    qint64 maxBytes = kMaxExportBytes;
    qsizetype maxRows = kMaxListedContacts;
};

// The address books in the output of "addressbook-export --list-addressbook-folders": the
// first quoted field of each `"uid","display name",count` line, in the tool's order.
QStringList addressBookIds(QByteArrayView listing);

// Runs the program without a shell (standard input empty, standard error dropped) and
// gives what it printed, when it exits with 0 within the limits. Nothing when it cannot
// start, fails, crashes, runs past the deadline or the stop is set (it is killed then,
// within a few tens of milliseconds), or prints more than maxBytes (with a word on
// standard error).
std::optional<QByteArray> runExportTool(const QString &program, const QStringList &arguments,
                                        const ExportLimits &limits);

// The ids of the address books the tool lists; nothing when the listing failed.
std::optional<QStringList> listAddressBooks(const QString &program, const ExportLimits &limits);

// The rows of one address book (its id as the tool's argument; an empty id for the
// default book), in the tool's order; nothing when the export failed or was stopped.
std::optional<ContactTable> exportAddressBook(const QString &program, const QString &bookId,
                                              const ExportLimits &limits);

} // namespace qv
