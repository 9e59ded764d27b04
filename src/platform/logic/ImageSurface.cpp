#include "platform/logic/ImageSurface.h"

#include <QPolygon>

#include <algorithm>

namespace qv {

ImageSurface::ImageSurface(QImage &image, const QFont &font)
    : m_image(image), m_painter(&image), m_font(font)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setFont(m_font);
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
    m_painter.fillRect(x, y, w, h, m_color);
}

void ImageSurface::drawLine(int x1, int y1, int x2, int y2)
{
    const int w = m_penWidth;
    const int h = m_penHeight;
    if (w <= 0 || h <= 0)
        return;
    if (x1 == x2 || y1 == y2) {
        // Straight lines sweep a rectangle.
        const int left = std::min(x1, x2);
        const int top = std::min(y1, y2);
        m_painter.fillRect(left, top, std::abs(x2 - x1) + w, std::abs(y2 - y1) + h, m_color);
        return;
    }
    // Any other line sweeps the hexagon spanned by the pen at both ends.
    const bool down = (x2 - x1 > 0) == (y2 - y1 > 0);
    const int lx = std::min(x1, x2);
    const int rx = std::max(x1, x2);
    const int ly = x1 < x2 ? y1 : y2; // y at the left end
    const int ry = x1 < x2 ? y2 : y1;
    QPolygon hull;
    if (down) {
        // Falling to the right: corners top-right and bottom-left of each pen carry the edge.
        hull << QPoint(lx, ly) << QPoint(lx + w, ly) << QPoint(rx + w, ry) << QPoint(rx + w, ry + h)
             << QPoint(rx, ry + h) << QPoint(lx, ly + h);
    } else {
        hull << QPoint(lx, ly) << QPoint(rx, ry) << QPoint(rx + w, ry) << QPoint(rx + w, ry + h)
             << QPoint(lx + w, ly + h) << QPoint(lx, ly + h);
    }
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setBrush(m_color);
    m_painter.drawPolygon(hull);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void ImageSurface::drawString(const QString &text, int x, int baselineY)
{
    m_painter.setPen(m_color);
    m_painter.drawText(QPoint(x, baselineY), text);
    m_painter.setPen(Qt::NoPen);
}

} // namespace qv
