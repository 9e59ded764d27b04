// The chart canvas's backing image. The chart is drawn into it at any time (a step, a
// setting, "Go!") and it keeps what was drawn until the next redraw; when the canvas
// paints, it first asks for a fresh drawing (paint) and then shows the image. The image
// is sized for the screen's pixel ratio, so the chart stays crisp on dense screens.
#pragma once

#include "platform/logic/DrawSurface.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>

namespace qv {

class Canvas;

class ChartCanvas : public QObject
{
    Q_OBJECT
public:
    // Attaches to canvas and lives as long as it does.
    explicit ChartCanvas(Canvas *canvas);

    // A drawing surface on the backing image in the canvas's logical pixels; the image
    // is made anew first when the canvas's size or pixel ratio has changed. The surface
    // must be dropped before the next call.
    std::unique_ptr<DrawSurface> graphics();

    // Shows what was drawn (outside a paint; within one the image is shown anyway).
    void changed();

    const QImage &image() const { return m_image; }

Q_SIGNALS:
    // The canvas is about to show the image: redraw it.
    void paint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<Canvas> m_canvas;
    QImage m_image;
    bool m_painting = false;
};

} // namespace qv
