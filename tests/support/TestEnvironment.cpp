#include "TestEnvironment.h"

#include "core/logic/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <system_error>

namespace qv::test {

namespace {

// The temporary folder of the test run. Made by the first call, before main; removed
// with everything in it when the program ends, whether main returns or a test calls
// exit(). The removal uses the standard library, not Qt: it runs among the destructors
// of static objects, when Qt's own may already have run.
class RunFolder
{
public:
    RunFolder()
    {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvelant-test-XXXXXX"));
        if (!dir.isValid())
            qFatal("No temporary folder for the test run: %s", qPrintable(dir.errorString()));
        dir.setAutoRemove(false);
        m_path = dir.path();
        m_native = QFile::encodeName(m_path).toStdString();
    }
    ~RunFolder()
    {
        std::error_code ignored;
        if (!m_native.empty())
            std::filesystem::remove_all(m_native, ignored);
    }
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    std::string m_native;
};

RunFolder &runFolder()
{
    static RunFolder folder;
    return folder;
}

} // namespace

void pinEnvironment()
{
    const QString base = runFolder().path();
    QDir().mkpath(base + QStringLiteral("/config"));
    QDir().mkpath(base + QStringLiteral("/data"));
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("HOME", base.toLocal8Bit());
    // Qt makes a runtime folder in the system's temporary folder when none is set; this
    // one goes with the rest. It must be the user's alone.
    const QString runtime = base + QStringLiteral("/runtime");
    QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // Nothing of the machine's desktop: no session bus, so the address books' export tool is
    // never started unless a test hands one in; desktop entries, URL handlers and their
    // settings only from the test's folders (empty unless a test fills them).
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_DIRS", (base + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (base + QStringLiteral("/xdg")).toLocal8Bit());
    // The offscreen platform's own screen is 800 x 800, narrower than the chart window's
    // default frame: tests run on one full-HD screen instead.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screens = base + QStringLiteral("/screens.json");
        QFile file(screens);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    }
    QLocale::setDefault(pinnedLocale());
}

QLocale pinnedLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString tempRoot()
{
    return runFolder().path();
}

void resetApp()
{
    App::instance() = App();
}

QByteArray defaultPrefsFile()
{
    return "# Biorhythm's preferences version\n3.0\n# background RGB color values\n0\t0\t0\n"
           "# gridlines RGB color values\n128\t128\t128\t1\n"
           "# physical biorhythm RGB color values and line thickness\n255\t0\t0\t10\n"
           "# emotional biorhythm RGB color values and line thickness\n0\t200\t0\t10\n"
           "# intellectual biorhythm RGB color values and line thickness\n0\t0\t255\t10\n"
           "# Window's size and position\n60\t20\t880\t560\n# EOF\n";
}

PrefsValues defaultPrefsValues()
{
    App app;
    app.setDefaults();
    return prefsValuesOf(app);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void removeAnything(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace qv::test
