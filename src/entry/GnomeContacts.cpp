#include "entry/GnomeContacts.h"

#include "entry/logic/ContactsExport.h"
#include "entry/logic/ReadWork.h"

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
    // The tool reaches the address books through the session bus: without one it is not started.
    if (!hasSessionBus())
        return {};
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
    m_books.clear();
    m_handedOn = 0;

    auto *listing = new ExportToolRun(program, {QStringLiteral("--list-addressbook-folders")}, {m_deadline}, this);
    connect(listing, &ExportToolRun::finished, this, [this, listing, program](const std::optional<QByteArray> &output) {
        listing->deleteLater();
        const QStringList books = output ? addressBookIds(*output) : QStringList();
        if (books.isEmpty()) {
            startBook(program, QString());
        } else {
            for (const QString &book : books)
                startBook(program, book);
        }
        finishOne();
    });
    ++m_running;
    listing->start();
    return true;
}

void GnomeContactsExport::startBook(const QString &program, const QString &bookId)
{
    const size_t book = m_books.size();
    m_books.emplace_back();
    auto *run = new ExportToolRun(program, bookId.isEmpty() ? QStringList() : QStringList{bookId}, {m_deadline}, this);
    connect(run, &ExportToolRun::finished, this, [this, run, book](const std::optional<QByteArray> &cards) {
        run->deleteLater();
        if (!cards) {
            bookOver(book, nullptr);
            return;
        }
        // The cards are read on a worker thread.
        auto *reading = new QFutureWatcher<Rows>(this);
        connect(reading, &QFutureWatcher<Rows>::finished, this, [this, reading, book] {
            reading->deleteLater();
            bookOver(book, reading->result());
        });
        reading->setFuture(QtConcurrent::run([cards = *cards, stop = m_stop] {
            return sharedRows([&] { return addressBookRows(cards, stop.get()); },
                              "An address book is left out of the contact list: its cards could not be read.");
        }));
    });
    ++m_running;
    run->start();
}

void GnomeContactsExport::bookOver(size_t book, const Rows &rows)
{
    // Handed on in the tool's order, so that the list holds the same rows after every read
    // when it reaches its cap.
    m_books[book] = rows;
    for (; m_handedOn < m_books.size() && m_books[m_handedOn]; ++m_handedOn) {
        const Rows ready = std::move(*m_books[m_handedOn]);
        if (ready)
            Q_EMIT bookRead(ready);
    }
    finishOne();
}

void GnomeContactsExport::finishOne()
{
    if (--m_running == 0)
        Q_EMIT done();
}

} // namespace qv
