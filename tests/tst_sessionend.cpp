// The built program, started as a desktop starts it, and the ways its session ends
// besides Quit: the settings are saved on a logout, a closed terminal or Ctrl+C, and a
// file-size limit keeps the previous file and says so.
#include "TestSupport.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace {

const QByteArray kDefaultFile = qv::test::defaultPrefsFile();

// The same settings as the program writes them, in a file another version wrote: a save
// replaces it with kDefaultFile.
const QByteArray kOtherVersionFile = QByteArray(kDefaultFile).replace("\n3.0\n", "\n2.5\n").replace("# EOF\n", "");

// Whether the process has its handler for sig in place (Linux lists caught signals).
bool catches(qint64 pid, int sig)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1U;
    return false;
}

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheRunWithASave_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<QByteArray>("oldFile"); // empty: no file yet
        QTest::addColumn<int>("fileSizeLimit");  // bytes; 0: none
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("SIGTERM, a logout") << SIGTERM << QByteArray() << 0 << kDefaultFile;
        QTest::newRow("SIGHUP, a closed terminal") << SIGHUP << QByteArray() << 0 << kDefaultFile;
        QTest::newRow("SIGINT, Ctrl+C") << SIGINT << QByteArray() << 0 << kDefaultFile;
        QTest::newRow("an older file is rewritten") << SIGTERM << kOtherVersionFile << 0 << kDefaultFile;
        QTest::newRow("a file-size limit keeps the older file")
            << SIGTERM << kOtherVersionFile << 16 << kOtherVersionFile;
    }

    void signalEndsTheRunWithASave()
    {
        QFETCH(int, sig);
        QFETCH(QByteArray, oldFile);
        QFETCH(int, fileSizeLimit);
        QFETCH(QByteArray, expected);

        QTemporaryDir home(qv::test::tempRoot() + QStringLiteral("/home-XXXXXX"));
        QVERIFY(home.isValid());
        const QString config = home.filePath(QStringLiteral("config"));
        const QString prefs = config + QStringLiteral("/Quorvelant 3.prefs");
        QVERIFY(QDir().mkpath(config));
        if (!oldFile.isEmpty()) {
            QFile f(prefs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oldFile);
        }

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.setStandardInputFile(QProcess::nullDevice());
        if (fileSizeLimit > 0) {
            program.setChildProcessModifier([fileSizeLimit] {
                struct rlimit limit = {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = rlim_t(fileSizeLimit);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        program.start(QStringLiteral(QV_PROGRAM), {});
        QVERIFY(program.waitForStarted());

        QDeadlineTimer ready(10000);
        while (!catches(program.processId(), sig) && !ready.hasExpired() && program.state() == QProcess::Running)
            QThread::msleep(20);
        QVERIFY2(catches(program.processId(), sig), "the program never took the signal over");
        QCOMPARE(::kill(pid_t(program.processId()), sig), 0);

        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(qv::test::readFile(prefs), expected);
        // A save that fails says so, naming the file; one that works says nothing.
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        const bool saidSo = errors.contains(QStringLiteral("preferences not saved: ") + prefs + QStringLiteral(": "));
        QVERIFY2(saidSo == (fileSizeLimit > 0), qPrintable(errors));
    }
};

QV_TEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
