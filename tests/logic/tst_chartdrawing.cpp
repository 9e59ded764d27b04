// The chart's drawing: the month grid and the cycle curves call by call, and the image
// surface pixel by pixel. Draws text, so it runs on a QGuiApplication, without widgets.
#include "TestEnvironment.h"

#include "chart/logic/ChartDrawing.h"
#include "chart/logic/ChartGeometry.h"
#include "core/logic/App.h"
#include "platform/logic/ImageSurface.h"
#include "platform/logic/RecordingSurface.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qv;

namespace {

// Index 0 is filler so that a month number from 1 to 12 picks its name directly;
// gridWorkedExample's caption "March 2009" comes from entry 3.
const QStringList kMonthNames = {QString(), "January", "February",  "March",   "April",    "May",     "June",
                                 "July",    "August",  "September", "October", "November", "December"};

// A fresh set of shared values with the default colours and the given chart date.
App chartApp(int day, int month, int year)
{
    // Each call builds a separate App returned by value, so a test can change thickness or colours
    // without touching any other test.
    App app;
    app.setDefaults();
    // drawGrid builds its caption from these names, so they must be set before any grid is drawn.
    app.monthNames = kMonthNames;
    app.dayOfCalc = day;
    app.monthOfCalc = month;
    app.yearOfCalc = year;
    return app;
}

// The birth date of someone app.daysOfLife days old on the chart date.
CivilDate birthOf(const App &app)
{
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    // Counts the days of the chart date, steps back app.daysOfLife days and turns the count back
    // into a date: chart day 20 March 2009 with daysOfLife 9 gives 11 March 2009.
    civilFromDays(daysFromCivil(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc) - app.daysOfLife, year, month, day);
    return {day, month, int(year)};
}

QList<int> coords(const DrawCall &c)
{
    // The four recorded integers in order, so a whole call compares as one list; for a line they
    // are x1, y1, x2, y2.
    return {c.a, c.b, c.c, c.d};
}

// The day lines of a recorded grid: the vertical lines from y = 0.
QList<DrawCall> dayLines(const RecordingSurface &g)
{
    QList<DrawCall> out;
    for (const DrawCall &c : g.calls(DrawCall::Line))
        if (c.a == c.c && c.b == 0)
            out.append(c);
    return out;
}

QRgb pixel(const QImage &image, int x, int y)
{
    // Masks off alpha so pixels compare against plain 0xRRGGBB values.
    return image.pixel(x, y) & 0xffffff;
}

// The chart painted the plain way, every call through QPainter: the image surface must
// give the same pixels. Good for moderate coordinates only.
class PainterReference final : public DrawSurface
{
public:
    // With no pen, fillRect and drawPolygon paint only their brush area and add no outline that
    // the image surface would not draw.
    explicit PainterReference(QImage &image) : m_image(image), m_painter(&image) { m_painter.setPen(Qt::NoPen); }
    // Logical size: the device size divided by the ratio, so a 1760-pixel image at ratio 2 reports
    // 880, as ImageSurface does in highDensityImage.
    int width() const override { return int(m_image.width() / m_image.devicePixelRatio()); }
    int height() const override { return int(m_image.height() / m_image.devicePixelRatio()); }
    void setForeColor(Rgb c) override
    {
        // Components are held to 0-255 here, the same range extremeValues expects from the image
        // surface.
        m_color = QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
    }
    void setPenWidth(int w) override { m_w = w; }
    void setPenHeight(int h) override { m_h = h; }
    void setBold(bool bold) override
    {
        m_font.setBold(bold);
        m_painter.setFont(m_font);
    }
    void fillRect(int x, int y, int w, int h) override
    {
        // Empty or negative sizes draw nothing.
        if (w > 0 && h > 0)
            m_painter.fillRect(x, y, w, h, m_color);
    }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        // A pen of zero or negative width or height draws nothing at all.
        if (m_w <= 0 || m_h <= 0)
            return;
        // lx and rx are the left and right x, and ly and ry the y belonging to each of those ends;
        // drawLine(10, 5, 2, 8) gives lx 2, ly 8, rx 10, ry 5.
        const int lx = std::min(x1, x2);
        const int rx = std::max(x1, x2);
        const int ly = x1 < x2 ? y1 : y2;
        const int ry = x1 < x2 ? y2 : y1;
        // Axis-aligned: one rectangle from the smaller corner, widened by the pen to the right and
        // downward; a day line at x 10 from 0 to 480 with pen 1 fills x 10, y 0, width 1, height
        // 481.
        if (x1 == x2 || y1 == y2) {
            m_painter.fillRect(lx, std::min(y1, y2), rx - lx + m_w, std::abs(y2 - y1) + m_h, m_color);
            return;
        }
        QPolygon hull;
        // Same sign of dx and dy means the line runs down to the right on screen; each branch
        // lists the six corners of the hull of the pen rectangle placed at both ends, in order
        // around the shape.
        if ((x2 - x1 > 0) == (y2 - y1 > 0))
            hull << QPoint(lx, ly) << QPoint(lx + m_w, ly) << QPoint(rx + m_w, ry) << QPoint(rx + m_w, ry + m_h)
                 << QPoint(rx, ry + m_h) << QPoint(lx, ly + m_h);
        else
            hull << QPoint(lx, ly) << QPoint(rx, ry) << QPoint(rx + m_w, ry) << QPoint(rx + m_w, ry + m_h)
                 << QPoint(lx + m_w, ly + m_h) << QPoint(lx, ly + m_h);
        // Blending is switched on for the slanted hull only and off again afterwards, so the
        // rectangles of straight lines and fills stay unblended.
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setBrush(m_color);
        m_painter.drawPolygon(hull);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    void drawString(const QString &text, int x, int baselineY) override
    {
        // Text is painted with the pen, not the brush, so the pen takes the colour for the call
        // and goes back to NoPen for the fills and polygons that follow.
        m_painter.setPen(m_color);
        m_painter.drawText(QPoint(x, baselineY), text);
        m_painter.setPen(Qt::NoPen);
    }

private:
    // The painter is active on this image from construction until the object is destroyed, so
    // callers compare pixels only after the surface is gone.
    QImage &m_image;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    // Pen width and height start at one pixel, and the colour starts black.
    int m_w = 1;
    int m_h = 1;
};

// A chart painted once through each surface, on images of the given size and ratio.
std::pair<QImage, QImage> paintedBoth(App app, QSize size, qreal ratio)
{
    QImage fast = ImageSurface::makeImage(size, ratio);
    fast.fill(Qt::white);
    // plain starts as a copy of fast, then gets its own pixel buffer, so both surfaces begin from
    // the same white pixels, size and ratio.
    QImage plain = fast;
    plain.detach();
    for (QImage *image : {&fast, &plain}) {
        // Each surface is destroyed at the end of its pass, which ends its painting before the
        // images are returned.
        std::unique_ptr<DrawSurface> g;
        if (image == &fast)
            g = std::make_unique<ImageSurface>(*image);
        else
            g = std::make_unique<PainterReference>(*image);
        // Grid first, then curves, on both surfaces; drawGrid also sets the month length that
        // drawBio needs.
        chart::drawGrid(*g, app);
        chart::drawBio(*g, app, birthOf(app));
    }
    return {fast, plain};
}

// The int extremes stand for values from a hand-edited settings file, both as thicknesses and
// colours and as raw line ends.
const int kIntMax = std::numeric_limits<int>::max();
const int kIntMin = std::numeric_limits<int>::min();

} // namespace

class TestChartDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- The grid -------------------------------------------------------------------

    void monthLength_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("January") << 1 << 2009 << 31;
        QTest::newRow("April") << 4 << 2009 << 30;
        QTest::newRow("December") << 12 << 2009 << 31;
        QTest::newRow("February 2009") << 2 << 2009 << 28;
        QTest::newRow("February 2008") << 2 << 2008 << 29;
        QTest::newRow("February 2000") << 2 << 2000 << 29;
        QTest::newRow("February 1900, no 29th") << 2 << 1900 << 28;
        QTest::newRow("February 2100, no 29th") << 2 << 2100 << 28;
        // Months outside 1-12 take February's length under the year's leap rule: 2008 gives 29 and
        // 2009 gives 28.
        QTest::newRow("month 13 counts as February") << 13 << 2008 << 29;
        QTest::newRow("month 0 counts as February") << 0 << 2009 << 28;
        // The leap rule holds for years of zero and below too: year 0 is divisible by 400, and -1
        // is not a leap year.
        QTest::newRow("year 0") << 2 << 0 << 29;
        QTest::newRow("year -1") << 2 << -1 << 28;
    }

    void monthLength()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        // howManyDays reads the month and year from the App; the day plays no part.
        QCOMPARE(chart::howManyDays(chartApp(1, month, year)), days);
    }

    // Canvas 880 x 500, 15 March 2009, grid thickness 1.
    void gridWorkedExample()
    {
        App app = chartApp(15, 3, 2009);
        RecordingSurface g(880, 500);
        const QString caption = chart::drawGrid(g, app);

        QCOMPARE(caption, QStringLiteral("March 2009"));
        // drawGrid stores the month length in the App as a side effect.
        QCOMPARE(app.maxDaysInMonth, 31);

        const QList<DrawCall> fills = g.calls(DrawCall::FillRect);
        QCOMPARE(fills.size(), 2);
        // First the whole canvas in the black background, then the white label strip from y 480
        // (500 - 20) down.
        QCOMPARE(coords(fills[0]), QList<int>({0, 0, 880, 500}));
        QCOMPARE(fills[0].color, (Rgb{0, 0, 0}));
        QCOMPARE(coords(fills[1]), QList<int>({0, 480, 880, 500}));
        QCOMPARE(fills[1].color, (Rgb{255, 255, 255}));

        const QList<DrawCall> lines = g.calls(DrawCall::Line);
        // Three horizontal border lines, one line per day and the zero line last.
        QCOMPARE(lines.size(), 3 + 31 + 1);
        // The grey line lies on the bottom edge, and the black ones at 498 and at 481, just below
        // the top of the strip.
        QCOMPARE(coords(lines[0]), QList<int>({0, 500, 880, 500}));
        QCOMPARE(lines[0].color, (Rgb{128, 128, 128}));
        QCOMPARE(coords(lines[1]), QList<int>({0, 498, 880, 498}));
        QCOMPARE(coords(lines[2]), QList<int>({0, 481, 880, 481}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines[i].penWidth, 1);
            QCOMPARE(lines[i].penHeight, 1);
        }
        QCOMPARE(lines[1].color, (Rgb{0, 0, 0}));
        QCOMPARE(lines[2].color, (Rgb{0, 0, 0}));

        for (int day = 1; day <= 31; ++day) {
            const DrawCall &line = lines[2 + day];
            // Day lines start at x 10 and are 28 apart on 880 pixels: day 15 is at 10 + 14 × 28 =
            // 402, and day 31 at 850.
            const int x = 10 + (day - 1) * 28;
            QCOMPARE(coords(line), QList<int>({x, 0, x, 480}));
            QCOMPARE(line.color, (Rgb{128, 128, 128}));
            // Only the chart day is emphasised, with a pen two wider than the grid thickness: 1 +
            // 2 = 3.
            QCOMPARE(line.penWidth, day == 15 ? 3 : 1);
            QCOMPARE(line.penHeight, day == 15 ? 3 : 1);
        }
        QCOMPARE(coords(lines[33]), QList<int>({850, 0, 850, 480}));
        QCOMPARE(coords(lines[17]), QList<int>({402, 0, 402, 480}));

        const DrawCall &zero = lines.last();
        QCOMPARE(coords(zero), QList<int>({0, 240, 880, 240}));
        QCOMPARE(zero.penHeight, 2);
        QCOMPARE(zero.penWidth, 1);
        QCOMPARE(zero.color, (Rgb{128, 128, 128}));

        const QList<DrawCall> texts = g.calls(DrawCall::Text);
        QCOMPARE(texts.size(), 31);
        // One-digit numbers start 4 pixels left of their line and two-digit ones 8 pixels left:
        // day 9's line at 234 gives 230, day 10's at 262 gives 254.
        const QList<std::pair<int, int>> numberX = {{1, 6}, {9, 230}, {10, 254}, {15, 394}, {31, 842}};
        for (const auto &[day, x] : numberX) {
            const DrawCall &t = texts[day - 1];
            QCOMPARE(t.text, QString::number(day));
            QCOMPARE(t.a, x);
            // All numbers share the baseline 496, four pixels above the bottom of the canvas.
            QCOMPARE(t.b, 496);
            QCOMPARE(t.bold, day == 15);
            QCOMPARE(t.color, day == 15 ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0}));
        }
    }

    // The grid follows the canvas size: spacing, line ends, label strip, border, zero line.
    void gridFollowsCanvasSize_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("lastLineX");
        QTest::addColumn<int>("zeroY");
        QTest::newRow("default frame 880 x 500") << 880 << 500 << 850 << 240;
        QTest::newRow("design size 839 x 500") << 839 << 500 << 820 << 240;
        QTest::newRow("smallest window 780 x 420") << 780 << 420 << 760 << 200;
        // 28.94 and 240.5 are truncated toward zero.
        QTest::newRow("895 x 501") << 895 << 501 << 850 << 240;
    }

    void gridFollowsCanvasSize()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, lastLineX);
        QFETCH(int, zeroY);
        App app = chartApp(15, 3, 2009);
        RecordingSurface g(w, h);
        chart::drawGrid(g, app);
        const QList<DrawCall> lines = dayLines(g);
        QCOMPARE(lines.size(), 31);
        // The first day line stays at x 10 and every day line ends on top of the strip at h - 20,
        // whatever the size.
        QCOMPARE(coords(lines.first()), QList<int>({10, 0, 10, h - 20}));
        QCOMPARE(coords(lines.last()), QList<int>({lastLineX, 0, lastLineX, h - 20}));
        QCOMPARE(coords(g.calls(DrawCall::Line).last()), QList<int>({0, zeroY, w, zeroY}));
        QCOMPARE(coords(g.calls(DrawCall::FillRect)[1]), QList<int>({0, h - 20, w, h}));
        // The third line, the black one just inside the strip, sits at h - 19, and the numbers'
        // baseline at h - 4.
        QCOMPARE(g.calls(DrawCall::Line)[2].b, h - 19);
        QCOMPARE(g.calls(DrawCall::Text).first().b, h - 4);
    }

    void gridEmphasis_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        // -1 means no line is emphasised; the rows show the zero line keeping the pen of the last
        // day line drawn: 3 when day 31 is emphasised, otherwise the grid thickness.
        QTest::addColumn<int>("emphasisedPen"); // -1: no line emphasised
        QTest::addColumn<int>("zeroLineWidth");
        QTest::newRow("thickness 0") << 0 << 15 << 3 << 2009 << 2 << 0;
        QTest::newRow("chart day is the last day") << 1 << 31 << 3 << 2009 << 3 << 3;
        // February 2009 has no day 29, so no line matches the chart day and none is emphasised;
        // day 0 behaves the same way.
        QTest::newRow("day 29 in February 2009") << 1 << 29 << 2 << 2009 << -1 << 1;
        QTest::newRow("day 0") << 4 << 0 << 3 << 2009 << -1 << 4;
    }

    void gridEmphasis()
    {
        QFETCH(int, thickness);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, emphasisedPen);
        QFETCH(int, zeroLineWidth);
        App app = chartApp(day, month, year);
        app.gridThickness = thickness;
        RecordingSurface g(880, 500);
        chart::drawGrid(g, app);

        int emphasised = 0;
        for (const DrawCall &line : dayLines(g)) {
            // Any day line whose pen differs from the grid thickness counts as emphasised.
            if (line.penWidth != thickness) {
                ++emphasised;
                QCOMPARE(line.penWidth, emphasisedPen);
                QCOMPARE(line.penHeight, emphasisedPen);
            }
        }
        int red = 0;
        for (const DrawCall &t : g.calls(DrawCall::Text))
            red += t.bold && t.color == Rgb{255, 0, 0};
        QCOMPARE(emphasised, emphasisedPen < 0 ? 0 : 1);
        QCOMPARE(red, emphasised);
        const DrawCall zero = g.calls(DrawCall::Line).last();
        QCOMPARE(zero.penWidth, zeroLineWidth);
        // The zero line's height stays 2 whatever the thickness.
        QCOMPARE(zero.penHeight, 2);
    }

    // ---- The curves -----------------------------------------------------------------

    void cycleValues_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("value");
        // pointY is the amplitude minus the pulled value, to the nearest pixel: 63.94 - 10 =
        // 53.94, and 237 - 53.94 = 183.06 gives 183; 222.04 gives 14.96, so 15.
        QTest::addColumn<int>("pulledY"); // y of the point once pulled toward zero
        // The values follow 237 × sin(2π × age / period): age 1 with period 23 gives 237 ×
        // sin(0.2732) ≈ 63.94.
        QTest::newRow("physical, age 1") << 1.0 << 23 << 63.94183649907342 << 183;
        QTest::newRow("emotional, age 1") << 1.0 << 28 << 52.73746279048403 << 194;
        QTest::newRow("intellectual, age 1") << 1.0 << 33 << 44.85254614643394 << 202;
        QTest::newRow("physical, age 9987") << 9987.0 << 23 << 232.0429306135128 << 15;
        QTest::newRow("emotional, age 9986") << 9986.0 << 28 << -185.2940521176304 << 412;
        QTest::newRow("intellectual, age 9987") << 9987.0 << 33 << -179.11263925418444 << 406;
        // Whole periods give exactly 0, which the pull leaves on the zero line.
        QTest::newRow("physical, two periods") << 46.0 << 23 << 0.0 << 237;
        QTest::newRow("age 0") << 0.0 << 33 << 0.0 << 237;
        // Half a period: the single-precision pi leaves a hair above zero, pulled to -10.
        QTest::newRow("emotional, half period") << 14.0 << 28 << 0.0000207 << 247;
    }

    void cycleValues()
    {
        QFETCH(double, age);
        QFETCH(int, period);
        QFETCH(double, value);
        QFETCH(int, pulledY);
        const double a = chart::curveAmplitude(500);
        // The amplitude for a 500-pixel canvas is 237, which also puts the curves' zero line at y
        // 237.
        QCOMPARE(a, 237.0);
        const double v = chart::cycleValue(age, period, a);
        QVERIFY2(std::abs(v - value) < 1e-7, qPrintable(QString::number(v, 'g', 17)));
        // Zero rows demand an exact 0, because only an exact 0 escapes the pull; the near-zero
        // half-period value goes to -10.
        if (value == 0.0)
            QCOMPARE(v, 0.0);
        QCOMPARE(chart::pointY(a, chart::pulledTowardZero(v)), pulledY);
    }

    void pullMovesTowardZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("pulled");
        // Positive values lose 10 and negative ones gain 10, so anything smaller than 10 crosses
        // to the other side of zero; 0 stays where it is.
        QTest::newRow("large positive") << 53.5 << 43.5;
        QTest::newRow("large negative") << -203.5 << -193.5;
        QTest::newRow("small positive crosses zero") << 4.0 << -6.0;
        QTest::newRow("small negative crosses zero") << -4.0 << 6.0;
        QTest::newRow("zero stays") << 0.0 << 0.0;
    }

    void pullMovesTowardZero()
    {
        QFETCH(double, value);
        QFETCH(double, pulled);
        QCOMPARE(chart::pulledTowardZero(value), pulled);
    }

    // Both worked examples on 880 x 500 in a 31-day month: the birth on day 11 (chart
    // day 20, age 9), and an age of 10000 on chart day 15.
    void curvesWorkedExamples_data()
    {
        QTest::addColumn<int>("daysOfLife");
        QTest::addColumn<int>("chartDay");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QList<int>>("first");
        // From the birth on day 11 to day 31 there are 20 segments, one per day step, each 28
        // pixels wide; the curve starts at 289, one pixel left of that day's line, on the zero
        // line at 237.
        QTest::addColumn<QList<int>>("last"); // x1, x2, y2; empty: not checked

        QTest::newRow("birth in month, physical")
            << 9 << 20 << 23 << 20 << QList<int>{289, 237, 317, 183} << QList<int>{821, 849, 400};
        QTest::newRow("birth in month, emotional")
            << 9 << 20 << 28 << 20 << QList<int>{289, 237, 317, 194} << QList<int>{821, 849, 458};
        QTest::newRow("birth in month, intellectual")
            << 9 << 20 << 33 << 20 << QList<int>{289, 237, 317, 202} << QList<int>{821, 849, 374};
        QTest::newRow("age 10000, physical") << 10000 << 15 << 23 << 30 << QList<int>{9, 27, 37, 15} << QList<int>{};
        QTest::newRow("age 10000, emotional") << 10000 << 15 << 28 << 30 << QList<int>{9, 422, 37, 441} << QList<int>{};
        QTest::newRow("age 10000, intellectual")
            << 10000 << 15 << 33 << 30 << QList<int>{9, 384, 37, 406} << QList<int>{};
    }

    void curvesWorkedExamples()
    {
        QFETCH(int, daysOfLife);
        QFETCH(int, chartDay);
        QFETCH(int, period);
        QFETCH(int, segments);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, last);

        App app = chartApp(chartDay, 3, 2009);
        app.daysOfLife = daysOfLife;
        // Set directly, because drawB is called here without a grid to compute the month length.
        app.maxDaysInMonth = 31;
        app.fisicoThickness = 3;
        app.emotivoThickness = 4;
        app.intellThickness = 5;
        RecordingSurface g(880, 500);
        // drawB draws the single curve of the given period, from the birth date passed to it.
        chart::drawB(g, app, birthOf(app), period);

        const QList<DrawCall> lines = g.calls(DrawCall::Line);
        QCOMPARE(lines.size(), segments);
        QCOMPARE(coords(lines.first()), first);
        if (!last.isEmpty()) {
            QCOMPARE(lines.last().a, last[0]);
            QCOMPARE(lines.last().c, last[1]);
            QCOMPARE(lines.last().d, last[2]);
        }
        // A chain: each segment starts where the one before ended.
        for (int i = 1; i < lines.size(); ++i) {
            QCOMPARE(lines[i].a, lines[i - 1].c);
            QCOMPARE(lines[i].b, lines[i - 1].d);
        }
        // The period picks the curve: 23 is physical (red), 28 is emotional (green 200) and 33 is
        // intellectual (blue), with the default colours from setDefaults.
        const int thickness = period == 23 ? 3 : period == 28 ? 4 : 5;
        const Rgb color = period == 23 ? Rgb{255, 0, 0} : period == 28 ? Rgb{0, 200, 0} : Rgb{0, 0, 255};
        for (const DrawCall &line : lines) {
            QCOMPARE(line.penWidth, thickness);
            QCOMPARE(line.penHeight, thickness);
            QCOMPARE(line.color, color);
        }
    }

    // Physical, emotional, intellectual, each with its own pen; 27 segments in February.
    void curvesOrderAndPens()
    {
        App app = chartApp(10, 2, 2009);
        app.daysOfLife = 5000;
        app.fisicoThickness = 1;
        // A pen of 0 still records its calls; the test checks the pen values, not the pixels.
        app.emotivoThickness = 0;
        app.intellThickness = 7;
        RecordingSurface g(880, 500);
        chart::drawGrid(g, app);
        // The grid is drawn only to set the month length; clearing it leaves only the curves'
        // calls to count.
        g.clear();
        chart::drawBio(g, app, birthOf(app));

        const QList<DrawCall> lines = g.calls(DrawCall::Line);
        QCOMPARE(lines.size(), 3 * 27);
        const Rgb colors[] = {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}};
        const int pens[] = {1, 0, 7};
        for (int i = 0; i < lines.size(); ++i) {
            // The calls come in blocks of 27, one block per curve, in the order physical,
            // emotional, intellectual.
            QCOMPARE(lines[i].color, colors[i / 27]);
            QCOMPARE(lines[i].penWidth, pens[i / 27]);
            QCOMPARE(lines[i].penHeight, pens[i / 27]);
        }
        // The last physical segment ends at the x of day 28, the last day of February 2009.
        QCOMPARE(lines[26].c, chart::pointX(28, 28, 880, 28));
    }

    // Before the first grid the month length is 0: nothing is drawn, nothing divides by it.
    void curvesWithoutGridDrawNothing()
    {
        App app = chartApp(10, 2, 2009);
        app.daysOfLife = 5000;
        RecordingSurface g(880, 500);
        // No drawGrid here, so the month length keeps the value chartApp leaves it with.
        chart::drawBio(g, app, birthOf(app));
        QVERIFY(g.calls(DrawCall::Line).isEmpty());
    }

    // A chart date before the birth date: the curves still start on the true birth day;
    // a month wholly before the birth shows the grid only.
    void chartDateBeforeBirth_data()
    {
        QTest::addColumn<int>("chartDay");
        QTest::addColumn<int>("chartMonth");
        // The birth is on 10 May 1980, so its age on 31 May is 21 days.
        QTest::addColumn<int>("sameAsDaysOfLife"); // age on day 31 of the month; -1: no curves

        QTest::newRow("birth on the 10th of the month") << 1 << 5 << 21;
        QTest::newRow("chart day before the birth day") << 9 << 5 << 21;
        // All of April comes before the birth, so these rows expect the grid only.
        QTest::newRow("month before the birth") << 1 << 4 << -1;
        QTest::newRow("last day of the month before") << 30 << 4 << -1;
    }

    void chartDateBeforeBirth()
    {
        QFETCH(int, chartDay);
        QFETCH(int, chartMonth);
        QFETCH(int, sameAsDaysOfLife);

        App app = chartApp(chartDay, chartMonth, 1980);
        RecordingSurface g(880, 500);
        chart::drawGrid(g, app);
        g.clear();
        chart::drawBio(g, app, {10, 5, 1980});
        const QList<DrawCall> lines = g.calls(DrawCall::Line);

        if (sameAsDaysOfLife < 0) {
            QVERIFY(lines.isEmpty());
            return;
        }
        // The same curves as on the last day of the month with its true age.
        App known = app;
        known.dayOfCalc = 31;
        known.daysOfLife = sameAsDaysOfLife;
        RecordingSurface expected(880, 500);
        chart::drawBio(expected, known, birthOf(known));
        // Days 10 to 31 give 21 segments for each of the three curves.
        QCOMPARE(lines.size(), 3 * 21);
        QCOMPARE(lines.size(), expected.calls(DrawCall::Line).size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(coords(lines[i]), coords(expected.calls(DrawCall::Line)[i]));
        // The first segment starts on the birth day, on the curves' zero line.
        QCOMPARE(lines.first().a, chart::pointX(10, 28, 880, 31));
        QCOMPARE(lines.first().b, 237);
    }

    // On a dense screen the image has twice the pixels; the chart keeps its logical
    // coordinates and a one-pixel line covers two device pixels.
    void highDensityImage()
    {
        QImage image = ImageSurface::makeImage(QSize(880, 500), 2.0);
        // The image has the device size: 880 × 500 at ratio 2 is 1760 × 1000 pixels.
        QCOMPARE(image.size(), QSize(1760, 1000));
        App app = chartApp(15, 3, 2009);
        {
            ImageSurface g(image);
            QCOMPARE(g.width(), 880);
            QCOMPARE(g.height(), 500);
            chart::drawGrid(g, app);
        }
        // The first day line at logical x 10 covers device pixels 20 and 21 in grey, with the
        // black background on either side.
        QCOMPARE(pixel(image, 19, 100), 0x000000u);
        QCOMPARE(pixel(image, 20, 100), 0x808080u);
        QCOMPARE(pixel(image, 21, 100), 0x808080u);
        QCOMPARE(pixel(image, 22, 100), 0x000000u);
    }

    // The image surface fills lines itself; pixel for pixel it paints what QPainter
    // paints, for the worked examples, other settings and dense screens.
    void imageMatchesPainter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("daysOfLife");
        // Physical gets the thickness, emotional one more and intellectual two more; grid is the
        // grid thickness.
        QTest::newRow("worked example 880 x 500") << QSize(880, 500) << 1.0 << 10 << 1 << 10536;
        QTest::newRow("worked example, pens 3 to 5") << QSize(880, 500) << 1.0 << 3 << 1 << 10000;
        QTest::newRow("birth in the month, thin pens") << QSize(880, 500) << 1.0 << 1 << 0 << 9;
        QTest::newRow("thickest slider values") << QSize(880, 500) << 1.0 << 16 << 10 << 10536;
        QTest::newRow("smallest window") << QSize(780, 420) << 1.0 << 10 << 1 << 10536;
        QTest::newRow("dense screen") << QSize(880, 500) << 2.0 << 10 << 1 << 10536;
        QTest::newRow("pens far past the image") << QSize(880, 500) << 1.0 << 5000 << 700 << 10536;
    }

    void imageMatchesPainter()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(int, thickness);
        QFETCH(int, grid);
        QFETCH(int, daysOfLife);
        App app = chartApp(15, 3, 2009);
        app.daysOfLife = daysOfLife;
        app.fisicoThickness = thickness;
        app.emotivoThickness = thickness + 1;
        app.intellThickness = thickness + 2;
        app.gridThickness = grid;
        const auto [fast, plain] = paintedBoth(app, size, ratio);
        // The whole image must match, every pixel of it.
        QVERIFY(fast == plain);
    }

    // Lines in every direction, pen and colour, also across the image's edges.
    void linesMatchPainter()
    {
        // A fixed seed, so a failing scene number stays the same from run to run.
        QRandomGenerator random(20090315);
        for (int scene = 0; scene < 400; ++scene) {
            // Every fourth scene uses a dense image.
            const qreal ratio = scene % 4 == 0 ? 2.0 : 1.0;
            const int w = 40 + int(random.bounded(200));
            const int h = 40 + int(random.bounded(200));
            QImage fast = ImageSurface::makeImage(QSize(w, h), ratio);
            fast.fill(0x336699);
            QImage plain = fast;
            plain.detach();
            {
                ImageSurface a(fast);
                PainterReference b(plain);
                for (int n = 0; n < 6; ++n) {
                    const Rgb color{int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))};
                    // The sixth line of each scene takes pens up to 2000 wide; the others stay
                    // below 18.
                    const int pen = 1 + int(random.bounded(n == 5 ? 2000 : 17));
                    // Ends may lie up to 30 pixels outside the image, so clipping at the edges is
                    // tested.
                    const int x1 = random.bounded(-30, w + 30);
                    const int y1 = random.bounded(-30, h + 30);
                    // A third of the lines are nearly flat, with dy between -3 and 2 over up to 60
                    // pixels, the slopes where a hull is thinnest.
                    const bool shallow = random.bounded(3) == 0;
                    const int x2 = shallow ? x1 + random.bounded(-60, 60) : random.bounded(-30, w + 30);
                    const int y2 = shallow ? y1 + random.bounded(-3, 3) : random.bounded(-30, h + 30);
                    // Both surfaces get exactly the same calls in the same order.
                    for (DrawSurface *g : std::initializer_list<DrawSurface *>{&a, &b}) {
                        g->setForeColor(color);
                        g->setPenWidth(pen);
                        // The fifth line keeps a pen only one pixel high, so width and height
                        // differ.
                        g->setPenHeight(n == 4 ? 1 : pen);
                        g->drawLine(x1, y1, x2, y2);
                    }
                }
            }
            QVERIFY2(fast == plain, qPrintable(QStringLiteral("scene %1").arg(scene)));
        }
    }

    // Thicknesses and colours from a hand-edited file: drawn without overflow (run this in
    // the sanitizer build), cut to the image, colours held to 0-255.
    void extremeValues_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("value");
        // Triples of x, y and an index into colours below.
        QTest::addColumn<QList<int>>("probes"); // x, y, colour: 0 background, 1 grid, 2 blue curve
        QTest::newRow("grid thickness at the maximum")
            << "grid" << kIntMax << QList<int>{5, 100, 0, 500, 100, 1, 879, 499, 1, 500, 5, 1};
        QTest::newRow("grid thickness at the minimum")
            << "grid" << kIntMin << QList<int>{10, 100, 0, 402, 100, 0, 500, 240, 0};
        QTest::newRow("grid thickness 0") << "grid" << 0 << QList<int>{10, 100, 0, 403, 100, 1, 405, 100, 0};
        QTest::newRow("curve thickness at the maximum") << "curves" << kIntMax << QList<int>{0, 0, 0, 879, 479, 2};
        QTest::newRow("curve thickness at the minimum") << "curves" << kIntMin << QList<int>{300, 100, 0, 402, 100, 1};
        QTest::newRow("curve thickness 0") << "curves" << 0 << QList<int>{300, 100, 0, 402, 100, 1};
        QTest::newRow("colours beyond 255") << "colours" << kIntMax << QList<int>{5, 100, 0, 10, 100, 1};
        QTest::newRow("colours below 0") << "colours" << kIntMin << QList<int>{5, 100, 0, 10, 100, 1};
    }

    void extremeValues()
    {
        QFETCH(QString, setting);
        QFETCH(int, value);
        QFETCH(QList<int>, probes);
        App app = chartApp(15, 3, 2009);
        app.daysOfLife = 10536;
        // A non-black background, so background probes tell the background apart from a default
        // black.
        app.bkgndColorR = 10;
        app.bkgndColorG = 20;
        app.bkgndColorB = 30;
        if (setting == u"grid")
            app.gridThickness = value;
        if (setting == u"curves")
            app.fisicoThickness = app.emotivoThickness = app.intellThickness = value;
        if (setting == u"colours") {
            app.bkgndColorR = value;
            app.gridColorG = value;
            app.intellColorB = -value - 1;
        }
        QImage image = ImageSurface::makeImage(QSize(880, 500), 1.0);
        {
            ImageSurface g(image);
            chart::drawGrid(g, app);
            chart::drawBio(g, app, birthOf(app));
        }
        // The expected colours are held to 0-255 as the surface holds them, then picked for each
        // probe.
        const auto held = [](int v) { return std::clamp(v, 0, 255); };
        const QRgb colours[] = {qRgb(held(app.bkgndColorR), held(app.bkgndColorG), held(app.bkgndColorB)),
                                qRgb(held(app.gridColorR), held(app.gridColorG), held(app.gridColorB)),
                                qRgb(held(app.intellColorR), held(app.intellColorG), held(app.intellColorB))};
        for (int i = 0; i + 2 < probes.size(); i += 3)
            QCOMPARE(pixel(image, probes[i], probes[i + 1]), colours[probes[i + 2]] & 0xffffffu);
    }

    // The surface takes any int: lines from one end of the Integer range to the other.
    void linesAcrossTheIntegerRange()
    {
        QImage image = ImageSurface::makeImage(QSize(200, 150), 1.0);
        image.fill(Qt::white);
        {
            ImageSurface g(image);
            // A pen as wide as the range sweeps everything right of and below its line.
            g.setForeColor({255, 0, 0});
            // A pen as wide and high as int allows, on a line between far corners: red is expected
            // wherever the pen sweeps over the image.
            g.setPenWidth(kIntMax);
            g.setPenHeight(kIntMax);
            g.drawLine(kIntMax, kIntMin, kIntMin, kIntMax);
            g.fillRect(kIntMax, kIntMax, kIntMax, kIntMax);
            // kIntMin + kIntMax is -1, so this rectangle ends just above and left of the image.
            g.fillRect(kIntMin, kIntMin, kIntMax, kIntMax);
            g.setForeColor({0, 0, 255});
            g.setPenWidth(3);
            g.setPenHeight(3);
            // Blue pens of 3: the horizontal line at y 20 covers rows 20-22 and the vertical at x
            // 40 covers columns 40-42, which the probes at (0, 21), (199, 22), (41, 0) and (42,
            // 149) test; (100, 100) lies on the diagonal.
            g.drawLine(kIntMin, kIntMin, kIntMax, kIntMax);
            g.drawLine(kIntMin, 20, kIntMax, 20);
            g.drawLine(40, kIntMax, 40, kIntMin);
        }
        for (const QPoint p : {QPoint(100, 100), QPoint(0, 21), QPoint(199, 22), QPoint(41, 0), QPoint(42, 149)})
            QCOMPARE(pixel(image, p.x(), p.y()), 0x0000ffu);
        // Points away from the blue lines must still show the red of the sweep.
        for (const QPoint p : {QPoint(150, 60), QPoint(199, 149), QPoint(10, 140)})
            QCOMPARE(pixel(image, p.x(), p.y()), 0xff0000u);
    }
};

QV_LOGIC_GUI_TEST_MAIN(TestChartDrawing)
#include "tst_chartdrawing.moc"
