#include "entry/logic/ContactsExport.h"

#include "entry/logic/ReadWork.h"

#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <thread>
#include <utility>

namespace qv {

namespace {

// Outputs smaller than this are freed where they are: a thread would cost more.
constexpr qint64 kFreedInPlaceBytes = qint64(1) << 20;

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

void discardOutput(ExportOutput &&output)
{
    ExportOutput pieces = std::move(output);
    qint64 bytes = 0;
    for (const QByteArray &piece : std::as_const(pieces))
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
        const qsizetype lineEnd = piece.indexOf('\n');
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
    QString id = QString::fromUtf8(line.sliced(1, end - 1));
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
    : QObject(parent), m_program(program), m_arguments(arguments), m_limits(limits)
{
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] { end(std::nullopt); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ExportToolRun::take);
    connect(&m_process, &QProcess::finished, this, &ExportToolRun::processEnded);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(std::nullopt);
    });
}

ExportToolRun::~ExportToolRun()
{
    m_ended = true;
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
    release();
}

void ExportToolRun::start()
{
    // Counted from here: a run that waited for others to end still has all of its time.
    m_timeLimit.start(std::max(0, m_limits.timeLimitMs));
    m_process.start(m_program, m_arguments, QIODevice::ReadOnly);
}

bool ExportToolRun::take()
{
    if (m_ended)
        return false;
    // A piece at a time, as it arrives: no step copies the whole output.
    QByteArray piece = m_process.readAllStandardOutput();
    if (piece.isEmpty())
        return true;
    m_outputBytes += piece.size();
    if (m_outputBytes > m_limits.maxBytes) {
        qWarning("The address book export %s printed more than %lld MB: its contacts are left out.",
                 qPrintable(m_arguments.join(u' ')), qlonglong(m_limits.maxBytes >> 20));
        end(std::nullopt);
        return false;
    }
    if (m_reader) {
        if (m_reader(piece))
            return true;
        end(ExportOutput()); // the reader has all it wants
        return false;
    }
    if (m_limits.budget && !m_limits.budget->take(piece.size())) {
        qWarning(
            "The address book export %s is left out: with it, the exports running together would hold "
            "more than %lld MB.",
            qPrintable(m_arguments.join(u' ')), qlonglong(m_limits.budget->bound() >> 20));
        end(std::nullopt);
        return false;
    }
    m_heldBytes += piece.size();
    m_output.append(std::move(piece));
    return true;
}

void ExportToolRun::processEnded(int exitCode, QProcess::ExitStatus status)
{
    if (!take())
        return;
    if (status != QProcess::NormalExit || exitCode != 0)
        end(std::nullopt);
    else
        end(std::exchange(m_output, ExportOutput()));
}

void ExportToolRun::end(std::optional<ExportOutput> output)
{
    if (m_ended)
        return;
    m_ended = true;
    m_timeLimit.stop();
    release();
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill(); // reaped when it exits, or at the latest when the run goes
    // From the event loop, never from inside start(): whoever started the run may not
    // expect it to end there.
    auto handed = std::make_shared<HandedOutput>(std::move(output));
    QMetaObject::invokeMethod(
        this, [this, handed] { Q_EMIT finished(handed->output); }, Qt::QueuedConnection);
}

void ExportToolRun::release()
{
    if (m_limits.budget)
        m_limits.budget->giveBack(m_heldBytes);
    m_heldBytes = 0;
    discardOutput(std::exchange(m_output, ExportOutput()));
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
