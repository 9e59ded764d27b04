// The preferences file and the defaults: reading, writing, damaged files, and whatever
// else stands in the file's place.
#include "TestEnvironment.h"

#include "core/logic/App.h"
#include "core/logic/PrefsFormat.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qv;

namespace {

// The default file's bytes, taken once when the test starts.
const QByteArray kDefaultFile = test::defaultPrefsFile();

// Makes the parent folders first; a failing QVERIFY here returns only from this helper, not from
// the test that called it.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// What stands at path, and at the end of its links: type and inode of each.
QByteArray identity(const QString &path)
{
    // Gives the file-type bits of st_mode and the inode number, or "nothing" when the call failed.
    const auto describe = [](int result, const struct stat &st) {
        return result == 0 ? QByteArray::number(st.st_mode & S_IFMT) + ':' + QByteArray::number(st.st_ino)
                           : QByteArray("nothing");
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat here = {};
    struct stat end = {};
    // lstat describes path itself, a link if it is one, while stat follows links to the end; in a
    // link loop stat fails, so that half reads "nothing".
    const int hereResult = ::lstat(name.constData(), &here);
    const int endResult = ::stat(name.constData(), &end);
    return describe(hereResult, here) + " -> " + describe(endResult, end);
}

void makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the name and its terminating zero; address was zero-filled, so copying
    // the name alone leaves it terminated.
    QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    // bind creates the socket node on disk, and closing the descriptor leaves that node in place,
    // which is all the test needs.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    ::close(fd);
    QCOMPARE(bound, 0);
}

// The one line a failed save writes: the file, then the reason.
void expectSaveFailure()
{
    // The warning must start with the program's prefix and the escaped path of the preferences
    // file, followed by ": " and a reason of at least one non-blank character.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Quorvelant: preferences not saved: %1: \\S")
                                                              .arg(QRegularExpression::escape(App::prefsFilePath()))));
}

// Loads the preferences in a second thread and reports whether that finished in time. A
// load stuck on a FIFO at fifo is freed by opening the FIFO's other end.
bool loadsWithoutWaiting(const QString &fifo)
{
    // The load runs on its own thread, so an open() that blocks on a FIFO cannot hang the test
    // thread.
    auto load = std::async(std::launch::async, [] { App::instance().loadPrefs(); });
    if (load.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    // Opening the write end without blocking lets a reader stuck in open() on the FIFO go on; if
    // no reader is waiting, open() fails and there is nothing to close.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    // Waits for the load to end, so it has finished before the test goes on.
    load.wait();
    return false;
}

} // namespace

