#include "chart/ChartCanvas.h"

#include "platform/Controls.h"
#include "platform/logic/ImageSurface.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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
    // A paint of part of the canvas redraws the whole chart. When that drawing differs
    // from the one shown (the shared values changed meanwhile), the rest of the canvas
    // is shown anew too, so that no part of it keeps an older month beside the caption,
    // which the drawing rewrites whole.
    const bool partial = !QRegion(m_canvas->rect()).subtracted(static_cast<QPaintEvent *>(event)->region()).isEmpty();
    const QImage shown = partial ? m_image : QImage();
    m_painting = true;
    Q_EMIT paint();
    m_painting = false;
    QPainter p(m_canvas);
    p.drawImage(0, 0, m_image);
    if (partial && m_image != shown)
        m_canvas->update();
    return true;
}

} // namespace qv
