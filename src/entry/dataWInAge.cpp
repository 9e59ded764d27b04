// The age on the chart date, and its display in the data-entry window.
#include "entry/dataWIn.h"

#include "core/logic/App.h"
#include "entry/logic/AgeComputation.h"

namespace qv {

std::int32_t dataWIn::calcTheDays()
{
    return ageInDays(App::instance());
}

std::int32_t dataWIn::calcTheChartedDays()
{
    return chartedAgeInDays(App::instance());
}

void dataWIn::updateDateFld(std::int32_t n)
{
    const bool error = isRangeError(n);
    m_days->setTextColor(error ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_days->setText(ageText(n));
    m_goBtn->setEnabled(!error);
}

} // namespace qv
