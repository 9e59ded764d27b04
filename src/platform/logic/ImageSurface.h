// A drawing surface that paints into a QImage with QPainter. The image may carry a
// device pixel ratio: coordinates stay in logical pixels and the result is crisp on
// high-density screens.
#pragma once

#include "platform/logic/DrawSurface.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace qv {

class ImageSurface final : public DrawSurface
{
public:
    // Paints into image, which must outlive the surface. The painter is held open for
    // the surface's life, so a run of calls costs no painter set-up.
    explicit ImageSurface(QImage &image, const QFont &font = QFont());
    ~ImageSurface() override;

    int width() const override;
    int height() const override;
    void setForeColor(Rgb color) override;
    void setPenWidth(int width) override { m_penWidth = width; }
    void setPenHeight(int height) override { m_penHeight = height; }
    void setBold(bool bold) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawString(const QString &text, int x, int baselineY) override;

private:
    QImage &m_image;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    int m_penWidth = 1;
    int m_penHeight = 1;
};

} // namespace qv
