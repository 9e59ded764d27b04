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

// The address books in the output of "addressbook-export --list-addressbook-folders": the
// first quoted field of each `"uid","display name",count` line, in the tool's order.
QStringList addressBookIds(QByteArrayView listing);

// One run of the tool, without a shell (standard input empty, standard error dropped), in
// the event loop of the thread the run lives in. finished comes once, from the event loop,
// with what the tool printed when it exits with 0 within the limits; with nothing when it
// cannot start, fails, crashes, runs past the deadline (it is killed then) or prints more
// than maxBytes (with a word on standard error). Deleting the run kills the tool.
class ExportToolRun : public QObject
{
    Q_OBJECT
public:
    ExportToolRun(const QString &program, const QStringList &arguments, const ExportLimits &limits,
                  QObject *parent = nullptr);
    ~ExportToolRun() override;

    void start();

Q_SIGNALS:
    void finished(const std::optional<QByteArray> &output);

private:
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void end(const std::optional<QByteArray> &output);
    bool tooMuch(qint64 bytes);

    QProcess m_process;
    QTimer m_timeLimit;
    QString m_program;
    QStringList m_arguments;
    ExportLimits m_limits;
    bool m_ended = false;
};

// The rows of one address book's cards, in the tool's order, as the list shows them;
// nothing when stop was set.
std::optional<ContactTable> addressBookRows(QByteArrayView cards, const std::atomic<bool> *stop);

// Whether the user's session bus, through which the tool reaches the address books, is
// there: DBUS_SESSION_BUS_ADDRESS is set, or $XDG_RUNTIME_DIR holds its "bus".
bool hasSessionBus();

} // namespace qv
