#include "entry/GnomeContacts.h"

#include "entry/logic/ContactsExport.h"
#include "entry/logic/ReadWork.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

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
    m_program = program;
    m_timeLimitMs = timeLimitOverride() > 0 ? timeLimitOverride() : kTimeLimitMs;
    m_books.clear();
    m_nextBook = 0;

    // Read as it comes, on this thread: it is at most a megabyte, and ends once it lists
    // more books than are read.
    auto ids = std::make_shared<AddressBookListing>(kMaxAddressBooks);
    auto *listing = new ExportToolRun(program, {QStringLiteral("--list-addressbook-folders")},
                                      {m_timeLimitMs, kMaxListingBytes, nullptr}, this);
    listing->setReader([ids](QByteArrayView piece) { return ids->add(piece); });
    connect(listing, &ExportToolRun::finished, this, [this, listing, ids](const std::optional<ExportOutput> &output) {
        listing->deleteLater();
        if (!output) {
            listed({});
            return;
        }
        ids->finish();
        if (ids->full())
            qWarning("The address book tool lists more than %d address books: the contact list reads the first %d.",
                     kMaxAddressBooks, kMaxAddressBooks);
        listed(ids->ids());
    });
    ++m_running;
    listing->start();
    return true;
}

void GnomeContactsExport::listed(const QStringList &books)
{
    m_books = books.isEmpty() ? QStringList{QString()} : books;
    startBooks();
    finishOne();
}

void GnomeContactsExport::startBooks()
{
    while (m_exporting < kExportsAtOnce && m_nextBook < m_books.size()) {
        const int book = m_nextBook++;
        startBook(book, m_books[book]);
    }
}

void GnomeContactsExport::startBook(int book, const QString &bookId)
{
    auto *run = new ExportToolRun(m_program, exportArguments(bookId), {m_timeLimitMs, kMaxCardBytes, m_budget}, this);
    connect(run, &ExportToolRun::finished, this, [this, run, book](const std::optional<ExportOutput> &cards) {
        run->deleteLater();
        --m_exporting;
        startBooks();
        if (!cards) {
            finishOne();
            return;
        }
        // The cards are read on a worker thread.
        auto *reading = new QFutureWatcher<Rows>(this);
        connect(reading, &QFutureWatcher<Rows>::finished, this, [this, reading, book] {
            reading->deleteLater();
            if (const Rows rows = reading->result())
                Q_EMIT bookRead(rows, book);
            finishOne();
        });
        reading->setFuture(QtConcurrent::run([cards = *cards, stop = m_stop] {
            return sharedRows([&] { return addressBookRows(cards, stop.get()); },
                              "An address book is left out of the contact list: its cards could not be read.");
        }));
    });
    ++m_running;
    ++m_exporting;
    run->start();
}

void GnomeContactsExport::finishOne()
{
    if (--m_running == 0)
        Q_EMIT done();
}

} // namespace qv
