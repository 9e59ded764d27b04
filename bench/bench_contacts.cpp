// Times the contact list's fill from the contacts folder:
//  - 10,000 one-card files: the full read (walk, read on all cores, keep the contacts with
//    a birthday, sort by first name), beside a plain read of the same files on one thread;
//  - 100,000 one-card files, the window started as the program starts: time until the
//    list is filled, the longest stretch the window's event loop was busy meanwhile, the
//    memory the listed rows keep, and the same for "Refresh list";
//  - a million rows kept of sources that hold more: one pass, beside merging source by
//    source;
//  - a card file of one long line, of short lines without end, and of headers of many
//    quoted values, each beside a good card: the read as a ratio to a plain read of the
//    file, and how soon a stop ends it;
//  - one 200 MB file of 2.7 million tiny cards: the list stops at its cap and the window
//    stays responsive;
//  - cards with CRLF, LF and lone CR line ends, read in memory, and a 20 MB file of
//    bare CRs beside a good card, beside the same of bare LFs;
//  - the address book tool's listing at its largest, read on the window's thread as it
//    comes: a megabyte of short ids, all repeats (so that it is read to its end), and one
//    of distinct ids (read to the book limit).
// "--quick" leaves the 200 MB file out.
#include "BenchSupport.h"
#include "MemoryUse.h"

#include "entry/ContactList.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/ContactsExport.h"
#include "entry/logic/ContactsFolder.h"
#include "entry/logic/ListOrder.h"
#include "entry/logic/VCard.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <time.h>

using namespace qv;

