// The date picker: the day grid of a month, the pop-ups and arrows, and what GetDate
// returns for a day click, the close box and "Go this month".
#include "ModalDriver.h"
#include "TestSupport.h"

#include "datepicker/Calendar.h"
#include "datepicker/logic/MonthGrid.h"
#include "platform/Window.h"

#include <QTimer>

#include <functional>

using namespace qv;

namespace {

using PickerDriver = test::ModalDriver<Calendar>;

// Typed lookup of one of the picker's two pop-ups by name.
PopupMenu *popup(Calendar &c, const char *name)
{
    return c.control<PopupMenu>(QString::fromLatin1(name));
}

BevelButton *dayButton(Calendar &c, int i)
{
    return c.control<BevelButton>(Calendar::dayButtonName(i));
}

// The buttons shown, as "first..last" of their indexes, and checks that they count the
// days 1, 2, ... in order.
QString shownRange(Calendar &c)
{
    // Index of the first and last visible buttons; both stay -1 when none is shown, giving
    // "-1..-1".
    int first = -1;
    int last = -1;
    for (int i = 0; i < kDayButtons; ++i) {
        if (dayButton(c, i)->isHidden())
            continue;
        // A hidden button between two shown ones yields "gap before" and ends the scan.
        if (first < 0)
            first = i;
        else if (last != i - 1)
            return QStringLiteral("gap before %1").arg(i);
        last = i;
        // Each caption must equal its position from the first shown button plus 1: with the first
        // at 4, button 6 must read "3".
        if (dayButton(c, i)->text() != QString::number(i - first + 1))
            return QStringLiteral("button %1 shows %2").arg(i).arg(dayButton(c, i)->text());
    }
    // March 1990, for example, gives "4..34", 31 buttons from index 4.
    return QStringLiteral("%1..%2").arg(first).arg(last);
}

void show(Calendar &c, int year, int month)
{
    // Sets whichDate directly to the first of the month at 36000 seconds (10:00) and redraws with
    // update, so the grid can be checked without GetDate.
    c.whichDate = Date(year, month, 1, 36000);
    c.update();
}

// 36000 + 1200 + 30 = 37230 seconds.
const int kTimeOfDay = 10 * 3600 + 20 * 60 + 30; // 10:20:30

} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The clock is fixed at 20 August 2026, 14:05:09, the moment "Go this month" is expected
        // to take; no application is started here.
        Date::setClock([] { return QDateTime(QDate(2026, 8, 20), QTime(14, 5, 9)); });
    }

    void cleanup()
    {
        test::stopApplication();
        Date::setClock({});
    }

    void layout()
    {
        Calendar &c = Calendar::instance();
        QCOMPARE(c.windowTitle(), QStringLiteral("Choose a Date"));
        QCOMPARE(c.size(), QSize(332, 341));
        // The picker is only shown by GetDate.
        QVERIFY(!c.isVisible()); // shown only by GetDate
        QCOMPARE(popup(c, "PopupMonth")->count(), 12);
        QCOMPARE(popup(c, "PopupMonth")->itemText(2), QStringLiteral("March"));
        PopupMenu *years = popup(c, "PopupYear");
        QCOMPARE(years->count(), kYearRows);
        // The year list starts at 1904, one row per year, so a row is the year minus 1904: 1990 is
        // row 86 and 2039 row 135.
        QCOMPARE(years->itemText(0), QStringLiteral("1904"));
        QCOMPARE(years->itemText(86), QStringLiteral("1990"));
        QCOMPARE(years->itemText(135), QStringLiteral("2039"));
        // No year is selected until a date is shown.
        QCOMPARE(years->currentIndex(), -1);

        // Buttons go seven to a row, 43 px apart across and 39 down from (20, 62): button 13 is
        // row 1, column 6 at (278, 101), button 36 row 5, column 1 at (63, 257).
        QCOMPARE(dayButton(c, 0)->geometry().topLeft(), QPoint(20, 62));
        QCOMPARE(dayButton(c, 36)->geometry(), QRect(63, 257, 34, 32));
        QCOMPARE(dayButton(c, 13)->geometry().topLeft(), QPoint(278, 101));
        const QString weekdays = QStringLiteral("SMTWTFS");
        for (int i = 0; i < 7; ++i) {
            auto *label = c.control<StaticText>(Calendar::weekdayLabelName(i));
            QCOMPARE(label->text(), weekdays.mid(i, 1));
            // The weekday labels share the column pitch, on a row at y 42 just above the buttons.
            QCOMPARE(label->geometry(), QRect(20 + 43 * i, 42, 34, 16));
        }
        // Sunday's label is red, Saturday's grey, the others black.
        QCOMPARE(c.control<StaticText>(Calendar::weekdayLabelName(0))->textColor(), QColor(0xff, 0x00, 0x02));
        QCOMPARE(c.control<StaticText>(Calendar::weekdayLabelName(6))->textColor(), QColor(0x5f, 0x64, 0x5c));
        QCOMPARE(c.control<StaticText>(Calendar::weekdayLabelName(3))->textColor(), QColor(Qt::black));
        // PushButton1 is ">", the next month; PushButton2 "<", the month before; PushButton3 "Go
        // this month".
        QCOMPARE(c.control<PushButton>(QStringLiteral("PushButton1"))->text(), QStringLiteral(">"));
        QCOMPARE(c.control<PushButton>(QStringLiteral("PushButton2"))->text(), QStringLiteral("<"));
        QCOMPARE(c.control<PushButton>(QStringLiteral("PushButton3"))->text(), QStringLiteral("Go this month"));
    }

    void gridOfMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("shown");
        // The first shown index is the weekday of day 1, Sunday being 0, and the last is first
        // plus days minus 1: August 2026 starts on Saturday, 6, and with 31 days ends at 36, in
        // the sixth row.
        QTest::newRow("March 1990 starts on a Thursday") << 1990 << 3 << QStringLiteral("4..34");
        QTest::newRow("August 2026 starts on a Saturday") << 2026 << 8 << QStringLiteral("6..36");
        QTest::newRow("February 2026 starts on a Sunday") << 2026 << 2 << QStringLiteral("0..27");
        QTest::newRow("February 1990 has 28 days") << 1990 << 2 << QStringLiteral("4..31");
        QTest::newRow("February 2000 has 29 days") << 2000 << 2 << QStringLiteral("2..30");
        QTest::newRow("February 1904 has 29 days") << 1904 << 2 << QStringLiteral("1..29");
        QTest::newRow("December 2039") << 2039 << 12 << QStringLiteral("4..34");
    }

    void gridOfMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, shown);
        Calendar &c = Calendar::instance();
        show(c, year, month);
        QCOMPARE(shownRange(c), shown);
        // The pop-ups follow the month shown, and whichDate stays on day 1.
        QCOMPARE(popup(c, "PopupMonth")->currentIndex(), month - 1);
        QCOMPARE(popup(c, "PopupYear")->currentText(), QString::number(year));
        QCOMPARE(c.whichDate->day(), 1);
    }

    void hiddenButtonKeepsCaptionUntilShownAgain()
    {
        Calendar &c = Calendar::instance();
        show(c, 1990, 3);
        // In March 1990 the first shown is 4, so button 30 reads 30 - 4 + 1 = 27.
        QCOMPARE(dayButton(c, 30)->text(), QStringLiteral("27"));
        show(c, 2026, 2);
        QVERIFY(dayButton(c, 30)->isHidden());
        // February 2026 ends at button 27, so 30 is hidden but still reads 27.
        QCOMPARE(dayButton(c, 30)->text(), QStringLiteral("27"));
        show(c, 2026, 8);
        // August 2026 starts at 6, so button 30 now reads 25.
        QCOMPARE(dayButton(c, 30)->text(), QStringLiteral("25"));
        QVERIFY(!dayButton(c, 30)->isHidden());
    }

    void arrows_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("> within a year") << QDate(1990, 3, 1) << ">" << QDate(1990, 4, 1);
        QTest::newRow("< within a year") << QDate(1990, 3, 1) << "<" << QDate(1990, 2, 1);
        QTest::newRow("> across the year") << QDate(1999, 12, 1) << ">" << QDate(2000, 1, 1);
        QTest::newRow("< across the year") << QDate(2000, 1, 1) << "<" << QDate(1999, 12, 1);
        // At the ends of the year list, December 2039 with ">" and January 1904 with "<", the
        // month stays; the opposite arrow still works there.
        QTest::newRow("> at the end of the list") << QDate(2039, 12, 1) << ">" << QDate(2039, 12, 1);
        QTest::newRow("< at the start of the list") << QDate(1904, 1, 1) << "<" << QDate(1904, 1, 1);
        QTest::newRow("< in December 2039") << QDate(2039, 12, 1) << "<" << QDate(2039, 11, 1);
        QTest::newRow("> in January 1904") << QDate(1904, 1, 1) << ">" << QDate(1904, 2, 1);
    }

    void arrows()
    {
        QFETCH(QDate, start);
        QFETCH(QString, arrow);
        QFETCH(QDate, expected);
        Calendar &c = Calendar::instance();
        show(c, start.year(), start.month());
        auto *button =
            c.control<PushButton>(arrow == u">" ? QStringLiteral("PushButton1") : QStringLiteral("PushButton2"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(QDate(c.whichDate->year(), c.whichDate->month(), c.whichDate->day()), expected);
        // The arrows change only the month; the 10:00 time of day set by show stays.
        QCOMPARE(c.whichDate->secondsOfDay(), 36000);
        QCOMPARE(popup(c, "PopupMonth")->currentIndex(), expected.month() - 1);
        QCOMPARE(popup(c, "PopupYear")->currentText(), QString::number(expected.year()));
        // The grid follows: the first of the month on its weekday's button.
        const int firstButton = expected.dayOfWeek() % 7;
        QCOMPARE(shownRange(c),
                 QStringLiteral("%1..%2").arg(firstButton).arg(firstButton + expected.daysInMonth() - 1));
    }

    void getDate_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDateTime>("expected");
        // Each action is a list of steps split at spaces; day clicks and the close box keep the
        // 10:20:30 of the date given to GetDate, while "Go this month" takes the clock moment.
        QTest::newRow("a day click chooses that day") << "click 15" << QDateTime(QDate(1990, 3, 15), QTime(10, 20, 30));
        QTest::newRow("the close box gives the first of the month shown")
            << "close" << QDateTime(QDate(1990, 3, 1), QTime(10, 20, 30));
        QTest::newRow("a month chosen, then the close box")
            << "> close" << QDateTime(QDate(1990, 4, 1), QTime(10, 20, 30));
        QTest::newRow("Escape, as the close box") << "escape" << QDateTime(QDate(1990, 3, 1), QTime(10, 20, 30));
        QTest::newRow("a month chosen, then Escape on the button")
            << "> escape" << QDateTime(QDate(1990, 4, 1), QTime(10, 20, 30));
        QTest::newRow("Go this month takes the moment of the click")
            << "today close" << QDateTime(QDate(2026, 8, 1), QTime(14, 5, 9));
        QTest::newRow("a day in the sixth row") << "today click 31" << QDateTime(QDate(2026, 8, 31), QTime(14, 5, 9));
    }

    void getDate()
    {
        QFETCH(QString, action);
        QFETCH(QDateTime, expected);
        Calendar &c = Calendar::instance();
        // Each run opens on the date given to GetDate, 15 March 1990: row 86 in the year pop-up,
        // buttons 4 to 34.
        PickerDriver driver([action](Calendar &c) {
            QCOMPARE(popup(c, "PopupMonth")->currentText(), QStringLiteral("March"));
            QCOMPARE(popup(c, "PopupYear")->currentIndex(), 86);
            QCOMPARE(shownRange(c), QStringLiteral("4..34"));
            const QStringList steps = action.split(u' ');
            for (int s = 0; s < steps.size(); ++s) {
                const QString &step = steps[s];
                if (step == u">") {
                    QTest::mouseClick(c.control<PushButton>(QStringLiteral("PushButton1")), Qt::LeftButton);
                } else if (step == u"today") {
                    QTest::mouseClick(c.control<PushButton>(QStringLiteral("PushButton3")), Qt::LeftButton);
                } else if (step == u"close") {
                    c.close();
                } else if (step == u"escape") {
                    // Escape goes to the focused widget, or to the window when nothing has focus.
                    QTest::keyClick(c.focusWidget() ? c.focusWidget() : &c, Qt::Key_Escape);
                } else if (step == u"click") {
                    // "click" uses the next step as the caption to press; the handler returns
                    // right after, since the click ends the picker.
                    const QString day = steps[++s];
                    for (int i = 0; i < kDayButtons; ++i)
                        if (!dayButton(c, i)->isHidden() && dayButton(c, i)->text() == day) {
                            QTest::mouseClick(dayButton(c, i), Qt::LeftButton);
                            return;
                        }
                    QFAIL("no button shows that day");
                }
            }
        });
        // GetDate waits while the picker is open, with the driver's handler running meanwhile, and
        // returns the chosen moment as total seconds.
        const double seconds = c.GetDate(Date(1990, 3, 15, kTimeOfDay));
        QVERIFY(!driver.timedOut());
        QVERIFY(!openInstance<Calendar>());
        Date got;
        // The seconds are turned back into a date and a time of day through Date for the
        // comparison.
        got.setTotalSeconds(seconds);
        QCOMPARE(QDateTime(QDate(got.year(), got.month(), got.day()), QTime(0, 0).addSecs(got.secondsOfDay())),
                 expected);
    }

    void popupsChangeTheMonthShown()
    {
        // Held at day 1, so choosing February from 31 January shows February, not March.
        double seconds = 0;
        PickerDriver driver([](Calendar &c) {
            QCOMPARE(popup(c, "PopupMonth")->currentIndex(), 0);
            popup(c, "PopupMonth")->setCurrentIndex(1);
            QCOMPARE(c.whichDate->month(), 2);
            QCOMPARE(shownRange(c), QStringLiteral("4..31")); // February 1990: 28 days
            popup(c, "PopupYear")->setCurrentIndex(yearRow(2000));
            QCOMPARE(c.whichDate->year(), 2000);
            QCOMPARE(shownRange(c), QStringLiteral("2..30")); // February 2000: 29 days
            c.close();
        });
        // The start is 31 January 1990; moving to February keeps day 1, so the result is February
        // and not an overflow into March.
        seconds = Calendar::instance().GetDate(Date(1990, 1, 31, kTimeOfDay));
        QVERIFY(!driver.timedOut());
        QCOMPARE(seconds, Date(2000, 2, 1, kTimeOfDay).totalSeconds());
    }

    void yearOutsideTheList()
    {
        // The year pop-up has no row for it; the grid and the arrows within the year
        // still work, and the year is never taken from the empty pop-up.
        PickerDriver driver([](Calendar &c) {
            // 2050 lies past 2039, so the year pop-up has no row for it.
            QCOMPARE(popup(c, "PopupYear")->currentIndex(), -1);
            QCOMPARE(shownRange(c), QStringLiteral("3..32")); // 1 June 2050 is a Wednesday
            // "<" moves June to May within 2050.
            QTest::mouseClick(c.control<PushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
            QCOMPARE(c.whichDate->month(), 5);
            QCOMPARE(c.whichDate->year(), 2050);
            popup(c, "PopupMonth")->setCurrentIndex(11);
            // With December chosen in the month pop-up, ">" leaves December 2050 as it is.
            QTest::mouseClick(c.control<PushButton>(QStringLiteral("PushButton1")), Qt::LeftButton);
            QCOMPARE(c.whichDate->month(), 12);
            QCOMPARE(c.whichDate->year(), 2050);
            c.close();
        });
        // The close box gives the first of the month shown at the given time of day: 1 December
        // 2050, 10:20:30.
        QCOMPARE(Calendar::instance().GetDate(Date(2050, 6, 15, kTimeOfDay)),
                 Date(2050, 12, 1, kTimeOfDay).totalSeconds());
        QVERIFY(!driver.timedOut());
    }

    void eachUseStartsAfresh()
    {
        // The first use steps to April 1990 and closes.
        PickerDriver first([](Calendar &c) {
            QTest::mouseClick(c.control<PushButton>(QStringLiteral("PushButton1")), Qt::LeftButton);
            c.close();
        });
        Calendar::instance().GetDate(Date(1990, 3, 15, kTimeOfDay));
        // Lets the first picker finish closing before the second driver is made.
        test::settle();
        QVERIFY(!first.timedOut());
        PickerDriver second([](Calendar &c) {
            QCOMPARE(popup(c, "PopupMonth")->currentText(), QStringLiteral("June"));
            QCOMPARE(popup(c, "PopupYear")->currentText(), QStringLiteral("2010"));
            c.close();
        });
        // The second use must open on the June 2010 it is given, not on the April left from
        // before; closing gives 1 June 2010 at midnight.
        QCOMPARE(Calendar::instance().GetDate(Date(2010, 6, 30, 0)), Date(2010, 6, 1, 0).totalSeconds());
    }
};

QV_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
