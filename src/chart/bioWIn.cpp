#include "chart/bioWIn.h"

#include "chart/ChartCanvas.h"
#include "chart/logic/ChartDrawing.h"
#include "chart/logic/ChartSteps.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "platform/Pictures.h"
#include "settings/colorsWin.h"

namespace qv {

namespace {

const WindowRecord kLayout{"Biorhythm", 839, 560, 780, 480, 32000, 32000};

constexpr QRgb kSlate = 0xff5f645c;
constexpr QRgb kCharcoal = 0xff292929;
constexpr unsigned kRightBottom = LockRight | LockBottom;
constexpr unsigned kLeftBottom = LockLeft | LockBottom;

// The controls in the order they are made; later ones lie over earlier ones.
const ControlRecord kControls[] = {
    {"Rectangle4", Kind::Rectangle, "", 717, 504, 50, 50, kRightBottom},
    {"arrowsCanvas", Kind::Canvas, "Rectangle4", 718, 505, 48, 48, kRightBottom},
    {"CanvasNext", Kind::Canvas, "arrowsCanvas", 750, 524, 16, 16, kRightBottom},
    {"CanvasPrev", Kind::Canvas, "arrowsCanvas", 718, 524, 18, 15, kRightBottom},
    {"CanvasUp", Kind::Canvas, "arrowsCanvas", 736, 504, 16, 21, kRightBottom},
    {"CanvasDown", Kind::Canvas, "arrowsCanvas", 736, 537, 16, 17, kRightBottom},
    {"Rectangle3", Kind::Rectangle, "", 576, 504, 128, 50, kRightBottom},
    {"coloreIntellettuale", Kind::Rectangle, "Rectangle3", 585, 540, 45, 8, kRightBottom},
    {"coloreEmotivo", Kind::Rectangle, "Rectangle3", 585, 526, 45, 8, kRightBottom},
    {"coloreFisico", Kind::Rectangle, "Rectangle3", 585, 511, 45, 8, kRightBottom},
    {"StaticYearOfBirth1", Kind::StaticText, "Rectangle3", 636, 510, 64, 10, kRightBottom, "Physical", 10, Bold,
     kSlate},
    {"StaticYearOfBirth11", Kind::StaticText, "Rectangle3", 636, 524, 64, 10, kRightBottom, "Emotionl", 10, Bold,
     kSlate},
    {"StaticYearOfBirth111", Kind::StaticText, "Rectangle3", 636, 538, 64, 10, kRightBottom, "Intellectual", 10,
     Bold, kSlate},
    {"Rectangle2", Kind::Rectangle, "", 323, 504, 241, 50, LockLeft | LockRight | LockBottom},
    {"bioGraphDate", Kind::StaticText, "Rectangle2", 331, 516, 223, 27, LockLeft | LockRight | LockBottom,
     "calendar...", 14, Bold | AlignCenter, kSlate},
    {"Rectangle1", Kind::Rectangle, "", 18, 504, 293, 50, kLeftBottom},
    {"name", Kind::StaticText, "Rectangle1", 27, 511, 275, 20, kLeftBottom, "Unknown user name", 0, Bold, kCharcoal},
    {"birth", Kind::StaticText, "Rectangle1", 27, 529, 262, 20, kLeftBottom, "Date of birth"},
    {"bioCanvas", Kind::Canvas, "", 0, -2, 839, 500, LockAll},
    {"BevelButton1", Kind::BevelButton, "", 776, 504, 51, 50, kRightBottom, "", 0, NoFocus},
};

} // namespace

bioWIn::bioWIn() : Window(kLayout)
{
    setMenuBar(Menu::instance().menuBarFor(this));
    createControls();
    setAccessibleNames({{"CanvasNext", "Next month"},
                        {"CanvasPrev", "Previous month"},
                        {"CanvasUp", "Next year"},
                        {"CanvasDown", "Previous year"},
                        {"BevelButton1", "Color settings"},
                        {"bioCanvas", "Biorhythm chart"}});
}

void bioWIn::createControls()
{
    for (const ControlRecord &record : kControls) {
        const QString name = QString::fromUtf8(record.name);
        const QPixmap *picture = nullptr;
        if (name == u"arrowsCanvas")
            picture = arrows();
        else if (name == u"BevelButton1")
            picture = colorPalette();
        QWidget *w = addControl(record, picture);

        if (name == u"Rectangle4") {
            static_cast<Rectangle *>(w)->setBorderColors(QColor::fromRgb(kSlate), QColor::fromRgb(kCharcoal));
        } else if (name == u"CanvasNext") {
            auto *c = static_cast<Canvas *>(w);
            connect(c, &Canvas::mouseEnter, this, &bioWIn::CanvasNext_MouseEnter);
            connect(c, &Canvas::mouseExit, this, &bioWIn::CanvasNext_MouseExit);
            connect(c, &Canvas::mouseDown, this, &bioWIn::CanvasNext_MouseDown);
            connect(c, &Canvas::mouseUp, this, &bioWIn::CanvasNext_MouseUp);
        } else if (name == u"CanvasPrev") {
            auto *c = static_cast<Canvas *>(w);
            connect(c, &Canvas::mouseEnter, this, &bioWIn::CanvasPrev_MouseEnter);
            connect(c, &Canvas::mouseExit, this, &bioWIn::CanvasPrev_MouseExit);
            connect(c, &Canvas::mouseDown, this, &bioWIn::CanvasPrev_MouseDown);
            connect(c, &Canvas::mouseUp, this, &bioWIn::CanvasPrev_MouseUp);
        } else if (name == u"CanvasUp") {
            auto *c = static_cast<Canvas *>(w);
            connect(c, &Canvas::mouseEnter, this, &bioWIn::CanvasUp_MouseEnter);
            connect(c, &Canvas::mouseExit, this, &bioWIn::CanvasUp_MouseExit);
            connect(c, &Canvas::mouseDown, this, &bioWIn::CanvasUp_MouseDown);
            connect(c, &Canvas::mouseUp, this, &bioWIn::CanvasUp_MouseUp);
        } else if (name == u"CanvasDown") {
            auto *c = static_cast<Canvas *>(w);
            connect(c, &Canvas::mouseEnter, this, &bioWIn::CanvasDown_MouseEnter);
            connect(c, &Canvas::mouseExit, this, &bioWIn::CanvasDown_MouseExit);
            connect(c, &Canvas::mouseDown, this, &bioWIn::CanvasDown_MouseDown);
            connect(c, &Canvas::mouseUp, this, &bioWIn::CanvasDown_MouseUp);
        } else if (name == u"bioCanvas") {
            m_chart = new ChartCanvas(static_cast<Canvas *>(w));
            connect(m_chart, &ChartCanvas::paint, this, &bioWIn::bioCanvas_Paint);
        } else if (name == u"BevelButton1") {
            connect(static_cast<BevelButton *>(w), &BevelButton::clicked, this, &bioWIn::BevelButton1_Action);
        }
    }
    // The canvas reaches two rows above the content area; keep them under the menu bar.
    if (QMenuBar *bar = menuBar())
        bar->raise();
}

void bioWIn::lightPad(const QPixmap *picture)
{
    if (auto *pad = control<Canvas>(QStringLiteral("arrowsCanvas")))
        pad->setBackdrop(picture);
}

void bioWIn::CanvasNext_MouseEnter() { lightPad(arrowsNext()); }
void bioWIn::CanvasNext_MouseExit() { lightPad(arrows()); }
bool bioWIn::CanvasNext_MouseDown(int, int)
{
    nextMonth();
    return false;
}
void bioWIn::CanvasNext_MouseUp(int, int) { lightPad(arrows()); }

void bioWIn::CanvasPrev_MouseEnter() { lightPad(arrowsPrev()); }
void bioWIn::CanvasPrev_MouseExit() { lightPad(arrows()); }
bool bioWIn::CanvasPrev_MouseDown(int, int)
{
    prevMonth();
    return false;
}
void bioWIn::CanvasPrev_MouseUp(int, int) { lightPad(arrows()); }

void bioWIn::CanvasUp_MouseEnter() { lightPad(arrowsUp()); }
void bioWIn::CanvasUp_MouseExit() { lightPad(arrows()); }
bool bioWIn::CanvasUp_MouseDown(int, int)
{
    nextYear();
    return false;
}
void bioWIn::CanvasUp_MouseUp(int, int) { lightPad(arrows()); }

void bioWIn::CanvasDown_MouseEnter() { lightPad(arrowsDown()); }
void bioWIn::CanvasDown_MouseExit() { lightPad(arrows()); }
bool bioWIn::CanvasDown_MouseDown(int, int)
{
    prevYear();
    return false;
}
void bioWIn::CanvasDown_MouseUp(int, int) { lightPad(arrows()); }

void bioWIn::bioCanvas_Paint()
{
    drawGrid();
    drawBio();
}

void bioWIn::BevelButton1_Action()
{
    colorsWin::instance().Show();
    colorsWin::instance().updateCanvas();
}

bool bioWIn::Event_KeyDown(const QString &key)
{
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 29)
        nextMonth();
    if (code == 28)
        prevMonth();
    if (code == 30)
        nextYear();
    if (code == 31)
        prevYear();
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

int bioWIn::howManyDays()
{
    return chart::howManyDays(App::instance());
}

void bioWIn::drawGrid()
{
    if (!m_chart)
        return;
    QString caption;
    {
        const auto g = m_chart->graphics();
        caption = chart::drawGrid(*g, App::instance());
    }
    if (auto *label = control<StaticText>(QStringLiteral("bioGraphDate")))
        label->setText(caption);
    m_chart->changed();
}

void bioWIn::drawBorder()
{
    if (!m_chart)
        return;
    {
        const auto g = m_chart->graphics();
        chart::drawBorder(*g);
    }
    m_chart->changed();
}

void bioWIn::drawB(int period)
{
    if (!m_chart)
        return;
    {
        const auto g = m_chart->graphics();
        chart::drawB(*g, App::instance(), period);
    }
    m_chart->changed();
}

void bioWIn::drawBio()
{
    if (!m_chart)
        return;
    {
        const auto g = m_chart->graphics();
        chart::drawBio(*g, App::instance());
    }
    m_chart->changed();
}

void bioWIn::storeAge()
{
    // Making the data-entry window anew (when the user closed it) sets the chart date to
    // today; the step's own date is put back before the age is computed for it.
    App &app = App::instance();
    const int day = app.dayOfCalc;
    const int month = app.monthOfCalc;
    const int year = app.yearOfCalc;
    dataWIn &entry = dataWIn::instance();
    app.dayOfCalc = day;
    app.monthOfCalc = month;
    app.yearOfCalc = year;
    app.daysOfLife = entry.calcTheDays();
}

void bioWIn::nextMonth()
{
    chart::toNextMonth(App::instance());
    storeAge();
    drawGrid();
    drawBio();
}

void bioWIn::prevMonth()
{
    chart::toPrevMonth(App::instance());
    storeAge();
    drawGrid();
    drawBio();
}

void bioWIn::nextYear()
{
    chart::toNextYear(App::instance());
    storeAge();
    drawGrid();
    drawBio();
}

void bioWIn::prevYear()
{
    chart::toPrevYear(App::instance());
    storeAge();
    drawGrid();
    drawBio();
}

} // namespace qv
