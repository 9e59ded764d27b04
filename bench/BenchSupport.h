// What the window benchmarks share: the program started as it starts itself, on its
// default settings, with a birth date and a chart date set, so there is a chart to draw.
#pragma once

#include "core/Startup.h"
#include "core/logic/App.h"

#include <QApplication>
#include <QTemporaryDir>

namespace qv::bench {

// Made first in main, before the QApplication: the offscreen platform unless another is
// chosen, and a temporary configuration folder, so the user's preferences are never read
// or written.
class Environment
{
public:
    Environment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_config;
};

// Call after the QApplication is made.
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
