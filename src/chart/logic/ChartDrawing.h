// The chart drawn onto a drawing surface from the shared values: the month grid with its
// day numbers, border and zero line, and the three cycle curves of one person over it.
// Every redraw is drawGrid followed by drawBio; the curves take the month length that
// drawGrid stored.
#pragma once

#include "platform/logic/Date.h"

#include <QString>

namespace qv {
class App;
class DrawSurface;
struct Rgb;
} // namespace qv

namespace qv::chart {

// Days of the chart month (daysInMonth); a month number outside 1..12 counts as February.
int howManyDays(const App &app);

// Paints the whole surface: background, label strip, border lines, day lines with the
// chart day emphasised, day numbers and the zero line. Stores the month length in
// app.maxDaysInMonth and returns the caption, the month's name and the year.
QString drawGrid(DrawSurface &g, App &app);

// The three border lines along the bottom of the surface.
void drawBorder(DrawSurface &g);

// The curve of one cycle (23, 28 or 33 days) of the person born on birth, in its colour
// and thickness.
void drawB(DrawSurface &g, const App &app, const CivilDate &birth, int period);

// The three curves, physical, emotional and intellectual, the last on top.
void drawBio(DrawSurface &g, const App &app, const CivilDate &birth);

// The caption of the chart month: its name, a blank and the year.
QString caption(const App &app);

// The age in days of the person born on birth on the first day of the chart month;
// negative when the birth falls after it, so that the curves start on the true birth
// day also for a chart date before the birth date.
double monthStartAge(const App &app, const CivilDate &birth);

} // namespace qv::chart
