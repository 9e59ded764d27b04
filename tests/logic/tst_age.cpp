// The age on the chart date: whole calendar days from the birth date and the range
// error, in every time zone and across midnight.
#include "TestEnvironment.h"

#include "entry/logic/AgeComputation.h"
#include "platform/logic/Date.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

using namespace qv;

namespace {

CivilDate civil(const QList<int> &dayMonthYear)
{
    return {dayMonthYear[0], dayMonthYear[1], dayMonthYear[2]};
}

// Pins "now" to a time of day on 10 February 2026.
void pinClock(int secondsOfDay)
{
    Date::setClock([secondsOfDay] { return QDateTime(QDate(2026, 2, 10), QTime(0, 0).addSecs(secondsOfDay)); });
}

// Zones with daylight saving on either side of the equator, and one without.
const char *const kZones[] = {"UTC", "Europe/Berlin", "America/New_York", "Australia/Sydney", "America/Santiago"};

void setTimeZone(const char *zone)
{
    if (zone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace

class TestAge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Date::setClock(nullptr);
        setTimeZone(nullptr);
    }

    void ages_data()
    {
        QTest::addColumn<QList<int>>("birth");
        QTest::addColumn<QList<int>>("chart");
        QTest::addColumn<int>("days");
        QTest::newRow("same day") << QList<int>{1, 1, 1980} << QList<int>{1, 1, 1980} << 0;
        QTest::newRow("next day") << QList<int>{1, 1, 1980} << QList<int>{2, 1, 1980} << 1;
        QTest::newRow("two days") << QList<int>{1, 1, 1980} << QList<int>{3, 1, 1980} << 2;
        QTest::newRow("leap year 1980") << QList<int>{1, 1, 1980} << QList<int>{1, 1, 1981} << 366;
        QTest::newRow("March to March") << QList<int>{1, 3, 1980} << QList<int>{1, 3, 1981} << 365;
        QTest::newRow("winter to summer") << QList<int>{15, 1, 1990} << QList<int>{15, 7, 1990} << 181;
        QTest::newRow("summer to winter") << QList<int>{15, 7, 1990} << QList<int>{15, 1, 1991} << 184;
        QTest::newRow("1900 has no 29 February") << QList<int>{28, 2, 1900} << QList<int>{1, 3, 1900} << 1;
        QTest::newRow("2000 has one") << QList<int>{28, 2, 2000} << QList<int>{1, 3, 2000} << 2;
        QTest::newRow("31 April rolls to 1 May") << QList<int>{30, 4, 2009} << QList<int>{31, 4, 2009} << 1;
        QTest::newRow("29 February 2009 rolls to 1 March") << QList<int>{28, 2, 2009} << QList<int>{29, 2, 2009} << 1;
        QTest::newRow("age 10000") << QList<int>{10, 5, 1980} << QList<int>{26, 9, 2007} << 10000;
        QTest::newRow("one day before the birth") << QList<int>{2, 1, 1980} << QList<int>{1, 1, 1980} << -1;
        QTest::newRow("a year before the birth") << QList<int>{10, 5, 1980} << QList<int>{20, 5, 1979} << -1;
    }

    // The age counts calendar days, whatever the time of day and the time zone it is
    // computed in.
    void ages()
    {
        QFETCH(QList<int>, birth);
        QFETCH(QList<int>, chart);
        QFETCH(int, days);
        for (const char *zone : kZones) {
            setTimeZone(zone);
            for (int secondsOfDay : {0, 2 * 3600 + 30 * 60, 86399}) {
                pinClock(secondsOfDay);
                QCOMPARE(ageInDays(civil(birth), civil(chart)), days);
            }
        }
    }

    // Midnight passing while the two dates are made must not cost a day.
    void midnightWhileComputing()
    {
        QDateTime now(QDate(2026, 2, 10), QTime(23, 59, 59));
        Date::setClock([&now] {
            const QDateTime t = now;
            now = now.addSecs(1);
            return t;
        });
        QCOMPARE(ageInDays({5, 5, 2000}, {5, 5, 2000}), 0);
        QCOMPARE(ageInDays({5, 5, 2000}, {6, 5, 2000}), 1);
    }

    // Every pair of dates from 1800 to 2200 against an independent calendar, in zones with
    // daylight saving: the seconds count never sees a time zone.
    void agreesWithCalendar()
    {
        using namespace std::chrono;
        const int first = sys_days(year{1800} / January / 1).time_since_epoch().count();
        const int last = sys_days(year{2200} / December / 31).time_since_epoch().count();
        std::mt19937 random(20090315);
        std::uniform_int_distribution<int> pick(first, last);

        for (const char *zone : kZones) {
            setTimeZone(zone);
            // The zone is in force, with its daylight saving (UTC has none).
            const int winter = QDateTime(QDate(2020, 1, 15), QTime(12, 0)).offsetFromUtc();
            const int summer = QDateTime(QDate(2020, 7, 15), QTime(12, 0)).offsetFromUtc();
            QCOMPARE(winter != summer, qstrcmp(zone, "UTC") != 0);
            int mismatches = 0;
            for (int i = 0; i < 100000; ++i) {
                const sys_days b{days{pick(random)}};
                const sys_days c{days{pick(random)}};
                const year_month_day yb{b};
                const year_month_day yc{c};
                const CivilDate birth{int(unsigned(yb.day())), int(unsigned(yb.month())), int(yb.year())};
                const CivilDate chart{int(unsigned(yc.day())), int(unsigned(yc.month())), int(yc.year())};
                const int expected = c >= b ? int((c - b).count()) : -1;
                if (ageInDays(birth, chart) != expected && ++mismatches <= 3)
                    qWarning("%s: %d-%u-%u to %d-%u-%u gives %d, not %d", zone, int(yb.year()), unsigned(yb.month()),
                             unsigned(yb.day()), int(yc.year()), unsigned(yc.month()), unsigned(yc.day()),
                             ageInDays(birth, chart), expected);
            }
            QVERIFY2(mismatches == 0, zone);
        }
    }
};

QV_LOGIC_TEST_MAIN(TestAge)
#include "tst_age.moc"
