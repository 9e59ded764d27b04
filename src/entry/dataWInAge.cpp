// The age on the chart date, and its display in the data-entry window.
#include "entry/dataWIn.h"

#include "core/logic/App.h"
#include "entry/logic/AgeComputation.h"

namespace qv {

std::int32_t dataWIn::calcTheDays()
{
    return ageInDays(App::instance());
}

void dataWIn::updateDateFld(std::int32_t n)
{
    auto *days = control<StaticText>(QStringLiteral("days"));
    auto *go = control<PushButton>(QStringLiteral("goBtn"));
    const bool error = isRangeError(n);
    if (days) {
        days->setTextColor(error ? QColor(255, 0, 0) : QColor(0, 0, 0));
        days->setText(ageText(n));
    }
    if (go)
        go->setEnabled(!error);
}

} // namespace qv
