#include "core/logic/PrefsFormat.h"

#include "core/logic/App.h"
#include "platform/logic/Numbers.h"

#include <QList>
#include <QString>

namespace qv {

namespace {

// Where each value stands: its line (1-based) and its field (1-based) on that line.
struct Slot
{
    int line;
    int field;
};

constexpr std::array<Slot, 23> kSlots{{
    {4, 1}, {4, 2}, {4, 3},                 // background
    {6, 1}, {6, 2}, {6, 3}, {6, 4},         // grid
    {8, 1}, {8, 2}, {8, 3}, {8, 4},         // physical
    {10, 1}, {10, 2}, {10, 3}, {10, 4},     // emotional
    {12, 1}, {12, 2}, {12, 3}, {12, 4},     // intellectual
    {14, 1}, {14, 2}, {14, 3}, {14, 4},     // window frame
}};

constexpr const char *kComments[] = {
    "# Biorhythm's preferences version",
    "# background RGB color values",
    "# gridlines RGB color values",
    "# physical biorhythm RGB color values and line thickness",
    "# emotional biorhythm RGB color values and line thickness",
    "# intellectual biorhythm RGB color values and line thickness",
    "# Window's size and position",
};

std::array<std::int32_t *, 23> fieldsOf(App &a)
{
    return {&a.bkgndColorR,  &a.bkgndColorG,      &a.bkgndColorB,   &a.gridColorR,       &a.gridColorG,
            &a.gridColorB,   &a.gridThickness,    &a.fisicoColorR,  &a.fisicoColorG,     &a.fisicoColorB,
            &a.fisicoThickness, &a.emotivoColorR, &a.emotivoColorG, &a.emotivoColorB,    &a.emotivoThickness,
            &a.intellColorR, &a.intellColorG,     &a.intellColorB,  &a.intellThickness,  &a.winTop,
            &a.winLeft,      &a.winWidth,         &a.winHeight};
}

} // namespace

PrefsValues prefsValuesOf(const App &app)
{
    PrefsValues v{};
    const auto fields = fieldsOf(const_cast<App &>(app));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = *fields[i];
    return v;
}

void applyPrefsValues(App &app, const PrefsValues &values)
{
    const auto fields = fieldsOf(app);
    for (std::size_t i = 0; i < values.size(); ++i)
        *fields[i] = values[i];
}

QByteArray formatPrefs(const PrefsValues &v)
{
    QByteArray out;
    auto valueLine = [&](std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i)
                out += '\t';
            out += QByteArray::number(v[first + i]);
        }
        out += '\n';
    };
    auto line = [&](const char *text) { out += text, out += '\n'; };
    line(kComments[0]);
    line("3.0");
    line(kComments[1]);
    valueLine(0, 3);
    line(kComments[2]);
    valueLine(3, 4);
    line(kComments[3]);
    valueLine(7, 4);
    line(kComments[4]);
    valueLine(11, 4);
    line(kComments[5]);
    valueLine(15, 4);
    line(kComments[6]);
    valueLine(19, 4);
    line("# EOF");
    return out;
}

PrefsValues parsePrefs(const QByteArray &text, const PrefsValues &fallback)
{
    // Lines end in LF, CR LF or a lone CR.
    QList<QByteArray> lines;
    QByteArray current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.append(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines.append(current);

    PrefsValues out = fallback;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const Slot s = kSlots[i];
        if (s.line > lines.size())
            continue;
        const QList<QByteArray> fields = lines[s.line - 1].split('\t');
        if (s.field > fields.size())
            continue;
        bool isNumber = false;
        const std::int32_t value = Val(QString::fromLatin1(fields[s.field - 1]), &isNumber);
        if (isNumber)
            out[i] = value;
    }
    return out;
}

} // namespace qv
