/*
 * Turns the shared App values into pixels on a DrawSurface. drawGrid paints the month frame and
 * writes the month length into app.maxDaysInMonth. drawB reads that length back, so the curves are
 * only right after drawGrid has run for the same chart month. Each curve is built from straight
 * segments between consecutive day points, starting at the person's age on the first of the month.
 */
#include "chart/logic/ChartDrawing.h"

#include "chart/logic/ChartGeometry.h"
#include "core/logic/App.h"
#include "platform/logic/Date.h"
#include "platform/logic/DrawSurface.h"

#include <limits>

namespace qv::chart {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};

Rgb gridColor(const App &app)
{
    return {app.gridColorR, app.gridColorG, app.gridColorB};
}

struct CycleStyle
{
    Rgb color;
    int thickness;
};

CycleStyle styleOf(const App &app, int period)
{
    switch (period) {
    case kPhysicalPeriod:
        return {{app.fisicoColorR, app.fisicoColorG, app.fisicoColorB}, app.fisicoThickness};
    case kEmotionalPeriod:
        return {{app.emotivoColorR, app.emotivoColorG, app.emotivoColorB}, app.emotivoThickness};
    default:
        return {{app.intellColorR, app.intellColorG, app.intellColorB}, app.intellThickness};
    }
}

// Two pixels more, held at the Integer maximum for a thickness read from a file.
int widerBy2(int thickness)
{
    return thickness > std::numeric_limits<int>::max() - 2 ? std::numeric_limits<int>::max() : thickness + 2;
}

} // namespace

int howManyDays(const App &app)
{
    const int month = app.monthOfCalc >= 1 && app.monthOfCalc <= 12 ? app.monthOfCalc : 2;
    return daysInMonth(app.yearOfCalc, month);
}

QString caption(const App &app)
{
    // Month names are indexed from 1. A month number outside the list gives an empty name, so the
    // caption becomes just a blank and the year, such as " 2024".
    const QString name =
        app.monthOfCalc >= 1 && app.monthOfCalc < app.monthNames.size() ? app.monthNames[app.monthOfCalc] : QString();
    return name + QLatin1Char(' ') + QString::number(app.yearOfCalc);
}

void drawBorder(DrawSurface &g)
{
    const int w = g.width();
    const int h = g.height();
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(kGrey);
    // Bottom border: a grey line at h, a black one two rows above it, and a black one at h - 19,
    // just inside the 20-row label strip.
    g.drawLine(0, h, w, h);
    g.setForeColor(kBlack);
    g.drawLine(0, h - 2, w, h - 2);
    g.setForeColor(kBlack);
    g.drawLine(0, h - 19, w, h - 19);
}

QString drawGrid(DrawSurface &g, App &app)
{
    const int w = g.width();
    const int h = g.height();
    const int step = dayStep(w);
    const int lineBottom = h - kLabelStripHeight;

    g.setForeColor({app.bkgndColorR, app.bkgndColorG, app.bkgndColorB});
    g.fillRect(0, 0, w, h);
    g.setForeColor(kWhite);
    g.fillRect(0, h - kLabelStripHeight, w, h);
    drawBorder(g);

    // Stored here rather than recomputed in drawB, because drawB takes the month length from
    // app.maxDaysInMonth.
    app.maxDaysInMonth = howManyDays(app);

    for (int day = 1; day <= app.maxDaysInMonth; ++day) {
        const bool chartDay = day == app.dayOfCalc;
        // The chart day's line is two pixels wider, so a grid thickness of 1 becomes 3. It is
        // drawn in the grid colour, with its number in red and bold.
        const int pen = chartDay ? widerBy2(app.gridThickness) : app.gridThickness;
        g.setPenHeight(pen);
        g.setPenWidth(pen);
        g.setForeColor(gridColor(app));
        const int x = dayLineX(day, step);
        g.drawLine(x, 0, x, lineBottom);
        g.setForeColor(chartDay ? kRed : kBlack);
        g.setBold(chartDay);
        g.drawString(QString::number(day), dayNumberX(day, step), h - 4);
    }

    // The pen width stays as the last day line left it.
    g.setForeColor(gridColor(app));
    g.setPenHeight(2);
    // The zero line sits 10 pixels above the vertical middle of the canvas.
    const int y0 = gridZeroY(h);
    g.drawLine(0, y0, w, y0);

    return caption(app);
}

double monthStartAge(const App &app, const CivilDate &birth)
{
    // The age on the chart date less the days before it in its month: the fields roll
    // over as the age computation's dates do.
    return double(daysFromCivil(app.yearOfCalc, app.monthOfCalc, 1) -
                  daysFromCivil(birth.year, birth.month, birth.day));
}

void drawB(DrawSurface &g, const App &app, const CivilDate &birth, int period)
{
    // For a birth on the 10th of the chart month, t0 is -9. Segments up to k = 9 stay blank, and
    // the curve starts at day 10.
    const double t0 = monthStartAge(app, birth);
    const int n = app.maxDaysInMonth;
    const int w = g.width();
    const int step = dayStep(w);
    const double a = curveAmplitude(g.height());

    // Only this starting value is left unpulled; every later point is moved 10 toward zero.
    double prev = cycleValue(t0, period, a);
    const CycleStyle style = styleOf(app, period);
    g.setPenHeight(style.thickness);
    g.setPenWidth(style.thickness);
    g.setForeColor(style.color);

    // Segment k joins day k to day k + 1; days up to the birth day stay blank.
    for (int k = 1; k < n; ++k) {
        const double cur = pulledTowardZero(cycleValue(t0 + k, period, a));
        if (t0 + k > 0.0) {
            g.drawLine(pointX(k, step, w, n), pointY(a, prev), pointX(k + 1, step, w, n), pointY(a, cur));
            prev = cur;
        } else {
            // Resetting to zero makes the first drawn segment start on the zero line at the birth
            // day.
            prev = 0.0;
        }
    }
}

void drawBio(DrawSurface &g, const App &app, const CivilDate &birth)
{
    drawB(g, app, birth, kPhysicalPeriod);
    drawB(g, app, birth, kEmotionalPeriod);
    drawB(g, app, birth, kIntellectualPeriod);
}

} // namespace qv::chart
