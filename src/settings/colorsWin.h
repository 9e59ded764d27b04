// The colour and line settings of the chart: five pages of sliders, applied live. The
// chart window is the preview; this window draws nothing itself.
#pragma once

#include "core/logic/App.h"
#include "core/logic/ChartSettings.h"
#include "platform/Window.h"

#include <array>
#include <cstddef>

namespace qv {

class colorsWin : public Window
{
    Q_OBJECT
public:
    static colorsWin &instance() { return implicitInstance<colorsWin>(); }

    colorsWin();

    // The settings as they were when the window opened, by row of kChartSettings; Cancel
    // puts them back.
    std::array<App::Integer, kChartSettings.size()> backups{};

    void CreateControls(); // see Window::add

    // Another page of the tab panel was chosen.
    void TabPanel1_Change();

    // The slider of a setting (a row of kChartSettings) moved: it writes the setting,
    // echoes it, recolours the legend swatch that shows it (curve colours only) and
    // redraws the chart.
    void slider_ValueChanged(std::size_t row);

    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Cancel
    void PushButton3_Action(); // Defaults

    void Event_Open() override;

    // Loads the 19 sliders and their echo labels from App, without running the sliders'
    // handlers.
    void updateCanvas();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TabPanel *m_tabPanel1 = nullptr;
    // Each setting's slider and the label that echoes its value, by row of kChartSettings.
    std::array<Slider *, kChartSettings.size()> m_sliders{};
    std::array<StaticText *, kChartSettings.size()> m_echoes{};
};

} // namespace qv
