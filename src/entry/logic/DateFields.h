// The text form in which the data-entry window keeps a date: day and month as two
// digits, the year as its decimal text (with "19" in front of a one- or two-digit year).
#pragma once

#include "platform/logic/Date.h"

#include <QString>

#include <cstdint>

namespace qv {

struct DateFields
{
    QString day;   // "01" .. "31"
    QString month; // "01" .. "12"
    QString year;  // "1999" for 99, "195" for 5

    // The values the window stores in the application: the numbers of the three texts.
    std::int32_t dayValue() const;
    std::int32_t monthValue() const;
    std::int32_t yearValue() const;
};

DateFields dateToFields(int day, int month, int year);
DateFields dateToFields(const Date &date);

} // namespace qv
