// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then prints each one's cards. A run of the tool is driven by
// the event loop, so that no thread waits on it; the listing is read as it comes, the
// cards it printed are read into rows on a worker thread, and what a run held is freed
// off the window's thread.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace qv {

// The most the tool may print when it lists the books.
constexpr qint64 kMaxListingBytes = qint64(1) << 20;
// The most the exports running at once may hold together: two books of the largest size.
constexpr qint64 kMaxExportBytesTogether = 2 * kMaxCardBytes;

// What the runs of the tool hold together, and the most they may; shared by the runs of
// one thread (the window's).
class ExportBudget
{
public:
    explicit ExportBudget(qint64 bound) : m_bound(bound) {}
    ExportBudget(const ExportBudget &) = delete;
    ExportBudget &operator=(const ExportBudget &) = delete;

    // Takes bytes when they fit in what is left; false, taking nothing, when they do not.
    bool take(qint64 bytes);
    void giveBack(qint64 bytes) { m_held -= bytes; }
    qint64 held() const { return m_held; }
    qint64 bound() const { return m_bound; }
    qint64 room() const { return m_bound - m_held; }

private:
    qint64 m_held = 0;
    const qint64 m_bound;
};

// Bytes held of a budget (none: no bound, every hold is granted), given back when the hold
// goes. It moves with what it stands for: from a run's output to the reading of its cards.
class BudgetHold
{
public:
    BudgetHold() = default;
    explicit BudgetHold(std::shared_ptr<ExportBudget> budget) : m_budget(std::move(budget)) {}
    BudgetHold(BudgetHold &&other) noexcept
        : m_budget(std::move(other.m_budget)), m_bytes(std::exchange(other.m_bytes, 0))
    {}
    BudgetHold &operator=(BudgetHold &&other) noexcept;
    BudgetHold(const BudgetHold &) = delete;
    BudgetHold &operator=(const BudgetHold &) = delete;
    ~BudgetHold() { release(); }

    // Holds at least bytes, taking what is missing; false, taking nothing, when the budget
    // has no room for it.
    bool holdAtLeast(qint64 bytes);
    qint64 bytes() const { return m_bytes; }
    void release();

private:
    std::shared_ptr<ExportBudget> m_budget;
    qint64 m_bytes = 0;
};

// How many time limits a run that keeps printing may take, from its own start.
constexpr int kLongestRunLimits = 6;

struct ExportLimits
{
    // A run that prints nothing for this long hangs: counted from its own start, and anew
    // from each piece it prints. A run that keeps printing is ended at kLongestRunLimits
    // times this from its own start.
    int timeLimitMs = 10000;
    qint64 maxBytes = kMaxCardBytes; // the most the tool may print
    // What this run holds counts against it, beside the other runs' (none: no such bound).
    std::shared_ptr<ExportBudget> budget;
    // Bytes of the budget the run takes as it starts, ahead of what the tool prints.
    qint64 reserved = 0;
    // No word on standard error when the run ends badly: whoever runs it tells (outcome()).
    bool quiet = false;
};

// What a run of the tool printed, in the pieces it came in: joined on a worker thread,
// never on the window's.
using ExportOutput = QList<QByteArray>;

// Frees what a run printed: large outputs on a thread of their own, which nothing waits
// for (not even the program's end), so that neither the window nor the quit waits on
// hundreds of megabytes being handed back. An output still shared with another holder is
// only let go of here: the last holder frees it.
void discardOutput(ExportOutput &&output);

// The address books in the output of "addressbook-export --list-addressbook-folders", read
// as it comes, piece by piece: the first quoted field of each `"uid","display name",count`
// line (lines end in CR, LF or CRLF), each id once, in the tool's order, the first maxIds
// of them. Once one more id is listed, the listing is full: the rest need not be read. An
// id that holds a NUL byte or is not UTF-8 text cannot be passed to the tool as listed: it
// is left out (counted in unpassable).
class AddressBookListing
{
public:
    explicit AddressBookListing(qsizetype maxIds) : m_maxIds(maxIds) {}

    // Reads the next piece; false once the listing is full (the rest of it is ignored).
    bool add(QByteArrayView piece);
    // The listing is over: its last line, when it has no line break, is read too.
    void finish();
    // The listing ended badly: the ids of its whole lines stay, its last line when it has
    // no line break (it may be cut short) is left out.
    void abandon() { m_partLine.clear(); }

    bool full() const { return m_full; }
    // The ids listed, at most maxIds.
    const QStringList &ids() const { return m_ids; }
    // The ids left out because they cannot be passed to the tool.
    qsizetype unpassable() const { return m_unpassable; }

private:
    void readLine(QByteArrayView line);

