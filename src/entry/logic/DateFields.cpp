/*
 * Turns a date's day, month and year into the zero-padded texts of DateFields, and reads those
 * texts back as numbers through Val.
 */
#include "entry/logic/DateFields.h"

#include "platform/logic/Numbers.h"

namespace qv {

namespace {

QString twoDigits(int n)
{
    // A leading zero plus the last two characters pads 7 to "07" and leaves 12 as "12".
    return QString(QStringLiteral("0") + QString::number(n)).right(2);
}

} // namespace

std::int32_t DateFields::dayValue() const
{
    return Val(day);
}

std::int32_t DateFields::monthValue() const
{
    return Val(month);
}

std::int32_t DateFields::yearValue() const
{
    return Val(year);
}

DateFields dateToFields(int day, int month, int year)
{
    DateFields f;
    f.day = twoDigits(day);
    f.month = twoDigits(month);
    f.year = QString::number(year);
    if (f.year.size() < 3)
        f.year.prepend(QStringLiteral("19"));
    return f;
}

DateFields dateToFields(const Date &date)
{
    return dateToFields(date.day(), date.month(), date.year());
}

} // namespace qv
