#include "chart/bioWIn.h"

#include "chart/ChartCanvas.h"
#include "chart/logic/ChartDrawing.h"
#include "chart/logic/ChartSteps.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "entry/logic/AgeComputation.h"
#include "platform/Pictures.h"
#include "settings/colorsWin.h"

#include <algorithm>

namespace qv {

namespace {

// clang-format off
const WindowRecord kLayout{"Biorhythm", 839, 560, 780, 480, 32000, 32000};

constexpr QRgb kSlate = 0xff5f645c;
constexpr QRgb kCharcoal = 0xff292929;
constexpr unsigned kRightBottom = LockRight | LockBottom;
constexpr unsigned kLeftBottom = LockLeft | LockBottom;

// The layout, in the order the controls are made (later ones lie over earlier ones).
constexpr ControlRecord kRectangle4{"Rectangle4", Kind::Rectangle, nullptr, 717, 504, 50, 50, kRightBottom};
constexpr ControlRecord kArrowsCanvas{"arrowsCanvas", Kind::Canvas, &kRectangle4, 718, 505, 48, 48, kRightBottom};
constexpr ControlRecord kCanvasNext{"CanvasNext", Kind::Canvas, &kArrowsCanvas, 750, 524, 16, 16, kRightBottom};
constexpr ControlRecord kCanvasPrev{"CanvasPrev", Kind::Canvas, &kArrowsCanvas, 718, 524, 18, 15, kRightBottom};
constexpr ControlRecord kCanvasUp{"CanvasUp", Kind::Canvas, &kArrowsCanvas, 736, 504, 16, 21, kRightBottom};
constexpr ControlRecord kCanvasDown{"CanvasDown", Kind::Canvas, &kArrowsCanvas, 736, 537, 16, 17, kRightBottom};
constexpr ControlRecord kRectangle3{"Rectangle3", Kind::Rectangle, nullptr, 576, 504, 128, 50, kRightBottom};
constexpr ControlRecord kColoreIntellettuale{"coloreIntellettuale", Kind::Rectangle, &kRectangle3, 585, 540, 45, 8,
                                             kRightBottom};
constexpr ControlRecord kColoreEmotivo{"coloreEmotivo", Kind::Rectangle, &kRectangle3, 585, 526, 45, 8, kRightBottom};
constexpr ControlRecord kColoreFisico{"coloreFisico", Kind::Rectangle, &kRectangle3, 585, 511, 45, 8, kRightBottom};
constexpr ControlRecord kStaticYearOfBirth1{"StaticYearOfBirth1", Kind::StaticText, &kRectangle3, 636, 510, 64, 10,
                                            kRightBottom, "Physical", 10, Bold, kSlate};
constexpr ControlRecord kStaticYearOfBirth11{"StaticYearOfBirth11", Kind::StaticText, &kRectangle3, 636, 524, 64, 10,
                                             kRightBottom, "Emotionl", 10, Bold, kSlate};
constexpr ControlRecord kStaticYearOfBirth111{"StaticYearOfBirth111", Kind::StaticText, &kRectangle3, 636, 538, 64,
                                              10, kRightBottom, "Intellectual", 10, Bold, kSlate};
constexpr ControlRecord kRectangle2{"Rectangle2", Kind::Rectangle, nullptr, 323, 504, 241, 50,
                                    LockLeft | LockRight | LockBottom};
constexpr ControlRecord kBioGraphDate{"bioGraphDate", Kind::StaticText, &kRectangle2, 331, 516, 223, 27,
                                      LockLeft | LockRight | LockBottom, "calendar...", 14, Bold | AlignCenter, kSlate};
constexpr ControlRecord kRectangle1{"Rectangle1", Kind::Rectangle, nullptr, 18, 504, 293, 50, kLeftBottom};
constexpr ControlRecord kName{"name", Kind::StaticText, &kRectangle1, 27, 511, 275, 20, kLeftBottom,
                              "Unknown user name", 0, Bold, kCharcoal};
constexpr ControlRecord kBirth{"birth", Kind::StaticText, &kRectangle1, 27, 529, 262, 20, kLeftBottom,
                               "Date of birth"};
constexpr ControlRecord kBioCanvas{"bioCanvas", Kind::Canvas, nullptr, 0, -2, 839, 500, LockAll};
constexpr ControlRecord kBevelButton1{"BevelButton1", Kind::BevelButton, nullptr, 776, 504, 51, 50, kRightBottom, "",
                                      0, NoFocus};
// clang-format on

// A colour from three components; values outside 0 to 255 are held to that range.
QColor rgb(App::Integer r, App::Integer g, App::Integer b)
{
    return QColor(std::clamp<App::Integer>(r, 0, 255), std::clamp<App::Integer>(g, 0, 255),
                  std::clamp<App::Integer>(b, 0, 255));
}

} // namespace

const std::array<bioWIn::PadArea, 4> bioWIn::kPadAreas{{
    {&kCanvasNext, arrowsNext, &bioWIn::nextMonth, "Next month"},
    {&kCanvasPrev, arrowsPrev, &bioWIn::prevMonth, "Previous month"},
    {&kCanvasUp, arrowsUp, &bioWIn::nextYear, "Next year"},
    {&kCanvasDown, arrowsDown, &bioWIn::prevYear, "Previous year"},
}};

bioWIn::bioWIn() : Window(kLayout)
{
    setMenuBar(Menu::instance().menuBarFor(this));
    CreateControls();
}

void bioWIn::CreateControls()
{
    add<Rectangle>(kRectangle4)->setBorderColors(QColor::fromRgb(kSlate), QColor::fromRgb(kCharcoal));
    m_arrowsCanvas = add<Canvas>(kArrowsCanvas, arrows());
    // The pad's hit areas light their part of the pad while the pointer is over them and
    // step the chart when pressed.
    for (const PadArea &area : kPadAreas) {
        auto *hit = add<Canvas>(*area.record);
        hit->setAccessibleName(QString::fromUtf8(area.spokenName));
        connect(hit, &Canvas::mouseEnter, this, [this, lit = area.lit] { lightPad(lit()); });
        connect(hit, &Canvas::mouseExit, this, [this] { lightPad(arrows()); });
        connect(hit, &Canvas::mouseDown, this, [this, step = area.step] { (this->*step)(); });
        connect(hit, &Canvas::mouseUp, this, [this] { lightPad(arrows()); });
    }
    add<Rectangle>(kRectangle3);
    m_coloreIntellettuale = add<Rectangle>(kColoreIntellettuale);
    m_coloreEmotivo = add<Rectangle>(kColoreEmotivo);
    m_coloreFisico = add<Rectangle>(kColoreFisico);
    add<StaticText>(kStaticYearOfBirth1);
    add<StaticText>(kStaticYearOfBirth11);
    add<StaticText>(kStaticYearOfBirth111);
    add<Rectangle>(kRectangle2);
    m_bioGraphDate = add<StaticText>(kBioGraphDate);
    add<Rectangle>(kRectangle1);
    m_name = add<StaticText>(kName);
    m_birth = add<StaticText>(kBirth);
    auto *bioCanvas = add<Canvas>(kBioCanvas);
    m_bevelButton1 = add<BevelButton>(kBevelButton1, colorPalette());

    setAccessibleNames({{m_bevelButton1, "Color settings"}, {bioCanvas, "Biorhythm chart"}});
    m_chart = new ChartCanvas(bioCanvas);
    connect(m_chart, &ChartCanvas::paint, this, &bioWIn::bioCanvas_Paint);
    connect(m_bevelButton1, &BevelButton::clicked, this, &bioWIn::BevelButton1_Action);

    // The canvas reaches two rows above the content area; keep them under the menu bar.
    if (QMenuBar *bar = menuBar())
        bar->raise();
}

void bioWIn::lightPad(const QPixmap *picture)
{
    m_arrowsCanvas->setBackdrop(picture);
}

void bioWIn::bioCanvas_Paint()
{
    redraw();
}

void bioWIn::BevelButton1_Action()
{
    colorsWin::instance().Show();
    colorsWin::instance().updateCanvas();
}

bool bioWIn::Event_KeyDown(const QString &key)
{
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case KeyRight:
        nextMonth();
        break;
    case KeyLeft:
        prevMonth();
        break;
    case KeyUp:
        nextYear();
        break;
    case KeyDown:
        prevYear();
        break;
    default:
        break;
    }
    return false;
}

