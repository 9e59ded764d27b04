#include "entry/GnomeContacts.h"

#include "entry/logic/ContactsExport.h"
#include "entry/logic/ReadWork.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

#include <algorithm>
#include <utility>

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

struct SizeLimit
{
    qint64 bytes = 0;
    bool budgeted = true;
};

SizeLimit &sizeLimitOverride()
{
    static SizeLimit limit;
    return limit;
}

// What is held for a book that waited for room, at least: a waiting book runs anew with
// twice what it printed held for it, so that it need not wait often.
constexpr qint64 kLeastHeldForAWaitingBook = qint64(1) << 20;

// What happened to a listing that ended badly, as standard error tells it.
QByteArray listingEndWords(ExportToolRun::Outcome outcome)
{
    switch (outcome) {
    case ExportToolRun::Outcome::TimedOut:
        return "ran past its time limit";
    case ExportToolRun::Outcome::TooBig:
        return "printed more than " + QByteArray::number(kMaxListingBytes >> 20) + " MB";
    case ExportToolRun::Outcome::OutOfMemory:
        return "could not be read (memory ran out)";
    default:
        return "failed";
    }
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

void GnomeContactsExport::setSizeLimitForTesting(qint64 bytes, bool budgeted)
{
    sizeLimitOverride() = {bytes, budgeted};
}

bool GnomeContactsExport::start()
{
    const QString program = exportProgram();
    if (program.isEmpty() || isRunning())
        return false;
    m_program = program;
    m_timeLimitMs = timeLimitOverride() > 0 ? timeLimitOverride() : kTimeLimitMs;
    const SizeLimit sizeLimit = sizeLimitOverride();
    m_maxBookBytes = sizeLimit.bytes > 0 ? sizeLimit.bytes : kMaxCardBytes;
    // Twice the largest book: one always fits.
    m_budget = sizeLimit.budgeted ? std::make_shared<ExportBudget>(2 * m_maxBookBytes) : nullptr;
    m_books.clear();
    m_held.clear();
    m_waiting.clear();
    m_runs.clear();

    // Read as it comes, on this thread: it is at most a megabyte, and ends once it lists
    // more books than are read.
    auto ids = std::make_shared<AddressBookListing>(kMaxAddressBooks);
    ExportLimits limits;
    limits.timeLimitMs = m_timeLimitMs;
    limits.maxBytes = kMaxListingBytes;
    limits.quiet = true; // told here, as the listing's
    auto *listing = new ExportToolRun(program, {QStringLiteral("--list-addressbook-folders")}, limits, this);
    listing->setReader([ids](QByteArrayView piece) { return ids->add(piece); });
    connect(listing, &ExportToolRun::finished, this, [this, listing, ids](const std::optional<ExportOutput> &output) {
        listing->deleteLater();
        if (output) {
            ids->finish();
            if (ids->full())
                qWarning("The address book tool lists more than %d address books: the contact list reads the first %d.",
                         kMaxAddressBooks, kMaxAddressBooks);
        } else {
            // The books named before are read all the same.
            ids->abandon();
            const QByteArray what = listingEndWords(listing->outcome());
            if (ids->ids().isEmpty())
                qWarning(
                    "The address book tool's listing of the address books %s before it named one: the default "
                    "address book is read.",
                    what.constData());
            else
                qWarning(
                    "The address book tool's listing of the address books %s: the %lld address books it named "
                    "before are read.",
                    what.constData(), qlonglong(ids->ids().size()));
        }
        if (ids->unpassable() > 0)
            qWarning(
                "The address book tool lists %lld ids that hold a NUL byte or are not UTF-8 text, which cannot "
                "be passed to it as listed: those address books are left out.",
                qlonglong(ids->unpassable()));
        listed(ids->ids());
    });
    ++m_running;
    listing->start();
    return true;
}

void GnomeContactsExport::listed(const QStringList &books)
{
    m_books = books.isEmpty() ? QStringList{QString()} : books;
    m_held = QList<qint64>(m_books.size(), 0);
    m_runs = QList<ExportToolRun *>(m_books.size(), nullptr);
    m_waiting.clear();
    for (int book = 0; book < m_books.size(); ++book)
        m_waiting.append(book);
    m_running += int(m_books.size());
    startBooks();
    finishOne();
}

void GnomeContactsExport::startBooks()
{
    while (m_exporting < kExportsAtOnce && !m_waiting.isEmpty()) {
        // A book that waits for room keeps the books after it waiting too, so that they
        // never take the room it waits for.
        const int book = m_waiting.front();
        if (m_budget && m_held[book] > m_budget->room())
            return;
        m_waiting.removeFirst();
        startBook(book);
    }
}

void GnomeContactsExport::startBook(int book)
{
    ExportLimits limits;
    limits.timeLimitMs = m_timeLimitMs;
    limits.maxBytes = m_maxBookBytes;
    limits.budget = m_budget;
    limits.reserved = m_held[book];
    limits.quiet = true; // told here, by the book's id
    auto *run = new ExportToolRun(m_program, exportArguments(m_books[book]), limits, this);
    connect(run, &ExportToolRun::finished, this,
            [this, run, book](const std::optional<ExportOutput> &cards) { exported(run, book, cards); });
    if (m_budget)
        run->setRoomMaker([this, book] { return makeRoom(book); });
    m_runs[book] = run;
    ++m_exporting;
    run->start();
}

void GnomeContactsExport::exported(ExportToolRun *run, int book, const std::optional<ExportOutput> &cards)
{
    run->deleteLater();
    m_runs[book] = nullptr;
    --m_exporting;
    const QByteArray id = m_books[book].toUtf8();
    switch (run->outcome()) {
    case ExportToolRun::Outcome::Exported:
        break;
    case ExportToolRun::Outcome::NoRoom:
        // Ended to make room (by itself, or for a book listed before it); runs anew once
        // twice what it printed fits, before the books listed after it. It holds more each
        // time, up to the most a book may print, which always fits once the books listed
        // before it are over and read: none is left to end it, and it asks for no more.
        m_held[book] =
            std::min(m_maxBookBytes, std::max({2 * run->bytesRead(), 2 * m_held[book], kLeastHeldForAWaitingBook}));
        m_waiting.insert(std::lower_bound(m_waiting.begin(), m_waiting.end(), book), book);
        startBooks();
        return;
    case ExportToolRun::Outcome::TooBig:
        qWarning("The address book \"%s\" printed more than %lld MB: its contacts are left out.", id.constData(),
                 qlonglong(m_maxBookBytes >> 20));
        break;
    case ExportToolRun::Outcome::OutOfMemory:
        qWarning("The address book \"%s\" is left out: it is too big to read (memory ran out).", id.constData());
        break;
    default:
        break;
    }
    if (!cards) {
        startBooks();
        finishOne();
        return;
    }
    // The cards are read on a worker thread; what they hold of the budget stays held until
    // their rows are built and the cards freed.
    auto hold = std::make_shared<BudgetHold>(run->takeHold());
    auto *reading = new QFutureWatcher<Rows>(this);
    connect(reading, &QFutureWatcher<Rows>::finished, this, [this, reading, book, hold] {
        reading->deleteLater();
        hold->release();
        if (const Rows rows = reading->result())
            Q_EMIT bookRead(rows, book);
        startBooks();
        finishOne();
    });
    auto output = std::make_shared<ExportOutput>(*cards);
    reading->setFuture(QtConcurrent::run([output, stop = m_stop, id] {
        // Freed here, before the read is reported over.
        const ExportOutput read = std::exchange(*output, ExportOutput());
        return sharedRows([&] { return addressBookRows(read, stop.get()); },
                          qPrintable(QStringLiteral("The address book \"%1\" is left out: it is too big to read "
                                                    "(memory ran out).")
                                         .arg(QString::fromUtf8(id))));
    }));
    startBooks();
}

bool GnomeContactsExport::makeRoom(int asker)
{
    // A run ended here is over at once, and gives back what it held: the next call looks
    // past it. The books exported and being read into rows are never ended.
    for (qsizetype book = m_runs.size() - 1; book > asker; --book) {
        ExportToolRun *run = m_runs[book];
        if (run && run->outcome() == ExportToolRun::Outcome::Running) {
            run->giveWay();
            return true;
        }
    }
    return false;
}

void GnomeContactsExport::finishOne()
{
    if (--m_running == 0)
        Q_EMIT done();
}

} // namespace qv
