// Measures GNOME's address books read through a stand-in "addressbook-export", at the
// level of the exports (GnomeContactsExport): the rows of each book are counted as they
// come and dropped, as a list that keeps none would, so that the memory measured is what
// the exports and the reading hold. Each case runs in a process of its own (this program
// again), whose peak memory (VmHWM) it reports at its end:
//  - three books of 200 MB printed at once;
//  - two books that print 255 MiB and hang, beside six books of 5 MiB;
//  - eight books of 200 MB printed at once, and eight that print three seconds apart (with a
//    time limit of a minute), the last also under "ulimit -v 3000000";
//  - a listing that names three books and then hangs;
//  - eight books whose tool ignores SIGTERM and leaves a child holding its output: how
//    long the exports take to go, and whether a child runs on after the program ends.
// Each case also tells how many times the books were exported (the reruns' output is
// thrown away).
// The export tool's time limit is the program's own (10 s) unless told.
// Usage: bench_exports [--runner <an older build of this program>] [case ...]   (no case: all)
#include "MemoryUse.h"

#include "entry/GnomeContacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace qv;

namespace {

// Cards of about bytes, each with a birthday, the names numbered from the tag.
void writeCards(const QString &path, qint64 bytes, const QByteArray &tag)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray block;
    for (qint64 n = 0; f.size() < bytes;) {
        block.clear();
        for (int i = 0; i < 10000; ++i, ++n) {
            const QByteArray number = QByteArray::number(n);
            block += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + tag + number + " Name\r\nN:Name;" + tag + number +
                     ";;;\r\nBDAY:19" + QByteArray::number(10 + n % 90) + "-0" + QByteArray::number(1 + n % 9) + "-1" +
                     QByteArray::number(n % 9) + "\r\nEND:VCARD\r\n";
        }
        f.write(block.first(std::min<qint64>(block.size(), bytes - f.size())));
    }
    // The last card whole.
    f.write("\r\nEND:VCARD\r\n");
}

