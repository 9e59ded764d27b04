#include "entry/logic/ContactsExport.h"

#include "entry/logic/ReadWork.h"

#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <limits>
#include <new>
#include <thread>
#include <utility>

#include <csignal>
#include <unistd.h>

namespace qv {

namespace {

// Outputs smaller than this are freed where they are: a thread would cost more.
constexpr qint64 kFreedInPlaceBytes = qint64(1) << 20;

// How long a deleted run waits for its tool, killed with its whole process group, to be
// gone: the kill ends it at once, this only guards against a process the system holds.
constexpr int kReapMs = 1000;

// What a run hands on, freed off the thread when the last one who holds it here lets go,
// whether it was handed on or not (the run went first).
struct HandedOutput
{
    explicit HandedOutput(std::optional<ExportOutput> &&o) : output(std::move(o)) {}
    HandedOutput(const HandedOutput &) = delete;
    HandedOutput &operator=(const HandedOutput &) = delete;
    ~HandedOutput()
    {
        if (output)
            discardOutput(std::move(*output));
    }

    std::optional<ExportOutput> output;
};

} // namespace

bool ExportBudget::take(qint64 bytes)
{
    if (bytes > m_bound - m_held)
        return false;
    m_held += bytes;
    return true;
}

BudgetHold &BudgetHold::operator=(BudgetHold &&other) noexcept
{
    if (this != &other) {
        release();
        m_budget = std::move(other.m_budget);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

bool BudgetHold::holdAtLeast(qint64 bytes)
{
    if (bytes <= m_bytes)
        return true;
    if (m_budget && !m_budget->take(bytes - m_bytes))
        return false;
    m_bytes = bytes;
    return true;
}

void BudgetHold::release()
{
    if (m_budget)
        m_budget->giveBack(m_bytes);
    m_bytes = 0;
}

void discardOutput(ExportOutput &&output)
{
    ExportOutput pieces = std::move(output);
    // Shared, it is freed by its last holder: a thread here would free nothing.
    if (!pieces.isDetached())
        return;
    qint64 bytes = 0;
    for (const QByteArray &piece : std::as_const(pieces))
        if (piece.isDetached())
            bytes += piece.size();
    if (bytes < kFreedInPlaceBytes)
        return;
    try {
        // The thread's copy of the pieces goes with the thread.
        std::thread([pieces = std::move(pieces)] { Q_UNUSED(pieces) }).detach();
    } catch (...) {
        // No thread to be had: freed here after all.
    }
}

bool AddressBookListing::add(QByteArrayView piece)
{
    while (!m_full && !piece.isEmpty()) {
        // CR, LF or CRLF (an empty line between the two) ends a line.
        const auto end = std::find_if(piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype lineEnd = end == piece.end() ? -1 : qsizetype(end - piece.begin());
        if (lineEnd < 0) {
            m_partLine.append(piece);
            break;
        }
        if (m_partLine.isEmpty()) {
            readLine(piece.first(lineEnd));
        } else {
            m_partLine.append(piece.first(lineEnd));
            readLine(m_partLine);
            m_partLine.clear();
        }
        piece = piece.sliced(lineEnd + 1);
    }
    return !m_full;
}

void AddressBookListing::finish()
{
    if (!m_full && !m_partLine.isEmpty())
        readLine(m_partLine);
    m_partLine.clear();
}

void AddressBookListing::readLine(QByteArrayView line)
{
    line = line.trimmed();
    if (!line.startsWith('"'))
        return;
    const qsizetype end = line.indexOf('"', 1);
    if (end <= 1)
        return;
    const QByteArrayView bytes = line.sliced(1, end - 1);
    if (bytes.contains('\0') || !bytes.isValidUtf8()) {
        // An argument ends at its first NUL, and is passed as UTF-8 text: the tool would be
        // given another id than it listed, maybe another book's.
        ++m_unpassable;
        return;
    }
    QString id = QString::fromUtf8(bytes);
    if (m_seen.contains(id))
        return;
    if (m_ids.size() >= m_maxIds) {
        m_full = true;
        return;
    }
    m_seen.insert(id);
    m_ids.append(std::move(id));
}

QStringList addressBookIds(QByteArrayView listing, qsizetype maxIds)
{
    AddressBookListing ids(maxIds);
    ids.add(listing);
    ids.finish();
    return ids.ids();
}

QStringList exportArguments(const QString &bookId)
{
    if (bookId.isEmpty())
        return {};
    return {QStringLiteral("--"), bookId};
}

ExportToolRun::ExportToolRun(const QString &program, const QStringList &arguments, const ExportLimits &limits,
                             QObject *parent)
    : QObject(parent), m_program(program), m_arguments(arguments), m_limits(limits), m_hold(limits.budget)
{
    m_limits.timeLimitMs = std::max(0, m_limits.timeLimitMs);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that what the tool starts can be ended with it.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    for (QTimer *limit : {&m_timeLimit, &m_longestRun}) {
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    }
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ExportToolRun::take);
    connect(&m_process, &QProcess::finished, this, &ExportToolRun::processEnded);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(Outcome::Failed);
    });
}

ExportToolRun::~ExportToolRun()
{
    m_ended = true;
    killTool();
    // Killed with its group, the tool is gone at once: the wait only reaps it.
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kReapMs);
    release();
}

