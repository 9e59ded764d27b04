// The data-entry window: its start state, the two date buttons with the picker, the age
// and its range error, "Go!" into the chart and back, and closing or quitting while a
// picker runs or the window is hidden.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "datepicker/Calendar.h"
#include "datepicker/logic/MonthGrid.h"
#include "entry/dataWIn.h"
#include "entry/logic/DateFields.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <functional>

using namespace qv;

namespace {

// Fixed "today" handed to Date::setClock in init, so every expected date and age below is counted
// from 14 December 2026 and never from the real clock.
const QDate kToday(2026, 12, 14);
// Time of day paired with kToday; startState expects it to survive in the window's stored date as
// 9*3600 + 30*60 + 15 = 34215 seconds.
const QTime kNow(9, 30, 15);

using PickerDriver = test::ModalDriver<Calendar>;

// The month the picker shows, read from its whichDate with the day forced to 1, so it compares
// against first-of-month dates whatever day is stored.
QDate shownMonth(Calendar &c)
{
    return QDate(c.whichDate->year(), c.whichDate->month(), 1);
}

// Picks a day the way a user does: month and year from the pop-ups, then the day button.
void pickDay(Calendar &c, QDate date)
{
    // Year and month go through the pop-ups as a user would; popupsChangeTheMonthShown checks that
    // this redraws the grid, so the buttons searched below belong to the target month. yearRow
    // turns a year into its pop-up row.
    c.control<PopupMenu>(QStringLiteral("PopupYear"))->setCurrentIndex(yearRow(date.year()));
    // Month rows start at 0 for January, hence month() - 1.
    c.control<PopupMenu>(QStringLiteral("PopupMonth"))->setCurrentIndex(date.month() - 1);
    // A hidden button keeps its old caption (hiddenButtonKeepsCaptionUntilShownAgain), so only
    // visible buttons may match; otherwise a stale caption from an earlier month could be clicked.
    for (int i = 0; i < kDayButtons; ++i) {
        auto *b = c.control<BevelButton>(Calendar::dayButtonName(i));
        if (!b->isHidden() && b->text() == QString::number(date.day())) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    // Reached when no visible button shows the day, for example a year with no pop-up row; QFAIL
    // returns from this helper and records the failure against the running test.
    QFAIL("no day button for the date");
}

// Typed lookup of a named StaticText on any Window, shared by the entry window and the chart.
StaticText *label(Window &w, const char *name)
{
    return w.control<StaticText>(QString::fromLatin1(name));
}

// Presses one of the window's date buttons and picks date in the picker it opens.
void chooseDate(dataWIn &w, const char *button, QDate date)
{
    // Set up before the click, because its handler has to act on the picker that the click opens;
    // the date is captured by value.
    PickerDriver driver([date](Calendar &c) { pickDay(c, date); });
    QTest::mouseClick(w.control<BevelButton>(QString::fromLatin1(button)), Qt::LeftButton);
    // Once the click has returned, the picker must be gone; a leftover instance means pickDay
    // never ended it.
    QVERIFY(!openInstance<Calendar>());
}

// Expected text for the long-date labels, built through Date::longDate so no test hard-codes the
// long format.
QString longDate(QDate date)
{
    return Date(date.year(), date.month(), date.day()).longDate();
}

} // namespace

class TestDataEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clock is pinned before the application starts, so the entry window's first state is read
    // from kToday.
    void init()
    {
        Date::setClock([] { return QDateTime(kToday, kNow); });
        test::startApplication();
    }

    // Undoes init in reverse order: stop the application, then hand Date an empty clock function.
    void cleanup()
    {
        test::stopApplication();
        Date::setClock({});
    }

