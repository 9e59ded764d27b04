// The chart window: one month of a person's biorhythm on its canvas, the strip of name,
// caption, legend, arrow pad and colour button below it.
#pragma once

#include "chart/ChartCanvas.h"
#include "core/logic/App.h"
#include "platform/Window.h"
#include "platform/logic/Date.h"

#include <QPointer>

#include <array>
#include <optional>

namespace qv {

class bioWIn : public Window
{
    Q_OBJECT
public:
    // The open chart window, made when none is open.
    static bioWIn &instance() { return implicitInstance<bioWIn>(); }

    bioWIn();

    void CreateControls(); // see Window::add

    void bioCanvas_Paint();
    void BevelButton1_Action(); // the colour button

    bool Event_KeyDown(const QString &key) override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Moved() override;

    // What other windows show in the strip below the chart: the person's name and birth
    // date (with a placeholder caption until the next drawing), and the legend swatches
    // in the curves' colours as App holds them (every drawing refreshes them too). From
    // then on every drawing and step of this window charts that person.
    void showPerson(const QString &name, const Date &birth);
    void showLegend();
    // The birth date the chart is drawn from: the person's shown, else (before the first
    // person) the birth date being edited in App, else (before any birth date is chosen)
    // the chart date itself, an age of 0 that starts the curves on the chart day.
    CivilDate chartedBirth() const;

    // Drawing: drawGrid repaints the canvas and the caption, drawBio the three curves.
    // Every redraw runs drawGrid and then drawBio (redraw does both).
    int howManyDays();
    void drawGrid();
    void drawBorder();
    void drawB(int period);
    void drawBio();
    void redraw();

    // Chart steps: each moves the chart date, stores the age of the person charted on it
    // in App.daysOfLife and redraws.
    void nextMonth();
    void prevMonth();
    void nextYear();
    void prevYear();

    // The canvas's backing image, which holds the chart last drawn.
    ChartCanvas *chartCanvas() const { return m_chart; }

protected:
    // Closing the chart brings back the data-entry window that its opening hid.
    void closeEvent(QCloseEvent *event) override;

private:
    // One hit area of the arrow pad: the picture the pad shows while the pointer is over
    // it, and the step a press makes.
    struct PadArea
    {
        const ControlRecord *record;
        const QPixmap *(*lit)();
        void (bioWIn::*step)();
        const char *spokenName;
    };
    static const std::array<PadArea, 4> kPadAreas;

    void lightPad(const QPixmap *picture);
    // Draws onto the canvas's image with draw(surface, App), then shows the image.
    template<class Draw>
    void paintChart(Draw draw);
    // Moves the chart date with move, then stores the new age and redraws.
    void step(void (*move)(App &));
    void storeAge();

    Canvas *m_arrowsCanvas = nullptr;
    Rectangle *m_coloreIntellettuale = nullptr;
    Rectangle *m_coloreEmotivo = nullptr;
    Rectangle *m_coloreFisico = nullptr;
    StaticText *m_bioGraphDate = nullptr;
    StaticText *m_name = nullptr;
    StaticText *m_birth = nullptr;
    BevelButton *m_bevelButton1 = nullptr;
    QPointer<ChartCanvas> m_chart;
    std::optional<CivilDate> m_chartedBirth; // shown by showPerson
    bool m_restoringFrame = false;
};

} // namespace qv
