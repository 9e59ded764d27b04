// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then prints each one's cards. A run of the tool is driven by
// the event loop, so that no thread waits on it; the cards it printed are read into rows
// on a worker thread.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <optional>

namespace qv {

struct ExportLimits
{
    QDeadlineTimer deadline;
    qint64 maxBytes = kMaxCardBytes; // the most the tool may print
};

// The most the tool may print when it lists the books.
constexpr qint64 kMaxListingBytes = qint64(1) << 20;

// What a run of the tool printed, in the pieces it came in: joined on a worker thread,
// never on the window's.
using ExportOutput = QList<QByteArray>;

// The address books in the output of "addressbook-export --list-addressbook-folders": the
// first quoted field of each `"uid","display name",count` line, in the tool's order.
QStringList addressBookIds(QByteArrayView listing);

// The arguments that export one book: the id after "--", which ends the tool's options,
// so that no id is ever taken for one. None for the default book (an empty id).
QStringList exportArguments(const QString &bookId);

// One run of the tool, without a shell (standard input empty, standard error dropped), in
// the event loop of the thread the run lives in. What the tool prints is taken as it
// arrives. finished comes once, from the event loop, with what the tool printed when it
// exits with 0 within the limits; with nothing when it cannot start, fails, crashes, runs
// past the deadline (it is killed then) or prints more than maxBytes (with a word on
// standard error). Deleting the run kills the tool.
class ExportToolRun : public QObject
{
    Q_OBJECT
public:
    ExportToolRun(const QString &program, const QStringList &arguments, const ExportLimits &limits,
                  QObject *parent = nullptr);
    ~ExportToolRun() override;

    void start();

Q_SIGNALS:
    void finished(const std::optional<qv::ExportOutput> &output);

private:
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void end(const std::optional<ExportOutput> &output);
    // Takes what the tool printed so far; false, ending the run, when it is too much.
    bool take();

    QProcess m_process;
    QTimer m_timeLimit;
    QString m_program;
    QStringList m_arguments;
    ExportLimits m_limits;
    ExportOutput m_output;
    qint64 m_outputBytes = 0;
    bool m_ended = false;
};

// The rows of one address book's cards (the tool's output, joined here), in the tool's
// order, as the list shows them; nothing when stop was set.
std::optional<ContactTable> addressBookRows(const ExportOutput &cards, const std::atomic<bool> *stop);

// Whether the user's session bus, through which the tool reaches the address books, is
// there: DBUS_SESSION_BUS_ADDRESS is set, or $XDG_RUNTIME_DIR holds its "bus".
bool hasSessionBus();

} // namespace qv