namespace {

constexpr int kRuns = 9;

const char *const kFirst[] = {"Ada",  "émile", "Zoë",   "anna",  "Bob",  "Chidi", "José Luis",
                              "Ayşe", "Kenji", "Leila", "Maria", "Sven", "Tomás", "Jürgen",
                              "Yan",  "Óscar", "Wei",   "Priya", "Nils", "Fatima"};
const char *const kLast[] = {"Lovelace", "Rossi",    "Okafor", "Núñez",     "Berg",  "Ferreira", "Müller",
                             "Öztürk",   "Watanabe", "Haddad", "Lindqvist", "Clark", "Adams",    "Young"};

// count one-card files in 10 (or, from 100,000 on, 100) subfolders; one in ten has no birthday.
void writeFolder(const QString &folder, int count)
{
    QRandomGenerator rng(42);
    const int folders = count >= 100000 ? 100 : 10;
    for (int i = 0; i < count; ++i) {
        const QString dir = folder + QStringLiteral("/book%1").arg(i % folders);
        if (i < folders)
            QDir().mkpath(dir);
        QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + QByteArray::number(i) + "\r\nN:";
        card += QByteArray(kLast[rng.bounded(int(std::size(kLast)))]) + ';' +
                kFirst[rng.bounded(int(std::size(kFirst)))] + ' ' + QByteArray::number(rng.bounded(1000)) +
                ";;;\r\nFN:Someone\r\n";
        card += "EMAIL;TYPE=INTERNET:someone" + QByteArray::number(i) + "@example.org\r\n";
        if (i % 10 != 0)
            card += "BDAY:" + QByteArray::number(1930 + rng.bounded(90)) + '-' +
                    QByteArray::number(1 + rng.bounded(12)).rightJustified(2, '0') + '-' +
                    QByteArray::number(1 + rng.bounded(28)).rightJustified(2, '0') + "\r\n";
        card += "NOTE:A line of notes to give the card an ordinary size\\, as address books write them.\r\n";
        card += "END:VCARD\r\n";
        QFile f(dir + QStringLiteral("/%1.vcf").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(card);
    }
}

// One file of tiny cards, about bytes long, each with a birthday.
qsizetype writeTinyCards(const QString &path, qsizetype bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    qsizetype cards = 0;
    QByteArray block;
    while (f.size() < bytes) {
        block.clear();
        for (int i = 0; i < 10000; ++i, ++cards)
            block += "BEGIN:VCARD\nVERSION:3.0\nN:Last" + QByteArray::number(cards % 9973) + ";First" +
                     QByteArray::number(cards) + "\nBDAY:19" + QByteArray::number(10 + cards % 90) +
                     "0101\nEND:VCARD\n";
        f.write(block);
    }
    return cards;
}

// Tiny cards, about bytes of them, each line ended by eol.
QByteArray tinyCards(qsizetype bytes, const QByteArray &eol)
{
    QByteArray out;
    out.reserve(bytes + 256);
    for (qsizetype i = 0; out.size() < bytes; ++i)
        out += "BEGIN:VCARD" + eol + "VERSION:3.0" + eol + "N:Last" + QByteArray::number(i % 9973) + ";First" +
               QByteArray::number(i) + eol + "BDAY:19" + QByteArray::number(10 + i % 90) + "0101" + eol + "END:VCARD" +
               eol;
    return out;
}

// What a long card holds: a name on one line, short lines with no end of the card, or
// lines whose headers are tens of thousands of empty quoted values.
enum class LongCard { OneLine, ManyLines, QuotedHeaders };

// One card of about bytes, of the kind asked for.
void writeLongCard(const QString &path, qsizetype bytes, LongCard kind)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    const bool oneLine = kind == LongCard::OneLine;
    f.write(oneLine ? "BEGIN:VCARD\r\nBDAY:1970-01-01\r\nN:" : "BEGIN:VCARD\r\nN:Endless;Ed;;;\r\nBDAY:1970-01-01\r\n");
    QByteArray block;
    if (oneLine)
        block = QByteArray(1 << 20, 'x');
    else if (kind == LongCard::QuotedHeaders)
        for (int i = 0; i < 16; ++i)
            block += "X-A;P=" + QByteArray(60000, '"') + ":v\r\n";
    else
        for (int i = 0; block.size() < (1 << 20); ++i)
            block += "NOTE:a note that goes on and on and on" + QByteArray::number(i) + "\r\n";
    while (f.size() < bytes)
        f.write(block);
    if (oneLine)
        f.write("\r\nEND:VCARD\r\n");
}

// The yardstick: every card file of the folder read whole, on one thread, nothing parsed.
void plainRead()
{
    QDirIterator it(contactsFolder(), {QStringLiteral("*.vcf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The window thread's own processor time, in ms.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The longest stretch the event loop of the window's thread was busy: the longest gap
// between the ticks of a one-millisecond timer (so at least 1 ms), and the most processor
// time the thread used within one gap (on a loaded machine a gap also holds the time
// other programs had the processor).
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const double cpu = threadCpuMs();
            m_longest = std::max(m_longest, double(m_sinceTick.nsecsElapsed()) / 1e6);
            m_longestCpu = std::max(m_longestCpu, cpu - m_cpuAtTick);
            m_sinceTick.start();
            m_cpuAtTick = cpu;
        });
        m_sinceTick.start();
        m_cpuAtTick = threadCpuMs();
        m_timer.start();
    }
    double longestMs() const { return m_longest; }
    double longestCpuMs() const { return m_longestCpu; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_cpuAtTick = 0;
    double m_longest = 0;
    double m_longestCpu = 0;
};

// Runs the event loop until the list's folder read is over; the time it took.
double waitForFill(ContactList &list)
{
    QElapsedTimer t;
    t.start();
    while (list.isReadingFolder())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
}

ContactList &contactListOf(dataWIn &w)
{
    return *w.findChild<ContactList *>();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Environment environment;
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/10k")).toLocal8Bit());
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    bool ok = true;

    // 10,000 files: the full read, and a plain read of the same files as the yardstick.
    writeFolder(contactsFolder(), 10000);
    std::vector<double> full, plain;
    qsizetype rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        full.push_back(timeMs([&] { rows = readContactsFolder(contactsFolder()).value_or(ContactTable()).size(); }));
        plain.push_back(timeMs(plainRead));
    }
    std::printf("10,000 one-card files, %lld rows, median of %d runs\n", qlonglong(rows), kRuns);
    std::printf("  full read (walk, read, keep, sort)      %8.1f ms   (target < 300 ms)\n", median(full));
    std::printf("  yardstick: plain read on one thread     %8.1f ms   ratio %.2f\n", median(plain),
                median(full) / median(plain));
    ok = ok && rows == 9000;

    // 100,000 files, the window started as the program starts.
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/100k")).toLocal8Bit());
    writeFolder(contactsFolder(), 100000);
    std::vector<double> full100k, plain100k;
    for (int run = 0; run < 3; ++run) {
        full100k.push_back(timeMs([&] { readContactsFolder(contactsFolder()); }));
        plain100k.push_back(timeMs(plainRead));
    }
    const QString emptyHome = root.path() + QStringLiteral("/empty");
    QDir().mkpath(emptyHome + QStringLiteral("/contacts"));
    {
        const double heapBefore = bench::heapMiB();
        QElapsedTimer sinceStart;
        sinceStart.start();
        bench::startWithSampleChart();
        dataWIn &w = dataWIn::instance();
        const double startedMs = double(sinceStart.nsecsElapsed()) / 1e6;
        LoopWatch watch;
        ContactList &list = contactListOf(w);
        waitForFill(list);
        const double filledMs = double(sinceStart.nsecsElapsed()) / 1e6;
        const double longest = watch.longestMs();
        const double longestCpu = watch.longestCpuMs();
        const int shown = w.control<Listbox>(QStringLiteral("Listbox1"))->rowCount();
        QCoreApplication::processEvents();
        const double heapFilled = bench::heapMiB();

        // "Refresh list" at 100,000 contacts.
        LoopWatch refreshWatch;
        w.readAddressBook();
        const double refreshMs = waitForFill(list);
        const double refreshLongest = refreshWatch.longestMs();
        const double refreshLongestCpu = refreshWatch.longestCpuMs();

        // Sorting the rows by a column, as a click on its heading does (off the window's thread).
        std::vector<double> sorting;
        {
            const std::shared_ptr<const ContactTable> shownRows = list.model().rows();
            for (int run = 0; run < 5; ++run)
                sorting.push_back(timeMs([&] { sortedContacts(*shownRows, 1, Qt::AscendingOrder); }));
        }

        // The same window with an empty list: what the rows keep is the difference.
        qputenv("XDG_DATA_HOME", emptyHome.toLocal8Bit());
        w.readAddressBook();
        waitForFill(list);
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double heapEmpty = bench::heapMiB();

        std::printf("100,000 one-card files, %d rows listed\n", shown);
        std::printf(
            "  full read alone (median of 3)           %8.1f ms   yardstick plain read on one thread %.1f ms, ratio "
            "%.2f\n",
            median(full100k), median(plain100k), median(full100k) / median(plain100k));
        std::printf(
            "  list filled, from start                 %8.1f ms   (target < 1000 ms; window made after %.1f ms)\n",
            filledMs, startedMs);
        std::printf(
            "  longest event-loop stretch meanwhile    %8.1f ms   (target < 50 ms; most thread time in one %.1f ms)\n",
            longest, longestCpu);
        std::printf(
            "  memory kept by the rows                 %8.1f MiB  (target < 25 MiB; heap %.1f -> %.1f, empty %.1f)\n",
            heapFilled - heapEmpty, heapBefore, heapFilled, heapEmpty);
        std::printf(
            "  \"Refresh list\": filled after            %8.1f ms, longest stretch %.1f ms (thread time %.1f ms)\n",
            refreshMs, refreshLongest, refreshLongestCpu);
        std::printf("  sort by last name (median of 5)         %8.1f ms\n", median(sorting));
        ok = ok && shown == 90000;
        w.close();
    }

    // Past the cap: which rows a million-row list keeps of a folder and ten books that
    // hold more, in one pass over the sources, beside merging them source by source.
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false")); // "left out"
        std::vector<std::shared_ptr<const ContactTable>> sources;
        QRandomGenerator rng(7);
        for (int s = 0; s < 11; ++s) {
            ContactTable t;
            for (int i = 0; i < (s == 0 ? 600000 : 60000); ++i)
                t.append(QString(QString::fromUtf8(kFirst[rng.bounded(int(std::size(kFirst)))]) + QString::number(i)),
                         QString::fromUtf8(kLast[rng.bounded(int(std::size(kLast)))]), QStringLiteral("1970-01-01"));
            sources.push_back(std::make_shared<const ContactTable>(std::move(t)));
        }
        std::vector<double> onePass, merges;
        qsizetype kept = 0;
        for (int run = 0; run < 3; ++run) {
            onePass.push_back(timeMs([&] {
                kept = firstRowsBySource(sources, kMaxListedContacts, 0, Qt::AscendingOrder, ContactTable()).size();
            }));
            merges.push_back(timeMs([&] {
                ContactTable t;
                for (const auto &source : sources)
                    t = mergedContacts(t, *source, 0, Qt::AscendingOrder);
            }));
        }
        QLoggingCategory::setFilterRules(QString());
        std::printf("1,200,000 rows of a folder and ten books, %lld kept (median of 3)\n", qlonglong(kept));
        std::printf("  kept in one pass over the sources       %8.1f ms   merged source by source %.1f ms\n",
                    median(onePass), median(merges));
        ok = ok && kept == kMaxListedContacts;
    }