    void startState()
    {
        dataWIn &w = dataWIn::instance();
        QCOMPARE(w.windowTitle(), QStringLiteral("Biorhythm"));
        // Width and Height are the window's own size accessors; 640 by 510 is the size before any
        // resize.
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(640, 510));
        QVERIFY(w.menuBar());
        QVERIFY(w.isVisible());
        // The chart date starts as today everywhere it is kept: the long label, the day, month and
        // year labels, and App's calc fields.
        QCOMPARE(label(w, "bioDateLong")->text(), longDate(kToday));
        QCOMPARE(label(w, "bioDateD")->text(), QStringLiteral("14"));
        QCOMPARE(label(w, "bioDateM")->text(), QStringLiteral("12"));
        QCOMPARE(label(w, "bioDateY")->text(), QStringLiteral("2026"));
        // The numeric day label carries text but is not shown.
        QVERIFY(label(w, "bioDateD")->isHidden());
        const App &app = App::instance();
        QCOMPARE(QDate(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc), kToday);
        // dayOfBirth 0 stands for no birth date chosen yet; with it the birth label shows "...",
        // no age is shown and "Go!" stays disabled.
        QCOMPARE(app.dayOfBirth, 0);
        QCOMPARE(label(w, "birthDateLong")->text(), QStringLiteral("..."));
        QVERIFY(label(w, "days")->text().isEmpty());
        QVERIFY(!w.control<PushButton>(QStringLiteral("goBtn"))->isEnabled());
        QVERIFY(w.control<EditField>(QStringLiteral("bioName"))->text().isEmpty());
        // w.d holds the chart date with its time of day, here kNow's 34215 seconds.
        QCOMPARE(w.d.totalSeconds(), Date(2026, 12, 14, kNow.msecsSinceStartOfDay() / 1000).totalSeconds());
        QCOMPARE(w.control<Listbox>(QStringLiteral("Listbox1"))->columnCount(), 3);
        // The name is typed first; Tab then leads to the birth-date button.
        w.activateWindow();
        // Focus can only be checked once the window is really active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.findControl(QStringLiteral("bioName")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.findControl(QStringLiteral("birthCalendar")));
    }

    // Each row gives the day, month and year passed to dateToFields, the texts expected back and
    // the numbers the value accessors read from those texts. Days and months under 10 get a
    // leading zero, and a year of 99 comes back as 1999.
    void dateFields_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("one-digit day and month")
            << 7 << 3 << 1990 << QStringList{"07", "03", "1990"} << QList<int>{7, 3, 1990};
        QTest::newRow("two digits") << 31 << 12 << 2039 << QStringList{"31", "12", "2039"} << QList<int>{31, 12, 2039};
        QTest::newRow("two-digit year") << 1 << 1 << 99 << QStringList{"01", "01", "1999"} << QList<int>{1, 1, 1999};
        QTest::newRow("one-digit year") << 1 << 1 << 5 << QStringList{"01", "01", "195"} << QList<int>{1, 1, 195};
        QTest::newRow("three-digit year") << 9 << 10 << 123 << QStringList{"09", "10", "123"} << QList<int>{9, 10, 123};
    }

    void dateFields()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, values);
        // dateToFields gives text fields; dayValue, monthValue and yearValue parse them back, so
        // each row checks the round trip.
        const DateFields f = dateToFields(day, month, year);
        QCOMPARE((QStringList{f.day, f.month, f.year}), texts);
        QCOMPARE((QList<int>{f.dayValue(), f.monthValue(), f.yearValue()}), values);
    }

    void chartDateBeforeAnyBirthDateChangesOnlyTheChartDate()
    {
        dataWIn &w = dataWIn::instance();
        // "boCalendar" is the chart-date button and "birthCalendar" the birth-date button.
        chooseDate(w, "boCalendar", QDate(2027, 1, 7));
        QCOMPARE(label(w, "bioDateLong")->text(), longDate(QDate(2027, 1, 7)));
        QCOMPARE(label(w, "bioDateD")->text(), QStringLiteral("07"));
        QCOMPARE(label(w, "bioDateM")->text(), QStringLiteral("01"));
        QCOMPARE(label(w, "bioDateY")->text(), QStringLiteral("2027"));
        const App &app = App::instance();
        QCOMPARE(QDate(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc), QDate(2027, 1, 7));
        // With dayOfBirth still 0, no age appears and "Go!" stays off, although the chart date
        // moved.
        QVERIFY(label(w, "days")->text().isEmpty());
        QVERIFY(!w.control<PushButton>(QStringLiteral("goBtn"))->isEnabled());
        QCOMPARE(app.dayOfBirth, 0);
        // The picker hands back the time of day of the date it was given.
        QCOMPARE(w.d.secondsOfDay(), kNow.msecsSinceStartOfDay() / 1000);
    }

    void rangeErrorAndRecovery()
    {
        dataWIn &w = dataWIn::instance();
        auto *days = label(w, "days");
        auto *go = w.control<PushButton>(QStringLiteral("goBtn"));

        // Birth date one day before the chart date gives "1 day old", in the singular, in black,
        // and enables "Go!".
        chooseDate(w, "birthCalendar", kToday.addDays(-1));
        QCOMPARE(days->text(), QStringLiteral("1 day old"));
        QCOMPARE(days->textColor(), QColor(Qt::black));
        QVERIFY(go->isEnabled());
        QCOMPARE(label(w, "birthDateLong")->text(), longDate(kToday.addDays(-1)));

        // A birth date after the chart date makes the age negative: the label reads the error in
        // red, "Go!" is disabled and App::daysOfLife keeps the 1 stored before.
        chooseDate(w, "birthCalendar", kToday.addDays(1));
        QCOMPARE(days->text(), QStringLiteral("Date range error!"));
        QCOMPARE(days->textColor(), QColor(255, 0, 0));
        QVERIFY(!go->isEnabled());
        QCOMPARE(App::instance().daysOfLife, 1); // the age stored before stays

        // A later chart date turns the error back into an age.
        chooseDate(w, "boCalendar", kToday.addDays(3));
        // Birth 15 December, chart 17 December: 2 days.
        QCOMPARE(days->text(), QStringLiteral("2 days old"));
        QCOMPARE(days->textColor(), QColor(Qt::black));
        QVERIFY(go->isEnabled());
    }

    void bothButtonsOpenOnTheLastDateChosen()
    {
        dataWIn &w = dataWIn::instance();
        {
            // The picker opens on the current month because no date has been chosen yet.
            PickerDriver driver([](Calendar &c) {
                QCOMPARE(shownMonth(c), QDate(2026, 12, 1)); // the current month at first
                pickDay(c, QDate(1980, 3, 12));
            });
            // This click picks 12 March 1980 as the birth date.
            QTest::mouseClick(w.control<BevelButton>(QStringLiteral("birthCalendar")), Qt::LeftButton);
        }
        {
            // Closed without a day: the first of the month shown counts as the choice.
            PickerDriver driver([](Calendar &c) {
                QCOMPARE(shownMonth(c), QDate(1980, 3, 1));
                c.close();
            });
            // The chart button was never used, yet its picker opens on March 1980, the last date
            // chosen with either button; closing it gives 1 March 1980.
            QTest::mouseClick(w.control<BevelButton>(QStringLiteral("boCalendar")), Qt::LeftButton);
        }
        QCOMPARE(label(w, "bioDateLong")->text(), longDate(QDate(1980, 3, 1)));
        QCOMPARE(label(w, "bioDateD")->text(), QStringLiteral("01"));
        // 1 March 1980 is eleven days before the birth date, so the age is out of range.
        QCOMPARE(label(w, "days")->text(), QStringLiteral("Date range error!"));
    }

    void groupContentsMoveWithTheirBox()
    {
        dataWIn &w = dataWIn::instance();
        // The expected rects are measured below the menu bar, so its height is taken off each
        // control's position.
        const QPoint menu(0, w.menuBar()->height());
        // The window grows by 260 in width from 640 and by 100 in height; the expected numbers
        // below read as the first position plus those deltas.
        w.resize(900, w.height() + 100);
        const auto at = [&](const char *name) {
            return w.findControl(QString::fromLatin1(name))->geometry().translated(-menu);
        };
        // GroupBox1 is anchored right: it moves 260 to the right and keeps its size, and
        // boCalendar, days and goBtn inside it move with it.
        QCOMPARE(at("GroupBox1"), QRect(357 + 260, 33, 266, 67));
        QCOMPARE(at("boCalendar"), QRect(587 + 260, 64, 24, 22));
        QCOMPARE(at("days"), QRect(423 + 260, 80, 141, 20));
        QCOMPARE(at("goBtn"), QRect(531 + 260, 121, 80, 20));
        // bioName is anchored left and top, so it does not move.
        QCOMPARE(at("bioName"), QRect(96, 95, 234, 22));
        // GroupBox3 and Listbox1 stretch by both deltas.
        QCOMPARE(at("GroupBox3"), QRect(20, 171, 603 + 260, 323 + 100));
        QCOMPARE(at("Listbox1"), QRect(40, 199, 563 + 260, 246 + 100));
        // BevelButton1 only moves down; BevelButton2 moves both right and down.
        QCOMPARE(at("BevelButton1"), QRect(40, 457 + 100, 83, 18));
        QCOMPARE(at("BevelButton2"), QRect(486 + 260, 457 + 100, 117, 18));
    }

    // The whole road: name, birth date, age, "Go!", the chart, a chart step, "New
    // Biorhythm" and "Go!" again.
    void fromEntryToChartAndBack()
    {
        dataWIn &w = dataWIn::instance();
        auto *name = w.control<EditField>(QStringLiteral("bioName"));
        QTest::keyClicks(name, QStringLiteral("Ada Lovelace"));
        const QDate birth(1990, 3, 10);
        chooseDate(w, "birthCalendar", birth);
        // Age in days from the birth date to kToday, the number the label and App::daysOfLife
        // should both hold.
        const int age = int(birth.daysTo(kToday));
        QCOMPARE(label(w, "days")->text(), QString::number(age) + QStringLiteral(" days old"));

        // Return presses "Go!", the default button.
        QTest::keyClick(name, Qt::Key_Return);
        // openInstance returns the live window of that type, or null when there is none.
        bioWIn *chart = openInstance<bioWIn>();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        // Going to the chart hides the entry window.
        QVERIFY(!w.isVisible());
        App &app = App::instance();
        QCOMPARE(app.bioName, QStringLiteral("Ada Lovelace"));
        QCOMPARE(app.daysOfLife, age);
        QCOMPARE(label(*chart, "name")->text(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(label(*chart, "birth")->text(), longDate(birth));
        // The chart title names the month of the chart date.
        QCOMPARE(label(*chart, "bioGraphDate")->text(), QStringLiteral("December 2026"));
        const auto swatch = [&](const char *n) {
            return chart->control<Rectangle>(QString::fromLatin1(n))->fillColor();
        };
        // Each legend swatch is filled with the matching colour stored in App.
        QCOMPARE(swatch("coloreFisico"), QColor(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
        QCOMPARE(swatch("coloreEmotivo"), QColor(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
        QCOMPARE(swatch("coloreIntellettuale"), QColor(app.intellColorR, app.intellColorG, app.intellColorB));

        // Step the chart a month on; the legend takes new colours meanwhile.
        QTest::keyClick(chart, Qt::Key_Right);
        // The Right key moves the chart to the first of the next month, and App's calc date moves
        // with it.
        QCOMPARE(QDate(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc), QDate(2027, 1, 1));
        QCOMPARE(label(*chart, "bioGraphDate")->text(), QStringLiteral("January 2027"));
        // The stored colour is changed directly so the second "Go!" shows whether the chart reads
        // App again.
        app.fisicoColorR = 10;
        app.fisicoColorG = 20;
        app.fisicoColorB = 30;

        // "New Biorhythm" brings back the same hidden entry window, still holding the name typed.
        Menu::instance().item(QStringLiteral("newBio"))->trigger();
        QCOMPARE(openInstance<dataWIn>(), &w);
        QVERIFY(w.isVisible());
        QCOMPARE(name->text(), QStringLiteral("Ada Lovelace"));

        // Second "Go!", with the chart already open: the entry window stays visible, the chart
        // date returns to the entry window's date (kToday), the age is unchanged and the swatch
        // shows the new colour.
        QTest::mouseClick(w.control<PushButton>(QStringLiteral("goBtn")), Qt::LeftButton);
        QCOMPARE(openInstance<bioWIn>(), chart);
        QVERIFY(w.isVisible()); // the chart was open already
        QCOMPARE(QDate(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc), kToday);
        QCOMPARE(app.daysOfLife, age);
        QCOMPARE(label(*chart, "bioGraphDate")->text(), QStringLiteral("December 2026"));
        QCOMPARE(swatch("coloreFisico"), QColor(10, 20, 30));
    }

    void goWithEmptyName()
    {
        dataWIn &w = dataWIn::instance();
        // A leap day as birth date; it must still be accepted and enable "Go!".
        chooseDate(w, "birthCalendar", QDate(2000, 2, 29));
        QTest::mouseClick(w.control<PushButton>(QStringLiteral("goBtn")), Qt::LeftButton);
        bioWIn *chart = openInstance<bioWIn>();
        QVERIFY(chart);
        // An empty name reaches both the chart label and App as an empty string.
        QCOMPARE(label(*chart, "name")->text(), QString());
        QCOMPARE(App::instance().bioName, QString());
    }

    void closingTheHiddenWindowLeavesAFreshOneForLater()
    {
        dataWIn &w = dataWIn::instance();
        QTest::keyClicks(w.control<EditField>(QStringLiteral("bioName")), QStringLiteral("Bo"));
        chooseDate(w, "birthCalendar", QDate(1985, 6, 1));
        // Chart date 1 December 2026, chosen so the fresh window below can be seen to return to
        // today.
        chooseDate(w, "boCalendar", QDate(2026, 12, 1));
        QTest::mouseClick(w.control<PushButton>(QStringLiteral("goBtn")), Qt::LeftButton);
        QVERIFY(!w.isVisible());

        // Closing the hidden window must succeed and, once events settle, destroy it; App keeps
        // what was entered: dayOfBirth 1 from 1 June 1985, and the name.
        QVERIFY(w.close());
        test::settle();
        QVERIFY(!openInstance<dataWIn>());
        App &app = App::instance();
        QCOMPARE(app.dayOfBirth, 1);
        QCOMPARE(app.bioName, QStringLiteral("Bo"));

        // "New Biorhythm" makes a new window in its first state.
        Menu::instance().item(QStringLiteral("newBio"))->trigger();
        // A different window from the closed one, in its first state.
        dataWIn *fresh = openInstance<dataWIn>();
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        QCOMPARE(label(*fresh, "birthDateLong")->text(), QStringLiteral("..."));
        QVERIFY(fresh->control<EditField>(QStringLiteral("bioName"))->text().isEmpty());
        QVERIFY(!fresh->control<PushButton>(QStringLiteral("goBtn"))->isEnabled());
        // The chart date is today again, not the 1 December chosen before.
        QCOMPARE(QDate(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc), kToday);
    }

    void quittingWhileThePickerIsOpen()
    {
        dataWIn &w = dataWIn::instance();
        QPointer<dataWIn> entry(&w);
        bool pickerSeen = false;
        // Runs inside the event loop started by exec below; the click opens the modal picker,
        // which runs its own loop.
        QTimer::singleShot(0, &w, [&w] {
            QTest::mouseClick(w.control<BevelButton>(QStringLiteral("birthCalendar")), Qt::LeftButton);
        });
        // 20 ms later, from within the picker's loop, record whether the picker is open, then
        // quit.
        QTimer::singleShot(20, [&pickerSeen] {
            pickerSeen = openInstance<Calendar>() != nullptr;
            quitApplication();
        });
        // If quitting fails to end both loops, the guard exits with 1 after 5 seconds, so the
        // check below fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        guard.callOnTimeout([] { QCoreApplication::exit(1); });
        guard.start(5000);
        // exec returns 0 only when quitApplication ended the loop; 1 means the guard fired.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(pickerSeen);
        test::settle();
        // After settling, no picker is left behind.
        QVERIFY(!openInstance<Calendar>());
    }
};

QV_TEST_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
