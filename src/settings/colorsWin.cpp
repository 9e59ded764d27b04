#include "settings/colorsWin.h"

#include "chart/bioWIn.h"
#include "settings/ChartSettings.h"

#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace qv {

namespace {

// Shown only by its two commands (as a sheet on the chart, or as an ordinary window), so
// the accessor makes it hidden and the command shows it where it belongs.
const WindowRecord kLayout{"Biorhythm: Colors", 480, 277, 64, 64, 32000, 32000, WindowRecord::Sheet,
                           /*resizeable*/ false, /*closeButton*/ true, /*minimizeButton*/ true,
                           /*maximizeButton*/ false, /*visible*/ false};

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

constexpr ControlRecord kTabPanel1{"TabPanel1", Kind::TabPanel, nullptr, 20, 20, 440, 212, LockNone,
                                   "Background\rGridlines\rPhysical\rEmotional\rIntellectual"};

constexpr ControlRecord caption(const char *name, const char *text, Row row, int page, int width = 48)
{
    return {name, Kind::StaticText, &kTabPanel1, 60, row.labelTop, width, 20, LockNone, text, 0, 0, 0xff000000, page};
}

constexpr ControlRecord slider(const char *name, Row row, int page)
{
    return {name, Kind::Slider, &kTabPanel1, 150, row.sliderTop, 250, 16, LockNone, "", 0, 0, 0xff000000, page};
}

constexpr ControlRecord echo(const char *name, Row row, int page)
{
    return {name, Kind::StaticText, &kTabPanel1, 412, row.labelTop, 30, 20, LockNone, "-1", 0, 0, 0xff000000, page};
}

constexpr ControlRecord button(const char *name, const char *text, int left, unsigned flags)
{
    return {name, Kind::PushButton, nullptr, left, 244, 80, 20, LockNone, text, 0, flags};
}

// Every control in the order it is made; the first 50 come from _CreateControls0, the
// other 11 from _CreateControls1.
constexpr int kFirstBatch = 50;
const std::array<ControlRecord, 61> kControls{{
    kTabPanel1,
    // Background
    slider("bkgndRed", kRed, PageBackground),
    slider("bkgndBlue", kBlue, PageBackground),
    slider("bkgndGreen", kGreen, PageBackground),
    caption("StaticText1", "Red", kRed, PageBackground),
    caption("StaticText2", "Green", kGreen, PageBackground),
    caption("StaticText3", "Blue", kBlue, PageBackground),
    echo("staticBkgndR", kRed, PageBackground),
    echo("staticBkgndG", kGreen, PageBackground),
    echo("staticBkgndB", kBlue, PageBackground),
    // Physical
    slider("fisicoRed", kRed, PagePhysical),
    slider("fisicoBlue", kBlue, PagePhysical),
    slider("fisicoGreen", kGreen, PagePhysical),
    caption("StaticText4", "Red", kRed, PagePhysical),
    caption("StaticText5", "Green", kGreen, PagePhysical),
    caption("StaticText6", "Blue", kBlue, PagePhysical),
    echo("staticFisicoR", kRed, PagePhysical),
    echo("staticFisicoG", kGreen, PagePhysical),
    echo("staticFisicoB", kBlue, PagePhysical),
    slider("fisicoThickness", kThickness, PagePhysical),
    echo("staticFisicoThickness", kThickness, PagePhysical),
    // Emotional
    slider("emotivoRed", kRed, PageEmotional),
    slider("emotivoBlue", kBlue, PageEmotional),
    slider("emotivoGreen", kGreen, PageEmotional),
    caption("StaticText7", "Red", kRed, PageEmotional),
    caption("StaticText8", "Green", kGreen, PageEmotional),
    caption("StaticText9", "Blue", kBlue, PageEmotional),
    echo("staticEmotivoR", kRed, PageEmotional),
    echo("staticEmotivoG", kGreen, PageEmotional),
    echo("staticEmotivoB", kBlue, PageEmotional),
    echo("staticEmotivoThickness", kThickness, PageEmotional),
    slider("emotivoThickness", kThickness, PageEmotional),
    // Intellectual
    caption("StaticText10", "Red", kRed, PageIntellectual),
    caption("StaticText11", "Green", kGreen, PageIntellectual),
    caption("StaticText12", "Blue", kBlue, PageIntellectual),
    slider("intellThickness", kThickness, PageIntellectual),
    echo("staticIntellThickness", kThickness, PageIntellectual),
    echo("staticIntellB", kBlue, PageIntellectual),
    echo("staticIntellG", kGreen, PageIntellectual),
    echo("staticIntellR", kRed, PageIntellectual),
    slider("intellGreen", kGreen, PageIntellectual),
    slider("intellBlue", kBlue, PageIntellectual),
    slider("intellRed", kRed, PageIntellectual),
    // Gridlines
    caption("StaticText13", "Red", kRed, PageGridlines),
    caption("StaticText14", "Green", kGreen, PageGridlines),
    caption("StaticText15", "Blue", kBlue, PageGridlines),
    echo("staticGridB", kBlue, PageGridlines),
    echo("staticGridG", kGreen, PageGridlines),
    echo("staticGridR", kRed, PageGridlines),
    slider("gridGreen", kGreen, PageGridlines),
    // _CreateControls1
    slider("gridBlue", kBlue, PageGridlines),
    slider("gridRed", kRed, PageGridlines),
    echo("staticGridThickness", kThickness, PageGridlines),
    slider("gridThickness", kThickness, PageGridlines),
    caption("StaticText16", "Thickness", kThickness, PageIntellectual, kWideCaption),
    caption("StaticText17", "Thickness", kThickness, PageGridlines, kWideCaption),
    caption("StaticText18", "Thickness", kThickness, PagePhysical, kNarrowCaption),
    caption("StaticText19", "Thickness", kThickness, PageEmotional, kNarrowCaption),
    button("PushButton1", "OK", 332, DefaultButton),
    button("PushButton2", "Cancel", 200, CancelButton),
    button("PushButton3", "Defaults", 68, 0),
}};

using Handler = void (colorsWin::*)();

struct SliderHandler
{
    const char *slider;
    Handler handler;
};

const std::array<SliderHandler, 19> kSliderHandlers{{
    {"bkgndRed", &colorsWin::bkgndRed_ValueChanged},
    {"bkgndBlue", &colorsWin::bkgndBlue_ValueChanged},
    {"bkgndGreen", &colorsWin::bkgndGreen_ValueChanged},
    {"fisicoRed", &colorsWin::fisicoRed_ValueChanged},
    {"fisicoBlue", &colorsWin::fisicoBlue_ValueChanged},
    {"fisicoGreen", &colorsWin::fisicoGreen_ValueChanged},
    {"fisicoThickness", &colorsWin::fisicoThickness_ValueChanged},
    {"emotivoRed", &colorsWin::emotivoRed_ValueChanged},
    {"emotivoBlue", &colorsWin::emotivoBlue_ValueChanged},
    {"emotivoGreen", &colorsWin::emotivoGreen_ValueChanged},
    {"emotivoThickness", &colorsWin::emotivoThickness_ValueChanged},
    {"intellThickness", &colorsWin::intellThickness_ValueChanged},
    {"intellGreen", &colorsWin::intellGreen_ValueChanged},
    {"intellBlue", &colorsWin::intellBlue_ValueChanged},
    {"intellRed", &colorsWin::intellRed_ValueChanged},
    {"gridGreen", &colorsWin::gridGreen_ValueChanged},
    {"gridBlue", &colorsWin::gridBlue_ValueChanged},
    {"gridRed", &colorsWin::gridRed_ValueChanged},
    {"gridThickness", &colorsWin::gridThickness_ValueChanged},
}};

// Each setting and the property that keeps it for Cancel, in the order the window takes
// them at opening and puts them back.
struct Backup
{
    App::Integer App::*setting;
    App::Integer colorsWin::*backup;
};

const std::array<Backup, 19> kBackups{{
    {&App::bkgndColorR, &colorsWin::bkR},
    {&App::bkgndColorG, &colorsWin::bkG},
    {&App::bkgndColorB, &colorsWin::bkB},
    {&App::gridColorR, &colorsWin::gR},
    {&App::gridColorG, &colorsWin::gG},
    {&App::gridColorB, &colorsWin::gB},
    {&App::gridThickness, &colorsWin::gT},
    {&App::fisicoColorR, &colorsWin::fR},
    {&App::fisicoColorG, &colorsWin::fG},
    {&App::fisicoColorB, &colorsWin::fB},
    {&App::fisicoThickness, &colorsWin::fT},
    {&App::emotivoColorR, &colorsWin::eR},
    {&App::emotivoColorG, &colorsWin::eG},
    {&App::emotivoColorB, &colorsWin::eB},
    {&App::emotivoThickness, &colorsWin::eT},
    {&App::intellColorR, &colorsWin::iR},
    {&App::intellColorG, &colorsWin::iG},
    {&App::intellColorB, &colorsWin::iB},
    {&App::intellThickness, &colorsWin::iT},
}};

// The order in which the sliders are loaded: background, grid and the three curves, each
// red, green, blue and then its thickness (the background has none).
struct Group
{
    const char *red;
    const char *green;
    const char *blue;
    const char *thickness;
};

const std::array<Group, 5> kLoadOrder{{
    {"bkgndRed", "bkgndGreen", "bkgndBlue", nullptr},
    {"gridRed", "gridGreen", "gridBlue", "gridThickness"},
    {"fisicoRed", "fisicoGreen", "fisicoBlue", "fisicoThickness"},
    {"emotivoRed", "emotivoGreen", "emotivoBlue", "emotivoThickness"},
    {"intellRed", "intellGreen", "intellBlue", "intellThickness"},
}};

QString nameOf(const char *name)
{
    return QString::fromLatin1(name);
}

// A colour component as the swatch can show it: the settings file may hold any number.
int component(App::Integer value)
{
    return std::clamp<App::Integer>(value, 0, 255);
}

void redrawChart()
{
    bioWIn::instance().drawGrid();
    bioWIn::instance().drawBio();
}

} // namespace