    // One card file of one long line, one of a card that never ends and one of headers of
    // quoted values, each beside a good card: the read beside a plain read of the same
    // files, and how long a read goes on once the stop is set at points through it.
    const qsizetype longBytes = qsizetype(quick ? 64 : 250) << 20;
    for (const LongCard kind : {LongCard::OneLine, LongCard::ManyLines, LongCard::QuotedHeaders}) {
        const bool oneLine = kind == LongCard::OneLine;
        qputenv("XDG_DATA_HOME", (root.path() + u'/' + QString::number(int(kind))).toLocal8Bit());
        QDir().mkpath(contactsFolder());
        writeLongCard(contactsFolder() + QStringLiteral("/long.vcf"), longBytes, kind);
        QFile good(contactsFolder() + QStringLiteral("/good.vcf"));
        if (good.open(QIODevice::WriteOnly))
            good.write("BEGIN:VCARD\r\nN:Good;Gina;;;\r\nBDAY:1980-02-03\r\nEND:VCARD\r\n");
        good.close();
        std::vector<double> reads, plains;
        for (int run = 0; run < 3; ++run) {
            reads.push_back(
                timeMs([&] { rows = readContactsFolder(contactsFolder()).value_or(ContactTable()).size(); }));
            plains.push_back(timeMs(plainRead));
        }
        double worstStop = 0;
        for (const double at : {0.2, 0.5, 0.8}) {
            std::atomic<bool> stop{false};
            QElapsedTimer sinceStop;
            std::thread reading([&] { readContactsFolder(contactsFolder(), &stop); });
            std::this_thread::sleep_for(std::chrono::microseconds(qint64(median(reads) * at * 1000)));
            sinceStop.start();
            stop = true;
            reading.join();
            worstStop = std::max(worstStop, double(sinceStop.nsecsElapsed()) / 1e6);
        }
        std::printf("one card file of %lld MB %s, beside a good card, %lld rows\n", qlonglong(longBytes >> 20),
                    oneLine                           ? "on one line (a name)"
                    : kind == LongCard::QuotedHeaders ? "of lines of 30,000 empty quoted values each"
                                                      : "of short lines that never ends",
                    qlonglong(rows));
        std::printf("  read (median of 3)                      %8.1f ms   yardstick plain read %.1f ms, ratio %.2f\n",
                    median(reads), median(plains), median(reads) / median(plains));
        std::printf("  stop set 20/50/80%% in: longest to end   %8.1f ms\n", worstStop);
        ok = ok && rows == (oneLine ? 2 : 1);
        QFile::remove(contactsFolder() + QStringLiteral("/long.vcf"));
    }

