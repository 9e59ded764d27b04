#include "entry/logic/AgeComputation.h"

#include "platform/logic/Date.h"
#include "platform/logic/Numbers.h"

namespace qv {

std::int32_t ageInDays(const CivilDate &birthDate, const CivilDate &chartDate)
{
    // Both dates keep the time of day of one reading of the clock, so their counts
    // differ by whole days even when midnight passes while they are made.
    const Date now;
    Date birth = now;
    birth.setDay(birthDate.day);
    birth.setMonth(birthDate.month);
    birth.setYear(birthDate.year);
    Date chart = now;
    chart.setDay(chartDate.day);
    chart.setMonth(chartDate.month);
    chart.setYear(chartDate.year);

    const std::uint64_t t1 = UInt64(birth.totalSeconds());
    const std::uint64_t t2 = UInt64(chart.totalSeconds());
    if (t2 < t1)
        return -1;
    const std::uint64_t difference = t2 - t1;
    const double days = double(difference) / 60.0 / 60.0 / 24.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(UInt64(days)));
}

bool isRangeError(std::int32_t days)
{
    return days == -1;
}

QString ageText(std::int32_t days)
{
    if (isRangeError(days))
        return QStringLiteral("Date range error!");
    return QString::number(days) + (days == 1 ? QStringLiteral(" day old") : QStringLiteral(" days old"));
}

} // namespace qv
