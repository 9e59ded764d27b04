// The month view of the date picker as plain numbers: the rows of the year list, and
// which day each of the 37 day buttons shows.
#pragma once

#include <array>

namespace qv {

// The year list runs from kFirstYear to kLastYear; row r holds the year kFirstYear + r.
constexpr int kFirstYear = 1904;
constexpr int kLastYear = 2039;
constexpr int kYearRows = kLastYear - kFirstYear + 1;

// Seven columns (Sunday first) and six rows, the last holding only Sunday and Monday.
constexpr int kDayButtons = 37;

// The row of a year in the year list; -1 when the list has no such year.
int yearRow(int year);

// The day each button shows for a month of the given length whose first day falls on
// firstWeekday (1 = Sunday ... 7 = Saturday); 0 where the button stays hidden.
std::array<int, kDayButtons> monthGrid(int firstWeekday, int length);

} // namespace qv
