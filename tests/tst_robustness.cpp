// A robustness run: random clicks, double-clicks, keys, slider moves, pointer moves,
// resizes, menu commands and closed windows, from a fixed seed, over every window the
// program has, date picker included. It passes when nothing crashes or hangs; run it in
// the sanitizer build to catch memory and undefined-behaviour faults too.
// QV_ROBUSTNESS_EVENTS sets the number of events (default 3000), QV_ROBUSTNESS_SEED the seed.
// Long runs need QTEST_FUNCTION_TIMEOUT (milliseconds) raised above Qt Test's default of
// 300 s, which ends the test function as a failure: 20,000 events take 250-262 s in the
// sanitizer build, e.g. QV_ROBUSTNESS_EVENTS=20000 QTEST_FUNCTION_TIMEOUT=1800000. Run the
// program directly then; CTest gives it 300 s too.
#include "TestSupport.h"

#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/ContactsLauncher.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>

#include <random>

using namespace qv;

namespace {

// Swallows the URLs the about window hands to the system.
class UrlSink : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

class Driver : public QObject
{
    Q_OBJECT
public:
    Driver(int events, unsigned seed) : m_remaining(events), m_rng(seed) {}

    void step()
    {
        if (m_remaining <= 0) {
            finish();
            return;
        }
        --m_remaining;
        // The next step is due before this one acts: an action that opens a modal dialog
        // runs its own event loop, and the run must go on inside it.
        QTimer::singleShot(0, this, &Driver::step);
        act();
    }

    QSet<QString> reached; // the window classes the run acted on

Q_SIGNALS:
    void done();

private:
    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }

    // What a person could reach now: the modal dialog when one is up, else every window.
    QList<QWidget *> reachableWindows()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return {modal};
        QList<QWidget *> out;
        for (Window *w : Window::openWindows())
            if (w->isVisible())
                out << w;
        return out;
    }

    QList<QWidget *> reachableControls(QWidget *window)
    {
        QList<QWidget *> out;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0)
                out << w;
        return out;
    }

    QPoint somewhereIn(QWidget *w) { return QPoint(pick(w->width()), pick(w->height())); }

    void act()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            // An open pop-up list or menu: choose in it or close it.
            if (chance(50))
                QTest::keyClick(popup, chance(50) ? Qt::Key_Down : Qt::Key_Return);
            else
                popup->close();
            return;
        }
        const QList<QWidget *> windows = reachableWindows();
        if (windows.isEmpty()) {
            Menu::instance().item(QStringLiteral("newBio"))->trigger();
            return;
        }
        QWidget *window = windows[pick(int(windows.size()))];
        reached.insert(QString::fromLatin1(window->metaObject()->className()));
        const QList<QWidget *> controls = reachableControls(window);
        QWidget *target = controls.isEmpty() ? window : controls[pick(int(controls.size()))];

        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            QTest::mouseClick(target, Qt::LeftButton, {}, somewhereIn(target));
            break;
        case 3:
            QTest::mouseDClick(target, Qt::LeftButton, {}, somewhereIn(target));
            break;
        case 4: {
            static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,   Qt::Key_Down,
                                           Qt::Key_Return, Qt::Key_Escape,    Qt::Key_Tab,  Qt::Key_A,
                                           Qt::Key_7,      Qt::Key_Backspace, Qt::Key_Space};
            QWidget *focus = QApplication::focusWidget();
            QWidget *to = focus && focus->window() == window ? focus : window;
            const Qt::KeyboardModifiers mods = chance(15) ? Qt::ControlModifier : Qt::NoModifier;
            QTest::keyClick(to, keys[pick(std::size(keys))], mods);
            break;
        }
        case 5: {
            const QList<QSlider *> sliders = window->findChildren<QSlider *>();
            if (!sliders.isEmpty()) {
                QSlider *s = sliders[pick(int(sliders.size()))];
                s->setValue(s->minimum() + pick(s->maximum() - s->minimum() + 1));
            }
            break;
        }
        case 6:
            QTest::mouseMove(target, somewhereIn(target));
            break;
        case 7: {
            if (QApplication::activeModalWidget() || !chance(60))
                break;
            static const char *const items[] = {"newBio",   "colors",  "About",    "HelpSomeinformations",
                                                "EditUndo", "EditCut", "EditCopy", "EditPaste",
                                                "EditClear"};
            if (QAction *a = Menu::instance().item(QString::fromLatin1(items[pick(std::size(items))])))
                if (a->isEnabled())
                    a->trigger();
            break;
        }
        case 8:
            if (window->minimumWidth() != window->maximumWidth()) {
                const int w = window->minimumWidth() + pick(600);
                const int h = window->minimumHeight() + pick(400);
                window->resize(std::min(w, window->maximumWidth()), std::min(h, window->maximumHeight()));
            }
            break;
        case 9:
            if (chance(25))
                window->close();
            break;
        }
    }

    void finish()
    {
        // Unwind any modal dialog still open, then end the run.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
            QTimer::singleShot(0, this, &Driver::finish);
            return;
        }
        Q_EMIT done();
    }

    int m_remaining;
    std::mt19937 m_rng;
};

} // namespace

class TestRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomInputFindsNoFault()
    {
        const int events = qEnvironmentVariableIsSet("QV_ROBUSTNESS_EVENTS")
                               ? qEnvironmentVariableIntValue("QV_ROBUSTNESS_EVENTS")
                               : 3000;
        const unsigned seed = qEnvironmentVariableIsSet("QV_ROBUSTNESS_SEED")
                                  ? unsigned(qEnvironmentVariableIntValue("QV_ROBUSTNESS_SEED"))
                                  : 20261214u;

        // A few contacts, so list clicks have rows to hit.
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/contacts");
        QDir().mkpath(folder);
        QFile card(folder + QStringLiteral("/people.vcf"));
        QVERIFY(card.open(QIODevice::WriteOnly));
        card.write(
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace;Ada;;;\r\nBDAY:1975-03-08\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Hopper;Grace;;;\r\nBDAY:2030-12-09\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Turing;Alan;;;\r\nBDAY:1912-06-23\r\nEND:VCARD\r\n");
        card.close();

        // Nothing real is started or opened.
        UrlSink urls;
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        setContactsLaunchFunctions([](const ContactsApplication &) { return true; }, [](const QUrl &) { return true; });

        test::startApplication();
        Driver driver(events, seed);
        QEventLoop loop;
        connect(&driver, &Driver::done, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, &driver, &Driver::step);
        loop.exec();

        // The run is only worth something if it got everywhere.
        const QStringList reached(driver.reached.begin(), driver.reached.end());
        for (const char *cls :
             {"qv::dataWIn", "qv::bioWIn", "qv::Calendar", "qv::colorsWin", "qv::aboutWin", "qv::helpWIn"})
            QVERIFY2(driver.reached.contains(QString::fromLatin1(cls)), qPrintable(reached.join(u' ')));
        App::instance().Event_Close();
        test::stopApplication();
        resetContactsLaunchFunctions();
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        qInfo("%d random events, seed %u", events, seed);
    }
};

QV_TEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
