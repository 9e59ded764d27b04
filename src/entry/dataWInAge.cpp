// The age on the chart date, and its display in the data-entry window.
#include "entry/dataWIn.h"

namespace qv {

std::int32_t dataWIn::calcTheDays() { return 0; }
void dataWIn::updateDateFld(std::int32_t) {}

} // namespace qv
