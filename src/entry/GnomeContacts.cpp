#include "entry/GnomeContacts.h"

#include "entry/logic/ContactsExport.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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

GnomeContactsExport::GnomeContactsExport(QObject *parent) : QObject(parent) {}

GnomeContactsExport::~GnomeContactsExport()
{
    m_stop->store(true);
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

bool GnomeContactsExport::start()
{
    const QString program = exportProgram();
    if (program.isEmpty() || isRunning())
        return false;
    m_deadline = QDeadlineTimer(timeLimitOverride() > 0 ? timeLimitOverride() : kTimeLimitMs);

    using Listing = std::optional<QStringList>;
    auto *listing = new QFutureWatcher<Listing>(this);
    connect(listing, &QFutureWatcher<Listing>::finished, this, [this, listing, program] {
        listing->deleteLater();
        const Listing books = listing->result();
        if (!m_stop->load()) {
            if (books && !books->isEmpty()) {
                for (const QString &book : *books)
                    startBook(program, book);
            } else {
                startBook(program, QString());
            }
        }
        finishOne();
    });
    ++m_running;
    listing->setFuture(QtConcurrent::run([program, stop = m_stop, deadline = m_deadline] {
        return listAddressBooks(program, ExportLimits{deadline, stop.get()});
    }));
    return true;
}

void GnomeContactsExport::startBook(const QString &program, const QString &bookId)
{
    using Rows = std::shared_ptr<const ContactTable>;
    auto *book = new QFutureWatcher<Rows>(this);
    connect(book, &QFutureWatcher<Rows>::finished, this, [this, book] {
        book->deleteLater();
        if (const Rows rows = book->result(); rows && !m_stop->load())
            Q_EMIT bookRead(rows);
        finishOne();
    });
    ++m_running;
    book->setFuture(QtConcurrent::run([program, bookId, stop = m_stop, deadline = m_deadline]() -> Rows {
        std::optional<ContactTable> rows = exportAddressBook(program, bookId, ExportLimits{deadline, stop.get()});
        return rows ? std::make_shared<const ContactTable>(std::move(*rows)) : nullptr;
    }));
}

void GnomeContactsExport::finishOne()
{
    if (--m_running == 0)
        Q_EMIT done();
}

} // namespace qv