void bioWIn::Event_Open()
{
    dataWIn::instance().hide();
    // The stored frame is read whole before any of it is set, and moves or resizes that
    // setting it reports meanwhile are not copied back over it.
    const App &app = App::instance();
    const int top = app.winTop;
    const int left = app.winLeft;
    const int width = app.winWidth;
    const int height = app.winHeight;
    m_restoringFrame = true;
    placeFrame(top, left, width, height);
    m_restoringFrame = false;
    // What is kept is the frame shown, which may have been moved onto a screen.
    Event_Resized();
}

void bioWIn::Event_Resized()
{
    if (m_restoringFrame)
        return;
    App &app = App::instance();
    app.winTop = Top();
    app.winLeft = Left();
    app.winWidth = Width();
    app.winHeight = Height();
}

void bioWIn::Event_Moved()
{
    Event_Resized();
}

void bioWIn::closeEvent(QCloseEvent *event)
{
    Window::closeEvent(event);
    // Shown before the closing is over, so the program does not end for want of a window.
    if (dataWIn *entry = openInstance<dataWIn>(); isClosed() && entry && entry->isHidden())
        entry->Show();
}

void bioWIn::showPerson(const QString &name, const Date &birth)
{
    // A name wider than its box ends in "…", as in the contact list.
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, m_name->contentsRect().width()));
    m_birth->setText(birth.longDate());
    m_bioGraphDate->setText(QStringLiteral("???"));
    m_chartedBirth = CivilDate{birth.day(), birth.month(), birth.year()};
}

