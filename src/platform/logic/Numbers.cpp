/*
 * Reads the number at the start of a text by copying only the characters it accepts into a narrow
 * string, then parsing that string with std::strtod.
 */
#include "platform/logic/Numbers.h"

#include <cstdlib>
#include <string>

namespace qv {

std::int32_t Val(QStringView text, bool *isNumber)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += char(text[i++].unicode());
    bool any = false;
    auto takeDigits = [&] {
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += char(text[i++].unicode());
            any = true;
        }
    };
    takeDigits();
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        takeDigits();
    }
    if (isNumber)
        *isNumber = any;
    // A lone sign or dot gives 0 and is no number; "-.5" counts as a number, reads as -0.5 and
    // truncates to 0.
    if (!any)
        return 0;
    return Integer(std::strtod(number.c_str(), nullptr));
}

} // namespace qv
