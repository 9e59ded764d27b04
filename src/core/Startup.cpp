#include "core/Startup.h"

#include "core/AppCommands.h"
#include "core/FirstFrame.h"
#include "core/Menu.h"
#include "core/ProcessSignals.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "platform/Window.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

namespace qv {

void _InitFileTypes()
{
    // The program opens no documents.
}

void _NewAppInstance()
{
    App::instance();
    Menu::instance();
}

void bindApplicationEvents()
{
    // The application's Close event: the event loop ends because the user quits.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { App::instance().Event_Close(); });
    // The session may end without a quit (a logout); the settings are saved when asked.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager &) { App::instance().savePrefs(); });
}

void _ApplicationAddMenuHandlers()
{
    Menu &menu = Menu::instance();
    menu.addMenuHandler(menu.helpSomeinformations, _HelpSomeinformations_Action);
    menu.addMenuHandler(menu.about, _About_Action);
    menu.addMenuHandler(menu.newBio, _newBio_Action);
    menu.addMenuHandler(menu.colors, _colors_Action);
}

void _MakeDefaultView()
{
    dataWIn::instance();
}

void _Startup()
{
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
}

void releaseInstances()
{
    // A window attached to another (the colour settings on the chart) goes with it.
    QList<QPointer<Window>> windows;
    for (Window *w : Window::openWindows())
        windows.append(w);
    for (const QPointer<Window> &w : std::as_const(windows))
        delete w.data();
    Menu::release();
}

int _Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvelant"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVELANT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Quorvelant"));
    // Looking the icon up in the icon themes takes several milliseconds: done once the
    // first window is drawn, so it does not delay it.
    runAfterFirstFrame([] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Quorvelant"))); });
    handleProcessSignals(quitApplication);
    bindApplicationEvents();
    _Startup();
    App::instance().Event_Open();
    const int rc = QApplication::exec();
    releaseInstances();
    return rc;
}

} // namespace qv
