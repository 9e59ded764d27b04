// The chart window: one month of a person's biorhythm on its canvas, the strip of name,
// caption, legend, arrow pad and colour button below it.
#pragma once

#include "chart/ChartCanvas.h"
#include "platform/Window.h"

#include <QPointer>

namespace qv {

class bioWIn : public Window
{
    Q_OBJECT
public:
    // The open chart window, made when none is open.
    static bioWIn &instance() { return implicitInstance<bioWIn>(); }

    bioWIn();

    // The arrow pad's hit areas.
    void CanvasNext_MouseEnter();
    void CanvasNext_MouseExit();
    bool CanvasNext_MouseDown(int x, int y);
    void CanvasNext_MouseUp(int x, int y);
    void CanvasPrev_MouseEnter();
    void CanvasPrev_MouseExit();
    bool CanvasPrev_MouseDown(int x, int y);
    void CanvasPrev_MouseUp(int x, int y);
    void CanvasUp_MouseEnter();
    void CanvasUp_MouseExit();
    bool CanvasUp_MouseDown(int x, int y);
    void CanvasUp_MouseUp(int x, int y);
    void CanvasDown_MouseEnter();
    void CanvasDown_MouseExit();
    bool CanvasDown_MouseDown(int x, int y);
    void CanvasDown_MouseUp(int x, int y);
    void bioCanvas_Paint();
    void BevelButton1_Action();

    bool Event_KeyDown(const QString &key) override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Moved() override;

    // Drawing: drawGrid repaints the canvas and the caption, drawBio the three curves.
    // Every redraw runs drawGrid and then drawBio.
    int howManyDays();
    void drawGrid();
    void drawBorder();
    void drawB(int period);
    void drawBio();

    // Chart steps.
    void nextMonth();
    void prevMonth();
    void nextYear();
    void prevYear();

    // The canvas's backing image, which holds the chart last drawn.
    ChartCanvas *chartCanvas() const { return m_chart; }

private:
    void createControls();
    void lightPad(const QPixmap *picture);
    void storeAge();

    QPointer<ChartCanvas> m_chart;
    bool m_restoringFrame = false;
};

} // namespace qv
