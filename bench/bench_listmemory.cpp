// What the contact list holds while large address books come in: a stand-in export tool
// lists books of 1.5 million tiny cards each (distinct contacts, more than the list's cap
// of a million each), and the list is filled as the window fills it. Measured: the peak
// resident memory of the fill (VmHWM), the peak of the heap in use (sampled every 10 ms),
// the rows shown, and the time to the end of the fill, beside a yardstick timed in the
// same run (a sort of a million rows by first name); and, beside it, a merge of a book into
// a full list and the cut of the sources that follows each merge. Three fills:
//  - the books come one after another, 3 s apart (as a slow service gives them): what the
//    list keeps of the books read, with no export under way beside it;
//  - all at once: the exports' own output and the books' rows in the reading are the most;
//  - the book listed first comes last, 6 s after the others.
// "--books=N" and "--cards=N" change the load; "--only=spaced|together|late" runs one fill.
#include "BenchSupport.h"
#include "MemoryUse.h"

#include "entry/ContactList.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/ListOrder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace qv;

namespace {

// A book of count tiny cards, each a contact of its own.
void writeBook(const QString &path, int book, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray block;
    for (int i = 0; i < count;) {
        block.clear();
        for (int n = 0; n < 10000 && i < count; ++n, ++i)
            block += "BEGIN:VCARD\nN:Book" + QByteArray::number(book) + ";First" + QByteArray::number(i) + "\nBDAY:19" +
                     QByteArray::number(10 + i % 90) + "0101\nEND:VCARD\n";
        f.write(block);
    }
}

// Runs the event loop until the export is over and every merge, sort and rebuild too, and
// the work done is deleted, as the window's event loop deletes it.
void waitForFill(dataWIn &w)
{
    while (w.findChild<GnomeContactsExport *>())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    do {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (QThreadPool::globalInstance()->activeThreadCount() > 0);
}

int option(const QStringList &args, const QString &name, int fallback)
{
    for (const QString &a : args)
        if (a.startsWith(name))
            return a.mid(name.size()).toInt();
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Environment environment;
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/home")).toLocal8Bit());
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false")); // "left out"
    const int books = option(app.arguments(), QStringLiteral("--books="), 6);
    const int cards = option(app.arguments(), QStringLiteral("--cards="), 1500000);
    QString only;
    for (const QString &a : app.arguments())
        if (a.startsWith(QLatin1String("--only=")))
            only = a.mid(7);

    const QString dir = root.path() + QStringLiteral("/books");
    QDir().mkpath(dir);
    QByteArray listing;
    for (int b = 0; b < books; ++b) {
        writeBook(dir + QStringLiteral("/b%1.vcf").arg(b), b, cards);
        listing += "\"b" + QByteArray::number(b) + "\",\"Book\",1\n";
    }
    {
        QFile f(dir + QStringLiteral("/listing"));
        if (f.open(QIODevice::WriteOnly))
            f.write(listing);
    }
    // "late" in the folder: the first book waits until the others are in.
    const QString program = dir + QStringLiteral("/addressbook-export");
    {
        QFile f(program);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\ncd '" + dir.toUtf8() +
                    "'\n[ \"$1\" = --list-addressbook-folders ] && exec cat listing\n"
                    "case $(cat mode) in\n"
                    "spaced) sleep $((${2#b} * 3)) ;;\n"
                    "late) [ \"$2\" = b0 ] && sleep 6 ;;\n"
                    "esac\nexec cat \"$2.vcf\"\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // The yardstick: a million rows sorted by first name.
    ContactTable million;
    for (int i = 0; i < 1000000; ++i)
        million.append(QStringLiteral("First%1").arg(qint64(i) * 7919 % 1000000), QStringLiteral("Book0"),
                       QStringLiteral("1970-01-01"));
    QElapsedTimer t;
    t.start();
    sortedContacts(million, 0, Qt::AscendingOrder);
    const double yardstickMs = double(t.nsecsElapsed()) / 1e6;

    // What a merge of a book costs beside the cut of the sources that follows it: a book of
    // cards rows merged into a full list, and the cut of two such books, the first of which
    // fills the list (cut to a million rows) and leaves none of the second.
    double mergeMs = 0;
    double cutMs = 0;
    {
        const auto book = [cards](int b) {
            auto rows = std::make_shared<ContactTable>();
            for (int i = 0; i < cards; ++i)
                rows->append(QStringLiteral("First%1").arg(i), QStringLiteral("Book%1").arg(b),
                             QStringLiteral("1970-01-01"));
            return std::shared_ptr<const ContactTable>(std::move(rows));
        };
        const std::vector<std::shared_ptr<const ContactTable>> sources{book(0), book(1)};
        t.start();
        mergedContacts(million, *sources[0], 0, Qt::AscendingOrder);
        mergeMs = double(t.nsecsElapsed()) / 1e6;
        t.start();
        keepableRows(sources, kMaxListedContacts);
        cutMs = double(t.nsecsElapsed()) / 1e6;
    }
    million = ContactTable();
    std::fflush(stdout);

    // No export tool at the window's own fill; the books come with the fills measured.
    GnomeContactsExport::setExportProgramForTesting(dir + QStringLiteral("/none"));
    bench::startWithSampleChart();
    dataWIn &w = dataWIn::instance();
    waitForFill(w);
    GnomeContactsExport::setExportProgramForTesting(program);
    GnomeContactsExport::setTimeLimitForTesting(600000);
    std::printf("%d books of %d tiny cards each, distinct contacts; list cap %lld\n", books, cards,
                qlonglong(kMaxListedContacts));
    std::printf("  yardstick: a million rows sorted by first name  %8.1f ms\n", yardstickMs);
    std::printf("  a book merged into a full list                %8.1f ms   ratio to yardstick %.2f\n", mergeMs,
                mergeMs / yardstickMs);
    std::printf("  the cut after it (two books, the first fills)  %8.1f ms   ratio to yardstick %.2f\n", cutMs,
                cutMs / yardstickMs);
    const char *const modes[] = {"spaced", "together", "late"};
    for (const char *mode : modes) {
        if (!only.isEmpty() && only != QLatin1String(mode))
            continue;
        {
            QFile f(dir + QStringLiteral("/mode"));
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(mode);
        }
        malloc_trim(0);
        bench::resetPeakRss();
        double peakHeap = bench::heapMiB();
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, &sample,
                         [&peakHeap] { peakHeap = std::max(peakHeap, bench::heapMiB()); });
        sample.start(10);
        const double heapBefore = bench::heapMiB();
        t.start();
        w.readAddressBook();
        // The heap as each book comes in (after the list has taken it): what the list keeps
        // of the books before it, the book, and the work under way.
        double atBook = 0;
        if (auto *job = w.findChild<GnomeContactsExport *>())
            QObject::connect(job, &GnomeContactsExport::bookRead, &sample,
                             [&atBook] { atBook = std::max(atBook, bench::heapMiB()); });
        waitForFill(w);
        const double fillMs = double(t.nsecsElapsed()) / 1e6;
        sample.stop();
        const int shown = w.control<Listbox>(QStringLiteral("Listbox1"))->rowCount();
        std::printf("%s\n", QLatin1String(mode) == QLatin1String("spaced") ? "the books one after another, 3 s apart"
                            : QLatin1String(mode) == QLatin1String("together") ? "the books all at once"
                                                                               : "the book listed first 6 s late");
        std::printf("  peak resident memory (VmHWM)                 %8.1f MiB\n", bench::peakRssMiB());
        std::printf("  peak heap in use                             %8.1f MiB (%.1f at the start)\n", peakHeap,
                    heapBefore);
        std::printf("  heap in use as a book comes in, the most     %8.1f MiB\n", atBook);
        std::printf("  heap in use once the fill is over            %8.1f MiB\n", bench::heapMiB());
        std::printf("  rows shown                                   %8d\n", shown);
        std::printf("  fill, to the last merge or rebuild            %8.1f ms   ratio to yardstick %.1f\n", fillMs,
                    fillMs / yardstickMs);
        std::fflush(stdout);
    }
    w.close();
    return 0;
}