CivilDate bioWIn::chartedBirth() const
{
    if (m_chartedBirth)
        return *m_chartedBirth;
    const App &app = App::instance();
    return app.hasBirthDate() ? app.birthDate() : app.chartDate();
}

void bioWIn::showLegend()
{
    const App &app = App::instance();
    m_coloreFisico->setFillColor(rgb(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
    m_coloreEmotivo->setFillColor(rgb(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
    m_coloreIntellettuale->setFillColor(rgb(app.intellColorR, app.intellColorG, app.intellColorB));
}

int bioWIn::howManyDays()
{
    return chart::howManyDays(App::instance());
}

template<class Draw>
void bioWIn::paintChart(Draw draw)
{
    if (!m_chart)
        return;
    {
        const auto g = m_chart->graphics();
        draw(*g, App::instance());
    }
    m_chart->changed();
}

void bioWIn::drawGrid()
{
    // Every redraw starts here: the legend always shows the colours the curves are
    // drawn in.
    showLegend();
    QString caption;
    paintChart([&caption](DrawSurface &g, App &app) { caption = chart::drawGrid(g, app); });
    if (m_chart)
        m_bioGraphDate->setText(caption);
}

void bioWIn::drawBorder()
{
    paintChart([](DrawSurface &g, const App &) { chart::drawBorder(g); });
}

void bioWIn::drawB(int period)
{
    paintChart(
        [period, birth = chartedBirth()](DrawSurface &g, const App &app) { chart::drawB(g, app, birth, period); });
}

void bioWIn::drawBio()
{
    paintChart([birth = chartedBirth()](DrawSurface &g, const App &app) { chart::drawBio(g, app, birth); });
}

void bioWIn::redraw()
{
    drawGrid();
    drawBio();
}

void bioWIn::storeAge()
{
    // A step brings back a data-entry window that the user closed. Made anew, it sets the
    // chart date to today (and draws this chart on it), so the step's own date is put
    // back and drawn. It opens without the focus, which stays with the chart for the next
    // step.
    App &app = App::instance();
    const int day = app.dayOfCalc;
    const int month = app.monthOfCalc;
    const int year = app.yearOfCalc;
    const bool made = !openInstance<dataWIn>();
    dataWIn::instance(Opening::InBackground);
    if (made && isActiveWindow())
        activateWindow(); // for window systems that give any new window the focus
    app.dayOfCalc = day;
    app.monthOfCalc = month;
    app.yearOfCalc = year;
    app.daysOfLife = ageInDays(chartedBirth(), app.chartDate());
}

void bioWIn::step(void (*move)(App &))
{
    move(App::instance());
    storeAge();
    redraw();
}

void bioWIn::nextMonth()
{
    step(chart::toNextMonth);
}
void bioWIn::prevMonth()
{
    step(chart::toPrevMonth);
}
void bioWIn::nextYear()
{
    step(chart::toNextYear);
}
void bioWIn::prevYear()
{
    step(chart::toPrevYear);
}

} // namespace qv