    // Line ends: the same cards with each kind, read in memory, and a file of 20 MB of
    // empty lines beside a good card, the lines ended by a lone CR and, as the yardstick,
    // by LF.
    {
        const qsizetype bytes = qsizetype(64) << 20;
        double crlfMs = 0;
        for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
            const QByteArray cards = tinyCards(bytes, eol);
            std::vector<double> reads;
            for (int run = 0; run < 3; ++run)
                reads.push_back(timeMs([&] { readVCards(cards, [](Contact &&) { return true; }); }));
            const double ms = median(reads);
            if (eol == "\r\n")
                crlfMs = ms;
            std::printf("64 MB of tiny cards, %-4s line ends      %8.1f ms   %.1f MB/s, ratio to CRLF %.2f\n",
                        eol == "\r\n" ? "CRLF"
                        : eol == "\n" ? "LF"
                                      : "CR",
                        ms, double(cards.size()) / (1 << 20) / (ms / 1e3), ms / crlfMs);
        }
        qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/ends")).toLocal8Bit());
        QDir().mkpath(contactsFolder());
        QFile good(contactsFolder() + QStringLiteral("/good.vcf"));
        if (good.open(QIODevice::WriteOnly))
            good.write("BEGIN:VCARD\r\nN:Good;Gina;;;\r\nBDAY:1980-02-03\r\nEND:VCARD\r\n");
        good.close();
        double bareMs[2] = {};
        for (const char end : {'\r', '\n'}) {
            QFile bare(contactsFolder() + QStringLiteral("/bare.vcf"));
            if (bare.open(QIODevice::WriteOnly))
                bare.write(QByteArray(20 << 20, end));
            bare.close();
            std::vector<double> reads;
            for (int run = 0; run < 3; ++run)
                reads.push_back(
                    timeMs([&] { rows = readContactsFolder(contactsFolder()).value_or(ContactTable()).size(); }));
            bareMs[end == '\n'] = median(reads);
            ok = ok && rows == 1;
        }
        std::printf("20 MB of bare CRs beside a good card      %8.1f ms   yardstick bare LFs %.1f ms, ratio %.2f\n",
                    bareMs[0], bareMs[1], bareMs[0] / bareMs[1]);
    }

    // The listing, as the tool's output comes: in pieces of 64 kB (what a pipe holds).
    for (const bool repeats : {true, false}) {
        QByteArray listing;
        for (int i = 0; listing.size() < kMaxListingBytes - 16; ++i)
            listing += "\"" + QByteArray::number(repeats ? i % 50 : i, 36) + "\"\n";
        std::vector<double> reads;
        double longestPiece = 0;
        qsizetype ids = 0;
        for (int run = 0; run < kRuns; ++run) {
            reads.push_back(timeMs([&] {
                AddressBookListing read(GnomeContactsExport::kMaxAddressBooks);
                for (qsizetype at = 0; at < listing.size(); at += 65536) {
                    QElapsedTimer piece;
                    piece.start();
                    const bool more =
                        read.add(QByteArrayView(listing).sliced(at, std::min<qsizetype>(65536, listing.size() - at)));
                    longestPiece = std::max(longestPiece, double(piece.nsecsElapsed()) / 1e6);
                    if (!more)
                        break;
                }
                read.finish();
                ids = read.ids().size();
            }));
        }
        std::printf("address book listing of %lld kB, %s, %lld ids kept, median of %d runs\n",
                    qlonglong(listing.size() >> 10), repeats ? "50 ids repeated" : "distinct ids", qlonglong(ids),
                    kRuns);
        std::printf("  read                                    %8.2f ms   longest piece %.2f ms (target < 10 ms)\n",
                    median(reads), longestPiece);
        ok = ok && ids == (repeats ? 50 : GnomeContactsExport::kMaxAddressBooks);
    }

    if (!quick) {
        // One file of 200 MB of tiny cards.
        const QString bigHome = root.path() + QStringLiteral("/big");
        qputenv("XDG_DATA_HOME", bigHome.toLocal8Bit());
        QDir().mkpath(contactsFolder());
        const qsizetype cards = writeTinyCards(contactsFolder() + QStringLiteral("/all.vcf"), qsizetype(200) << 20);
        malloc_trim(0);
        bench::resetPeakRss();
        LoopWatch watch;
        dataWIn &w = dataWIn::instance();
        const double filledMs = waitForFill(contactListOf(w));
        const int shown = w.control<Listbox>(QStringLiteral("Listbox1"))->rowCount();
        std::printf("one 200 MB file of %lld tiny cards, %d rows listed (cap %lld)\n", qlonglong(cards), shown,
                    qlonglong(kMaxListedContacts));
        std::printf("  list filled after                       %8.1f ms\n", filledMs);
        std::printf("  longest event-loop stretch meanwhile    %8.1f ms (most thread time in one %.1f ms)\n",
                    watch.longestMs(), watch.longestCpuMs());
        std::printf("  peak resident memory                    %8.1f MiB\n", bench::peakRssMiB());
        ok = ok && shown == kMaxListedContacts;
        w.close();
    }
    return ok ? 0 : 1;
}
