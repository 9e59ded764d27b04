// What the window benchmarks share: the program started as it starts itself, on its
// default settings, with a birth date and a chart date set, so there is a chart to draw.
#pragma once

#include "core/Startup.h"
#include "core/logic/App.h"

#include <QApplication>

namespace qv::bench {

// Call after the QApplication is made. The benchmarks never read or write the user's
// preferences: main points XDG_CONFIG_HOME at a temporary folder first.
inline App &startWithSampleChart()
{
    QApplication::setQuitOnLastWindowClosed(false);
    _Startup();
    App &app = App::instance();
    app.Event_Open();
    app.dayOfBirth = 10;
    app.monthOfBirth = 5;
    app.yearOfBirth = 1980;
    app.dayOfCalc = 15;
    app.monthOfCalc = 3;
    app.yearOfCalc = 2009;
    app.daysOfLife = 10536;
    return app;
}

} // namespace qv::bench
