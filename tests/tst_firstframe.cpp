// Work put off until the first window is on screen: it waits for the first paint, runs
// once, and still runs when no window is ever painted.
#include "TestSupport.h"

#include "core/FirstFrame.h"

#include <QWidget>

using namespace qv;

namespace {

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstPaint()
    {
        int runs = 0;
        int paintsBeforeRun = -1;
        PaintCounter window;
        runAfterFirstFrame(
            [&] {
                ++runs;
                paintsBeforeRun = window.paints;
            },
            60000);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeRun >= 1);

        // Later frames do not run it again.
        window.repaint();
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    void runsWithoutAnyPaintAfterTheFallback()
    {
        int runs = 0;
        runAfterFirstFrame([&] { ++runs; }, 10);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(30);
        QCOMPARE(runs, 1);
    }
};

QV_TEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
