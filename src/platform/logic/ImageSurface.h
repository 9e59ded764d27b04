// A drawing surface that paints into a QImage. The image may carry a device pixel ratio:
// coordinates stay in logical pixels and the result is crisp on high-density screens.
// Slanted lines on an RGB32 image at a whole pixel ratio are filled here directly, pixel
// for pixel as QPainter's antialiased fill would, only faster; rectangles, text, and every
// other image go through QPainter. Coordinates and pen sizes may be any int: what lies
// outside the image is cut away before any sum could overflow.
#pragma once

#include "platform/logic/DrawSurface.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <vector>

namespace qv {

class ImageSurface final : public DrawSurface
{
public:
    // Paints into image, which must outlive the surface. The painter is held open for
    // the surface's life, so a run of calls costs no painter set-up.
    explicit ImageSurface(QImage &image, const QFont &font = QFont());
    ~ImageSurface() override;

    // An image for a canvas of the given logical size on a screen of the given ratio,
    // and the size in device pixels it has.
    static QImage makeImage(QSize logicalSize, qreal devicePixelRatio);
    static QSize physicalSize(QSize logicalSize, qreal devicePixelRatio);

    int width() const override;
    int height() const override;
    void setForeColor(Rgb color) override;
    void setPenWidth(int width) override { m_penWidth = width; }
    void setPenHeight(int height) override { m_penHeight = height; }
    void setBold(bool bold) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawString(const QString &text, int x, int baselineY) override;

    // A corner of a polygon to fill, in device pixels.
    struct Point
    {
        std::int64_t x, y;
    };

private:
    struct Cell
    {
        std::int64_t area = 0;
        std::int64_t cover = 0;
    };

    void fillLogical(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void fillHull(const Point *hull, int count);
    void addSpan(std::int64_t x1, std::int64_t fy1, std::int64_t x2, std::int64_t fy2);
    void addCell(std::int64_t column, std::int64_t area, std::int64_t cover);

    QImage &m_image;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    int m_penWidth = 1;
    int m_penHeight = 1;
    int m_scale = 0; // device pixels per logical pixel; 0 when every call goes through QPainter
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    // One row of coverage cells of the hull being filled, and the cover left of the image.
    std::vector<Cell> m_cells;
    std::int64_t m_leftCover = 0;
    std::int64_t m_firstCell = 0;
    std::int64_t m_lastCell = -1;
};

} // namespace qv
