// The window layer: controls from records, locked edges, lookup by name, default and
// cancel buttons, the menu bar offset, and one implicit instance per class.
#include "TestSupport.h"

#include "platform/Window.h"

#include <QSignalSpy>

using namespace qv;

namespace {

const WindowRecord kRecord{"Probe", 400, 300, 200, 150, 32000, 32000};

const ControlRecord kControls[] = {
    {"fixed", Kind::Rectangle, nullptr, 10, 10, 50, 20},
    {"right", Kind::Rectangle, nullptr, 300, 10, 50, 20, LockRight},
    {"bottomRight", Kind::Rectangle, nullptr, 300, 250, 50, 20, LockRight | LockBottom},
    {"grows", Kind::Rectangle, nullptr, 10, 50, 380, 100, LockAll},
    {"box", Kind::GroupBox, nullptr, 200, 160, 150, 60, LockRight | LockTop, "Box"},
    {"inBox", Kind::StaticText, &kControls[4], 210, 180, 50, 20, LockNone, "inside"},
    {"ok", Kind::PushButton, nullptr, 300, 270, 80, 20, LockNone, "OK", 0, DefaultButton},
    {"cancel", Kind::PushButton, nullptr, 200, 270, 80, 20, LockNone, "Cancel", 0, CancelButton},
};

class Probe : public Window
{
    Q_OBJECT
public:
    Probe() : Window(kRecord)
    {
        for (const ControlRecord &r : kControls)
            addControl(r);
    }
    int opened = 0;
    QStringList keys;

protected:
    void Event_Open() override { ++opened; }
    bool Event_KeyDown(const QString &key) override
    {
        keys << key;
        return false;
    }
};

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        for (Window *w : Window::openWindows())
            w->close();
        test::settle();
    }

    void lockedEdgesFollowTheWindow()
    {
        Probe w;
        w.show();
        w.resize(500, 340); // 100 wider, 40 higher
        QCOMPARE(w.control("fixed")->geometry(), QRect(10, 10, 50, 20));
        QCOMPARE(w.control("right")->geometry(), QRect(400, 10, 50, 20));
        QCOMPARE(w.control("bottomRight")->geometry(), QRect(400, 290, 50, 20));
        QCOMPARE(w.control("grows")->geometry(), QRect(10, 50, 480, 140));
        // Unlocked controls on another control keep their place on it.
        QCOMPARE(w.control("box")->geometry(), QRect(300, 160, 150, 60));
        QCOMPARE(w.control("inBox")->geometry(), QRect(310, 180, 50, 20));
    }

    void menuBarSitsAboveTheControls()
    {
        Probe w;
        auto *bar = new QMenuBar;
        bar->addMenu(QStringLiteral("File"));
        w.setMenuBar(bar);
        w.show();
        const int barHeight = w.menuBar()->height();
        QVERIFY(barHeight > 0);
        QCOMPARE(w.Height(), 300);
        QCOMPARE(w.control("fixed")->geometry(), QRect(10, 10 + barHeight, 50, 20));
        QCOMPARE(w.minimumHeight(), 150 + barHeight);
        w.setFrame(100, 50, 450, 320);
        QCOMPARE(w.Top(), 100);
        QCOMPARE(w.Left(), 50);
        QCOMPARE(w.Width(), 450);
        QCOMPARE(w.Height(), 320);
        QCOMPARE(w.control("bottomRight")->geometry(), QRect(350, 270 + barHeight, 50, 20));
    }

    void controlsAreFoundByNameAndKind()
    {
        Probe w;
        QVERIFY(w.control<StaticText>(QStringLiteral("inBox")));
        QCOMPARE(w.control<StaticText>(QStringLiteral("inBox"))->text(), QStringLiteral("inside"));
        QVERIFY(!w.control<StaticText>(QStringLiteral("ok")));
        QVERIFY(!w.control(QStringLiteral("nothing")));
    }

    void returnAndEscapePressTheirButtons()
    {
        Probe w;
        w.show();
        QSignalSpy ok(w.control<QPushButton>(QStringLiteral("ok")), &QPushButton::clicked);
        QSignalSpy cancel(w.control<QPushButton>(QStringLiteral("cancel")), &QPushButton::clicked);
        QTest::keyClick(&w, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(cancel.size(), 1);
        QVERIFY(w.keys.isEmpty());
        // A disabled default button lets Return through as an ordinary key.
        w.control(QStringLiteral("ok"))->setEnabled(false);
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(w.keys, QStringList{QStringLiteral("\r")});
        w.keys.clear();
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Down);
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(w.keys, (QStringList{QString(QChar(28)), QString(QChar(31)), QStringLiteral("a")}));
    }

    void oneInstancePerClassMadeAgainAfterClose()
    {
        Probe &a = implicitInstance<Probe>();
        QCOMPARE(a.opened, 1);
        QCOMPARE(&implicitInstance<Probe>(), &a);
        QCOMPARE(openInstance<Probe>(), &a);
        QVERIFY(a.isVisible());
        QSignalSpy closed(&a, &Window::closed);
        a.close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(openInstance<Probe>(), nullptr);
        Probe &b = implicitInstance<Probe>(); // a new one, even before the old one is deleted
        QVERIFY(&b != &a || !b.isClosed());
        QCOMPARE(b.opened, 1);
        QVERIFY(!b.isClosed());
    }

    void modalWindowReturnsWhenClosed()
    {
        Probe w;
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        w.showModal();
        QVERIFY(w.isClosed());
    }
};

QV_TEST_MAIN(TestWindow)
#include "tst_window.moc"
