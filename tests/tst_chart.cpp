// The chart: the month grid and the cycle curves call by call, the chart window's layout,
// its frame, the arrow keys, the arrow pad and the month and year steps.
#include "TestSupport.h"

#include "chart/ChartCanvas.h"
#include "chart/bioWIn.h"
#include "chart/logic/ChartDrawing.h"
#include "chart/logic/ChartGeometry.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "platform/Pictures.h"
#include "platform/logic/ImageSurface.h"
#include "platform/logic/RecordingSurface.h"
#include "settings/colorsWin.h"

#include <QFile>
#include <QMenuBar>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qv;

namespace {

const QStringList kMonthNames = {QString(), "January", "February", "March", "April", "May", "June", "July",
                                 "August", "September", "October", "November", "December"};

// A fresh set of shared values with the default colours and the given chart date.
App chartApp(int day, int month, int year)
{
    App app;
    app.setDefaults();
    app.monthNames = kMonthNames;
    app.dayOfCalc = day;
    app.monthOfCalc = month;
    app.yearOfCalc = year;
    return app;
}

QList<int> coords(const DrawCall &c)
{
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

// The position of a control relative to the window's content area.
QRect frameOf(const bioWIn &w, const char *name)
{
    const QWidget *c = w.findControl(QString::fromLatin1(name));
    return c ? c->geometry().translated(0, -w.menuBar()->height()) : QRect();
}

struct ChartDate
{
    int day, month, year;
};

ChartDate chartDate()
{
    const App &a = App::instance();
    return {a.dayOfCalc, a.monthOfCalc, a.yearOfCalc};
}

void setChartDate(int day, int month, int year)
{
    App &a = App::instance();
    a.dayOfCalc = day;
    a.monthOfCalc = month;
    a.yearOfCalc = year;
}

void setBirthDate(int day, int month, int year)
{
    App &a = App::instance();
    a.dayOfBirth = day;
    a.monthOfBirth = month;
    a.yearOfBirth = year;
}

QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

// The chart painted the plain way, every call through QPainter: the image surface must
// give the same pixels. Good for moderate coordinates only.
class PainterReference final : public DrawSurface
{
public:
    explicit PainterReference(QImage &image) : m_image(image), m_painter(&image) { m_painter.setPen(Qt::NoPen); }
    int width() const override { return int(m_image.width() / m_image.devicePixelRatio()); }
    int height() const override { return int(m_image.height() / m_image.devicePixelRatio()); }
    void setForeColor(Rgb c) override
    {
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
        if (w > 0 && h > 0)
            m_painter.fillRect(x, y, w, h, m_color);
    }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        if (m_w <= 0 || m_h <= 0)
            return;
        const int lx = std::min(x1, x2);
        const int rx = std::max(x1, x2);
        const int ly = x1 < x2 ? y1 : y2;
        const int ry = x1 < x2 ? y2 : y1;
        if (x1 == x2 || y1 == y2) {
            m_painter.fillRect(lx, std::min(y1, y2), rx - lx + m_w, std::abs(y2 - y1) + m_h, m_color);
            return;
        }
        QPolygon hull;
        if ((x2 - x1 > 0) == (y2 - y1 > 0))
            hull << QPoint(lx, ly) << QPoint(lx + m_w, ly) << QPoint(rx + m_w, ry) << QPoint(rx + m_w, ry + m_h)
                 << QPoint(rx, ry + m_h) << QPoint(lx, ly + m_h);
        else
            hull << QPoint(lx, ly) << QPoint(rx, ry) << QPoint(rx + m_w, ry) << QPoint(rx + m_w, ry + m_h)
                 << QPoint(lx + m_w, ly + m_h) << QPoint(lx, ly + m_h);
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setBrush(m_color);
        m_painter.drawPolygon(hull);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    void drawString(const QString &text, int x, int baselineY) override
    {
        m_painter.setPen(m_color);
        m_painter.drawText(QPoint(x, baselineY), text);
        m_painter.setPen(Qt::NoPen);
    }

private:
    QImage &m_image;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    int m_w = 1;
    int m_h = 1;
};

// A chart painted once through each surface, on images of the given size and ratio.
std::pair<QImage, QImage> paintedBoth(App app, QSize size, qreal ratio)
{
    QImage fast = ChartCanvas::makeImage(size, ratio);
    fast.fill(Qt::white);
    QImage plain = fast;
    plain.detach();
    for (QImage *image : {&fast, &plain}) {
        std::unique_ptr<DrawSurface> g;
        if (image == &fast)
            g = std::make_unique<ImageSurface>(*image);
        else
            g = std::make_unique<PainterReference>(*image);
        chart::drawGrid(*g, app);
        chart::drawBio(*g, app);
    }
    return {fast, plain};
}

const int kIntMax = std::numeric_limits<int>::max();
const int kIntMin = std::numeric_limits<int>::min();

} // namespace

class TestChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { test::stopApplication(); }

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
        QTest::newRow("month 13 counts as February") << 13 << 2008 << 29;
        QTest::newRow("month 0 counts as February") << 0 << 2009 << 28;
        QTest::newRow("year 0") << 2 << 0 << 29;
        QTest::newRow("year -1") << 2 << -1 << 28;
    }

    void monthLength()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        QCOMPARE(chart::howManyDays(chartApp(1, month, year)), days);
    }

    // Canvas 880 x 500, 15 March 2009, grid thickness 1.
    void gridWorkedExample()
    {
        App app = chartApp(15, 3, 2009);
        RecordingSurface g(880, 500);
        const QString caption = chart::drawGrid(g, app);

        QCOMPARE(caption, QStringLiteral("March 2009"));
        QCOMPARE(app.maxDaysInMonth, 31);

        const QList<DrawCall> fills = g.calls(DrawCall::FillRect);
        QCOMPARE(fills.size(), 2);
        QCOMPARE(coords(fills[0]), QList<int>({0, 0, 880, 500}));
        QCOMPARE(fills[0].color, (Rgb{0, 0, 0}));
        QCOMPARE(coords(fills[1]), QList<int>({0, 480, 880, 500}));
        QCOMPARE(fills[1].color, (Rgb{255, 255, 255}));

        const QList<DrawCall> lines = g.calls(DrawCall::Line);
        QCOMPARE(lines.size(), 3 + 31 + 1);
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
            const int x = 10 + (day - 1) * 28;
            QCOMPARE(coords(line), QList<int>({x, 0, x, 480}));
            QCOMPARE(line.color, (Rgb{128, 128, 128}));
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
        const QList<std::pair<int, int>> numberX = {{1, 6}, {9, 230}, {10, 254}, {15, 394}, {31, 842}};
        for (const auto &[day, x] : numberX) {
            const DrawCall &t = texts[day - 1];
            QCOMPARE(t.text, QString::number(day));
            QCOMPARE(t.a, x);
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
        QCOMPARE(coords(lines.first()), QList<int>({10, 0, 10, h - 20}));
        QCOMPARE(coords(lines.last()), QList<int>({lastLineX, 0, lastLineX, h - 20}));
        QCOMPARE(coords(g.calls(DrawCall::Line).last()), QList<int>({0, zeroY, w, zeroY}));
        QCOMPARE(coords(g.calls(DrawCall::FillRect)[1]), QList<int>({0, h - 20, w, h}));
        QCOMPARE(g.calls(DrawCall::Line)[2].b, h - 19);
        QCOMPARE(g.calls(DrawCall::Text).first().b, h - 4);
    }

    void gridEmphasis_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("emphasisedPen"); // -1: no line emphasised
        QTest::addColumn<int>("zeroLineWidth");
        QTest::newRow("thickness 0") << 0 << 15 << 3 << 2009 << 2 << 0;
        QTest::newRow("chart day is the last day") << 1 << 31 << 3 << 2009 << 3 << 3;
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
        QCOMPARE(zero.penHeight, 2);
    }

    // ---- The curves -----------------------------------------------------------------

    void cycleValues_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pulledY"); // y of the point once pulled toward zero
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
        QCOMPARE(a, 237.0);
        const double v = chart::cycleValue(age, period, a);
        QVERIFY2(std::abs(v - value) < 1e-7, qPrintable(QString::number(v, 'g', 17)));
        if (value == 0.0)
            QCOMPARE(v, 0.0);
        QCOMPARE(chart::pointY(a, chart::pulledTowardZero(v)), pulledY);
    }

    void pullMovesTowardZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("pulled");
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
        QTest::addColumn<QList<int>>("last"); // x1, x2, y2; empty: not checked

        QTest::newRow("birth in month, physical")
            << 9 << 20 << 23 << 20 << QList<int>{289, 237, 317, 183} << QList<int>{821, 849, 400};
        QTest::newRow("birth in month, emotional")
            << 9 << 20 << 28 << 20 << QList<int>{289, 237, 317, 194} << QList<int>{821, 849, 458};
        QTest::newRow("birth in month, intellectual")
            << 9 << 20 << 33 << 20 << QList<int>{289, 237, 317, 202} << QList<int>{821, 849, 374};
        QTest::newRow("age 10000, physical") << 10000 << 15 << 23 << 30 << QList<int>{9, 27, 37, 15} << QList<int>{};
        QTest::newRow("age 10000, emotional")
            << 10000 << 15 << 28 << 30 << QList<int>{9, 422, 37, 441} << QList<int>{};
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
        app.maxDaysInMonth = 31;
        app.fisicoThickness = 3;
        app.emotivoThickness = 4;
        app.intellThickness = 5;
        RecordingSurface g(880, 500);
        chart::drawB(g, app, period);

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
        app.emotivoThickness = 0;
        app.intellThickness = 7;
        RecordingSurface g(880, 500);
        chart::drawGrid(g, app);
        g.clear();
        chart::drawBio(g, app);

        const QList<DrawCall> lines = g.calls(DrawCall::Line);
        QCOMPARE(lines.size(), 3 * 27);
        const Rgb colors[] = {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}};
        const int pens[] = {1, 0, 7};
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].color, colors[i / 27]);
            QCOMPARE(lines[i].penWidth, pens[i / 27]);
            QCOMPARE(lines[i].penHeight, pens[i / 27]);
        }
        QCOMPARE(lines[26].c, chart::pointX(28, 28, 880, 28));
    }

    // Before the first grid the month length is 0: nothing is drawn, nothing divides by it.
    void curvesWithoutGridDrawNothing()
    {
        App app = chartApp(10, 2, 2009);
        app.daysOfLife = 5000;
        RecordingSurface g(880, 500);
        chart::drawBio(g, app);
        QVERIFY(g.calls(DrawCall::Line).isEmpty());
    }

    // A chart date before the birth date has the age -1. The curves still start on the
    // true birth day; a month wholly before the birth shows the grid only.
    void chartDateBeforeBirth_data()
    {
        QTest::addColumn<int>("chartDay");
        QTest::addColumn<int>("chartMonth");
        QTest::addColumn<int>("sameAsDaysOfLife"); // age on day 31 of the month; -1: no curves

        QTest::newRow("birth on the 10th of the month") << 1 << 5 << 21;
        QTest::newRow("chart day before the birth day") << 9 << 5 << 21;
        QTest::newRow("month before the birth") << 1 << 4 << -1;
        QTest::newRow("last day of the month before") << 30 << 4 << -1;
    }

    void chartDateBeforeBirth()
    {
        QFETCH(int, chartDay);
        QFETCH(int, chartMonth);
        QFETCH(int, sameAsDaysOfLife);

        App app = chartApp(chartDay, chartMonth, 1980);
        app.dayOfBirth = 10;
        app.monthOfBirth = 5;
        app.yearOfBirth = 1980;
        app.daysOfLife = -1;
        RecordingSurface g(880, 500);
        chart::drawGrid(g, app);
        g.clear();
        chart::drawBio(g, app);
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
        chart::drawBio(expected, known);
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
        QImage image = ChartCanvas::makeImage(QSize(880, 500), 2.0);
        QCOMPARE(image.size(), QSize(1760, 1000));
        App app = chartApp(15, 3, 2009);
        {
            ImageSurface g(image);
            QCOMPARE(g.width(), 880);
            QCOMPARE(g.height(), 500);
            chart::drawGrid(g, app);
        }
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
        QVERIFY(fast == plain);
    }

    // Lines in every direction, pen and colour, also across the image's edges.
    void linesMatchPainter()
    {
        QRandomGenerator random(20090315);
        for (int scene = 0; scene < 400; ++scene) {
            const qreal ratio = scene % 4 == 0 ? 2.0 : 1.0;
            const int w = 40 + int(random.bounded(200));
            const int h = 40 + int(random.bounded(200));
            QImage fast = ChartCanvas::makeImage(QSize(w, h), ratio);
            fast.fill(0x336699);
            QImage plain = fast;
            plain.detach();
            {
                ImageSurface a(fast);
                PainterReference b(plain);
                for (int n = 0; n < 6; ++n) {
                    const Rgb color{int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))};
                    const int pen = 1 + int(random.bounded(n == 5 ? 2000 : 17));
                    const int x1 = random.bounded(-30, w + 30);
                    const int y1 = random.bounded(-30, h + 30);
                    const bool shallow = random.bounded(3) == 0;
                    const int x2 = shallow ? x1 + random.bounded(-60, 60) : random.bounded(-30, w + 30);
                    const int y2 = shallow ? y1 + random.bounded(-3, 3) : random.bounded(-30, h + 30);
                    for (DrawSurface *g : std::initializer_list<DrawSurface *>{&a, &b}) {
                        g->setForeColor(color);
                        g->setPenWidth(pen);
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
        QTest::addColumn<QList<int>>("probes"); // x, y, colour: 0 background, 1 grid, 2 blue curve
        QTest::newRow("grid thickness at the maximum")
            << "grid" << kIntMax << QList<int>{5, 100, 0, 500, 100, 1, 879, 499, 1, 500, 5, 1};
        QTest::newRow("grid thickness at the minimum")
            << "grid" << kIntMin << QList<int>{10, 100, 0, 402, 100, 0, 500, 240, 0};
        QTest::newRow("grid thickness 0") << "grid" << 0 << QList<int>{10, 100, 0, 403, 100, 1, 405, 100, 0};
        QTest::newRow("curve thickness at the maximum") << "curves" << kIntMax << QList<int>{0, 0, 0, 879, 479, 2};
        QTest::newRow("curve thickness at the minimum")
            << "curves" << kIntMin << QList<int>{300, 100, 0, 402, 100, 1};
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
        QImage image = ChartCanvas::makeImage(QSize(880, 500), 1.0);
        {
            ImageSurface g(image);
            chart::drawGrid(g, app);
            chart::drawBio(g, app);
        }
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
        QImage image = ChartCanvas::makeImage(QSize(200, 150), 1.0);
        image.fill(Qt::white);
        {
            ImageSurface g(image);
            // A pen as wide as the range sweeps everything right of and below its line.
            g.setForeColor({255, 0, 0});
            g.setPenWidth(kIntMax);
            g.setPenHeight(kIntMax);
            g.drawLine(kIntMax, kIntMin, kIntMin, kIntMax);
            g.fillRect(kIntMax, kIntMax, kIntMax, kIntMax);
            g.fillRect(kIntMin, kIntMin, kIntMax, kIntMax);
            g.setForeColor({0, 0, 255});
            g.setPenWidth(3);
            g.setPenHeight(3);
            g.drawLine(kIntMin, kIntMin, kIntMax, kIntMax);
            g.drawLine(kIntMin, 20, kIntMax, 20);
            g.drawLine(40, kIntMax, 40, kIntMin);
        }
        for (const QPoint p : {QPoint(100, 100), QPoint(0, 21), QPoint(199, 22), QPoint(41, 0), QPoint(42, 149)})
            QCOMPARE(pixel(image, p.x(), p.y()), 0x0000ffu);
        for (const QPoint p : {QPoint(150, 60), QPoint(199, 149), QPoint(10, 140)})
            QCOMPARE(pixel(image, p.x(), p.y()), 0xff0000u);
    }

    // ---- The window -----------------------------------------------------------------

    void windowAtDefaultFrame()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();

        QVERIFY(!dataWIn::instance().isVisible());
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Biorhythm"));
        QCOMPARE(w.Top(), 60);
        QCOMPARE(w.Left(), 20);
        QCOMPARE(w.Width(), 880);
        QCOMPARE(w.Height(), 560);
        const App &app = App::instance();
        QCOMPARE(QList<int>({app.winTop, app.winLeft, app.winWidth, app.winHeight}), QList<int>({60, 20, 880, 560}));

        QCOMPARE(frameOf(w, "bioCanvas"), QRect(0, -2, 880, 500));
        QCOMPARE(frameOf(w, "Rectangle4"), QRect(758, 504, 50, 50));
        QCOMPARE(frameOf(w, "arrowsCanvas"), QRect(759, 505, 48, 48));
        QCOMPARE(frameOf(w, "CanvasUp"), QRect(777, 504, 16, 21));
        QCOMPARE(frameOf(w, "BevelButton1"), QRect(817, 504, 51, 50));
        QCOMPARE(frameOf(w, "Rectangle2"), QRect(323, 504, 282, 50));
        QCOMPARE(frameOf(w, "bioGraphDate"), QRect(331, 516, 264, 27));
        QCOMPARE(frameOf(w, "coloreFisico"), QRect(626, 511, 45, 8));
        QCOMPARE(frameOf(w, "name"), QRect(27, 511, 275, 20));

        // The controls other windows write, by name and kind.
        for (const char *name : {"name", "birth", "bioGraphDate"})
            QVERIFY2(w.control<StaticText>(QString::fromLatin1(name)), name);
        for (const char *name : {"coloreFisico", "coloreEmotivo", "coloreIntellettuale"}) {
            auto *swatch = w.control<Rectangle>(QString::fromLatin1(name));
            QVERIFY2(swatch, name);
            QCOMPARE(swatch->fillColor(), QColor(Qt::white));
        }
        QCOMPARE(w.control<StaticText>(QStringLiteral("name"))->text(), QStringLiteral("Unknown user name"));
        // Nothing in the window takes the keyboard focus from it.
        for (QWidget *child : w.findChildren<QWidget *>())
            if (child->parentWidget() == &w && child != w.menuBar())
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }

    void smallestWindowKeepsTheStrip()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        w.setFrame(w.Top(), w.Left(), 780, 480);
        QTRY_COMPARE(w.Width(), 780);
        QCOMPARE(frameOf(w, "bioCanvas"), QRect(0, -2, 780, 420));
        const QRect content(0, 0, 780, 480);
        for (const char *name : {"Rectangle1", "Rectangle2", "Rectangle3", "Rectangle4", "BevelButton1", "name",
                                 "bioGraphDate", "StaticYearOfBirth111"})
            QVERIFY2(content.contains(frameOf(w, name)), name);
        QCOMPARE(App::instance().winWidth, 780);
        QCOMPARE(App::instance().winHeight, 480);
    }

    // Moves and resizes land in the stored frame; quitting keeps it for the next run,
    // whose chart window opens there.
    void frameIsStoredAndRestored()
    {
        QFile::remove(App::prefsFilePath());
        test::startApplication();
        App &app = App::instance();
        app.winTop = 110;
        app.winLeft = 130;
        app.winWidth = 900;
        app.winHeight = 620;
        bioWIn *w = &bioWIn::instance();
        QCOMPARE(QList<int>({w->Top(), w->Left(), w->Width(), w->Height()}), QList<int>({110, 130, 900, 620}));
        QCOMPARE(QList<int>({app.winTop, app.winLeft, app.winWidth, app.winHeight}),
                 QList<int>({110, 130, 900, 620}));

        w->setFrame(150, 40, 1000, 700);
        QTRY_COMPARE(app.winWidth, 1000);
        QTRY_COMPARE(app.winTop, 150);
        QCOMPARE(app.winLeft, 40);
        QCOMPARE(app.winHeight, 700);

        app.Event_Close(); // quit
        test::stopApplication();
        test::startApplication();
        w = &bioWIn::instance();
        QCOMPARE(QList<int>({w->Top(), w->Left(), w->Width(), w->Height()}), QList<int>({150, 40, 1000, 700}));
        QFile::remove(App::prefsFilePath());
    }

    // Stored frames against the test screen of 1920 x 1080: the window opens on it, and
    // the frame kept (and written at quit) is the one shown. barOnTop: the expected top
    // is below the menu bar; barInHeight: the expected height leaves room for it.
    void storedFrameOpensOnTheScreen_data()
    {
        QTest::addColumn<QList<int>>("stored"); // top, left, width, height
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<bool>("barOnTop");
        QTest::addColumn<bool>("barInHeight");
        QTest::newRow("fits") << QList<int>{110, 130, 900, 620} << QList<int>{110, 130, 900, 620} << false << false;
        QTest::newRow("too big") << QList<int>{60, 20, 99999, 99999} << QList<int>{0, 0, 1920, 1080} << true << true;
        QTest::newRow("off screen") << QList<int>{5000, 6000, 880, 560} << QList<int>{520, 1040, 880, 560} << false
                                    << false;
        QTest::newRow("negative") << QList<int>{-200, -300, 880, 560} << QList<int>{0, 0, 880, 560} << true << false;
        QTest::newRow("top 0") << QList<int>{0, 20, 880, 560} << QList<int>{0, 20, 880, 560} << true << false;
        QTest::newRow("Integer extremes") << QList<int>{kIntMin, kIntMax, kIntMax, kIntMin}
                                          << QList<int>{0, 0, 1920, 480} << true << false;
    }

    void storedFrameOpensOnTheScreen()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, shown);
        QFETCH(bool, barOnTop);
        QFETCH(bool, barInHeight);
        test::startApplication();
        App &app = App::instance();
        app.winTop = stored[0];
        app.winLeft = stored[1];
        app.winWidth = stored[2];
        app.winHeight = stored[3];
        bioWIn &w = bioWIn::instance();
        const int bar = w.Top() - w.geometry().top();
        const QList<int> expected{shown[0] + (barOnTop ? bar : 0), shown[1], shown[2],
                                  shown[3] - (barInHeight ? bar : 0)};
        // The offscreen platform may push a window in the screen's corner aside by its
        // border, and does not always report that move.
        const int border = w.geometry().left() - w.frameGeometry().left();
        const auto near = [&](const QList<int> &frame) {
            return std::abs(frame[0] - expected[0]) <= border && std::abs(frame[1] - expected[1]) <= border
                   && frame[2] == expected[2] && frame[3] == expected[3];
        };
        const QList<int> window{w.Top(), w.Left(), w.Width(), w.Height()};
        const QList<int> kept{app.winTop, app.winLeft, app.winWidth, app.winHeight};
        const auto text = [](const QList<int> &frame) {
            QStringList parts;
            for (int v : frame)
                parts << QString::number(v);
            return parts.join(QLatin1Char(' '));
        };
        QVERIFY2(near(window), qPrintable(QStringLiteral("shown ") + text(window)));
        QVERIFY2(near(kept), qPrintable(QStringLiteral("kept ") + text(kept)));
        // The chart's image is no larger than the canvas shown.
        w.drawGrid();
        QCOMPARE(w.chartCanvas()->image().size(), w.control(QStringLiteral("bioCanvas"))->size());
    }

    void arrowKeysStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("date");
        QTest::newRow("right: next month") << int(Qt::Key_Right) << QList<int>{1, 4, 2009};
        QTest::newRow("left: previous month") << int(Qt::Key_Left) << QList<int>{1, 2, 2009};
        QTest::newRow("up: next year") << int(Qt::Key_Up) << QList<int>{15, 3, 2010};
        QTest::newRow("down: previous year") << int(Qt::Key_Down) << QList<int>{15, 3, 2008};
        QTest::newRow("letter") << int(Qt::Key_A) << QList<int>{15, 3, 2009};
        QTest::newRow("digit") << int(Qt::Key_5) << QList<int>{15, 3, 2009};
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QList<int>{15, 3, 2009};
    }

    void arrowKeysStep()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, date);
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        QTest::keyClick(&w, Qt::Key(key));
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), date);
        // The window never claims a key.
        QVERIFY(!w.Event_KeyDown(QString(QChar(29))));
        QVERIFY(!w.Event_KeyDown(QStringLiteral("a")));
        QVERIFY(!w.Event_KeyDown(QString()));
    }

    void steps_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QString>("steps"); // n/p: next/previous month, N/P: next/previous year
        QTest::addColumn<QList<int>>("to");
        QTest::newRow("December to January") << QList<int>{20, 12, 2009} << "n" << QList<int>{1, 1, 2010};
        QTest::newRow("January to December") << QList<int>{20, 1, 2010} << "p" << QList<int>{1, 12, 2009};
        QTest::newRow("twelve months make a year")
            << QList<int>{1, 5, 2009} << "nnnnnnnnnnnn" << QList<int>{1, 5, 2010};
        QTest::newRow("29 February, next year") << QList<int>{29, 2, 2008} << "N" << QList<int>{29, 2, 2009};
        QTest::newRow("year steps undo each other") << QList<int>{15, 3, 2009} << "NNP" << QList<int>{15, 3, 2010};
        QTest::newRow("month 13 wraps") << QList<int>{5, 13, 2009} << "n" << QList<int>{1, 1, 2010};
        QTest::newRow("no bound on the year") << QList<int>{3, 6, 1} << "PP" << QList<int>{3, 6, -1};
    }

    void steps()
    {
        QFETCH(QList<int>, from);
        QFETCH(QString, steps);
        QFETCH(QList<int>, to);
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1900);
        setChartDate(from[0], from[1], from[2]);
        for (QChar c : steps) {
            if (c == u'n')
                w.nextMonth();
            else if (c == u'p')
                w.prevMonth();
            else if (c == u'N')
                w.nextYear();
            else
                w.prevYear();
        }
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), to);
        // The chart shows the new month.
        const App &app = App::instance();
        QCOMPARE(app.maxDaysInMonth, chart::daysInChartMonth(to[1], to[2]));
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), chart::caption(app));
    }

    // Each step brings the age in line with the new chart date, -1 included.
    void stepsRecomputeTheAge()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        App &app = App::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(20, 5, 1980);
        app.daysOfLife = 10;

        w.prevMonth();
        QCOMPARE(app.daysOfLife, -1);
        w.nextMonth();
        QCOMPARE(app.dayOfCalc, 1);
        QCOMPARE(app.daysOfLife, -1);
        w.nextMonth();
        QCOMPARE(app.daysOfLife, 22);
        w.nextYear();
        QCOMPARE(app.daysOfLife, 22 + 365);
    }

    // With the data-entry window closed, a step makes a new one; its start-up does not
    // take the step's chart date away.
    void stepWithEntryWindowClosed()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        dataWIn::instance().close();
        test::settle();
        QVERIFY(!openInstance<dataWIn>());
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        w.nextYear();
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), QList<int>({15, 3, 2010}));
        QCOMPARE(App::instance().daysOfLife, 10901);
        QVERIFY(openInstance<dataWIn>());
    }

    // Entering a hit area lights its arrow, a press steps without changing the picture,
    // release and exit return to the unlit pad.
    void arrowPad_data()
    {
        QTest::addColumn<QString>("hitArea");
        QTest::addColumn<int>("lit"); // index into the lit pictures below
        QTest::addColumn<QList<int>>("date");
        QTest::newRow("right arrow") << "CanvasNext" << 0 << QList<int>{1, 4, 2009};
        QTest::newRow("left arrow") << "CanvasPrev" << 1 << QList<int>{1, 2, 2009};
        QTest::newRow("upper arrow") << "CanvasUp" << 2 << QList<int>{15, 3, 2010};
        QTest::newRow("lower arrow") << "CanvasDown" << 3 << QList<int>{15, 3, 2008};
    }

    void arrowPad()
    {
        QFETCH(QString, hitArea);
        QFETCH(int, lit);
        QFETCH(QList<int>, date);
        test::startApplication();
        const QPixmap *litPictures[] = {arrowsNext(), arrowsPrev(), arrowsUp(), arrowsDown()};
        QVERIFY(arrows() && litPictures[lit]);

        bioWIn &w = bioWIn::instance();
        setBirthDate(10, 5, 1980);
        setChartDate(15, 3, 2009);
        auto *pad = w.control<Canvas>(QStringLiteral("arrowsCanvas"));
        auto *hit = w.control<Canvas>(hitArea);
        QVERIFY(pad && hit);
        QCOMPARE(pad->backdrop(), arrows());

        Q_EMIT hit->mouseEnter();
        QCOMPARE(pad->backdrop(), litPictures[lit]);
        QTest::mousePress(hit, Qt::LeftButton, {}, QPoint(5, 5));
        const ChartDate d = chartDate();
        QCOMPARE(QList<int>({d.day, d.month, d.year}), date);
        QCOMPARE(pad->backdrop(), litPictures[lit]);
        QTest::mouseRelease(hit, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pad->backdrop(), arrows());

        Q_EMIT hit->mouseEnter();
        Q_EMIT hit->mouseExit();
        QCOMPARE(pad->backdrop(), arrows());
    }

    void colourButtonOpensSettings()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        auto *button = w.control<BevelButton>(QStringLiteral("BevelButton1"));
        QVERIFY(button);
        QCOMPARE(button->iconPicture(), colorPalette());
        QVERIFY(!openInstance<colorsWin>());
        button->click();
        QVERIFY(openInstance<colorsWin>());
        QVERIFY(openInstance<colorsWin>()->isVisible());
        button->click();
        const QList<Window *> open = Window::openWindows();
        QCOMPARE(std::count_if(open.begin(), open.end(), [](Window *x) { return qobject_cast<colorsWin *>(x); }), 1);
    }

    // A redraw outside a paint is kept in the canvas's image; a paint draws the whole
    // chart anew from the shared values.
    void canvasKeepsAndRepaints()
    {
        test::startApplication();
        bioWIn &w = bioWIn::instance();
        App &app = App::instance();
        setBirthDate(10, 5, 2100); // no curves: the grid shows alone
        setChartDate(15, 3, 2009);
        auto *canvas = w.control<Canvas>(QStringLiteral("bioCanvas"));
        QVERIFY(canvas && w.chartCanvas());

        app.bkgndColorR = 10;
        app.bkgndColorG = 20;
        app.bkgndColorB = 30;
        w.drawGrid();
        w.drawBio();
        const QImage kept = w.chartCanvas()->image();
        QCOMPARE(pixel(kept, 5, 100), qRgb(10, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(kept, 10, 100), 0x808080u);
        QCOMPARE(pixel(kept, 20, 490), 0xffffffu);
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), QStringLiteral("March 2009"));

        app.bkgndColorR = 200;
        app.monthOfCalc = 4;
        const QImage shown = canvas->grab().toImage();
        QCOMPARE(shown.size(), QSize(880, 500));
        QCOMPARE(pixel(shown, 5, 100), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(shown, 402, 100), 0x808080u);
        QCOMPARE(pixel(shown, 404, 100), 0x808080u);
        QCOMPARE(pixel(shown, 405, 100), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(w.control<StaticText>(QStringLiteral("bioGraphDate"))->text(), QStringLiteral("April 2009"));
        QCOMPARE(app.maxDaysInMonth, 30);

        // After a resize the chart fills the new canvas.
        w.setFrame(w.Top(), w.Left(), 780, 480);
        QTRY_COMPARE(canvas->size(), QSize(780, 420));
        const QImage resized = canvas->grab().toImage();
        QCOMPARE(resized.size(), QSize(780, 420));
        QCOMPARE(pixel(resized, 5, 199), qRgb(200, 20, 30) & 0xffffffu);
        QCOMPARE(pixel(resized, 5, 200), 0x808080u);
        QCOMPARE(pixel(resized, 5, 201), 0x808080u);
        QCOMPARE(pixel(resized, 5, 410), 0xffffffu);
        QCOMPARE(w.chartCanvas()->image().size(), QSize(780, 420));
    }
};

QV_TEST_MAIN(TestChart)
#include "tst_chart.moc"
