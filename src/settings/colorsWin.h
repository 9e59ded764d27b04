// The colour and line settings of the chart: five pages of sliders, applied live.
#pragma once

#include "platform/Window.h"

namespace qv {

class colorsWin : public Window
{
    Q_OBJECT
public:
    static colorsWin &instance() { return implicitInstance<colorsWin>(); }

    colorsWin();

    // Loads the 19 sliders and their echo labels from App.
    void updateCanvas();
    void Event_Open() override;
};

} // namespace qv