    qsizetype m_maxIds;
    QStringList m_ids;
    QSet<QString> m_seen;
    QByteArray m_partLine; // the start of a line that has not ended yet
    qsizetype m_unpassable = 0;
    bool m_full = false;
};

// The ids of a whole listing (see AddressBookListing).
QStringList addressBookIds(QByteArrayView listing, qsizetype maxIds = std::numeric_limits<qsizetype>::max());

// The arguments that export one book: the id after "--", which ends the tool's options,
// so that no id is ever taken for one. None for the default book (an empty id).
QStringList exportArguments(const QString &bookId);

// One run of the tool, without a shell (standard input empty, standard error dropped), in
// the event loop of the thread the run lives in, in a process group of its own: whatever
// the tool starts goes with it. What the tool prints is taken as it arrives, into one
// buffer that is never copied. finished comes once, from the event loop, with what the
// tool printed when it exits with 0 within the limits; with nothing when it cannot start,
// fails, crashes, runs past its time limits (ExportLimits), prints more than maxBytes or more than the
// budget leaves (unless another run gives way, see setRoomMaker), is ended to make room
// for another (giveWay), or memory runs out for it (outcome() tells which; unless quiet,
// too much printed and no memory are told on standard error). Once the run is over, the
// tool's process group is killed. What the run holds of the budget stays held from its
// first byte until finished is handled: the receiver may keep it for the read of the cards
// (takeHold). Deleting the run kills the tool's process group, whose end is then at once;
// what it held is freed off the thread (discardOutput).
class ExportToolRun : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Exported, Failed, TimedOut, TooBig, NoRoom, OutOfMemory };

    ExportToolRun(const QString &program, const QStringList &arguments, const ExportLimits &limits,
                  QObject *parent = nullptr);
    ~ExportToolRun() override;

    // What is printed goes to reader, piece by piece, instead of being kept: once it wants
    // no more (it returns false), the tool is ended and the run finishes as if it had
    // exited well, with nothing. Set before start().
    void setReader(std::function<bool(QByteArrayView)> reader) { m_reader = std::move(reader); }
    // Asked, when the run's next piece does not fit in what the budget leaves, to make room:
    // it ends another run (giveWay) and returns true, and is asked again while the piece
    // still does not fit; false: none gives way, this run ends for room (NoRoom). Without
    // one, the run always ends itself. Set before start().
    void setRoomMaker(std::function<bool()> makeRoom) { m_makeRoom = std::move(makeRoom); }

    void start();
    // Ends a run under way to make room for another, as if its own next piece had not fit
    // (NoRoom): what it holds is given back at once. Nothing once the run is over.
    void giveWay() { end(Outcome::NoRoom); }

    Outcome outcome() const { return m_outcome; }
    // The bytes the tool printed.
    qint64 bytesRead() const { return m_outputBytes; }
    // What the run holds of the budget, for the receiver of finished to keep while it reads
    // the output; left here, it is given back once finished is handled.
    BudgetHold takeHold() { return std::move(m_hold); }

Q_SIGNALS:
    void finished(const std::optional<qv::ExportOutput> &output);

private:
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void end(Outcome outcome, std::optional<ExportOutput> output = std::nullopt);
    // Takes what the tool printed so far; false when the run is over (it may end here:
    // too much, or the reader has all it wants).
    bool take();
    bool takePiece();
    // Kills the tool's process group, once.
    void killTool();
    // Hands back what the run holds: to the budget, and to be freed off the thread.
    void release();

    QProcess m_process;
    QTimer m_timeLimit;  // nothing printed for the time limit
    QTimer m_longestRun; // kLongestRunLimits time limits since the start
    QString m_program;
    QStringList m_arguments;
    ExportLimits m_limits;
    std::function<bool(QByteArrayView)> m_reader;
    std::function<bool()> m_makeRoom;
    QByteArray m_output;
    BudgetHold m_hold;
    qint64 m_outputBytes = 0; // printed
    qint64 m_group = 0;       // the tool's process group, until it is killed
    Outcome m_outcome = Outcome::Running;
    bool m_ended = false;
};

// The rows of one address book's cards (the tool's output: one piece, read as it is; more
// are joined here), in the tool's order, as the list shows them; nothing when stop was set.
std::optional<ContactTable> addressBookRows(const ExportOutput &cards, const std::atomic<bool> *stop);

// Whether the user's session bus, through which the tool reaches the address books, is
// there: DBUS_SESSION_BUS_ADDRESS is set, or $XDG_RUNTIME_DIR holds its "bus".
bool hasSessionBus();

} // namespace qv
