#include "entry/GnomeContacts.h"

#include "entry/logic/VCard.h"

#include <QFileInfo>

namespace qv {

namespace {

constexpr int kTimeLimitMs = 10000;

QString &programOverride()
{
    static QString program;
    return program;
}

int &timeLimitOverride()
{
    static int ms = 0;
    return ms;
}

} // namespace

GnomeContactsExport::GnomeContactsExport(QObject *parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &GnomeContactsExport::fail);
}

GnomeContactsExport::~GnomeContactsExport()
{
    if (m_process) {
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
        delete m_process;
    }
}

QString GnomeContactsExport::exportProgram()
{
    if (!programOverride().isEmpty()) {
        const QFileInfo info(programOverride());
        return info.isFile() && info.isExecutable() ? info.filePath() : QString();
    }
    static const char *const kCandidates[] = {
        "/usr/libexec/evolution-data-server/addressbook-export",
        "/usr/lib/evolution-data-server/addressbook-export",
        "/usr/lib/x86_64-linux-gnu/evolution-data-server/addressbook-export",
        "/usr/lib/aarch64-linux-gnu/evolution-data-server/addressbook-export",
        "/usr/lib64/evolution-data-server/addressbook-export",
        "/usr/local/libexec/evolution-data-server/addressbook-export",
    };
    for (const char *candidate : kCandidates) {
        const QFileInfo info(QString::fromLatin1(candidate));
        if (info.isFile() && info.isExecutable())
            return info.filePath();
    }
    return {};
}

void GnomeContactsExport::setExportProgramForTesting(const QString &program)
{
    programOverride() = program;
}

void GnomeContactsExport::setTimeLimitForTesting(int milliseconds)
{
    timeLimitOverride() = milliseconds;
}

bool GnomeContactsExport::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool GnomeContactsExport::start()
{
    const QString program = exportProgram();
    if (program.isEmpty() || isRunning())
        return false;
    delete m_process;
    m_process = new QProcess(this);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &GnomeContactsExport::finish);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail();
    });
    // With no arguments the tool prints the default address book as vCards.
    m_process->start(program, QStringList());
    if (m_process->state() == QProcess::NotRunning)
        return false;
    m_limit.start(timeLimitOverride() > 0 ? timeLimitOverride() : kTimeLimitMs);
    return true;
}

void GnomeContactsExport::finish(int exitCode, QProcess::ExitStatus status)
{
    if (!m_limit.isActive())
        return; // already given up on
    m_limit.stop();
    if (status == QProcess::NormalExit && exitCode == 0)
        Q_EMIT contactsRead(readVCards(m_process->readAllStandardOutput()));
    Q_EMIT done();
}

void GnomeContactsExport::fail()
{
    if (!m_limit.isActive() && !(m_process && m_process->state() != QProcess::NotRunning))
        return;
    m_limit.stop();
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
    }
    Q_EMIT done();
}

} // namespace qv
