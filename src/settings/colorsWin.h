// The colour and line settings of the chart: five pages of sliders, applied live. The
// chart window is the preview; this window draws nothing itself.
#pragma once

#include "core/logic/App.h"
#include "platform/Window.h"

namespace qv {

struct ChartSetting;

class colorsWin : public Window
{
    Q_OBJECT
public:
    static colorsWin &instance() { return implicitInstance<colorsWin>(); }

    colorsWin();

    // The settings as they were when the window opened; Cancel puts them back.
    App::Integer bkR = 0;
    App::Integer bkG = 0;
    App::Integer bkB = 0;
    App::Integer gR = 0;
    App::Integer gG = 0;
    App::Integer gB = 0;
    App::Integer gT = 0;
    App::Integer fR = 0;
    App::Integer fG = 0;
    App::Integer fB = 0;
    App::Integer fT = 0;
    App::Integer eT = 0;
    App::Integer iT = 0;
    App::Integer eG = 0;
    App::Integer iG = 0;
    App::Integer iB = 0;
    App::Integer iR = 0;
    App::Integer eB = 0;
    App::Integer eR = 0;

    // Makes the 61 controls in their fixed order, each with its handler attached after
    // its record has been applied.
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // Another page of the tab panel was chosen.
    void TabPanel1_Change();

    // Each slider writes its setting, echoes it, recolours its curve's legend swatch (curve
    // colours only) and redraws the chart.
    void bkgndRed_ValueChanged();
    void bkgndBlue_ValueChanged();
    void bkgndGreen_ValueChanged();
    void fisicoRed_ValueChanged();
    void fisicoBlue_ValueChanged();
    void fisicoGreen_ValueChanged();
    void fisicoThickness_ValueChanged();
    void emotivoRed_ValueChanged();
    void emotivoBlue_ValueChanged();
    void emotivoGreen_ValueChanged();
    void emotivoThickness_ValueChanged();
    void intellThickness_ValueChanged();
    void intellGreen_ValueChanged();
    void intellBlue_ValueChanged();
    void intellRed_ValueChanged();
    void gridGreen_ValueChanged();
    void gridBlue_ValueChanged();
    void gridRed_ValueChanged();
    void gridThickness_ValueChanged();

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
    void makeControls(int first, int last);
    void applySlider(const char *slider);
};

} // namespace qv
