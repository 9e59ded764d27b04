// Every control a person can use has a name a screen reader can speak.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "datepicker/Calendar.h"
#include "entry/dataWIn.h"
#include "infowindows/aboutWin.h"
#include "infowindows/helpWIn.h"
#include "settings/colorsWin.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qv;

namespace {

// The controls of a window that take clicks, keys or the pointer.
bool isUsable(QWidget *w)
{
    // Buttons, line edits, sliders, combo boxes, item views and plain text editors count as usable
    // by type alone; neither visibility nor enabled state is checked.
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSlider *>(w) ||
        qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return true;
    // Canvases that answer the pointer: the arrow pad's areas and the about picture.
    if (auto *c = qobject_cast<Canvas *>(w))
        return c->answersPointer();
    // Labels, frames and canvases that ignore the pointer need no spoken name.
    return false;
}

// Collects the object names of the usable controls of window whose accessible name is missing or
// only blank; an empty list means every one is named.
QStringList unnamedControls(Window &window)
{
    QStringList unnamed;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Skipped: widgets with no object name (nothing to report them by), Qt's own inner parts
        // named "qt_…", controls that are not usable, and children that sit in another top-level
        // window.
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") || !isUsable(w) || w->window() != &window)
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface at all counts as unnamed, just like one whose name
        // is only spaces.
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case starts from a fresh application object, so the windows checked are new ones.
    void init() { test::startApplication(); }
    void cleanup() { test::stopApplication(); }

    void everyUsableControlHasAName()
    {
        Window *windows[] = {&dataWIn::instance(),  &bioWIn::instance(),  &colorsWin::instance(),
                             &aboutWin::instance(), &helpWIn::instance(), &Calendar::instance()};
        for (Window *w : windows) {
            const QStringList unnamed = unnamedControls(*w);
            // A failure names the window's class and its unnamed controls, such as "colorsWin: a,
            // b".
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                             unnamed.join(QStringLiteral(", ")))));
        }
    }

    void namesSayWhatPictureControlsDo()
    {
        bioWIn &chart = bioWIn::instance();
        auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        // The exact English names hold because pinEnvironment sets an English (United States)
        // locale as the default.
        QCOMPARE(name(chart.control(QStringLiteral("CanvasNext"))), QStringLiteral("Next month"));
        QCOMPARE(name(chart.control(QStringLiteral("CanvasPrev"))), QStringLiteral("Previous month"));
        QCOMPARE(name(chart.control(QStringLiteral("CanvasUp"))), QStringLiteral("Next year"));
        QCOMPARE(name(chart.control(QStringLiteral("CanvasDown"))), QStringLiteral("Previous year"));
        QCOMPARE(name(chart.control(QStringLiteral("BevelButton1"))), QStringLiteral("Color settings"));
        QCOMPARE(name(colorsWin::instance().control(QStringLiteral("fisicoThickness"))),
                 QStringLiteral("Physical thickness"));
    }
};

// Pins the environment before main runs, then runs the cases under QTEST_MAIN.
QV_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