colorsWin::colorsWin() : Window(kLayout)
{
    CreateControls();
    const std::pair<const char *, const char *> spoken[] = {{"bkgndRed", "Background red"},       {"bkgndGreen", "Background green"},
                        {"bkgndBlue", "Background blue"},     {"gridRed", "Gridlines red"},
                        {"gridGreen", "Gridlines green"},     {"gridBlue", "Gridlines blue"},
                        {"gridThickness", "Gridlines thickness"}, {"fisicoRed", "Physical red"},
                        {"fisicoGreen", "Physical green"},    {"fisicoBlue", "Physical blue"},
                        {"fisicoThickness", "Physical thickness"}, {"emotivoRed", "Emotional red"},
                        {"emotivoGreen", "Emotional green"},  {"emotivoBlue", "Emotional blue"},
                        {"emotivoThickness", "Emotional thickness"}, {"intellRed", "Intellectual red"},
                        {"intellGreen", "Intellectual green"}, {"intellBlue", "Intellectual blue"},
                        {"intellThickness", "Intellectual thickness"}};
    for (const auto &[control, name] : spoken)
        setAccessibleNames({{findControl(QString::fromLatin1(control)), name}});
}

void colorsWin::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void colorsWin::_CreateControls0()
{
    makeControls(0, kFirstBatch);
}

