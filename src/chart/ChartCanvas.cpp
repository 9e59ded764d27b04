#include "chart/ChartCanvas.h"

#include "platform/Controls.h"
#include "platform/logic/ImageSurface.h"

#include <QEvent>
#include <QPainter>

namespace qv {

ChartCanvas::ChartCanvas(Canvas *canvas) : QObject(canvas), m_canvas(canvas)
{
    // The image covers every pixel: nothing under the canvas needs painting first.
    canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas->installEventFilter(this);
}

std::unique_ptr<DrawSurface> ChartCanvas::graphics()
{
    const QSize size = m_canvas ? m_canvas->size() : QSize(1, 1);
    const qreal ratio = m_canvas ? m_canvas->devicePixelRatioF() : 1.0;
    if (m_image.isNull() || m_image.devicePixelRatio() != ratio ||
        m_image.size() != ImageSurface::physicalSize(size, ratio)) {
        m_image = ImageSurface::makeImage(size, ratio);
        m_image.fill(Qt::white);
    }
    return std::make_unique<ImageSurface>(m_image, m_canvas ? m_canvas->font() : QFont());
}

void ChartCanvas::changed()
{
    if (m_canvas && !m_painting)
        m_canvas->update();
}

bool ChartCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    m_painting = true;
    Q_EMIT paint();
    m_painting = false;
    QPainter p(m_canvas);
    p.drawImage(0, 0, m_image);
    return true;
}

} // namespace qv
