#include "platform/logic/ImageSurface.h"

#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

QSize ImageSurface::physicalSize(QSize logicalSize, qreal devicePixelRatio)
{
    const QSize physical(int(std::ceil(logicalSize.width() * devicePixelRatio)),
                         int(std::ceil(logicalSize.height() * devicePixelRatio)));
    return physical.expandedTo(QSize(1, 1));
}

QImage ImageSurface::makeImage(QSize logicalSize, qreal devicePixelRatio)
{
    QImage image(physicalSize(logicalSize, devicePixelRatio), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

namespace {

using i64 = std::int64_t;

// Coverage is counted in 1/256 of a pixel each way, as QPainter's antialiasing counts it.
constexpr i64 kOne = 256;
// Hulls with corners beyond this many device pixels go through QPainter, which clips them;
// below it no product in the fill overflows.
constexpr i64 kDirectLimit = i64(1) << 24;
// How many rows ahead of the row being filled its pixels are fetched.
constexpr int kPrefetchRows = 4;

// Quotient and remainder rounded toward minus infinity; the remainder is never negative.
struct FloorDiv
{
    i64 quotient, remainder;
};
FloorDiv floorDiv(i64 dividend, i64 divisor)
{
    i64 q = dividend / divisor;
    i64 r = dividend % divisor;
    if (r < 0) {
        --q;
        r += divisor;
    }
    return {q, r};
}

// The 8-bit coverage of a pixel from its signed area sum, as the odd-even rule folds it.
int coverageOf(i64 area)
{
    i64 c = area >> 9;
    if (c < 0)
        c = -c;
    c &= 511;
    if (c > 256)
        c = 512 - c;
    else if (c == 256)
        c = 255;
    return int(c);
}

// Each 8-bit channel of pixel scaled by a / 255, rounded as QPainter rounds it.
quint32 scaled(quint32 pixel, quint32 a)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

i64 saturatedInt(i64 v)
{
    return std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

ImageSurface::ImageSurface(QImage &image, const QFont &font) : m_image(image), m_painter(&image), m_font(font)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setFont(m_font);
    const qreal ratio = image.devicePixelRatio();
    if (image.format() == QImage::Format_RGB32 && ratio >= 1.0 && ratio <= 16.0 && ratio == std::floor(ratio)) {
        m_scale = int(ratio);
        m_bits = image.bits();
        m_stride = image.bytesPerLine();
        m_cells.resize(std::size_t(image.width()));
        m_firstCell = image.width();
    }
}

ImageSurface::~ImageSurface() = default;

int ImageSurface::width() const
{
    return int(m_image.width() / m_image.devicePixelRatio());
}

int ImageSurface::height() const
{
    return int(m_image.height() / m_image.devicePixelRatio());
}

void ImageSurface::setForeColor(Rgb color)
{
    m_color = QColor(std::clamp(color.r, 0, 255), std::clamp(color.g, 0, 255), std::clamp(color.b, 0, 255));
}

void ImageSurface::setBold(bool bold)
{
    if (m_font.bold() == bold)
        return;
    m_font.setBold(bold);
    m_painter.setFont(m_font);
}

void ImageSurface::fillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    fillLogical(x, y, i64(x) + w, i64(y) + h);
}

// Fills the logical rectangle [left, right) x [top, bottom), cut to the image first (with
// a pixel of margin, so that the edges stay as QPainter draws them).
void ImageSurface::fillLogical(i64 left, i64 top, i64 right, i64 bottom)
{
    const i64 w = i64(std::ceil(m_image.width() / m_image.devicePixelRatio())) + 1;
    const i64 h = i64(std::ceil(m_image.height() / m_image.devicePixelRatio())) + 1;
    left = std::max<i64>(left, -1);
    top = std::max<i64>(top, -1);
    right = std::min(right, w);
    bottom = std::min(bottom, h);
    if (left < right && top < bottom)
        m_painter.fillRect(int(left), int(top), int(right - left), int(bottom - top), m_color);
}

void ImageSurface::drawLine(int x1, int y1, int x2, int y2)
{
    const i64 w = m_penWidth;
    const i64 h = m_penHeight;
    if (w <= 0 || h <= 0)
        return;
    if (x1 == x2 || y1 == y2) {
        // Straight lines sweep a rectangle.
        const i64 left = std::min(x1, x2);
        const i64 top = std::min(y1, y2);
        fillLogical(left, top, left + std::abs(i64(x2) - x1) + w, top + std::abs(i64(y2) - y1) + h);
        return;
    }
    // Any other line sweeps the hexagon spanned by the pen at both ends.
    const bool down = (x2 > x1) == (y2 > y1);
    const i64 lx = std::min(x1, x2);
    const i64 rx = std::max(x1, x2);
    const i64 ly = x1 < x2 ? y1 : y2; // y at the left end
    const i64 ry = x1 < x2 ? y2 : y1;
    // A pen reaching past the image's right or bottom edge sweeps, inside the image, the
    // same pixels as one that ends at the edge: cut it there, so no corner overflows.
    const i64 imageW = i64(std::ceil(m_image.width() / m_image.devicePixelRatio()));
    const i64 imageH = i64(std::ceil(m_image.height() / m_image.devicePixelRatio()));
    const i64 pw = std::min(w, std::max<i64>(imageW - lx, 1));
    const i64 ph = std::min(h, std::max<i64>(imageH - std::min(ly, ry), 1));
    Point hull[6];
    if (down) {
        // Falling to the right: corners top-right and bottom-left of each pen carry the edge.
        hull[0] = {lx, ly};
        hull[1] = {lx + pw, ly};
        hull[2] = {rx + pw, ry};
        hull[3] = {rx + pw, ry + ph};
        hull[4] = {rx, ry + ph};
        hull[5] = {lx, ly + ph};
    } else {
        hull[0] = {lx, ly};
        hull[1] = {rx, ry};
        hull[2] = {rx + pw, ry};
        hull[3] = {rx + pw, ry + ph};
        hull[4] = {lx + pw, ly + ph};
        hull[5] = {lx, ly + ph};
    }
    const auto within = [&hull](i64 scale) {
        return std::all_of(std::begin(hull), std::end(hull), [scale](const Point &p) {
            return std::abs(p.x * scale) < kDirectLimit && std::abs(p.y * scale) < kDirectLimit;
        });
    };
    if (m_scale && within(m_scale)) {
        for (Point &p : hull)
            p = {p.x * m_scale, p.y * m_scale};
        fillHull(hull, 6);
        return;
    }
    const bool small = within(1);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setBrush(m_color);
    if (small) {
        QPolygon polygon;
        for (const Point &p : hull)
            polygon << QPoint(int(p.x), int(p.y));
        m_painter.drawPolygon(polygon);
    } else {
        QPolygonF polygon;
        for (const Point &p : hull)
            polygon << QPointF(double(saturatedInt(p.x)), double(saturatedInt(p.y)));
        m_painter.drawPolygon(polygon);
    }
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void ImageSurface::drawString(const QString &text, int x, int baselineY)
{
    m_painter.setPen(m_color);
    m_painter.drawText(QPoint(x, baselineY), text);
    m_painter.setPen(Qt::NoPen);
}

// ---- Antialiased polygon fill ------------------------------------------------------------
//
// The polygon's edges leave, in each pixel they cross, a signed area and a cover (the
// height they cross it by), in 1/256 of a pixel. Sweeping a row from the left, the running
// cover and the pixel's own area give how much of the pixel lies inside. Crossings are
// rounded down to 1/256 on every row and column boundary, so that each pixel comes out
// exactly as QPainter's antialiased fill of the same polygon makes it.

void ImageSurface::addCell(i64 column, i64 area, i64 cover)
{
    if (column < 0) {
        m_leftCover += cover; // left of the image: only its cover reaches the pixels inside
        return;
    }
    if (column >= i64(m_cells.size()))
        return; // right of the image: it changes no pixel inside
    Cell &cell = m_cells[std::size_t(column)];
    cell.area += area;
    cell.cover += cover;
    m_firstCell = std::min(m_firstCell, column);
    m_lastCell = std::max(m_lastCell, column);
}

// The part of an edge inside one row, from (x1, fy1) to (x2, fy2): x in 1/256 pixel, fy in
// 1/256 pixel from the row's top.
void ImageSurface::addSpan(i64 x1, i64 fy1, i64 x2, i64 fy2)
{
    if (fy1 == fy2)
        return;
    i64 ex1 = x1 >> 8;
    const i64 ex2 = x2 >> 8;
    i64 fx1 = x1 & (kOne - 1);
    const i64 fx2 = x2 & (kOne - 1);
    if (ex1 != ex2) {
        i64 dx = x2 - x1;
        const i64 dy = fy2 - fy1;
        i64 p;
        i64 first;
        i64 step;
        if (dx > 0) {
            p = (kOne - fx1) * dy;
            first = kOne;
            step = 1;
        } else {
            p = fx1 * dy;
            first = 0;
            step = -1;
            dx = -dx;
        }
        FloorDiv d = floorDiv(p, dx);
        i64 mod = d.remainder;
        addCell(ex1, (fx1 + first) * d.quotient, d.quotient);
        fy1 += d.quotient;
        ex1 += step;
        if (ex1 != ex2) {
            const FloorDiv lift = floorDiv(kOne * dy, dx);
            do {
                i64 delta = lift.quotient;
                mod += lift.remainder;
                if (mod >= dx) {
                    mod -= dx;
                    ++delta;
                }
                addCell(ex1, kOne * delta, delta);
                fy1 += delta;
                ex1 += step;
            } while (ex1 != ex2);
        }
        fx1 = kOne - first;
    }
    const i64 dy = fy2 - fy1;
    addCell(ex2, (fx1 + fx2) * dy, dy);
}

namespace {

using Point = ImageSurface::Point;

// One edge of a polygon walked down the rows. Its crossings with the row boundaries, in
// 1/256 pixel, are counted from its start corner and rounded down; they are carried from
// one boundary to the next with a remainder, so walking costs no division.
struct EdgeWalk
{
    i64 rowFirst = 0, rowEnd = 0; // the rows the edge crosses
    bool downward = true;
    bool vertical = false;
    i64 x = 0; // the crossing at the boundary above the next row to draw
    i64 lift = 0, rem = 0, mod = 0, dy = 1;

    void start(Point a, Point b, i64 firstRow)
    {
        downward = b.y > a.y;
        rowFirst = std::min(a.y, b.y);
        rowEnd = std::max(a.y, b.y);
        vertical = a.x == b.x;
        x = a.x * kOne;
        if (vertical)
            return;
        dy = rowEnd - rowFirst;
        const i64 boundary = std::clamp(firstRow, rowFirst, rowEnd);
        const i64 k = downward ? boundary - a.y : a.y - boundary; // boundaries from the start corner
        const FloorDiv at = floorDiv(k * kOne * (b.x - a.x), dy);
        x += at.quotient;
        mod = at.remainder;
        const FloorDiv step = floorDiv(kOne * (b.x - a.x), dy);
        lift = step.quotient;
        rem = step.remainder;
    }
    // Moves to the boundary below: one farther from the start corner when going down,
    // one nearer when going up.
    i64 stepDown()
    {
        if (downward) {
            x += lift;
            mod += rem;
            if (mod >= dy) {
                mod -= dy;
                ++x;
            }
        } else {
            x -= lift;
            mod -= rem;
            if (mod < 0) {
                mod += dy;
                --x;
            }
        }
        return x;
    }
};

} // namespace

void ImageSurface::fillHull(const Point *hull, int count)
{
    i64 top = hull[0].y;
    i64 bottom = hull[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, hull[i].y);
        bottom = std::max(bottom, hull[i].y);
    }
    const int rowFirst = int(std::max<i64>(top, 0));
    const int rowEnd = int(std::min<i64>(bottom, m_image.height()));
    const quint32 color = m_color.rgba();
    const i64 width = i64(m_cells.size());

    EdgeWalk edges[8];
    int edgeCount = 0;
    for (int i = 0; i < count && edgeCount < 8; ++i) {
        const Point a = hull[i];
        const Point b = hull[(i + 1) % count];
        if (a.y != b.y)
            edges[edgeCount++].start(a, b, rowFirst);
    }

    for (int row = rowFirst; row < rowEnd; ++row) {
        for (int i = 0; i < edgeCount; ++i) {
            EdgeWalk &e = edges[i];
            if (row < e.rowFirst || row >= e.rowEnd)
                continue;
            if (e.vertical) {
                addCell(e.x >> 8, 0, e.downward ? kOne : -kOne);
                continue;
            }
            // The edge's own direction decides how the row's part is entered and left.
            const i64 above = e.x;
            const i64 below = e.stepDown();
            if (e.downward)
                addSpan(above, 0, below, kOne);
            else
                addSpan(below, kOne, above, 0);
        }

        auto *pixels = reinterpret_cast<quint32 *>(m_bits + row * m_stride);
        // Rows lie far apart in memory: ask early for the pixels a few rows further down,
        // where the edges will have moved on only a little.
        if (row + kPrefetchRows < rowEnd && m_firstCell <= m_lastCell) {
            const uchar *ahead = m_bits + (row + kPrefetchRows) * m_stride;
            __builtin_prefetch(ahead + m_firstCell * 4, 1);
            __builtin_prefetch(ahead + m_lastCell * 4, 1);
        }
        i64 cover = m_leftCover;
        const i64 from = cover != 0 ? 0 : m_firstCell;
        for (i64 x = from; x <= m_lastCell; ++x) {
            Cell &cell = m_cells[std::size_t(x)];
            cover += cell.cover;
            const int c = coverageOf(cover * 2 * kOne - cell.area);
            cell = Cell();
            if (c == 255)
                pixels[x] = color;
            else if (c)
                pixels[x] = scaled(color, quint32(c)) + scaled(pixels[x], quint32(255 - c));
        }
        if (cover != 0) {
            // The polygon runs on past the image's right edge.
            const int c = coverageOf(cover * 2 * kOne);
            for (i64 x = std::max(m_lastCell + 1, from); x < width; ++x) {
                if (c == 255)
                    pixels[x] = color;
                else if (c)
                    pixels[x] = scaled(color, quint32(c)) + scaled(pixels[x], quint32(255 - c));
            }
        }
        m_leftCover = 0;
        m_firstCell = width;
        m_lastCell = -1;
    }
}

} // namespace qv
