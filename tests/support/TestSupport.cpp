#include "TestSupport.h"

#include "core/Startup.h"
#include "core/logic/App.h"
#include "platform/Window.h"

#include <QApplication>
#include <QMessageBox>

#include <mutex>

namespace qv::test {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QMessageBox *> shownMessages()
{
    QList<QMessageBox *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            shown.append(box);
    return shown;
}

void startApplication()
{
    // A test has no event loop to end; closing the last window must not quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // What _Main binds once to the application object, tests bind once to theirs.
    static std::once_flag bound;
    std::call_once(bound, bindApplicationEvents);
    resetApp();
    _Startup();
    App::instance().Event_Open();
}

void stopApplication()
{
    releaseInstances();
    settle();
    resetApp();
}

} // namespace qv::test
