// The calendar date the windows work with: a day, month and year with a time of day,
// and a seconds count that is plain calendar arithmetic.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace qv {

// A calendar date as three numbers, as the application keeps its birth and chart dates.
// The fields may name no date (day 0, month 13); where they are counted, they roll over.
struct CivilDate
{
    int day = 0;
    int month = 0;
    int year = 0;

    bool operator==(const CivilDate &) const = default;
};

// Days from 1 January of year 1 (proleptic Gregorian calendar) to the given date. The
// month may lie outside 1..12 and the day outside the month: they roll over.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
void civilFromDays(std::int64_t days, std::int64_t &year, int &month, int &day);

// Gregorian leap years: every fourth year, except the centuries that 400 does not divide
// (2000 has a 29 February, 1900 and 2100 have none). Every date of the program is
// Gregorian, as the user's calendar is: the day count above, which every age is computed
// with, and the days of a month that the chart and the date picker show all follow this
// rule, so that no day is shown that the age does not count.
bool isLeapYear(std::int64_t year);
// Days of a month (1..12) of a year; 0 for a month outside 1..12.
int daysInMonth(std::int64_t year, int month);

class Date
{
public:
    // A new date holds the current date and time.
    Date();
    Date(int year, int month, int day, int secondsOfDay = 0);

    // Setting a field keeps the time of day and the other two fields as they were set.
    // Fields that name no date (day 31 in April, month 13, day 0) roll over the usual
    // way when the date is next read, so a day, month and year set one after the other
    // always give the date they name together.
    void setDay(int day);
    void setMonth(int month);
    void setYear(int year);

    int day() const;
    int month() const;
    int year() const;
    int dayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    int secondsOfDay() const { return m_secondsOfDay; }

    // Seconds since 1 January of year 1, 00:00, counted without time zones or daylight
    // saving: two dates with the same time of day differ by whole days.
    double totalSeconds() const;
    void setTotalSeconds(double seconds);

    // The date in the long format of the user's locale (weekday, day, month, year).
    QString longDate() const;

    friend bool operator==(const Date &a, const Date &b);

    // The clock a new date reads. Tests replace it to pin "now".
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

private:
    void normalise() const;

    mutable std::int64_t m_year = 1;
    mutable std::int64_t m_month = 1;
    mutable std::int64_t m_day = 1;
    int m_secondsOfDay = 0;
};

} // namespace qv
