// The chart window: its layout, its frame, the arrow keys, the arrow pad and the month
// and year steps.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/ChartCanvas.h"
#include "chart/bioWIn.h"
#include "chart/logic/ChartDrawing.h"
#include "chart/logic/ChartGeometry.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "datepicker/Calendar.h"
#include "entry/dataWIn.h"
#include "entry/logic/ContactsFolder.h"
#include "platform/Pictures.h"
#include "settings/colorsWin.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPaintEvent>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qv;

namespace {

// The position of a control relative to the window's content area.
QRect frameOf(const bioWIn &w, const char *name)
{
    const QWidget *c = w.findControl(QString::fromLatin1(name));
    return c ? c->geometry().translated(0, -w.menuBar()->height()) : QRect();
}

struct ChartDate
{
    int day, month, year;
};

ChartDate chartDate()
{
    const App &a = App::instance();
    return {a.dayOfCalc, a.monthOfCalc, a.yearOfCalc};
}

void setChartDate(int day, int month, int year)
{
    App &a = App::instance();
    a.dayOfCalc = day;
    a.monthOfCalc = month;
    a.yearOfCalc = year;
}

// The birth date being edited, which a chart that nobody was charted in draws from.
void setBirthDate(int day, int month, int year)
{
    App &a = App::instance();
    a.dayOfBirth = day;
    a.monthOfBirth = month;
    a.yearOfBirth = year;
}

QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

QRgb rgbOf(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xffffff;
}

const QDate kToday(2026, 12, 14);

// Three people with a birthday in the contacts folder, and two born this month.
void writePeople()
{
    QByteArray cards;
    for (const char *person : {"Zed;Anna;1980-01-01", "Cole;Bert;1981-02-02", "Able;Zoe;1985-05-05",
                               "New;Kit;2026-12-10", "Late;Lia;2026-12-20"}) {
        const QList<QByteArray> f = QByteArray(person).split(';');
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + f[0] + ';' + f[1] + ";;;\r\nBDAY:" + f[2] + "\r\nEND:VCARD\r\n";
    }
    const QString folder = contactsFolder();
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/people.vcf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cards);
}

Listbox &contactList()
{
    return *dataWIn::instance().control<Listbox>(QStringLiteral("Listbox1"));
}

// Takes the contact of that first name, as a click on its row does.
void clickContact(const QString &firstName)
{
    Listbox &list = contactList();
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.model()->index(row, 0).data().toString() == firstName) {
            list.selectRow(row);
            dataWIn::instance().Listbox1_CellClick(row, 0, 0, 0);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no contact ") + firstName));
}

// Starts the application on 14 December 2026 with the people listed.
void startWithPeople()
{
    Date::setClock([] { return QDateTime(kToday, QTime(9, 30)); });
    writePeople();
    test::startApplication();
    QTRY_COMPARE(contactList().rowCount(), 5);
}

// Presses a date button of the data-entry window and closes the picker without choosing
// a day: the button takes the first day of the month the picker showed.
void closePickerOf(const char *button)
{
    test::ModalDriver<Calendar> driver([](Calendar &c) { c.close(); });
    QTest::mouseClick(dataWIn::instance().control<BevelButton>(QString::fromLatin1(button)), Qt::LeftButton);
}

QString textOf(const Window &w, const char *name)
{
    return w.findControl(QString::fromLatin1(name))->property("text").toString();
}

const int kIntMax = std::numeric_limits<int>::max();
const int kIntMin = std::numeric_limits<int>::min();

} // namespace

class TestChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        test::stopApplication();
        Date::setClock({});
    }

    // ---- The window -----------------------------------------------------------------

    void windowAtDefaultFrame()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();

        QVERIFY(!dataWIn::instance().isVisible());
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Biorhythm"));
        QCOMPARE(w.Top(), 60);
        QCOMPARE(w.Left(), 20);
        QCOMPARE(w.Width(), 880);
        QCOMPARE(w.Height(), 560);
        const App &app = App::instance();
        QCOMPARE(QList<int>({app.winTop, app.winLeft, app.winWidth, app.winHeight}), QList<int>({60, 20, 880, 560}));

        QCOMPARE(frameOf(w, "bioCanvas"), QRect(0, -2, 880, 500));
        QCOMPARE(frameOf(w, "Rectangle4"), QRect(758, 504, 50, 50));
        QCOMPARE(frameOf(w, "arrowsCanvas"), QRect(759, 505, 48, 48));
        QCOMPARE(frameOf(w, "CanvasUp"), QRect(777, 504, 16, 21));
        QCOMPARE(frameOf(w, "BevelButton1"), QRect(817, 504, 51, 50));
        QCOMPARE(frameOf(w, "Rectangle2"), QRect(323, 504, 282, 50));
        QCOMPARE(frameOf(w, "bioGraphDate"), QRect(331, 516, 264, 27));
        QCOMPARE(frameOf(w, "coloreFisico"), QRect(626, 511, 45, 8));
        QCOMPARE(frameOf(w, "name"), QRect(27, 511, 275, 20));

        // The controls other windows write, by name and kind.
        for (const char *name : {"name", "birth", "bioGraphDate"})
            QVERIFY2(w.control<StaticText>(QString::fromLatin1(name)), name);
        for (const char *name : {"coloreFisico", "coloreEmotivo", "coloreIntellettuale"}) {
            auto *swatch = w.control<Rectangle>(QString::fromLatin1(name));
            QVERIFY2(swatch, name);
            QCOMPARE(swatch->fillColor(), QColor(Qt::white));
        }
        QCOMPARE(w.control<StaticText>(QStringLiteral("name"))->text(), QStringLiteral("Unknown user name"));
        // Nothing in the window takes the keyboard focus from it.
        for (QWidget *child : w.findChildren<QWidget *>())
            if (child->parentWidget() == &w && child != w.menuBar())
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }

    void smallestWindowKeepsTheStrip()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        w.setFrame(w.Top(), w.Left(), 780, 480);
        QTRY_COMPARE(w.Width(), 780);
        QCOMPARE(frameOf(w, "bioCanvas"), QRect(0, -2, 780, 420));
        const QRect content(0, 0, 780, 480);
        for (const char *name : {"Rectangle1", "Rectangle2", "Rectangle3", "Rectangle4", "BevelButton1", "name",
                                 "bioGraphDate", "StaticYearOfBirth111"})
            QVERIFY2(content.contains(frameOf(w, name)), name);
        QCOMPARE(App::instance().winWidth, 780);
        QCOMPARE(App::instance().winHeight, 480);
    }

    // Moves and resizes land in the stored frame; quitting keeps it for the next run,
    // whose chart window opens there.
    void frameIsStoredAndRestored()
    {
        QFile::remove(App::prefsFilePath());
        test::startApplication();
        App &app = App::instance();
        app.winTop = 110;
        app.winLeft = 130;
        app.winWidth = 900;
        app.winHeight = 620;
        bioWIn *w = &bioWIn::instance();
        QCOMPARE(QList<int>({w->Top(), w->Left(), w->Width(), w->Height()}), QList<int>({110, 130, 900, 620}));
        QCOMPARE(QList<int>({app.winTop, app.winLeft, app.winWidth, app.winHeight}), QList<int>({110, 130, 900, 620}));

        w->setFrame(150, 40, 1000, 700);
        QTRY_COMPARE(app.winWidth, 1000);
        QTRY_COMPARE(app.winTop, 150);
        QCOMPARE(app.winLeft, 40);
        QCOMPARE(app.winHeight, 700);

        app.Event_Close(); // quit
        test::stopApplication();
        test::startApplication();
        w = &bioWIn::instance();
        QCOMPARE(QList<int>({w->Top(), w->Left(), w->Width(), w->Height()}), QList<int>({150, 40, 1000, 700}));
        QFile::remove(App::prefsFilePath());
    }

    // Stored frames against the test screen of 1920 x 1080: the window opens on it, and
    // the frame kept (and written at quit) is the one shown. barOnTop: the expected top
    // is below the menu bar; barInHeight: the expected height leaves room for it.
    void storedFrameOpensOnTheScreen_data()
    {
        QTest::addColumn<QList<int>>("stored"); // top, left, width, height
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<bool>("barOnTop");
        QTest::addColumn<bool>("barInHeight");
        QTest::newRow("fits") << QList<int>{110, 130, 900, 620} << QList<int>{110, 130, 900, 620} << false << false;
        QTest::newRow("too big") << QList<int>{60, 20, 99999, 99999} << QList<int>{0, 0, 1920, 1080} << true << true;
        QTest::newRow("off screen") << QList<int>{5000, 6000, 880, 560} << QList<int>{520, 1040, 880, 560} << false
                                    << false;
        QTest::newRow("negative") << QList<int>{-200, -300, 880, 560} << QList<int>{0, 0, 880, 560} << true << false;
        QTest::newRow("top 0") << QList<int>{0, 20, 880, 560} << QList<int>{0, 20, 880, 560} << true << false;
        QTest::newRow("Integer extremes")
            << QList<int>{kIntMin, kIntMax, kIntMax, kIntMin} << QList<int>{0, 0, 1920, 480} << true << false;
    }

    void storedFrameOpensOnTheScreen()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, shown);
        QFETCH(bool, barOnTop);
        QFETCH(bool, barInHeight);
        test::startApplication();
        App &app = App::instance();
        app.winTop = stored[0];
        app.winLeft = stored[1];
        app.winWidth = stored[2];
        app.winHeight = stored[3];
        bioWIn &w = bioWIn::instance();
        const int bar = w.Top() - w.geometry().top();
        const QList<int> expected{shown[0] + (barOnTop ? bar : 0), shown[1], shown[2],
                                  shown[3] - (barInHeight ? bar : 0)};
        // The offscreen platform may push a window in the screen's corner aside by its
        // border, and does not always report that move.
        const int border = w.geometry().left() - w.frameGeometry().left();
        const auto near = [&](const QList<int> &frame) {
            return std::abs(frame[0] - expected[0]) <= border && std::abs(frame[1] - expected[1]) <= border &&
                   frame[2] == expected[2] && frame[3] == expected[3];
        };
        const QList<int> window{w.Top(), w.Left(), w.Width(), w.Height()};
        const QList<int> kept{app.winTop, app.winLeft, app.winWidth, app.winHeight};
        const auto text = [](const QList<int> &frame) {
            QStringList parts;
            for (int v : frame)
                parts << QString::number(v);
            return parts.join(QLatin1Char(' '));
        };
        QVERIFY2(near(window), qPrintable(QStringLiteral("shown ") + text(window)));
        QVERIFY2(near(kept), qPrintable(QStringLiteral("kept ") + text(kept)));
        // The chart's image is no larger than the canvas shown.
        w.drawGrid();
        QCOMPARE(w.chartCanvas()->image().size(), w.control(QStringLiteral("bioCanvas"))->size());
    }

    void arrowKeysStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("date");
        QTest::newRow("right: next month") << int(Qt::Key_Right) << QList<int>{1, 4, 2009};
        QTest::newRow("left: previous month") << int(Qt::Key_Left) << QList<int>{1, 2, 2009};
        QTest::newRow("up: next year") << int(Qt::Key_Up) << QList<int>{15, 3, 2010};
        QTest::newRow("down: previous year") << int(Qt::Key_Down) << QList<int>{15, 3, 2008};
        QTest::newRow("letter") << int(Qt::Key_A) << QList<int>{15, 3, 2009};
        QTest::newRow("digit") << int(Qt::Key_5) << QList<int>{15, 3, 2009};
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QList<int>{15, 3, 2009};
    }

    void arrowKeysStep()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, date);
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        QTest::keyClick(&w, Qt::Key(key));
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), date);
        // The window never claims a key.
        QVERIFY(!w.Event_KeyDown(QString(QChar(29))));
        QVERIFY(!w.Event_KeyDown(QStringLiteral("a")));
        QVERIFY(!w.Event_KeyDown(QString()));
    }

    void steps_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QString>("steps"); // n/p: next/previous month, N/P: next/previous year
        QTest::addColumn<QList<int>>("to");
        QTest::newRow("December to January") << QList<int>{20, 12, 2009} << "n" << QList<int>{1, 1, 2010};
        QTest::newRow("January to December") << QList<int>{20, 1, 2010} << "p" << QList<int>{1, 12, 2009};
        QTest::newRow("twelve months make a year")
            << QList<int>{1, 5, 2009} << "nnnnnnnnnnnn" << QList<int>{1, 5, 2010};
        QTest::newRow("29 February, next year") << QList<int>{29, 2, 2008} << "N" << QList<int>{29, 2, 2009};
        QTest::newRow("year steps undo each other") << QList<int>{15, 3, 2009} << "NNP" << QList<int>{15, 3, 2010};
        QTest::newRow("month 13 wraps") << QList<int>{5, 13, 2009} << "n" << QList<int>{1, 1, 2010};
        QTest::newRow("no bound on the year") << QList<int>{3, 6, 1} << "PP" << QList<int>{3, 6, -1};
    }

    void steps()
    {
        QFETCH(QList<int>, from);
        QFETCH(QString, steps);
        QFETCH(QList<int>, to);
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1900);
        setChartDate(from[0], from[1], from[2]);
        for (QChar c : steps) {
            if (c == u'n')
                w.nextMonth();
            else if (c == u'p')
                w.prevMonth();
            else if (c == u'N')
                w.nextYear();
            else
                w.prevYear();
        }
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), to);
        // The chart shows the new month.
        const App &app = App::instance();
        QCOMPARE(app.maxDaysInMonth, daysInMonth(to[2], to[1]));
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), chart::caption(app));
    }

    // Each step brings the age in line with the new chart date, -1 included.
    void stepsRecomputeTheAge()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        App &app = App::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(20, 5, 1980);
        app.daysOfLife = 10;

        w.prevMonth();
        QCOMPARE(app.daysOfLife, -1);
        w.nextMonth();
        QCOMPARE(app.dayOfCalc, 1);
        QCOMPARE(app.daysOfLife, -1);
        w.nextMonth();
        QCOMPARE(app.daysOfLife, 22);
        w.nextYear();
        QCOMPARE(app.daysOfLife, 22 + 365);
    }

    // With the data-entry window closed, a step makes a new one; its start-up does not
    // take the step's chart date away, and it opens without the focus, so the next arrow
    // keys still step the chart.
    void stepWithEntryWindowClosed()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        dataWIn::instance().close();
        test::settle();
        QVERIFY(!openInstance<dataWIn>());
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        w.nextYear();
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), QList<int>({15, 3, 2010}));
        QCOMPARE(App::instance().daysOfLife, 10901);
        dataWIn *entry = openInstance<dataWIn>();
        QVERIFY(entry && entry->isVisible());

        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &w);
        QVERIFY(!entry->isActiveWindow());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                            Qt::Key_Right);
        QCOMPARE(chartDate().month, 6);
        QCOMPARE(entry->control<EditField>(QStringLiteral("bioName"))->text(), QString());
    }

    // Entering a hit area lights its arrow, a press steps without changing the picture,
    // release and exit return to the unlit pad.
    void arrowPad_data()
    {
        QTest::addColumn<QString>("hitArea");
        QTest::addColumn<int>("lit"); // index into the lit pictures below
        QTest::addColumn<QList<int>>("date");
        QTest::newRow("right arrow") << "CanvasNext" << 0 << QList<int>{1, 4, 2009};
        QTest::newRow("left arrow") << "CanvasPrev" << 1 << QList<int>{1, 2, 2009};
        QTest::newRow("upper arrow") << "CanvasUp" << 2 << QList<int>{15, 3, 2010};
        QTest::newRow("lower arrow") << "CanvasDown" << 3 << QList<int>{15, 3, 2008};
    }

    void arrowPad()
    {
        QFETCH(QString, hitArea);
        QFETCH(int, lit);
        QFETCH(QList<int>, date);
        test::startApplication();
        const QPixmap *litPictures[] = {arrowsNext(), arrowsPrev(), arrowsUp(), arrowsDown()};
        QVERIFY(arrows() && litPictures[lit]);

        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        auto *pad = w.control<Canvas>(QStringLiteral("arrowsCanvas"));
        auto *hit = w.control<Canvas>(hitArea);
        QVERIFY(pad && hit);
        QCOMPARE(pad->backdrop(), arrows());

        Q_EMIT hit->mouseEnter();
        QCOMPARE(pad->backdrop(), litPictures[lit]);
        QTest::mousePress(hit, Qt::LeftButton, {}, QPoint(5, 5));
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), date);
        QCOMPARE(pad->backdrop(), litPictures[lit]);
        QTest::mouseRelease(hit, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pad->backdrop(), arrows());

        Q_EMIT hit->mouseEnter();
        Q_EMIT hit->mouseExit();
        QCOMPARE(pad->backdrop(), arrows());
    }

    void colourButtonOpensSettings()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        auto *button = w.control<BevelButton>(QStringLiteral("BevelButton1"));
        QVERIFY(button);
        QCOMPARE(button->iconPicture(), colorPalette());
        QVERIFY(!openInstance<colorsWin>());
        button->click();
        QVERIFY(openInstance<colorsWin>());
        QVERIFY(openInstance<colorsWin>()->isVisible());
        button->click();
        const QList<Window *> open = Window::openWindows();
        QCOMPARE(std::count_if(open.begin(), open.end(), [](Window *x) { return qobject_cast<colorsWin *>(x); }), 1);
    }

    // A redraw outside a paint is kept in the canvas's image; a paint draws the whole
    // chart anew from the shared values.
    void canvasKeepsAndRepaints()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        App &app = App::instance();
        setBirthDate(10, 5, 2100); // no curves: the grid shows alone
        setChartDate(15, 3, 2009);
        auto *canvas = w.control<Canvas>(QStringLiteral("bioCanvas"));
        QVERIFY(canvas && w.chartCanvas());

        app.bkgndColorR = 10;
        app.bkgndColorG = 20;
        app.bkgndColorB = 30;
        w.drawGrid();
        w.drawBio();
        const QImage kept = w.chartCanvas()->image();
        QCOMPARE(pixel(kept, 5, 100), qRgb(10, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(kept, 10, 100), 0x808080u);
        QCOMPARE(pixel(kept, 20, 490), 0xffffffu);
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), QStringLiteral("March 2009"));

        app.bkgndColorR = 200;
        app.monthOfCalc = 4;
        const QImage shown = canvas->grab().toImage();
        QCOMPARE(shown.size(), QSize(880, 500));
        QCOMPARE(pixel(shown, 5, 100), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(shown, 402, 100), 0x808080u);
        QCOMPARE(pixel(shown, 404, 100), 0x808080u);
        QCOMPARE(pixel(shown, 405, 100), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), QStringLiteral("April 2009"));
        QCOMPARE(app.maxDaysInMonth, 30);

        // After a resize the chart fills the new canvas.
        w.setFrame(w.Top(), w.Left(), 780, 480);
        QTRY_COMPARE(canvas->size(), QSize(780, 420));
        const QImage resized = canvas->grab().toImage();
        QCOMPARE(resized.size(), QSize(780, 420));
        QCOMPARE(pixel(resized, 5, 199), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(resized, 5, 200), 0x808080u);
        QCOMPARE(pixel(resized, 5, 201), 0x808080u);
        QCOMPARE(pixel(resized, 5, 410), 0xffffffu);
        QCOMPARE(w.chartCanvas()->image().size(), QSize(780, 420));
    }
    // ---- The person charted ---------------------------------------------------------

    // After "Go!" for Anna, nothing the data-entry window does reaches the chart: every
    // drawing charts Anna as after a click on Anna herself.
    void everyDrawingChartsThePersonNamed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("redraw");
        for (const char *change : {"a click on another contact", "a birth date picked", "Refresh list"})
            for (const char *redraw : {"a resize", "a slider", "Cancel", "Defaults", "a step and back"})
                QTest::addRow("%s, %s", change, redraw) << QString::fromLatin1(change) << QString::fromLatin1(redraw);
    }

    void everyDrawingChartsThePersonNamed()
    {
        QFETCH(QString, change);
        QFETCH(QString, redraw);
        startWithPeople();
        dataWIn &entry = dataWIn::instance();
        const auto drawAfter = [&](const QString &made, QImage &drawn) {
            clickContact(QStringLiteral("Anna"));
            entry.goBio();
            bioWIn &chart = bioWIn::instance();
            if (made == u"a click on another contact") {
                clickContact(QStringLiteral("Zoe"));
            } else if (made == u"a birth date picked") {
                closePickerOf("birthCalendar"); // 1 December 2026
            } else if (made == u"Refresh list") {
                clickContact(QStringLiteral("Zoe"));
                QTest::mouseClick(entry.control<BevelButton>(QStringLiteral("BevelButton1")), Qt::LeftButton);
                QTRY_COMPARE(contactList().rowCount(), 5);
            } else {
                clickContact(QStringLiteral("Anna"));
            }
            if (made != u"nothing")
                QVERIFY(textOf(entry, "birthDateLong") != textOf(chart, "birth"));

            const auto settings = [&chart] {
                chart.control<BevelButton>(QStringLiteral("BevelButton1"))->click();
                colorsWin *w = openInstance<colorsWin>();
                auto *slider = w->control<QSlider>(QStringLiteral("fisicoGreen"));
                slider->setValue(119); // two moves, so that the slider moves in each round
                slider->setValue(120);
                return w;
            };
            if (redraw == u"a resize") {
                chart.setFrame(chart.Top(), chart.Left(), 800, 520);
                QTRY_COMPARE(chart.control<Canvas>(QStringLiteral("bioCanvas"))->height(), 460);
                chart.control<Canvas>(QStringLiteral("bioCanvas"))->grab(); // paints the canvas
            } else if (redraw == u"a slider") {
                settings();
            } else if (redraw == u"Cancel") {
                settings()->control<PushButton>(QStringLiteral("PushButton2"))->click();
            } else if (redraw == u"Defaults") {
                settings()->control<PushButton>(QStringLiteral("PushButton3"))->click();
            } else {
                chart.nextMonth();
                chart.prevMonth();
            }
            QCOMPARE(textOf(chart, "name"), QStringLiteral("Anna Zed"));
            drawn = chart.chartCanvas()->image();
        };

        QImage anna;
        drawAfter(QStringLiteral("nothing"), anna);
        QImage changed;
        drawAfter(change, changed);
        QVERIFY(!anna.isNull());
        QVERIFY(changed == anna);
    }

    // A chart that nobody was charted in draws the birth date being edited, in every
    // drawing and step alike; before any birth date is chosen, an age of 0 on the chart
    // date: the curves start on the chart day at their zero line.
    void chartBeforeAnyGoDrawsTheBirthDateEdited_data()
    {
        QTest::addColumn<QString>("clicked"); // empty: no birth date yet
        QTest::newRow("no birth date yet") << QString();
        QTest::newRow("a contact clicked") << QStringLiteral("Zoe");
    }

    void chartBeforeAnyGoDrawsTheBirthDateEdited()
    {
        QFETCH(QString, clicked);
        startWithPeople();
        if (!clicked.isEmpty())
            clickContact(clicked);
        bioWIn &chart = bioWIn::instance();
        QCOMPARE(textOf(chart, "name"), QStringLiteral("Unknown user name"));
        auto *canvas = chart.control<Canvas>(QStringLiteral("bioCanvas"));
        const QImage opened = canvas->grab().toImage();
        if (clicked.isEmpty()) {
            const App &app = App::instance();
            const QSet<QRgb> curves{rgbOf(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB),
                                    rgbOf(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB),
                                    rgbOf(app.intellColorR, app.intellColorG, app.intellColorB)};
            const int width = opened.width();
            const int height = opened.height();
            const int start = chart::pointX(kToday.day(), chart::dayStep(width), width, 31);
            const int pen = std::max({app.fisicoThickness, app.emotivoThickness, app.intellThickness});
            QVERIFY(curves.contains(pixel(opened, start, chart::curveAmplitude(height))));
            for (int x = 0; x < start - pen; ++x)
                for (int y = 0; y < height - chart::kLabelStripHeight; ++y)
                    if (curves.contains(pixel(opened, x, y)))
                        QFAIL(qPrintable(QStringLiteral("a curve at %1, %2, left of the chart day").arg(x).arg(y)));
        }
        chart.nextYear();
        chart.prevYear();
        QCOMPARE(chart.chartCanvas()->image(), opened);
        QCOMPARE(canvas->grab().toImage(), opened);
    }

    // ---- The chart date shown -------------------------------------------------------

    // Whatever sets the chart date from the data-entry window reaches an open chart at
    // once: it shows the date its next step moves from, caption and drawing together.
    void chartShowsTheDateItStepsFrom_data()
    {
        QTest::addColumn<QString>("setBy");
        QTest::addColumn<QDate>("date");
        QTest::newRow("the chart-date button") << QStringLiteral("boCalendar") << QDate(2026, 12, 1);
        QTest::newRow("a data-entry window made anew") << QStringLiteral("Ctrl+N") << kToday;
    }

    void chartShowsTheDateItStepsFrom()
    {
        QFETCH(QString, setBy);
        QFETCH(QDate, date);
        startWithPeople();
        clickContact(QStringLiteral("Anna"));
        dataWIn::instance().goBio();
        bioWIn &chart = bioWIn::instance();
        chart.nextYear(); // December 2027
        QAction *newBio = Menu::instance().item(QStringLiteral("newBio"));
        newBio->trigger();
        if (setBy == u"boCalendar") {
            closePickerOf("boCalendar");
        } else {
            QVERIFY(dataWIn::instance().close());
            test::settle();
            newBio->trigger();
        }
        QCOMPARE(App::instance().chartDate(), (CivilDate{date.day(), date.month(), date.year()}));

        const QImage shown = chart.chartCanvas()->image(); // as drawn, with no paint since
        QCOMPARE(textOf(chart, "bioGraphDate"), QStringLiteral("December 2026"));
        chart.nextYear();
        chart.prevYear();
        QCOMPARE(chart.chartCanvas()->image(), shown);
    }

    // A paint of part of the canvas that draws a chart other than the one shown shows the
    // whole canvas anew, so that the caption never stands over another month's grid.
    void partialPaintOfAChangedChartShowsItWhole()
    {
        struct PaintLog : QObject
        {
            QList<QRegion> regions;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    regions.append(static_cast<QPaintEvent *>(e)->region());
                return false;
            }
        };
        test::startApplication();
        setChartDate(15, 3, 2009);
        bioWIn &w = bioWIn::instance();
        auto *canvas = w.control<Canvas>(QStringLiteral("bioCanvas"));
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.redraw();
        test::settle();
        PaintLog log;
        canvas->installEventFilter(&log);
        const QRegion whole(canvas->rect());

        canvas->repaint(QRect(0, 0, 20, 20)); // the chart shown is drawn again: no more
        test::settle();
        QCOMPARE(log.regions.size(), 1);

        App::instance().monthOfCalc = 4; // set behind the chart's back
        canvas->repaint(QRect(0, 0, 20, 20));
        QCOMPARE(textOf(w, "bioGraphDate"), QStringLiteral("April 2009"));
        QTRY_VERIFY(log.regions.size() > 2 && whole.subtracted(log.regions.last()).isEmpty());
        canvas->removeEventFilter(&log);
    }

    // The data-entry window counts the age to the chart date it shows, whatever the
    // chart's steps did; the range error comes only for a birth after that date.
    void ageCountsToTheDatesShown_data()
    {
        QTest::addColumn<QString>("steps"); // keys: R right, L left, U up, D down
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("chartDate");
        const QDate first(2026, 12, 1);
        for (const char *steps : {"RL", "D", "U"}) {
            QTest::addRow("%s, a click on Anna", steps) << steps << "Anna" << QDate(1980, 1, 1) << kToday;
            QTest::addRow("%s, a click on a contact born on the 10th", steps)
                << steps << "Kit" << QDate(2026, 12, 10) << kToday;
            QTest::addRow("%s, a click on a contact born after the date shown", steps)
                << steps << "Lia" << QDate(2026, 12, 20) << kToday;
            QTest::addRow("%s, a birth date picked", steps) << steps << "birthCalendar" << first << kToday;
            QTest::addRow("%s, a chart date picked", steps) << steps << "boCalendar" << QDate(1980, 1, 1) << first;
        }
    }

    void ageCountsToTheDatesShown()
    {
        QFETCH(QString, steps);
        QFETCH(QString, taken);
        QFETCH(QDate, birth);
        QFETCH(QDate, chartDate);
        startWithPeople();
        dataWIn &entry = dataWIn::instance();
        clickContact(QStringLiteral("Anna"));
        entry.goBio();
        bioWIn &chart = bioWIn::instance();
        for (const QChar key : steps)
            QTest::keyClick(&chart, key == u'R'   ? Qt::Key_Right
                                    : key == u'L' ? Qt::Key_Left
                                    : key == u'U' ? Qt::Key_Up
                                                  : Qt::Key_Down);
        QVERIFY(App::instance().chartDate().day == 1 || App::instance().yearOfCalc != 2026);
        Menu::instance().item(QStringLiteral("newBio"))->trigger();
        QVERIFY(entry.isVisible());

        if (taken.endsWith(QStringLiteral("Calendar")))
            closePickerOf(qPrintable(taken));
        else
            clickContact(taken);

        QCOMPARE(textOf(entry, "birthDateLong"), Date(birth.year(), birth.month(), birth.day()).longDate());
        QCOMPARE(textOf(entry, "bioDateLong"), Date(chartDate.year(), chartDate.month(), chartDate.day()).longDate());
        const qint64 days = birth.daysTo(chartDate);
        QCOMPARE(textOf(entry, "days"),
                 days < 0 ? QStringLiteral("Date range error!") : QString::number(days) + QStringLiteral(" days old"));
        QCOMPARE(entry.control<PushButton>(QStringLiteral("goBtn"))->isEnabled(), days >= 0);
    }

    // A data-entry window made anew shows an age only once it shows a birth date: a chart
    // date picked alone leaves the age empty and "Go!" disabled, whatever birth date the
    // window before it left in App.
    void entryMadeAnewShowsAnAgeOnlyWithABirthDate_data()
    {
        QTest::addColumn<QString>("madeBy");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("days"); // empty: no age
        const QString anna = QString::number(QDate(1980, 1, 1).daysTo(kToday)) + QStringLiteral(" days old");
        for (const char *madeBy : {"Ctrl+N", "a chart step"}) {
            QTest::addRow("%s, a chart date picked", madeBy) << madeBy << "boCalendar" << QString();
            QTest::addRow("%s, a birth date picked", madeBy) << madeBy << "birthCalendar"
                                                             << "13 days old";
            QTest::addRow("%s, a contact clicked", madeBy) << madeBy << "Anna" << anna;
        }
    }

    void entryMadeAnewShowsAnAgeOnlyWithABirthDate()
    {
        QFETCH(QString, madeBy);
        QFETCH(QString, taken);
        QFETCH(QString, days);
        startWithPeople();
        clickContact(QStringLiteral("Bert"));
        dataWIn::instance().goBio();
        bioWIn &chart = bioWIn::instance();
        QAction *newBio = Menu::instance().item(QStringLiteral("newBio"));
        newBio->trigger();
        QVERIFY(dataWIn::instance().close());
        test::settle();
        if (madeBy == u"Ctrl+N")
            newBio->trigger();
        else
            chart.nextMonth();
        dataWIn &entry = dataWIn::instance();
        QTRY_COMPARE(contactList().rowCount(), 5);
        QCOMPARE(textOf(entry, "birthDateLong"), QStringLiteral("..."));

        if (taken.endsWith(QStringLiteral("Calendar")))
            closePickerOf(qPrintable(taken));
        else
            clickContact(taken);
        QCOMPARE(textOf(entry, "days"), days);
        QCOMPARE(entry.control<PushButton>(QStringLiteral("goBtn"))->isEnabled(), !days.isEmpty());
    }

    // Closing a chart that hid the data-entry window shows that window again as it was,
    // so the program goes on.
    void closingTheChartBringsBackTheDataEntry()
    {
        startWithPeople();
        dataWIn &entry = dataWIn::instance();
        clickContact(QStringLiteral("Zoe"));
        entry.goBio();
        bioWIn *chart = openInstance<bioWIn>();
        QVERIFY(chart && chart->isVisible());
        QVERIFY(!entry.isVisible());
        QTest::keyClick(chart, Qt::Key_Right);

        QVERIFY(chart->close());
        QVERIFY(entry.isVisible());
        test::settle();
        QVERIFY(!openInstance<bioWIn>());
        QCOMPARE(openInstance<dataWIn>(), &entry);
        QCOMPARE(textOf(entry, "bioName"), QStringLiteral("Zoe Able"));
        QCOMPARE(textOf(entry, "days"),
                 QString::number(QDate(1985, 5, 5).daysTo(kToday)) + QStringLiteral(" days old"));
        QCOMPARE(contactList().model()->index(contactList().selectedRow(), 0).data().toString(), QStringLiteral("Zoe"));
        QVERIFY(entry.control<PushButton>(QStringLiteral("goBtn"))->isEnabled());
    }
};

QV_TEST_MAIN(TestChart)
#include "tst_chart.moc"
