#include "TestSupport.h"

#include "core/Startup.h"
#include "core/logic/App.h"
#include "platform/Window.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

namespace qv::test {

namespace {
QTemporaryDir *&root()
{
    static QTemporaryDir *dir = nullptr;
    return dir;
}
} // namespace

void pinEnvironment()
{
    if (!root()) {
        root() = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quorvelant-test-XXXXXX"));
    }
    const QString base = root()->path();
    QDir().mkpath(base + QStringLiteral("/config"));
    QDir().mkpath(base + QStringLiteral("/data"));
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("HOME", base.toLocal8Bit());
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
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString tempRoot()
{
    return root() ? root()->path() : QString();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void startApplication()
{
    // A test has no event loop to end; closing the last window must not quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    App::instance().resetForTesting();
    _Startup();
    App::instance().Event_Open();
}

void stopApplication()
{
    releaseInstances();
    settle();
    App::instance().resetForTesting();
}

} // namespace qv::test
