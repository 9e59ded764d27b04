// Where things stand on the chart: day lines, day numbers, the zero lines, and the
// points of the three cycle curves. Small pure functions of the canvas size, so the
// drawing code reads like the layout it implements and tests can check it without pixels.
#pragma once

#include <cstdint>

namespace qv::chart {

// The physical, emotional and intellectual cycles, in days.
constexpr int kPhysicalPeriod = 23;
constexpr int kEmotionalPeriod = 28;
constexpr int kIntellectualPeriod = 33;

// pi rounded to single precision and used in double arithmetic. The curves are computed
// with it so that they keep their exact look: at half a period the sine is not zero but
// a hair off it, which the pull toward zero turns into a visible 10 pixels.
constexpr double kPiS = 3.1415927410125732;

// Rows at the bottom of the canvas that hold the day numbers.
constexpr int kLabelStripHeight = 20;
// The first day line stands this far from the left edge.
constexpr int kFirstDayX = 10;
// How far every value after the first point of a curve is moved toward zero.
constexpr double kPull = 10.0;

// Pixels between adjacent day lines; every month uses the spacing of a 31-day month.
int dayStep(int canvasWidth);
// x of the day line of day (1 = first day of the month).
int dayLineX(int day, int step);
// Left x of a day's number: 4 pixels left of its line for one digit, 8 for two.
int dayNumberX(int day, int step);
// y of the grid's zero line.
int gridZeroY(int canvasHeight);

// y of the curves' zero line, which is also the largest swing of a curve.
int curveAmplitude(int canvasHeight);
// Value of a cycle of the given period at an age in days, for a swing of amplitude.
double cycleValue(double age, int period, double amplitude);
// A value moved 10 toward zero (moved, not clamped: 4 becomes -6); 0 stays 0.
double pulledTowardZero(double value);
// x of a curve's point of day j in a month of monthLength days.
int pointX(int day, int step, int canvasWidth, int monthLength);
// y of a curve's point for a value.
int pointY(double amplitude, double value);

} // namespace qv::chart
