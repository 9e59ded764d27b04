#include "chart/logic/ChartGeometry.h"

#include "platform/logic/Numbers.h"

#include <cmath>

namespace qv::chart {

int dayStep(int canvasWidth)
{
    const double w = canvasWidth;
    return Integer((w - w / 31.0) / 31.0 + 1.0);
}

int dayLineX(int day, int step)
{
    return kFirstDayX + (day - 1) * step;
}

int dayNumberX(int day, int step)
{
    return dayLineX(day, step) - (day < 10 ? 4 : 8);
}

int gridZeroY(int canvasHeight)
{
    return Integer(canvasHeight / 2.0 - 10.0);
}

int curveAmplitude(int canvasHeight)
{
    return Integer(double(canvasHeight - kLabelStripHeight) / 2.0 - 3.0);
}

double cycleValue(double age, int period, double amplitude)
{
    // The position of the age in its cycle, -0.5 to 0.5, taken before the sine so that
    // large ages lose no precision. The order of the operations is part of the result.
    const double p = period;
    const double q = age / p;
    const double r = Round(q);
    const double d = age - p * r;
    const double f = d / p;
    const double g = f * 2.0 * kPiS;
    return amplitude * std::sin(g);
}

double pulledTowardZero(double value)
{
    if (value > 0.0)
        return value - kPull;
    if (value < 0.0)
        return value + kPull;
    return value;
}

int pointX(int day, int step, int canvasWidth, int monthLength)
{
    return Integer(double(day * step) - double(canvasWidth) / double(monthLength) + 10.0);
}

int pointY(double amplitude, double value)
{
    return Integer(Round(amplitude - value));
}

} // namespace qv::chart
