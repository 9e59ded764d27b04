// The age on the chart date: whole days from the birth date to the chart date held in
// App, and the text the data-entry window shows for it.
#pragma once

#include <QString>

#include <cstdint>

namespace qv {

class App;

// Whole days from the birth date to the chart date, stored in app.daysOfLife. -1 when
// the chart date lies before the birth date; daysOfLife then keeps its value.
std::int32_t ageInDays(App &app);
// The same for the birth date the chart shows (App's charted birth date).
std::int32_t chartedAgeInDays(App &app);

// The age label's text: "Date range error!" for -1, else the number and " days old"
// (" day old" for exactly one day).
QString ageText(std::int32_t days);
bool isRangeError(std::int32_t days);

} // namespace qv
