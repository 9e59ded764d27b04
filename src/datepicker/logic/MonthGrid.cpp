#include "datepicker/logic/MonthGrid.h"

#include <cmath>

namespace qv {

int yearRow(int year)
{
    return year >= kFirstYear && year <= kLastYear ? year - kFirstYear : -1;
}

int monthLength(int month, int year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default: {
        const double quarter = double(year) / 4.0;
        return quarter == std::floor(quarter) ? 29 : 28;
    }
    }
}

std::array<int, kDayButtons> monthGrid(int firstWeekday, int length)
{
    std::array<int, kDayButtons> days{};
    for (int i = 0; i < kDayButtons; ++i) {
        const int day = i + 2 - firstWeekday;
        days[std::size_t(i)] = (day >= 1 && day <= length) ? day : 0;
    }
    return days;
}

} // namespace qv