void colorsWin::_CreateControls1()
{
    makeControls(kFirstBatch, int(kControls.size()));
}

void colorsWin::makeControls(int first, int last)
{
    for (int i = first; i < last; ++i) {
        const ControlRecord &record = kControls[std::size_t(i)];
        // The panel is made from its own record, which the controls on it name.
        QWidget *widget = i == 0 ? addControl(kTabPanel1) : addControl(record);
        const QString name = nameOf(record.name);

        if (auto *s = qobject_cast<Slider *>(widget)) {
            const ChartSetting *setting = chartSetting(record.name);
            if (!setting)
                continue;
            s->setRange(setting->minimum, setting->maximum);
            s->setValue(setting->initial);
            s->setSingleStep(1);
            s->setPageStep(20);
            s->setTracking(true); // the value follows the thumb while it is dragged
            for (const SliderHandler &h : kSliderHandlers)
                if (qstrcmp(h.slider, record.name) == 0)
                    connect(s, &QAbstractSlider::valueChanged, this, h.handler);
        } else if (auto *panel = qobject_cast<TabPanel *>(widget)) {
            panel->setCurrentIndex(PageBackground);
            connect(panel, &QTabWidget::currentChanged, this, &colorsWin::TabPanel1_Change);
        } else if (name == QLatin1String("PushButton1")) {
            connect(qobject_cast<PushButton *>(widget), &QAbstractButton::clicked, this, &colorsWin::PushButton1_Action);
        } else if (name == QLatin1String("PushButton2")) {
            connect(qobject_cast<PushButton *>(widget), &QAbstractButton::clicked, this, &colorsWin::PushButton2_Action);
        } else if (name == QLatin1String("PushButton3")) {
            connect(qobject_cast<PushButton *>(widget), &QAbstractButton::clicked, this, &colorsWin::PushButton3_Action);
        }
    }
}

