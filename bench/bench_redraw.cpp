// Times a full chart redraw (drawGrid then drawBio, into the canvas's own backing image)
// at the default canvas size, at 2560 x 1440 and at 3840 x 2160, next to a plain fill of
// the same image. Redraws and fills take turns, so that a change in the machine's load
// falls on both alike. Prints the medians and the ratio redraw / fill.
#include "BenchSupport.h"
#include "chart/ChartCanvas.h"
#include "chart/bioWIn.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qv;

namespace {

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template<class F>
double microseconds(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1000.0;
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
    for (const QSize canvas : {QSize(880, 500), QSize(2560, 1440), QSize(3840, 2160)}) {
        chart.setFrame(chart.Top(), chart.Left(), canvas.width(), canvas.height() + 60);
        QApplication::processEvents();
        chart.drawGrid(); // sizes the image
        std::vector<double> redraws;
        std::vector<double> fills;
        for (int i = 0; i < runs; ++i) {
            redraws.push_back(microseconds([&] {
                chart.drawGrid();
                chart.drawBio();
            }));
            fills.push_back(microseconds([&] {
                const auto g = chart.chartCanvas()->graphics();
                g->setForeColor({0, 0, 0});
                g->fillRect(0, 0, g->width(), g->height());
            }));
        }
        const double redraw = median(redraws);
        const double fill = median(fills);
        const QImage &image = chart.chartCanvas()->image();
        std::printf("%4dx%-7d %14.1f %12.1f %8.2f\n", image.width(), image.height(), redraw, fill, redraw / fill);
    }
    releaseInstances();
    return 0;
}
