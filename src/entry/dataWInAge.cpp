// The age on the chart date, and its display in the data-entry window.
#include "entry/dataWIn.h"

#include "core/logic/App.h"
#include "entry/logic/AgeComputation.h"
#include "platform/logic/Numbers.h"

namespace qv {

std::int32_t dataWIn::calcTheDays()
{
    // Counted to the chart date this window shows, which the chart's steps leave alone.
    App &app = App::instance();
    const std::int32_t days = ageInDays(app.birthDate(), shownChartDate());
    if (!isRangeError(days))
        app.daysOfLife = days;
    return days;
}

CivilDate dataWIn::shownChartDate() const
{
    return {Val(m_bioDateD->text()), Val(m_bioDateM->text()), Val(m_bioDateY->text())};
}

void dataWIn::updateDateFld(std::int32_t n)
{
    const bool error = isRangeError(n);
    m_days->setTextColor(error ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_days->setText(ageText(n));
    m_goBtn->setEnabled(!error);
}

} // namespace qv
