// Times a full chart redraw (drawGrid then drawBio, into the canvas's own backing image)
// at the default canvas size and at 2560 x 1440, next to a plain fill of the same image.
// Prints the medians and the ratio redraw / fill.
#include "chart/ChartCanvas.h"
#include "BenchSupport.h"
#include "chart/bioWIn.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qv;

namespace {

template<class F>
double medianMicroseconds(int runs, F &&f)
{
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Environment environment;
    QApplication application(argc, argv);
    bench::startWithSampleChart();

    bioWIn &chart = bioWIn::instance();
    const int runs = 400;
    std::printf("%-12s %14s %12s %8s\n", "canvas", "redraw (us)", "fill (us)", "ratio");
    for (const QSize canvas : {QSize(880, 500), QSize(2560, 1440)}) {
        chart.setFrame(chart.Top(), chart.Left(), canvas.width(), canvas.height() + 60);
        QApplication::processEvents();
        chart.drawGrid(); // sizes the image
        const double redraw = medianMicroseconds(runs, [&] {
            chart.drawGrid();
            chart.drawBio();
        });
        const double fill = medianMicroseconds(runs, [&] {
            const auto g = chart.chartCanvas()->graphics();
            g->setForeColor({0, 0, 0});
            g->fillRect(0, 0, g->width(), g->height());
        });
        const QImage &image = chart.chartCanvas()->image();
        std::printf("%4dx%-7d %14.1f %12.1f %8.2f\n", image.width(), image.height(), redraw, fill, redraw / fill);
    }
    releaseInstances();
    return 0;
}
