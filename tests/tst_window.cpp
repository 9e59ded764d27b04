// The window layer: controls from records, locked edges, lookup by name, default and
// cancel buttons, the menu bar offset, one implicit instance per class, and where a
// frame read from a file opens.
#include "TestSupport.h"

#include "platform/Window.h"
#include "platform/logic/FrameFit.h"

#include <QSignalSpy>

using namespace qv;

namespace {

// A 400 x 300 window that can shrink to 200 x 150 and grow to 32000 x 32000, as the size checks in
// setFrameTakesAnyInteger and menuBarSitsAboveTheControls bear out.
const WindowRecord kRecord{"Probe", 400, 300, 200, 150, 32000, 32000};

// The "inBox" record names &kControls[4], the "box" group box, as the control it lies on, so "box"
// must come before it in the array; the last two records mark the default and cancel buttons.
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

// A control array's records are made on the fly and gone once their controls are added;
// the controls that lie on one of them, or on a control added after them, still find
// their own parent.
const ControlRecord kPanel{"panel", Kind::Rectangle, nullptr, 100, 10, 100, 100, LockRight};
// Added between the panel and the shelf, so the controls added after it cannot find their parent
// just by taking the previous control.
const ControlRecord kStray{"stray", Kind::Rectangle, nullptr, 10, 10, 50, 20};
const ControlRecord kShelf{"shelf", Kind::Rectangle, nullptr, 10, 200, 100, 50, LockBottom};
// This record points at kPanel itself, but the window only ever saw a copy of kPanel. The panel is
// locked right, so a window 100 wider moves it and this control from x 110 to 210.
const ControlRecord kOnPanel{"onPanel", Kind::Rectangle, &kPanel, 110, 20, 20, 20};
// The shelf is locked to the bottom, so a window 40 higher moves it and this control from y 210 to
// 250.
const ControlRecord kOnShelf{"onShelf", Kind::Rectangle, &kShelf, 20, 210, 20, 20};

// Returns a copy by value, so addControl gets a temporary at another address than the constant,
// and that temporary is gone once the call returns.
ControlRecord madeOnTheFly(const ControlRecord &record)
{
    return record;
}

// Counts its Event_Open calls and records each key string that reaches Event_KeyDown, so the tests
// can see which keys the window let through.
class Probe : public Window
{
    Q_OBJECT
public:
    // Adds the records in array order, so "box" is already a control when "inBox" names it as its
    // parent.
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
    // Closes every window still open, including implicit instances, so that no test starts with
    // windows left over from the one before it.
    void cleanup()
    {
        for (Window *w : Window::openWindows())
            w->close();
        test::settle();
    }

    // The window is 100 wider and 40 higher. Right-locked controls move from x 300 to 400,
    // "bottomRight" also moves from y 250 to 290, and the all-locked "grows" stretches from 380 x
    // 100 to 480 x 140. "box" is locked right and top, so it moves from 200 to 300.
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

    // Mixes copies and the constants themselves in one window, then checks that each child still
    // follows its parent's lock after a resize.
    void parentsOfRecordsMadeOnTheFly()
    {
        Window w(kRecord);
        w.addControl(madeOnTheFly(kPanel));
        w.addControl(madeOnTheFly(kStray));
        w.addControl(kShelf);
        w.addControl(kOnPanel);
        w.addControl(madeOnTheFly(kOnShelf));
        w.show();
        w.resize(500, 340); // 100 wider, 40 higher
        QCOMPARE(w.control("onPanel")->geometry(), QRect(210, 20, 20, 20));
        QCOMPARE(w.control("onShelf")->geometry(), QRect(20, 250, 20, 20));
    }

    // Height() still reports 300 and leaves the bar out, while the controls sit barHeight lower
    // and the minimum height grows by barHeight. setFrame takes top, left, width and height: at
    // 450 x 320 the window is 50 wider and 20 higher, so "bottomRight" goes from (300, 250) to
    // (350, 270 + barHeight).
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

    // A typed lookup returns null both for an unknown name and for a control of another kind: "ok"
    // is a push button, not a StaticText.
    void controlsAreFoundByNameAndKind()
    {
        Probe w;
        QVERIFY(w.control<StaticText>(QStringLiteral("inBox")));
        QCOMPARE(w.control<StaticText>(QStringLiteral("inBox"))->text(), QStringLiteral("inside"));
        QVERIFY(!w.control<StaticText>(QStringLiteral("ok")));
        QVERIFY(!w.control(QStringLiteral("nothing")));
    }

    // Return and Escape click the default and cancel buttons and do not reach Event_KeyDown. Once
    // the default button is disabled, Return arrives as "\r". Left and Down arrive as characters
    // 28 and 31, and A arrives as lower-case "a".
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

    // The first implicitInstance call makes and opens the window, so Event_Open runs once; later
    // calls return the same object. After a close, openInstance gives nullptr and implicitInstance
    // makes a fresh, open window.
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
        // The new window may take the old one's address once that is freed, so an equal address
        // passes only if the window is not closed.
        QVERIFY(&b != &a || !b.isClosed());
        QCOMPARE(b.opened, 1);
        QVERIFY(!b.isClosed());
    }

