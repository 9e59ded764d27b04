/*
 * Moves the chart date held in App. Month steps wrap across the year boundary (December goes
 * forward to January of the next year) and set the day to 1, so the day always exists in the new
 * month. Year steps change only the year.
 */
#include "chart/logic/ChartSteps.h"

#include "core/logic/App.h"

namespace qv::chart {

void toNextMonth(App &app)
{
    if (app.monthOfCalc < 12) {
        app.monthOfCalc = app.monthOfCalc + 1;
    } else {
        app.monthOfCalc = 1;
        app.yearOfCalc = app.yearOfCalc + 1;
    }
    app.dayOfCalc = 1;
}

void toPrevMonth(App &app)
{
    if (app.monthOfCalc > 1) {
        app.monthOfCalc = app.monthOfCalc - 1;
    } else {
        app.monthOfCalc = 12;
        app.yearOfCalc = app.yearOfCalc - 1;
    }
    app.dayOfCalc = 1;
}

void toNextYear(App &app)
{
    app.yearOfCalc = app.yearOfCalc + 1;
}

void toPrevYear(App &app)
{
    app.yearOfCalc = app.yearOfCalc - 1;
}

} // namespace qv::chart
