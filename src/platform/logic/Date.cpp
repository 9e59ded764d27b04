/*
 * Converts between calendar fields and a day count from 0001-01-01, using floor division so that
 * negative counts and months outside 1..12 still work. Date keeps its fields exactly as they are
 * set. normalise rolls them over only when a field is read, writing the result back through the
 * mutable members. Seconds and equality both go through the day count. New dates read a
 * replaceable clock, which falls back to the system time.
 */
#include "platform/logic/Date.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace qv {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity: floorDiv(-1, 12) is -1 where plain division gives 0, so month 0
// becomes December of the year before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// An empty clock means the system clock is read.
Date::Clock &clock()
{
    static Date::Clock c;
    return c;
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

} // namespace

bool isLeapYear(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(std::int64_t year, int month)
{
    static constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kLength[month - 1];
}

// After Howard Hinnant's days_from_civil, shifted so that 0001-01-01 is day 0.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y += floorDiv(m - 1, 12);
    // For m = 14, floorDiv(13, 12) is 1, so the year goes up by one and m = 14 - 1 - 12 + 1 = 2.
    m = m - 1 - 12 * floorDiv(m - 1, 12) + 1; // 1..12
    // January and February count as the previous year, so the leap day falls last in a year that
    // starts in March.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince0000_03_01 = era * 146097 + doe;
    // 0001-01-01 lies 306 days after 0000-03-01.
    return daysSince0000_03_01 - 306 + (d - 1);
}

void civilFromDays(std::int64_t days, std::int64_t &year, int &month, int &day)
{
    // Undoes the 306-day shift of daysFromCivil, counting from 0000-03-01 again.
    const std::int64_t z = days + 306;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

Date::Date()
{
    const QDateTime t = now();
    const QDate d = t.date();
    m_year = d.year();
    m_month = d.month();
    m_day = d.day();
    m_secondsOfDay = t.time().msecsSinceStartOfDay() / 1000;
}

Date::Date(int year, int month, int day, int secondsOfDay)
    : m_year(year), m_month(month), m_day(day), m_secondsOfDay(secondsOfDay)
{}

void Date::normalise() const
{
    // Valid fields are kept as they are; only a date that cannot exist goes through the day count,
    // so 31 April becomes 1 May.
    if (m_month >= 1 && m_month <= 12 && m_day >= 1 && m_day <= daysInMonth(m_year, int(m_month)))
        return;
    int month = 1;
    int day = 1;
    civilFromDays(daysFromCivil(m_year, m_month, m_day), m_year, month, day);
    m_month = month;
    m_day = day;
}

void Date::setDay(int day)
{
    m_day = day;
}

void Date::setMonth(int month)
{
    m_month = month;
}

void Date::setYear(int year)
{
    m_year = year;
}

int Date::day() const
{
    normalise();
    return int(m_day);
}

int Date::month() const
{
    normalise();
    return int(m_month);
}

int Date::year() const
{
    normalise();
    return int(m_year);
}

int Date::dayOfWeek() const
{
    // 0001-01-01 was a Monday.
    const std::int64_t days = daysFromCivil(m_year, m_month, m_day);
    // The floor remainder stays in 0..6 even before year 1; day 0, a Monday, gives (0 + 1) % 7 + 1
    // = 2.
    const std::int64_t mondayBased = days - 7 * floorDiv(days, 7); // 0 = Monday
    return int((mondayBased + 1) % 7) + 1;
}

double Date::totalSeconds() const
{
    return double(daysFromCivil(m_year, m_month, m_day) * kSecondsPerDay + m_secondsOfDay);
}

void Date::setTotalSeconds(double seconds)
{
    // Negative seconds fall on the day before: -1 gives day -1 with 86399 seconds.
    const auto whole = std::int64_t(std::floor(seconds));
    const std::int64_t days = floorDiv(whole, kSecondsPerDay);
    m_secondsOfDay = int(whole - days * kSecondsPerDay);
    int month = 1;
    int day = 1;
    civilFromDays(days, m_year, month, day);
    m_month = month;
    m_day = day;
}

QString Date::longDate() const
{
    // Rolled over first, since QDate rejects fields that name no date.
    normalise();
    return QLocale().toString(QDate(int(m_year), int(m_month), int(m_day)), QLocale::LongFormat);
}

bool operator==(const Date &a, const Date &b)
{
    // Compared through the day count, so 31 April and 1 May at the same time are equal without
    // normalising.
    return a.totalSeconds() == b.totalSeconds();
}

void Date::setClock(Clock c)
{
    clock() = std::move(c);
}

} // namespace qv