    // Frames as a preferences file may hold them, against a 1920 x 1080 screen whose top
    // 30 rows hold a panel, with a 1280 x 1024 screen to its right.
    void frameFitsTheScreens_data()
    {
        // The values are qint64 so that rows can hold numbers beyond the int range.
        QTest::addColumn<QList<qint64>>("wanted"); // left, top, width, height
        QTest::addColumn<QRect>("fitted");
        const qint64 kMax = 2147483647;
        const qint64 kMin = -2147483648LL;
        QTest::newRow("fits: kept") << QList<qint64>{20, 38, 880, 582} << QRect(20, 38, 880, 582);
        QTest::newRow("fits the second screen") << QList<qint64>{2000, 100, 900, 700} << QRect(2000, 100, 900, 700);
        QTest::newRow("spans both screens: kept") << QList<qint64>{1500, 100, 900, 700} << QRect(1500, 100, 900, 700);
        // The size is clamped to the first screen's 1920 x 1050 area and placed at its top-left
        // corner (0, 30).
        QTest::newRow("too big: moved and shrunk to the screen")
            << QList<qint64>{20, 38, 99999, 99999} << QRect(0, 30, 1920, 1050);
        // 3300 is wider than both screens together, so the width becomes the first screen's 1920
        // and x becomes 0.
        QTest::newRow("wider than all screens") << QList<qint64>{20, 100, 3300, 600} << QRect(0, 100, 1920, 600);
        // The window moves to the bottom-right of the first screen: 1920 - 880 = 1040 and 30 +
        // 1050 - 582 = 498.
        QTest::newRow("off every screen: moved, size kept")
            << QList<qint64>{6000, 5000, 880, 582} << QRect(1040, 498, 880, 582);
        QTest::newRow("negative place") << QList<qint64>{-300, -200, 880, 582} << QRect(0, 30, 880, 582);
        QTest::newRow("top 0: below the panel") << QList<qint64>{20, 0, 880, 582} << QRect(20, 30, 880, 582);
        // The bottom of the window is pulled up to the second screen's 1024: 1024 - 600 = 424.
        QTest::newRow("half below the second screen")
            << QList<qint64>{2300, 800, 800, 600} << QRect(2300, 424, 800, 600);
        // Both negative sizes become the minimum of 780 x 502.
        QTest::newRow("negative size: the minimum") << QList<qint64>{100, 100, -50, -8} << QRect(100, 100, 780, 502);
        // A width of kMax is cut to 1920 and a height of kMin becomes the minimum 502, with the
        // place moved to (0, 30).
        QTest::newRow("Integer extremes") << QList<qint64>{kMax, kMin, kMax, kMin} << QRect(0, 30, 1920, 502);
        QTest::newRow("Integer extremes, other way")
            << QList<qint64>{kMin, kMax, kMin, kMax} << QRect(0, 30, 780, 1050);
    }

    // Every row uses the screen at index 0, a minimum size of 780 x 502 and a maximum of 32000 x
    // 32022.
    void frameFitsTheScreens()
    {
        QFETCH(QList<qint64>, wanted);
        QFETCH(QRect, fitted);
        const QList<QRect> screens = {QRect(0, 30, 1920, 1050), QRect(1920, 0, 1280, 1024)};
        const WantedFrame frame{wanted[0], wanted[1], wanted[2], wanted[3]};
        QCOMPARE(fitFrame(frame, screens, 0, QSize(780, 502), QSize(32000, 32022)), fitted);
    }

    // The minimum size wins over a smaller screen; without screens only sizes are held.
    void frameFitLimits()
    {
        const QList<QRect> small = {QRect(0, 0, 640, 480)};
        // The 640 x 480 screen is smaller than the 780 x 502 minimum, so the minimum size is kept
        // and the window is placed at the screen's origin.
        QCOMPARE(fitFrame({100, 100, 880, 582}, small, 0, QSize(780, 502), QSize(32000, 32022)), QRect(0, 0, 780, 502));
        QCOMPARE(fitFrame({100, 100, 880, 582}, {}, 0, QSize(780, 502), QSize(32000, 32022)),
                 QRect(100, 100, 880, 582));
        // Without screens only the limits apply: the left is clamped to -16777215 and the size to
        // the maximum of 32000 x 32022.
        QCOMPARE(fitFrame({-2147483648LL, 5, 99999, 99999}, {}, 0, QSize(780, 502), QSize(32000, 32022)),
                 QRect(-16777215, 5, 32000, 32022));
        // A frame off every screen goes to the screen the window opens on.
        const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        // With the opening screen at index 1, the window goes to that screen's left edge, 1920,
        // and keeps its top of 100.
        QCOMPARE(fitFrame({-5000, 100, 880, 582}, two, 1, QSize(780, 502), QSize(32000, 32022)),
                 QRect(1920, 100, 880, 582));
    }

