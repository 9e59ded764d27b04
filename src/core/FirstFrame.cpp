#include "core/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace qv {

namespace {

class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(std::function<void()> work, int fallbackMs)
        : QObject(QCoreApplication::instance()), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The paint events of a frame are all sent before it is flushed to the screen;
        // work posted from here runs once the event loop turns again.
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_work)
            std::exchange(m_work, {})();
        deleteLater();
    }

    std::function<void()> m_work;
};

} // namespace

void runAfterFirstFrame(std::function<void()> work, int fallbackMs)
{
    new AfterFirstFrame(std::move(work), fallbackMs);
}

} // namespace qv
