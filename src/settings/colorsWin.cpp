// The colour settings window: its layout, one handler for the 19 sliders, and OK,
// Cancel and Defaults.
#include "settings/colorsWin.h"

#include "chart/bioWIn.h"

#include <QShowEvent>
#include <QSignalBlocker>

namespace qv {

namespace {

// Shown only by its two commands (as a sheet on the chart, or as an ordinary window), so
// the accessor makes it hidden and the command shows it where it belongs.
// clang-format off
const WindowRecord kLayout{"Biorhythm: Colors", 480, 277, 64, 64, 32000, 32000, WindowRecord::Sheet,
                           /*resizeable*/ false, /*closeButton*/ true, /*minimizeButton*/ true,
                           /*maximizeButton*/ false, /*visible*/ false};

// The pages of the tab panel.
enum Page { PageBackground = 0, PageGridlines = 1, PagePhysical = 2, PageEmotional = 3, PageIntellectual = 4 };

// The rows every page repeats: the top of the caption and echo label, and of the slider.
struct Row
{
    int labelTop;
    int sliderTop;
};
constexpr Row kRed{86, 94};
constexpr Row kGreen{116, 124};
constexpr Row kBlue{146, 154};
constexpr Row kThickness{191, 198};

constexpr int kWideCaption = 84;   // "Thickness" on Gridlines and Intellectual
constexpr int kNarrowCaption = 78; // "Thickness" on Physical and Emotional

// The layout, in the order the controls are made (later ones lie over earlier ones): the
// panel, the controls on its pages, then the three buttons.
constexpr ControlRecord kTabPanel1{"TabPanel1", Kind::TabPanel, nullptr, 20, 20, 440, 212, LockNone,
                                   "Background\rGridlines\rPhysical\rEmotional\rIntellectual"};

// A control on one of the panel's pages. A slider and the label that echoes its value
// carry the row of their setting in kChartSettings; the slider takes its name from there.
struct PageControl
{
    ControlRecord record;
    std::size_t setting = kChartSettings.size(); // none: a caption
};

consteval std::size_t rowOf(App::Integer App::*setting)
{
    const std::size_t row = chartSettingRow(setting);
    if (row == kChartSettings.size())
        throw "not a chart setting"; // stops the build
    return row;
}

consteval PageControl caption(const char *name, const char *text, Row row, int page, int width = 48)
{
    return {{name, Kind::StaticText, &kTabPanel1, 60, row.labelTop, width, 20, LockNone, text, 0, 0, 0xff000000, page}};
}

consteval PageControl slider(App::Integer App::*setting, Row row, int page)
{
    const std::size_t r = rowOf(setting);
    return {{kChartSettings[r].name, Kind::Slider, &kTabPanel1, 150, row.sliderTop, 250, 16, LockNone, "", 0, 0,
             0xff000000, page},
            r};
}

consteval PageControl echo(const char *name, App::Integer App::*setting, Row row, int page)
{
    return {{name, Kind::StaticText, &kTabPanel1, 412, row.labelTop, 30, 20, LockNone, "-1", 0, 0, 0xff000000, page},
            rowOf(setting)};
}

constexpr std::array<PageControl, 57> kPageControls{{
    // Background
    slider(&App::bkgndColorR, kRed, PageBackground),
    slider(&App::bkgndColorB, kBlue, PageBackground),
    slider(&App::bkgndColorG, kGreen, PageBackground),
    caption("StaticText1", "Red", kRed, PageBackground),
    caption("StaticText2", "Green", kGreen, PageBackground),
    caption("StaticText3", "Blue", kBlue, PageBackground),
    echo("staticBkgndR", &App::bkgndColorR, kRed, PageBackground),
    echo("staticBkgndG", &App::bkgndColorG, kGreen, PageBackground),
    echo("staticBkgndB", &App::bkgndColorB, kBlue, PageBackground),
    // Physical
    slider(&App::fisicoColorR, kRed, PagePhysical),
    slider(&App::fisicoColorB, kBlue, PagePhysical),
    slider(&App::fisicoColorG, kGreen, PagePhysical),
    caption("StaticText4", "Red", kRed, PagePhysical),
    caption("StaticText5", "Green", kGreen, PagePhysical),
    caption("StaticText6", "Blue", kBlue, PagePhysical),
    echo("staticFisicoR", &App::fisicoColorR, kRed, PagePhysical),
    echo("staticFisicoG", &App::fisicoColorG, kGreen, PagePhysical),
    echo("staticFisicoB", &App::fisicoColorB, kBlue, PagePhysical),
    slider(&App::fisicoThickness, kThickness, PagePhysical),
    echo("staticFisicoThickness", &App::fisicoThickness, kThickness, PagePhysical),
    // Emotional
    slider(&App::emotivoColorR, kRed, PageEmotional),
    slider(&App::emotivoColorB, kBlue, PageEmotional),
    slider(&App::emotivoColorG, kGreen, PageEmotional),
    caption("StaticText7", "Red", kRed, PageEmotional),
    caption("StaticText8", "Green", kGreen, PageEmotional),
    caption("StaticText9", "Blue", kBlue, PageEmotional),
    echo("staticEmotivoR", &App::emotivoColorR, kRed, PageEmotional),
    echo("staticEmotivoG", &App::emotivoColorG, kGreen, PageEmotional),
    echo("staticEmotivoB", &App::emotivoColorB, kBlue, PageEmotional),
    echo("staticEmotivoThickness", &App::emotivoThickness, kThickness, PageEmotional),
    slider(&App::emotivoThickness, kThickness, PageEmotional),
    // Intellectual
    caption("StaticText10", "Red", kRed, PageIntellectual),
    caption("StaticText11", "Green", kGreen, PageIntellectual),
    caption("StaticText12", "Blue", kBlue, PageIntellectual),
    slider(&App::intellThickness, kThickness, PageIntellectual),
    echo("staticIntellThickness", &App::intellThickness, kThickness, PageIntellectual),
    echo("staticIntellB", &App::intellColorB, kBlue, PageIntellectual),
    echo("staticIntellG", &App::intellColorG, kGreen, PageIntellectual),
    echo("staticIntellR", &App::intellColorR, kRed, PageIntellectual),
    slider(&App::intellColorG, kGreen, PageIntellectual),
    slider(&App::intellColorB, kBlue, PageIntellectual),
    slider(&App::intellColorR, kRed, PageIntellectual),
    // Gridlines
    caption("StaticText13", "Red", kRed, PageGridlines),
    caption("StaticText14", "Green", kGreen, PageGridlines),
    caption("StaticText15", "Blue", kBlue, PageGridlines),
    echo("staticGridB", &App::gridColorB, kBlue, PageGridlines),
    echo("staticGridG", &App::gridColorG, kGreen, PageGridlines),
    echo("staticGridR", &App::gridColorR, kRed, PageGridlines),
    slider(&App::gridColorG, kGreen, PageGridlines),
    slider(&App::gridColorB, kBlue, PageGridlines),
    slider(&App::gridColorR, kRed, PageGridlines),
    echo("staticGridThickness", &App::gridThickness, kThickness, PageGridlines),
    slider(&App::gridThickness, kThickness, PageGridlines),
    caption("StaticText16", "Thickness", kThickness, PageIntellectual, kWideCaption),
    caption("StaticText17", "Thickness", kThickness, PageGridlines, kWideCaption),
    caption("StaticText18", "Thickness", kThickness, PagePhysical, kNarrowCaption),
    caption("StaticText19", "Thickness", kThickness, PageEmotional, kNarrowCaption),
}};

// Every setting has one slider and one echo label.
consteval bool eachSettingOnce(Kind kind)
{
    std::array<int, kChartSettings.size()> count{};
    for (const PageControl &c : kPageControls)
        if (c.setting < kChartSettings.size() && c.record.kind == kind)
            ++count[c.setting];
    for (int n : count)
        if (n != 1)
            return false;
    return true;
}
static_assert(eachSettingOnce(Kind::Slider) && eachSettingOnce(Kind::StaticText));

constexpr ControlRecord kPushButton1{"PushButton1", Kind::PushButton, nullptr, 332, 244, 80, 20, LockNone, "OK", 0,
                                     DefaultButton};
constexpr ControlRecord kPushButton2{"PushButton2", Kind::PushButton, nullptr, 200, 244, 80, 20, LockNone, "Cancel",
                                     0, CancelButton};
constexpr ControlRecord kPushButton3{"PushButton3", Kind::PushButton, nullptr, 68, 244, 80, 20, LockNone, "Defaults"};
// clang-format on

} // namespace

colorsWin::colorsWin() : Window(kLayout)
{
    CreateControls();
}

void colorsWin::CreateControls()
{
    m_tabPanel1 = add<TabPanel>(kTabPanel1);
    for (const PageControl &c : kPageControls) {
        if (c.setting == kChartSettings.size())
            add<StaticText>(c.record);
        else if (c.record.kind == Kind::Slider)
            m_sliders[c.setting] = add<Slider>(c.record);
        else
            m_echoes[c.setting] = add<StaticText>(c.record);
    }
    auto *ok = add<PushButton>(kPushButton1);
    auto *cancel = add<PushButton>(kPushButton2);
    auto *defaults = add<PushButton>(kPushButton3);

    m_tabPanel1->setCurrentIndex(PageBackground);
    for (std::size_t row = 0; row < kChartSettings.size(); ++row) {
        const ChartSetting &setting = kChartSettings[row];
        Slider *s = m_sliders[row];
        s->setRange(setting.minimum, setting.maximum);
        s->setValue(setting.initial);
        s->setSingleStep(1);
        s->setPageStep(20);
        s->setTracking(true); // the value follows the thumb while it is dragged
        s->setAccessibleName(QString::fromUtf8(setting.spokenName));
    }

    connect(m_tabPanel1, &QTabWidget::currentChanged, this, &colorsWin::TabPanel1_Change);
    for (std::size_t row = 0; row < kChartSettings.size(); ++row)
        connect(m_sliders[row], &QAbstractSlider::valueChanged, this, [this, row] { slider_ValueChanged(row); });
    connect(ok, &QAbstractButton::clicked, this, &colorsWin::PushButton1_Action);
    connect(cancel, &QAbstractButton::clicked, this, &colorsWin::PushButton2_Action);
    connect(defaults, &QAbstractButton::clicked, this, &colorsWin::PushButton3_Action);
}

void colorsWin::TabPanel1_Change()
{
    // The panel shows the chosen page's controls itself; choosing a page changes no
    // setting and draws nothing.
}

void colorsWin::slider_ValueChanged(std::size_t row)
{
    const ChartSetting &setting = kChartSettings[row];
    const int value = m_sliders[row]->value();
    App::instance().*(setting.member) = value;
    m_echoes[row]->setText(QString::number(value));

    // The redraw recolours the legend swatch of a curve colour too.
    bioWIn::instance().redraw();
}

void colorsWin::PushButton1_Action()
{
    close();
}

void colorsWin::PushButton2_Action()
{
    App &app = App::instance();
    for (std::size_t row = 0; row < kChartSettings.size(); ++row)
        app.*(kChartSettings[row].member) = backups[row];
    bioWIn::instance().redraw();
    close();
}

void colorsWin::PushButton3_Action()
{
    App::instance().setDefaults();
    bioWIn::instance().redraw();
    close();
}

void colorsWin::Event_Open()
{
    updateCanvas();
    const App &app = App::instance();
    for (std::size_t row = 0; row < kChartSettings.size(); ++row)
        backups[row] = app.*(kChartSettings[row].member);
}

void colorsWin::updateCanvas()
{
    const App &app = App::instance();
    for (std::size_t row = 0; row < kChartSettings.size(); ++row) {
        const App::Integer value = app.*(kChartSettings[row].member);
        {
            const QSignalBlocker quiet(m_sliders[row]);
            m_sliders[row]->setValue(value);
        }
        m_echoes[row]->setText(QString::number(value));
    }
}

void colorsWin::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    // Attached to a window, the settings hang from the top of its content, centred.
    if (event->spontaneous())
        return;
    if (auto *owner = qobject_cast<Window *>(parentWidget())) {
        const QRect area = owner->geometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2, owner->Top());
    }
}

} // namespace qv