    // The window manager's frame counts: the whole of it, title bar included, must lie in
    // the available area. Window rectangles below are without it; decorations are left,
    // top, right, bottom.
    void frameFitsWithTheDecoration_data()
    {
        QTest::addColumn<QMargins>("decoration");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("fitted");
        // A border of 1 on the left and right, a 20-row title bar on top and a 5-row bottom
        // border.
        const QMargins titleBar(1, 20, 1, 5);
        const QList<QRect> screen = {QRect(0, 0, 1600, 1000)};
        const QList<QRect> small = {QRect(0, 0, 1024, 768)};
        const QList<QRect> panel = {QRect(0, 30, 1920, 1050)};
        const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QTest::newRow("frame fits: kept") << titleBar << screen << QRect(20, 41, 880, 579) << QRect(20, 41, 880, 579);
        // The title bar needs 20 rows, so the window's top comes down to 20.
        QTest::newRow("monitor above, since removed")
            << titleBar << screen << QRect(100, -519, 880, 579) << QRect(100, 20, 880, 579);
        QTest::newRow("window fits, title bar above the screen")
            << titleBar << screen << QRect(20, 10, 880, 579) << QRect(20, 20, 880, 579);
        QTest::newRow("title bar under the panel")
            << titleBar << panel << QRect(20, 30, 880, 579) << QRect(20, 50, 880, 579);
        // 720 + 880 + 1 = 1601 runs past 1600, so the window moves one column left, to 719.
        QTest::newRow("right border off the screen")
            << titleBar << screen << QRect(720, 100, 880, 579) << QRect(719, 100, 880, 579);
        // 420 + 579 + 5 = 1004 runs past 1000, so the top becomes 1000 - 5 - 579 = 416.
        QTest::newRow("bottom border off the screen")
            << titleBar << screen << QRect(20, 420, 880, 579) << QRect(20, 416, 880, 579);
        // The frame fills the screen: the width is 1600 - 2 = 1598 and the height is 1000 - 25 =
        // 975, placed at (1, 20).
        QTest::newRow("too big: fills the screen, frame included")
            << titleBar << screen << QRect(3000, 1981, 1800, 1219) << QRect(1, 20, 1598, 975);
        // Here the width is 1024 - 2 = 1022 and the height is 768 - 25 = 743.
        QTest::newRow("too big for a small screen")
            << titleBar << small << QRect(3000, 1981, 1800, 1219) << QRect(1, 20, 1022, 743);
        // The minimum of 780 x 502 wins over the 640 x 480 screen and is placed just inside the
        // frame, at (1, 20).
        QTest::newRow("smaller than the minimum allows: the minimum")
            << titleBar << QList<QRect>{QRect(0, 0, 640, 480)} << QRect(100, 100, 880, 579) << QRect(1, 20, 780, 502);
        QTest::newRow("frame spans two screens: kept")
            << titleBar << two << QRect(1500, 100, 900, 700) << QRect(1500, 100, 900, 700);
        QTest::newRow("off every screen: onto the opening one")
            << titleBar << two << QRect(-5000, -300, 880, 579) << QRect(1, 20, 880, 579);
        // An 8-column left border and a 40-row title bar place the window at (8, 40).
        QTest::newRow("thick frame") << QMargins(8, 40, 8, 8) << screen << QRect(0, 0, 880, 579)
                                     << QRect(8, 40, 880, 579);
        QTest::newRow("no frame known yet") << QMargins() << screen << QRect(20, 0, 880, 579) << QRect(20, 0, 880, 579);
        // All-negative margins give the same result as an empty QMargins.
        QTest::newRow("nonsense frame taken as none")
            << QMargins(-5, -5, -5, -5) << screen << QRect(0, 0, 880, 579) << QRect(0, 0, 880, 579);
    }

    void frameFitsWithTheDecoration()
    {
        QFETCH(QMargins, decoration);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, wanted);
        QFETCH(QRect, fitted);
        // Turns the QRect into the left, top, width and height that WantedFrame holds.
        const WantedFrame frame{wanted.left(), wanted.top(), wanted.width(), wanted.height()};
        QCOMPARE(fitFrame(frame, screens, 0, QSize(780, 502), QSize(32000, 32022), decoration), fitted);
    }

    // Any Integer frame is set without overflow; the sizes stay within the window's limits.
    void setFrameTakesAnyInteger()
    {
        Probe w;
        // setFrame takes top, left, width and height. A width of kMax stops at the 32000 maximum
        // and a height of kMin at the 150 minimum; the swapped call gives the 200 minimum width
        // and the 32000 maximum height.
        const int kMax = std::numeric_limits<int>::max();
        const int kMin = std::numeric_limits<int>::min();
        w.setFrame(kMin, kMax, kMax, kMin);
        QCOMPARE(w.size(), QSize(32000, 150));
        w.setFrame(kMax, kMin, kMin, kMax);
        QCOMPARE(w.size(), QSize(200, 32000));
        w.setFrame(100, 50, 450, 320);
        QCOMPARE(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(50, 100, 450, 320));
    }

    void modalWindowReturnsWhenClosed()
    {
        Probe w;
        // A zero-delay timer fires only once showModal's event loop runs, so the close ends that
        // loop and showModal returns.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        w.showModal();
        QVERIFY(w.isClosed());
    }
};

QV_TEST_MAIN(TestWindow)
#include "tst_window.moc"
