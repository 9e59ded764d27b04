// Times a slider drag in the colour settings: every value the slider reports runs its
// handler (setting, echo, swatch, full chart redraw). Reports the handler alone and the
// handler followed by the repaint of the windows, as the user sees each step; median,
// 95th percentile and worst case, in microseconds, for a background colour, a curve
// colour (which also recolours its swatch) and a curve thickness.
#include "BenchSupport.h"
#include "chart/bioWIn.h"
#include "settings/colorsWin.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qv;

namespace {

struct Summary
{
    double median;
    double p95;
    double worst;
};

Summary summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::size_t(q * double(times.size() - 1))]; };
    return {at(0.5), at(0.95), times.back()};
}

// Drags the slider from one end to the other and back, `passes` times.
std::vector<double> drag(Slider *slider, int passes, bool repaint)
{
    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<int> values;
        for (int v = slider->minimum(); v <= slider->maximum(); ++v)
            values.push_back(v);
        for (int v = slider->maximum() - 1; v > slider->minimum(); --v)
            values.push_back(v);
        for (int v : values) {
            QElapsedTimer t;
            t.start();
            slider->setValue(v);
            if (repaint)
                QApplication::processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Environment environment;
    QApplication application(argc, argv);
    bench::startWithSampleChart();

    bioWIn &chart = bioWIn::instance();
    chart.Show();
    colorsWin &colors = colorsWin::instance();
    colors.Show();
    QApplication::processEvents();

    std::printf("%-16s %-18s %10s %10s %10s %7s\n", "slider", "step", "median", "p95", "worst", "steps");
    for (const char *name : {"bkgndRed", "fisicoGreen", "fisicoThickness"}) {
        Slider *slider = colors.control<Slider>(QString::fromLatin1(name));
        for (bool repaint : {false, true}) {
            const std::vector<double> times = drag(slider, 4, repaint);
            const Summary s = summarise(times);
            std::printf("%-16s %-18s %8.1fus %8.1fus %8.1fus %7zu\n", name, repaint ? "handler + repaint" : "handler",
                        s.median, s.p95, s.worst, times.size());
        }
    }
    releaseInstances();
    return 0;
}
