// The calendar date stand-in: field roll-over, weekdays, the seconds count, long dates.
#include "TestEnvironment.h"

#include "platform/logic/Date.h"
#include "platform/logic/Numbers.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

using namespace qv;

namespace {

// Pins the clock that Date reads to a fixed local date plus secs seconds past midnight, so a Date
// built without arguments takes a known day and time; cleanup() clears it again after each test by
// passing an empty function.
void setClockTo(int y, int m, int d, int secs)
{
    // QTime::fromMSecsSinceStartOfDay takes milliseconds, hence the factor 1000: 45296 seconds
    // become 45,296,000 ms, which is 12:34:56.
    Date::setClock([=] { return QDateTime(QDate(y, m, d), QTime::fromMSecsSinceStartOfDay(secs * 1000)); });
}

// Counts days from 1 January 1970 in std::chrono's proleptic Gregorian calendar, independent of
// Date; only differences are used, e.g. chronoDays(1970, 1, 2) - chronoDays(1970, 1, 1) is 1, and
// dates before 1970 give negative counts.
std::int64_t chronoDays(int y, int m, int d)
{
    using namespace std::chrono;
    return sys_days(year(y) / month(unsigned(m)) / day(unsigned(d))).time_since_epoch().count();
}

} // namespace

class TestDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a clock pinned by one test cannot leak into the next.
    void cleanup() { Date::setClock({}); }

    // In the first three rows, setting one field at a time passes through a day that does not
    // exist, e.g. day 30 set while today is in February, or month 2 set while the day is still 31;
    // the result must still be wanted in either order.
    void fieldsSetInAnyOrderNameTheirDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("wanted");
        QTest::newRow("30 April set on a day in February") << QDate(2026, 2, 10) << QDate(1980, 4, 30);
        QTest::newRow("29 February set on the 31st") << QDate(2026, 1, 31) << QDate(2000, 2, 29);
        QTest::newRow("31 December set on 28 February") << QDate(2026, 2, 28) << QDate(1975, 12, 31);
        QTest::newRow("1 March set on 31 May") << QDate(2025, 5, 31) << QDate(1999, 3, 1);
    }

    void fieldsSetInAnyOrderNameTheirDate()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, wanted);
        // 45296 seconds is 12:34:56; setting the date fields must leave that time of day as the
        // clock gave it.
        setClockTo(today.year(), today.month(), today.day(), 45296);
        // Day, then month, then year, as the age computation sets them.
        Date a;
        a.setDay(wanted.day());
        a.setMonth(wanted.month());
        a.setYear(wanted.year());
        QCOMPARE(QDate(a.year(), a.month(), a.day()), wanted);
        QCOMPARE(a.secondsOfDay(), 45296);
        // Year, then month, then day, as a contact click sets them.
        Date b;
        b.setYear(wanted.year());
        b.setMonth(wanted.month());
        b.setDay(wanted.day());
        QCOMPARE(QDate(b.year(), b.month(), b.day()), wanted);
    }

    void fieldsThatNameNoDateRollOver_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("29 February 2009") << 2009 << 2 << 29 << QDate(2009, 3, 1);
        // 1900 is divisible by 100 but not by 400, so its February has 28 days and the 29th
        // becomes 1 March.
        QTest::newRow("29 February 1900 (no leap year)") << 1900 << 2 << 29 << QDate(1900, 3, 1);
        // Day 0 is the day before the 1st, here the last day of February 2026; month 13 and month
        // 0 carry into the next and the previous year.
        QTest::newRow("day 0") << 2026 << 3 << 0 << QDate(2026, 2, 28);
        QTest::newRow("month 13") << 2026 << 13 << 5 << QDate(2027, 1, 5);
        QTest::newRow("month 0") << 2026 << 0 << 5 << QDate(2025, 12, 5);
        QTest::newRow("31 April") << 2026 << 4 << 31 << QDate(2026, 5, 1);
    }

    void fieldsThatNameNoDateRollOver()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        Date d(year, month, day);
        QCOMPARE(QDate(d.year(), d.month(), d.day()), expected);
        // Date numbers weekdays from Sunday as 1 to Saturday as 7, QDate from Monday as 1 to
        // Sunday as 7; x % 7 + 1 maps QDate's Sunday 7 to 1, Monday 1 to 2 and Saturday 6 to 7.
        QCOMPARE(d.dayOfWeek(), expected.dayOfWeek() % 7 + 1);
    }

    void weekdaysStartOnSunday()
    {
        QCOMPARE(Date(1990, 3, 1).dayOfWeek(), 5); // Thursday
        QCOMPARE(Date(2026, 8, 1).dayOfWeek(), 7); // Saturday
        QCOMPARE(Date(2026, 2, 1).dayOfWeek(), 1); // Sunday
        // Year 1 begins on a Monday in the proleptic Gregorian calendar, and Date takes year 0 as
        // the year just before it, so 31 December of year 0 is a Sunday.
        QCOMPARE(Date(1, 1, 1).dayOfWeek(), 2);    // Monday
        QCOMPARE(Date(0, 12, 31).dayOfWeek(), 1);  // the day before: Sunday
        QCOMPARE(Date(0, 12, 30).dayOfWeek(), 7);  // Saturday
    }

    void secondsCountIsCalendarArithmetic()
    {
        // Whole days apart whatever the zone's daylight saving does in between.
        for (const char *tz : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "UTC"}) {
            // tzset makes the C library read TZ again; without it the zone in use would stay the
            // one read before the change.
            qputenv("TZ", tz);
            tzset();
            // 3600 * 2 + 30 is 7230 seconds, 02:00:30, the same time of day on both dates.
            Date winter(2026, 1, 15, 3600 * 2 + 30);
            Date summer(2026, 7, 15, 3600 * 2 + 30);
            // From 15 January to 15 July 2026: 16 + 28 + 31 + 30 + 31 + 30 + 15 = 181 days,
            // exactly 86400 seconds each.
            QCOMPARE(summer.totalSeconds() - winter.totalSeconds(), 181.0 * 86400.0);
        }
        // TZ is removed and read again so the following checks and tests run in the process's
        // default zone.
        qunsetenv("TZ");
        tzset();

        // Against an independent calendar, over years before and after any real birth date.
        for (int y : {1, 400, 1600, 1899, 1900, 1904, 2000, 2039, 2100, 9999}) {
            for (int m : {1, 2, 3, 12}) {
                const Date d(y, m, 1);
                // Integer division by 86400 drops the seconds of the day, leaving whole days
                // counted from 1 January of year 1, which must match the chrono difference for
                // every year and month listed.
                QCOMPARE(std::int64_t(d.totalSeconds() / 86400), chronoDays(y, m, 1) - chronoDays(1, 1, 1));
            }
        }
        // The count starts at year 1, so its first day gives no negative value.
        QVERIFY(Date(1, 1, 1).totalSeconds() >= 0);
    }

    void totalSecondsRoundTripKeepsTimeOfDay()
    {
        // 10 * 3600 + 20 * 60 + 30 = 37230 seconds, 10:20:30.
        Date a(1990, 3, 15, 10 * 3600 + 20 * 60 + 30);
        // b starts on another date, so the fields it ends with can come only from setTotalSeconds.
        Date b(2000, 1, 1);
        b.setTotalSeconds(a.totalSeconds());
        QCOMPARE(b.year(), 1990);
        QCOMPARE(b.month(), 3);
        QCOMPARE(b.day(), 15);
        QCOMPARE(b.secondsOfDay(), 37230);
    }

    void newDateReadsTheClock()
    {
        setClockTo(2026, 12, 14, 100);
        Date d;
        QCOMPARE(d.year(), 2026);
        QCOMPARE(d.month(), 12);
        QCOMPARE(d.day(), 14);
        QCOMPARE(d.secondsOfDay(), 100);
    }

    void longDateFollowsTheLocale()
    {
        QCOMPARE(Date(1975, 3, 8).longDate(), QStringLiteral("Saturday, March 8, 1975"));
    }

    void numbersConvertSafely()
    {
        // Integer cuts toward zero (28.9 to 28, -2.5 to -2) and clamps to the int32 range, so 1e12
        // gives its maximum.
        QCOMPARE(Integer(28.9), 28);
        QCOMPARE(Integer(-2.5), -2);
        QCOMPARE(Integer(1e12), std::numeric_limits<std::int32_t>::max());
        // Round takes halves away from zero in both directions; UInt64 turns a negative value into
        // 0.
        QCOMPARE(Round(0.5), 1.0);
        QCOMPARE(Round(-0.5), -1.0);
        QCOMPARE(UInt64(-3.0), std::uint64_t(0));
        // Val skips leading blanks and reads an optional sign and the leading digits, stopping at
        // the first other character: "1975-03" gives 1975 and "-12.9x" gives -12.
        QCOMPARE(Val(u"  07"), 7);
        QCOMPARE(Val(u"1975-03"), 1975);
        QCOMPARE(Val(u"-12.9x"), -12);
        bool isNumber = true;
        // Text with no leading number yields 0 and clears the flag passed in.
        QCOMPARE(Val(u"abc", &isNumber), 0);
        QVERIFY(!isNumber);
    }
};

QV_LOGIC_TEST_MAIN(TestDate)
#include "tst_date.moc"
