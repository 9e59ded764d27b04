#include "core/Startup.h"

#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <functional>
#include <utility>

namespace qv {

namespace {

// Runs a piece of work once, as soon as the first window is on screen: its first paint
// event has come, and the frame goes out before the posted work runs. A window that is
// never painted (started minimised) gets it after a second all the same.
class AfterFirstFrame : public QObject
{
public:
    explicit AfterFirstFrame(std::function<void()> work) : QObject(qApp), m_work(std::move(work))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        qApp->removeEventFilter(this);
        if (m_work)
            std::exchange(m_work, {})();
        deleteLater();
    }

    std::function<void()> m_work;
};

} // namespace

void _InitFileTypes()
{
    // The program opens no documents.
}

void _NewAppInstance()
{
    App::instance();
    Menu::instance();
    // The application's Close event: the event loop ends because the user quits.
    static const char *const kHooked = "quorvelant.closeHooked";
    if (!qApp->property(kHooked).toBool()) {
        qApp->setProperty(kHooked, true);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { App::instance().Event_Close(); });
    }
}

void _ApplicationAddMenuHandlers()
{
    Menu &menu = Menu::instance();
    menu.addMenuHandler(QStringLiteral("HelpSomeinformations"), [] { return App::instance()._HelpSomeinformations_Action(); });
    menu.addMenuHandler(QStringLiteral("About"), [] { return App::instance()._About_Action(); });
    menu.addMenuHandler(QStringLiteral("newBio"), [] { return App::instance()._newBio_Action(); });
    menu.addMenuHandler(QStringLiteral("colors"), [] { return App::instance()._colors_Action(); });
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
    new AfterFirstFrame([] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Quorvelant"))); });
    _Startup();
    App::instance().Event_Open();
    const int rc = QApplication::exec();
    releaseInstances();
    return rc;
}

} // namespace qv