class TestPrefs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with nothing at the preferences path and the application's values reset.
    void init()
    {
        test::removeAnything(App::prefsFilePath());
        test::resetApp();
    }

    void cleanup() { test::resetApp(); }

    // setDefaults must reset only the preference values; the birth and calculation fields, the
    // name and the month names set before it must keep their values.
    void setDefaultsTouchesOnlySettingsAndFrame()
    {
        App &app = App::instance();
        app.dayOfBirth = 3;
        app.dayOfCalc = 4;
        app.daysOfLife = 77;
        app.maxDaysInMonth = 30;
        app.bioName = QStringLiteral("Ada");
        app.monthNames[1] = QStringLiteral("x");
        app.setDefaults();
        QCOMPARE(prefsValuesOf(app), test::defaultPrefsValues());
        QCOMPARE(app.dayOfBirth, 3);
        QCOMPARE(app.dayOfCalc, 4);
        QCOMPARE(app.daysOfLife, 77);
        QCOMPARE(app.maxDaysInMonth, 30);
        QCOMPARE(app.bioName, QStringLiteral("Ada"));
        QCOMPARE(app.monthNames[1], QStringLiteral("x"));
    }

    void roundTripKeepsEveryValue()
    {
        App &app = App::instance();
        PrefsValues v;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = int(i) * 7 - 40; // negatives, zero and out-of-range values alike
        v[19] = -1200;
        v[20] = -35;
        applyPrefsValues(app, v);
        // Saving, resetting in memory and loading again means the values can only come back
        // through the file.
        app.savePrefs();
        test::resetApp();
        app.loadPrefs();
        QCOMPARE(prefsValuesOf(app), v);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<PrefsValues>("expected");

        const PrefsValues d = test::defaultPrefsValues();
        PrefsValues v = d;

        QTest::newRow("empty file") << QByteArray() << d;

        v = d;
        v[0] = 1, v[1] = 2, v[2] = 3;
        QTest::newRow("only four lines") << QByteArray("#\n3.0\n#\n1\t2\t3\n") << v;

        v = d;
        v[3] = 9, v[4] = 9, v[5] = 9; // grid thickness missing
        QTest::newRow("three fields where four are read") << QByteArray("#\n3.0\n#\n0\t0\t0\n#\n9\t9\t9\n") << v;

        v = d;
        v[7] = 200; // "abc" is no number and keeps the grid's default; "200xyz" starts with one
        QTest::newRow("fields that are not numbers")
            << QByteArray("#\n3.0\n#\n0\t0\t0\n#\nabc\t\t-\tx\n#\n200xyz\t0\t0\t10\n") << v;

        v = d;
        // Most lines repeat the defaults; 300 for the background's red is kept though it lies
        // outside 0 to 255, and the version 2.5 does not stop the read.
        v[0] = 300, v[19] = -5, v[22] = 0;
        QTest::newRow("present values are taken as they stand, CRLF endings, other version")
            << QByteArray(
                   "#\r\n2.5\r\n#\r\n300\t0\t0\r\n#\r\n128\t128\t128\t1\r\n#\r\n255\t0\t0\t10\r\n#\r\n"
                   "0\t200\t0\t10\r\n#\r\n0\t0\t255\t10\r\n#\r\n-5\t20\t880\t0\t99\r\n")
            << v;

        v = d;
        v[3] = 1, v[4] = 2, v[5] = 3, v[6] = 4; // line 6 read by position, whatever stands there
        QTest::newRow("shifted lines are read by position") << QByteArray("#\n3.0\n0\t0\t0\n#\n#\n1\t2\t3\t4\n") << v;

        // The explicit length keeps the zero bytes that a plain C string would end at.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\n\x01\t\x02\n\n\n", 10) << d;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(PrefsValues, expected);
        writeFile(App::prefsFilePath(), text);
        App::instance().loadPrefs();
        QCOMPARE(prefsValuesOf(App::instance()), expected);
    }

    void notAFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");     // what stands in the file's place
        QTest::addColumn<bool>("throughLink"); // the file is a link to it
        for (const char *kind : {"FIFO", "folder", "socket"}) {
            QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("link to a %s", kind) << QString::fromLatin1(kind) << true;
        }
        // In the loop, the preferences path links to thing and thing links back to it.
        QTest::addRow("link loop") << QStringLiteral("loop") << true;
    }

    // Start-up must not wait on what stands in the file's place, and quitting must not
    // replace it: the settings come from the defaults and are not saved.
    void notAFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        const QString path = App::prefsFilePath();
        // With throughLink, the object lives in another folder and the preferences path is a link
        // to it.
        const QString thing = throughLink ? test::tempRoot() + QStringLiteral("/elsewhere/thing") : path;
        test::removeAnything(thing);
        QDir().mkpath(QFileInfo(thing).absolutePath());
        if (kind == QLatin1String("FIFO"))
            QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(thing));
        else if (kind == QLatin1String("socket"))
            makeSocket(thing);
        else
            QVERIFY(QFile::link(path, thing)); // thing links back to the file's link
        if (throughLink)
            QVERIFY(QFile::link(thing, path));
        // Type and inode at the path and at the end of its links, compared after quitting to show
        // nothing was replaced or removed.
        const QByteArray before = identity(path);

        App &app = App::instance();
        // A value away from its default, so comparing with the defaults after the load shows the
        // load reset it even though nothing could be read.
        app.bkgndColorR = 99;
        QVERIFY2(loadsWithoutWaiting(thing), "start-up waited on the file");
        QCOMPARE(prefsValuesOf(app), test::defaultPrefsValues());

        // Set again so that quitting has a changed value to save, which must be refused with the
        // warning expected below.
        app.bkgndColorR = 99;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("preferences not saved: .* is not a regular file")));
        app.Event_Close();
        QCOMPARE(identity(path), before);
        test::removeAnything(thing);
    }

    void linkToFileIsWrittenThrough_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("link to a file not made yet") << false;
    }

    void linkToFileIsWrittenThrough()
    {
        QFETCH(bool, targetExists);
        const QString path = App::prefsFilePath();
        const QString target = test::tempRoot() + QStringLiteral("/elsewhere/prefs");
        test::removeAnything(target);
        if (targetExists)
            writeFile(target, QByteArray(kDefaultFile).replace("\n0\t0\t0\n", "\n1\t2\t3\n"));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The link may point at a target that does not exist yet.
        QVERIFY(QFile::link(target, path));

        App &app = App::instance();
        app.loadPrefs();
        QCOMPARE(app.bkgndColorB, targetExists ? 3 : 0);
        app.bkgndColorB = 77;
        app.savePrefs();
        // After saving, the path must still be a link to the same target, and the new value must
        // be in the target's content.
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QVERIFY(test::readFile(target).contains(targetExists ? "\n1\t2\t77\n" : "\n0\t0\t77\n"));
        test::removeAnything(target);
    }

    void failedSaveKeepsPreviousFile()
    {
        writeFile(App::prefsFilePath(), kDefaultFile);
        App &app = App::instance();
        app.setDefaults();
        app.bkgndColorR = 99;

        // Let every write past 16 bytes fail, as on a full disk.
        struct rlimit old = {};
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = old;
        tiny.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        expectSaveFailure();
        app.savePrefs();
        // The old limit and handler come back before the checks, so the second save below can
        // succeed.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        // The failed save must leave the previous file byte for byte, not a truncated one.
        QCOMPARE(test::readFile(App::prefsFilePath()), kDefaultFile);
        // With the limit lifted the same save succeeds and writes the red value 99.
        app.savePrefs();
        QVERIFY(test::readFile(App::prefsFilePath()).contains("\n99\t0\t0\n"));
    }

    void folderThatCannotBeMadeLetsQuitComplete()
    {
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString blocker = test::tempRoot() + QStringLiteral("/a-file");
        writeFile(blocker, "x");
        // The config folder is set beneath a regular file, so no folder can be made there and the
        // save must fail with a warning while quitting still completes.
        qputenv("XDG_CONFIG_HOME", (blocker + QStringLiteral("/config")).toLocal8Bit());
        App::instance().loadPrefs();
        QCOMPARE(prefsValuesOf(App::instance()), test::defaultPrefsValues());
        expectSaveFailure();
        App::instance().Event_Close();
        QVERIFY(!QFile::exists(App::prefsFilePath()));
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
};

QV_LOGIC_TEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
