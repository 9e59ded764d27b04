/*
 * Maps each year to its row in the year list, and each month's days onto the day buttons.
 */
#include "datepicker/logic/MonthGrid.h"

namespace qv {

int yearRow(int year)
{
    return year >= kFirstYear && year <= kLastYear ? year - kFirstYear : -1;
}

std::array<int, kDayButtons> monthGrid(int firstWeekday, int length)
{
    std::array<int, kDayButtons> days{};
    for (int i = 0; i < kDayButtons; ++i) {
        // Day 1 lands on button firstWeekday - 1: with firstWeekday 4, buttons 0 to 2 show 0 and
        // button 3 shows 1.
        const int day = i + 2 - firstWeekday;
        days[std::size_t(i)] = (day >= 1 && day <= length) ? day : 0;
    }
    return days;
}

} // namespace qv
