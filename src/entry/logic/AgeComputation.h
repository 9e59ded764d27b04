// The age on a chart date: whole days from a birth date to the chart date, and the text
// the data-entry window shows for it.
#pragma once

#include "platform/logic/Date.h"

#include <QString>

#include <cstdint>

namespace qv {

// Whole days from birth to chart; -1 when the chart date lies before the birth date.
std::int32_t ageInDays(const CivilDate &birth, const CivilDate &chart);

// The age label's text: "Date range error!" for -1, else the number and " days old"
// (" day old" for exactly one day).
QString ageText(std::int32_t days);
bool isRangeError(std::int32_t days);

} // namespace qv
