// The four moves of the chart date: a month forward or back (to the first of that
// month), a year forward or back (day and month kept). No bounds: a move is never refused.
#pragma once

namespace qv {
class App;
}

namespace qv::chart {

void toNextMonth(App &app);
void toPrevMonth(App &app);
void toNextYear(App &app);
void toPrevYear(App &app);

} // namespace qv::chart
