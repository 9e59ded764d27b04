// The two numeric conversions the chart and the windows rely on.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <QStringView>

namespace qv {

// Double to a signed 32-bit Integer: truncates toward zero, everywhere in the program.
// Values beyond the Integer range saturate, and NaN gives 0, instead of being undefined.
inline std::int32_t Integer(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Rounds to the nearest whole number, halves away from zero; the result stays a Double.
inline double Round(double x)
{
    return std::round(x);
}

// Double to an unsigned 64-bit integer, dropping the fraction. Negative values give 0
// and values past the range saturate, where a plain cast would be undefined.
inline std::uint64_t UInt64(double x)
{
    if (!(x > 0.0))
        return 0;
    if (x >= 18446744073709551616.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(x);
}

// The number at the start of a text, as the windows read day, month and year texts:
// leading blanks, an optional sign, digits, an optional fraction. A text that does not
// start with a number gives 0. Converted to an Integer by truncation.
std::int32_t Val(QStringView text, bool *isNumber = nullptr);

} // namespace qv
