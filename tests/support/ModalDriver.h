// Drives a modal window from inside its own event loop, so a test never hangs on it.
#pragma once

#include "platform/Window.h"

#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace qv::test {

// Runs action on the open window of class T once its modal loop runs. A guard closes the
// window after a few seconds, so that a failed step cannot leave the test waiting; the
// driver then fails the test when it goes out of scope.
template<class T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T &)> action, int guardMs = 5000)
    {
        QTimer::singleShot(0, [action = std::move(action)] {
            T *w = openInstance<T>();
            QVERIFY2(w, "the modal window is not open");
            QVERIFY(w->isVisible());
            action(*w);
        });
        m_guard.setSingleShot(true);
        m_guard.callOnTimeout([this] {
            m_timedOut = true;
            if (T *w = openInstance<T>())
                w->close();
        });
        m_guard.start(guardMs);
    }
    ~ModalDriver() { QVERIFY2(!m_timedOut, "the modal window was left open"); }
    bool timedOut() const { return m_timedOut; }

private:
    QTimer m_guard;
    bool m_timedOut = false;
};

// How many windows of class T are open.
template<class T>
int openCount()
{
    int n = 0;
    for (Window *w : Window::openWindows())
        if (qobject_cast<T *>(w))
            ++n;
    return n;
}

} // namespace qv::test
