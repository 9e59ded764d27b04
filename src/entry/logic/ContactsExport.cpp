#include "entry/logic/ContactsExport.h"

#include "entry/logic/ReadWork.h"

#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <limits>
#include <utility>

namespace qv {

QStringList addressBookIds(QByteArrayView listing)
{
    QStringList ids;
    for (QByteArrayView line : QByteArray(listing.data(), listing.size()).split('\n')) {
        line = line.trimmed();
        if (!line.startsWith('"'))
            continue;
        const qsizetype end = line.indexOf('"', 1);
        if (end <= 1)
            continue;
        const QString id = QString::fromUtf8(line.sliced(1, end - 1));
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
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
}

void ExportToolRun::start()
{
    if (m_limits.deadline.hasExpired()) {
        end(std::nullopt);
        return;
    }
    m_timeLimit.start(int(std::clamp<qint64>(m_limits.deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    m_process.start(m_program, m_arguments, QIODevice::ReadOnly);
}

bool ExportToolRun::take()
{
    if (m_ended)
        return false;
    // A piece at a time, as it arrives: no step copies the whole output.
    QByteArray piece = m_process.readAllStandardOutput();
    m_outputBytes += piece.size();
    if (m_outputBytes > m_limits.maxBytes) {
        qWarning("The address book export %s printed more than %lld MB: its contacts are left out.",
                 qPrintable(m_arguments.join(u' ')), qlonglong(m_limits.maxBytes >> 20));
        end(std::nullopt);
        return false;
    }
    if (!piece.isEmpty())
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

void ExportToolRun::end(const std::optional<ExportOutput> &output)
{
    if (m_ended)
        return;
    m_ended = true;
    m_timeLimit.stop();
    m_output.clear();
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill(); // reaped when it exits, or at the latest when the run goes
    // From the event loop, never from inside start(): whoever started the run may not
    // expect it to end there.
    QMetaObject::invokeMethod(
        this, [this, output] { Q_EMIT finished(output); }, Qt::QueuedConnection);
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