void writeProgram(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// One case, in this process: the books of the stand-in in dir, read until done or
// timeoutS seconds; a line of what came.
int runCase(const QString &name, const QString &dir, int timeoutS, int timeLimitMs)
{
    GnomeContactsExport::setExportProgramForTesting(dir + QStringLiteral("/addressbook-export"));
    GnomeContactsExport::setTimeLimitForTesting(timeLimitMs);
    auto *job = new GnomeContactsExport;
    int books = 0;
    qint64 rows = 0;
    qint64 lastBookMs = -1;
    bool done = false;
    QElapsedTimer timer;
    QObject::connect(job, &GnomeContactsExport::bookRead, job, [&](const std::shared_ptr<const ContactTable> &r, int) {
        ++books;
        rows += r->size();
        lastBookMs = timer.elapsed();
    });
    QObject::connect(job, &GnomeContactsExport::done, job, [&] {
        done = true;
        QCoreApplication::quit();
    });
    QTimer::singleShot(timeoutS * 1000, job, [] { QCoreApplication::quit(); });
    timer.start();
    if (!job->start()) {
        std::printf("%s: no start\n", qPrintable(name));
        return 1;
    }
    QCoreApplication::exec();
    const qint64 endMs = timer.elapsed();
    QElapsedTimer gone;
    gone.start();
    delete job;
    std::printf(
        "%-10s books read %d, rows %lld, last book at %.1f s, done %s at %.1f s, "
        "exports gone in %lld ms, VmHWM %.2f GB\n",
        qPrintable(name), books, rows, lastBookMs / 1000.0, done ? "yes" : "no", endMs / 1000.0, gone.elapsed(),
        bench::peakRssMiB() * 1024 / 1e6);
    std::fflush(stdout);
    return 0;
}

// The stand-in's script: the listing, then each book by its id after "--", each run of a
// book noted in the file runs.
QByteArray tool(const QByteArray &listing, const QByteArray &books)
{
    return "cd \"$(dirname \"$0\")\"\ncase \"$1\" in\n--list-addressbook-folders) " + listing +
           " ;;\n--) echo \"$2\" >> runs; case \"$2\" in\n" + books + "    esac ;;\nesac\n";
}

QByteArray listingOf(const QStringList &ids)
{
    QByteArray printf = "printf '";
    for (const QString &id : ids)
        printf += '"' + id.toUtf8() + "\",\"Book\",1\\n";
    return printf + "'";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--case"))
        return runCase(args.value(1), args.value(2), args.value(3).toInt(), args.value(4).toInt());
    // The cases may be run by another build of this program (an older one, to compare).
    QString runner = QCoreApplication::applicationFilePath();
    if (args.value(0) == QLatin1String("--runner")) {
        runner = args.value(1);
        args = args.mid(2);
    }

    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QStringList all{"three", "hang", "eight", "staggered", "staggered-ulimit", "listhang", "children"};
    if (args.isEmpty())
        args = all;
    std::printf("Writing the books...\n");
    std::fflush(stdout);
    writeCards(root + QStringLiteral("/200.vcf"), 200'000'000, "B");
    writeCards(root + QStringLiteral("/255.vcf"), (qint64(255) << 20) - 100, "H");
    writeCards(root + QStringLiteral("/5.vcf"), qint64(5) << 20, "S");

    const auto ids = [](const char *prefix, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l.append(QString::fromLatin1(prefix) + QString::number(i));
        return l;
    };
    for (const QString &name : std::as_const(args)) {
        const QString dir = root + u'/' + name;
        QDir().mkpath(dir);
        int timeout = 90;
        int timeLimitMs = 0; // the program's own
        QByteArray program;
        if (name == QLatin1String("one")) {
            program = tool(listingOf(ids("b", 1)), "    *) cat ../200.vcf ;;\n");
        } else if (name == QLatin1String("three")) {
            program = tool(listingOf(ids("b", 3)), "    *) cat ../200.vcf ;;\n");
        } else if (name == QLatin1String("hang")) {
            // The small books print once the large ones have.
            QDir().mkpath(dir + QStringLiteral("/hung"));
            program = tool(listingOf(ids("h", 2) + ids("s", 6)),
                           "    h*) cat ../255.vcf; touch hung/$$; exec sleep 60 ;;\n"
                           "    *) while [ $(ls hung | wc -l) -lt 2 ]; do sleep 0.5; done; cat ../5.vcf ;;\n");
        } else if (name == QLatin1String("eight")) {
            program = tool(listingOf(ids("b", 8)), "    *) cat ../200.vcf ;;\n");
        } else if (name.startsWith(QLatin1String("staggered"))) {
            // Three seconds apart (the first time each runs): each is read before the next
            // starts, so that the exports running never hold much together. The time limit
            // is a minute, so that the wait does not count against the later books.
            program = tool(listingOf(ids("", 8)),
                           "    *) [ -e started.$2 ] || { touch started.$2; sleep $(($2 * 3)); }; cat ../200.vcf ;;\n");
            timeLimitMs = 60000;
        } else if (name == QLatin1String("listhang")) {
            program = tool(listingOf(ids("s", 3)) + "; exec sleep 60", "    *) cat ../5.vcf ;;\n");
            timeout = 30;
        } else if (name == QLatin1String("children")) {
            program = tool(listingOf(ids("c", 8)),
                           "    *) trap '' TERM; (trap '' TERM; exec sleep 60) & echo $! >> children; "
                           "cat ../5.vcf; sleep 60 ;;\n");
            timeout = 3;
        } else {
            std::printf("no case %s\n", qPrintable(name));
            continue;
        }
        writeProgram(dir + QStringLiteral("/addressbook-export"), program);
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        const QStringList caseArgs{QStringLiteral("--case"), name, dir, QString::number(timeout),
                                   QString::number(timeLimitMs)};
        if (name.endsWith(QLatin1String("-ulimit")))
            run.start(
                QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v 3000000; exec \"$0\" \"$@\""), runner} +
                    caseArgs);
        else
            run.start(runner, caseArgs);
        run.waitForFinished(-1);
        if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            std::printf("%-10s ended badly: %s %d\n", qPrintable(name),
                        run.exitStatus() == QProcess::NormalExit ? "exit code" : "signal", run.exitCode());
        // Every run of a book past its first is one that was ended to make room (or a
        // book that failed, which none of these does): what it read was thrown away.
        if (QFile runs(dir + QStringLiteral("/runs")); runs.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = runs.readAll().split('\n');
            std::printf("%-10s exports run %lld\n", qPrintable(name), qlonglong(lines.size() - 1));
        }
        if (name == QLatin1String("children")) {
            QFile file(dir + QStringLiteral("/children"));
            const QList<QByteArray> pids =
                file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
            int alive = 0;
            int count = 0;
            for (const QByteArray &pid : pids) {
                if (pid.toInt() <= 0)
                    continue;
                ++count;
                // A zombie (ended, waiting to be reaped) does not run.
                QFile stat(QStringLiteral("/proc/%1/stat").arg(pid.toInt()));
                const QByteArray text = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
                const qsizetype state = text.lastIndexOf(')') + 2;
                if (state > 1 && state < text.size() && text[state] != 'Z' && text[state] != 'X') {
                    ++alive;
                    ::kill(pid.toInt(), SIGKILL);
                }
            }
            std::printf("%-10s children of the tool still running after the program ended: %d of %d\n",
                        qPrintable(name), alive, count);
        }
        std::fflush(stdout);
    }
    return 0;
}