void colorsWin::TabPanel1_Change()
{
    // The panel shows the chosen page's controls itself; choosing a page changes no
    // setting and draws nothing.
}

void colorsWin::applySlider(const char *sliderName)
{
    const ChartSetting *setting = chartSetting(sliderName);
    auto *s = control<Slider>(nameOf(sliderName));
    if (!setting || !s)
        return;

    App &app = App::instance();
    const int value = s->value();
    app.*(setting->setting) = value;

    if (auto *label = control<StaticText>(nameOf(setting->echo)))
        label->setText(QString::number(value));

    // The swatch shows the component just set with the other two as App holds them.
    if (const SwatchColor *colour = swatchColor(setting->swatch)) {
        if (auto *swatch = bioWIn::instance().control<Rectangle>(nameOf(colour->swatch)))
            swatch->setFillColor(
                QColor(component(app.*(colour->red)), component(app.*(colour->green)), component(app.*(colour->blue))));
    }

    redrawChart();
}

void colorsWin::bkgndRed_ValueChanged() { applySlider("bkgndRed"); }
void colorsWin::bkgndBlue_ValueChanged() { applySlider("bkgndBlue"); }
void colorsWin::bkgndGreen_ValueChanged() { applySlider("bkgndGreen"); }
void colorsWin::fisicoRed_ValueChanged() { applySlider("fisicoRed"); }
void colorsWin::fisicoBlue_ValueChanged() { applySlider("fisicoBlue"); }
void colorsWin::fisicoGreen_ValueChanged() { applySlider("fisicoGreen"); }
void colorsWin::fisicoThickness_ValueChanged() { applySlider("fisicoThickness"); }
void colorsWin::emotivoRed_ValueChanged() { applySlider("emotivoRed"); }
void colorsWin::emotivoBlue_ValueChanged() { applySlider("emotivoBlue"); }
void colorsWin::emotivoGreen_ValueChanged() { applySlider("emotivoGreen"); }
void colorsWin::emotivoThickness_ValueChanged() { applySlider("emotivoThickness"); }
void colorsWin::intellThickness_ValueChanged() { applySlider("intellThickness"); }
void colorsWin::intellGreen_ValueChanged() { applySlider("intellGreen"); }
void colorsWin::intellBlue_ValueChanged() { applySlider("intellBlue"); }
void colorsWin::intellRed_ValueChanged() { applySlider("intellRed"); }
void colorsWin::gridGreen_ValueChanged() { applySlider("gridGreen"); }
void colorsWin::gridBlue_ValueChanged() { applySlider("gridBlue"); }
void colorsWin::gridRed_ValueChanged() { applySlider("gridRed"); }
void colorsWin::gridThickness_ValueChanged() { applySlider("gridThickness"); }

void colorsWin::PushButton1_Action()
{
    close();
}

void colorsWin::PushButton2_Action()
{
    App &app = App::instance();
    for (const Backup &b : kBackups)
        app.*(b.setting) = this->*(b.backup);
    redrawChart();
    close();
}

void colorsWin::PushButton3_Action()
{
    App::instance().setDefaults();
    redrawChart();
    close();
}

void colorsWin::Event_Open()
{
    updateCanvas();
    const App &app = App::instance();
    for (const Backup &b : kBackups)
        this->*(b.backup) = app.*(b.setting);
}

void colorsWin::updateCanvas()
{
    const App &app = App::instance();
    auto load = [&](const char *sliderName) {
        const ChartSetting *setting = chartSetting(sliderName);
        if (!setting)
            return;
        if (auto *s = control<Slider>(nameOf(sliderName))) {
            const QSignalBlocker quiet(s);
            s->setValue(app.*(setting->setting));
        }
    };
    auto echo = [&](const char *sliderName) {
        const ChartSetting *setting = chartSetting(sliderName);
        if (!setting)
            return;
        if (auto *label = control<StaticText>(nameOf(setting->echo)))
            label->setText(QString::number(app.*(setting->setting)));
    };

    for (const Group &g : kLoadOrder) {
        load(g.red);
        load(g.green);
        load(g.blue);
        echo(g.red);
        echo(g.green);
        echo(g.blue);
        if (g.thickness) {
            load(g.thickness);
            echo(g.thickness);
        }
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
