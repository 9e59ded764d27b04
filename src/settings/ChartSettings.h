// The 19 chart settings the colour window edits, as one table: for each slider the
// value of App it writes, the label that echoes it, the legend swatch it recolours (the
// nine curve colours only), its range, and the page it stands on.
#pragma once

#include "core/logic/App.h"

#include <array>
#include <string_view>

namespace qv {

// One cycle's legend swatch in the chart window and the three components it shows.
struct SwatchColor
{
    const char *swatch;
    App::Integer App::*red;
    App::Integer App::*green;
    App::Integer App::*blue;
};

inline constexpr std::array<SwatchColor, 3> kSwatchColors{{
    {"coloreFisico", &App::fisicoColorR, &App::fisicoColorG, &App::fisicoColorB},
    {"coloreEmotivo", &App::emotivoColorR, &App::emotivoColorG, &App::emotivoColorB},
    {"coloreIntellettuale", &App::intellColorR, &App::intellColorG, &App::intellColorB},
}};

// The pages of the colour window's tab panel.
enum SettingsPage { PageBackground = 0, PageGridlines = 1, PagePhysical = 2, PageEmotional = 3, PageIntellectual = 4 };

struct ChartSetting
{
    const char *slider;
    App::Integer App::*setting;
    const char *echo;
    const char *swatch; // null: the slider has no legend swatch
    int minimum;
    int maximum;
    int initial; // the slider's value before App's is loaded
    int page;
};

// In the order the window declares the sliders' handlers.
inline constexpr std::array<ChartSetting, 19> kChartSettings{{
    {"bkgndRed", &App::bkgndColorR, "staticBkgndR", nullptr, 0, 255, 128, PageBackground},
    {"bkgndBlue", &App::bkgndColorB, "staticBkgndB", nullptr, 0, 255, 128, PageBackground},
    {"bkgndGreen", &App::bkgndColorG, "staticBkgndG", nullptr, 0, 255, 128, PageBackground},
    {"fisicoRed", &App::fisicoColorR, "staticFisicoR", "coloreFisico", 0, 255, 128, PagePhysical},
    {"fisicoBlue", &App::fisicoColorB, "staticFisicoB", "coloreFisico", 0, 255, 128, PagePhysical},
    {"fisicoGreen", &App::fisicoColorG, "staticFisicoG", "coloreFisico", 0, 255, 128, PagePhysical},
    {"fisicoThickness", &App::fisicoThickness, "staticFisicoThickness", nullptr, 1, 16, 3, PagePhysical},
    {"emotivoRed", &App::emotivoColorR, "staticEmotivoR", "coloreEmotivo", 0, 255, 128, PageEmotional},
    {"emotivoBlue", &App::emotivoColorB, "staticEmotivoB", "coloreEmotivo", 0, 255, 128, PageEmotional},
    {"emotivoGreen", &App::emotivoColorG, "staticEmotivoG", "coloreEmotivo", 0, 255, 128, PageEmotional},
    {"emotivoThickness", &App::emotivoThickness, "staticEmotivoThickness", nullptr, 1, 16, 3, PageEmotional},
    {"intellThickness", &App::intellThickness, "staticIntellThickness", nullptr, 1, 16, 3, PageIntellectual},
    {"intellGreen", &App::intellColorG, "staticIntellG", "coloreIntellettuale", 0, 255, 128, PageIntellectual},
    {"intellBlue", &App::intellColorB, "staticIntellB", "coloreIntellettuale", 0, 255, 128, PageIntellectual},
    {"intellRed", &App::intellColorR, "staticIntellR", "coloreIntellettuale", 0, 255, 128, PageIntellectual},
    {"gridGreen", &App::gridColorG, "staticGridG", nullptr, 0, 255, 128, PageGridlines},
    {"gridBlue", &App::gridColorB, "staticGridB", nullptr, 0, 255, 128, PageGridlines},
    {"gridRed", &App::gridColorR, "staticGridR", nullptr, 0, 255, 128, PageGridlines},
    {"gridThickness", &App::gridThickness, "staticGridThickness", nullptr, 0, 10, 1, PageGridlines},
}};

// The setting of a slider by the slider's name; null for a name that is not a slider.
inline const ChartSetting *chartSetting(const char *slider)
{
    for (const ChartSetting &s : kChartSettings)
        if (std::string_view(s.slider) == slider)
            return &s;
    return nullptr;
}

// The components a legend swatch shows; null for a name that is not a swatch.
inline const SwatchColor *swatchColor(const char *swatch)
{
    if (!swatch)
        return nullptr;
    for (const SwatchColor &c : kSwatchColors)
        if (std::string_view(c.swatch) == swatch)
            return &c;
    return nullptr;
}

} // namespace qv
