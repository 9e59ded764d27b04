#include "entry/logic/ContactsExport.h"

#include <QProcess>
#include <QtDebug>

#include <algorithm>

namespace qv {

namespace {

// How often a waiting run looks at its stop flag.
constexpr int kPollMs = 20;

bool stopAsked(const ExportLimits &limits)
{
    return limits.stop && limits.stop->load(std::memory_order_relaxed);
}

void endProcess(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
}

} // namespace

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

std::optional<QByteArray> runExportTool(const QString &program, const QStringList &arguments,
                                        const ExportLimits &limits)
{
    if (stopAsked(limits) || limits.deadline.hasExpired())
        return std::nullopt;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::clamp<qint64>(limits.deadline.remainingTime(), 0, 5000)))) {
        endProcess(process);
        return std::nullopt;
    }

    QByteArray output;
    while (true) {
        if (stopAsked(limits) || limits.deadline.hasExpired()) {
            endProcess(process);
            return std::nullopt;
        }
        const bool more = process.waitForReadyRead(kPollMs);
        output += process.readAllStandardOutput();
        if (output.size() > limits.maxBytes) {
            endProcess(process);
            qWarning("The address book export %s printed more than %lld MB: its contacts are left out.",
                     qPrintable(arguments.join(u' ')), qlonglong(limits.maxBytes >> 20));
            return std::nullopt;
        }
        if (!more && process.state() == QProcess::NotRunning)
            break;
        if (!more && process.bytesAvailable() == 0)
            process.waitForFinished(kPollMs); // output closed, or nothing printed yet
    }
    output += process.readAllStandardOutput();
    if (output.size() > limits.maxBytes || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return output;
}

std::optional<QStringList> listAddressBooks(const QString &program, const ExportLimits &limits)
{
    const std::optional<QByteArray> listing =
        runExportTool(program, {QStringLiteral("--list-addressbook-folders")}, limits);
    if (!listing)
        return std::nullopt;
    return addressBookIds(*listing);
}

std::optional<ContactTable> exportAddressBook(const QString &program, const QString &bookId,
                                              const ExportLimits &limits)
{
    const std::optional<QByteArray> cards =
        runExportTool(program, bookId.isEmpty() ? QStringList() : QStringList{bookId}, limits);
    if (!cards)
        return std::nullopt;
    ContactTable rows;
    ReadGuard guard(limits.stop, limits.maxRows);
    appendListRows(*cards, rows, guard);
    if (guard.stopAsked())
        return std::nullopt;
    return rows;
}

} // namespace qv