void ExportToolRun::start()
{
    // Counted from here: a run that waited for others to end still has all of its time.
    m_timeLimit.start(m_limits.timeLimitMs);
    m_longestRun.start(
        int(std::min<qint64>(qint64(m_limits.timeLimitMs) * kLongestRunLimits, std::numeric_limits<int>::max())));
    if (!m_hold.holdAtLeast(m_limits.reserved)) {
        end(Outcome::NoRoom);
        return;
    }
    m_process.start(m_program, m_arguments, QIODevice::ReadOnly);
    if (const qint64 pid = m_process.processId(); pid > 0) {
        m_group = pid;
        // Also from here, so that the group is there before any kill, whoever runs first
        // (once the tool runs, the call fails harmlessly: the tool made it already).
        ::setpgid(pid_t(pid), pid_t(pid));
    }
}

void ExportToolRun::killTool()
{
    if (m_group > 0)
        ::kill(-pid_t(std::exchange(m_group, 0)), SIGKILL);
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill();
}

bool ExportToolRun::take()
{
    if (m_ended)
        return false;
    try {
        return takePiece();
    } catch (const std::bad_alloc &) {
        if (!m_limits.quiet)
            qWarning("The address book export %s is left out: it is too big to read (memory ran out).",
                     qPrintable(m_arguments.join(u' ')));
        end(Outcome::OutOfMemory);
        return false;
    }
}

bool ExportToolRun::takePiece()
{
    // A piece at a time, as it arrives, appended to the one buffer: no step copies the
    // whole output (the buffer grows in place).
    QByteArray piece = m_process.readAllStandardOutput();
    if (piece.isEmpty())
        return true;
    // A tool that prints does not hang, however many others share the reading.
    m_timeLimit.start(m_limits.timeLimitMs);
    m_outputBytes += piece.size();
    if (m_outputBytes > m_limits.maxBytes) {
        if (!m_limits.quiet)
            qWarning("The address book export %s printed more than %lld MB: its contacts are left out.",
                     qPrintable(m_arguments.join(u' ')), qlonglong(m_limits.maxBytes >> 20));
        end(Outcome::TooBig);
        return false;
    }
    if (m_reader) {
        if (m_reader(piece))
            return true;
        end(Outcome::Exported, ExportOutput()); // the reader has all it wants
        return false;
    }
    // Another run may give way; each that does gives back all it holds, and is over.
    while (!m_hold.holdAtLeast(m_outputBytes)) {
        if (m_makeRoom && m_makeRoom())
            continue;
        if (!m_limits.quiet)
            qWarning(
                "The address book export %s is left out: with it, the exports running together would hold "
                "more than %lld MB.",
                qPrintable(m_arguments.join(u' ')), qlonglong(m_limits.budget->bound() >> 20));
        end(Outcome::NoRoom);
        return false;
    }
    m_output.append(piece);
    return true;
}

void ExportToolRun::processEnded(int exitCode, QProcess::ExitStatus status)
{
    // Whatever the tool left running in its group goes with it.
    killTool();
    if (!take())
        return;
    if (status != QProcess::NormalExit || exitCode != 0)
        end(Outcome::Failed);
    else
        end(Outcome::Exported, ExportOutput{std::exchange(m_output, QByteArray())});
}

void ExportToolRun::end(Outcome outcome, std::optional<ExportOutput> output)
{
    if (m_ended)
        return;
    m_ended = true;
    m_outcome = outcome;
    m_timeLimit.stop();
    m_longestRun.stop();
    killTool(); // reaped when it exits, or at the latest when the run goes
    if (!output)
        release();
    // From the event loop, never from inside start(): whoever started the run may not
    // expect it to end there. What the output holds of the budget stays held until the
    // receiver has taken it, or let it go.
    auto handed = std::make_shared<HandedOutput>(std::move(output));
    QMetaObject::invokeMethod(
        this,
        [this, handed] {
            const QPointer<ExportToolRun> self(this); // the receiver may delete the run
            Q_EMIT finished(handed->output);
            if (self)
                m_hold.release();
        },
        Qt::QueuedConnection);
}

void ExportToolRun::release()
{
    m_hold.release();
    discardOutput(ExportOutput{std::exchange(m_output, QByteArray())});
}

std::optional<ContactTable> addressBookRows(const ExportOutput &cards, const std::atomic<bool> *stop)
{
    ContactTable rows;
    ReadGuard guard(stop);
    appendListRows(cards.size() == 1 ? cards.front() : cards.join(), rows, guard);
    if (guard.stopAsked())
        return std::nullopt;
    return rows;
}

bool hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace qv
