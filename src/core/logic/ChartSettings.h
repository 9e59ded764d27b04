// The 19 chart settings, one row each: the colours of the background, the gridlines and
// the three curves, and the thickness of the gridlines and the curves. The preferences
// file, the defaults and the colour settings window all work from this table.
#pragma once

#include "core/logic/App.h"

#include <array>
#include <cstddef>

namespace qv {

struct ChartSetting
{
    App::Integer App::*member; // where App keeps the setting
    const char *name;          // the name of the slider that edits it
    App::Integer byDefault;
    int minimum; // the slider's range
    int maximum;
    int initial;            // the slider's value before App's is loaded
    const char *spokenName; // what a screen reader says for the slider
};

// In the preferences file's order: background red, green, blue; then the gridlines and
// the physical, emotional and intellectual curves, each red, green, blue and thickness.
inline constexpr std::array<ChartSetting, 19> kChartSettings{{
    {&App::bkgndColorR, "bkgndRed", 0, 0, 255, 128, "Background red"},
    {&App::bkgndColorG, "bkgndGreen", 0, 0, 255, 128, "Background green"},
    {&App::bkgndColorB, "bkgndBlue", 0, 0, 255, 128, "Background blue"},
    {&App::gridColorR, "gridRed", 128, 0, 255, 128, "Gridlines red"},
    {&App::gridColorG, "gridGreen", 128, 0, 255, 128, "Gridlines green"},
    {&App::gridColorB, "gridBlue", 128, 0, 255, 128, "Gridlines blue"},
    {&App::gridThickness, "gridThickness", 1, 0, 10, 1, "Gridlines thickness"},
    {&App::fisicoColorR, "fisicoRed", 255, 0, 255, 128, "Physical red"},
    {&App::fisicoColorG, "fisicoGreen", 0, 0, 255, 128, "Physical green"},
    {&App::fisicoColorB, "fisicoBlue", 0, 0, 255, 128, "Physical blue"},
    {&App::fisicoThickness, "fisicoThickness", 10, 1, 16, 3, "Physical thickness"},
    {&App::emotivoColorR, "emotivoRed", 0, 0, 255, 128, "Emotional red"},
    {&App::emotivoColorG, "emotivoGreen", 200, 0, 255, 128, "Emotional green"},
    {&App::emotivoColorB, "emotivoBlue", 0, 0, 255, 128, "Emotional blue"},
    {&App::emotivoThickness, "emotivoThickness", 10, 1, 16, 3, "Emotional thickness"},
    {&App::intellColorR, "intellRed", 0, 0, 255, 128, "Intellectual red"},
    {&App::intellColorG, "intellGreen", 0, 0, 255, 128, "Intellectual green"},
    {&App::intellColorB, "intellBlue", 255, 0, 255, 128, "Intellectual blue"},
    {&App::intellThickness, "intellThickness", 10, 1, 16, 3, "Intellectual thickness"},
}};

// The row of the setting App keeps in member; kChartSettings.size() for a member that is
// not a chart setting.
constexpr std::size_t chartSettingRow(App::Integer App::*member)
{
    for (std::size_t row = 0; row < kChartSettings.size(); ++row)
        if (kChartSettings[row].member == member)
            return row;
    return kChartSettings.size();
}

} // namespace qv
