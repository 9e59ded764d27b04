/*
 * Converts App's 23 stored values to and from the preferences text. prefsValuesOf and
 * applyPrefsValues map each position to an App member through storedMember: the chart settings
 * first, then the window frame. formatPrefs writes two header lines, six comment-and-values pairs
 * and an end line. parsePrefs finds the values by line position and keeps the fallback for
 * anything it cannot read.
 */
#include "core/logic/PrefsFormat.h"

#include "core/logic/App.h"
#include "core/logic/ChartSettings.h"
#include "platform/logic/Numbers.h"

#include <QList>
#include <QString>

#include <tuple>

namespace qv {

namespace {

// The window frame, stored after the chart settings: top, left, width, height.
constexpr std::array<App::Integer App::*, 4> kFrame{&App::winTop, &App::winLeft, &App::winWidth, &App::winHeight};
// If a chart setting or frame member is added without resizing PrefsValues, the build stops here.
static_assert(kChartSettings.size() + kFrame.size() == std::tuple_size_v<PrefsValues>);

// After the version come six pairs of lines: a comment, then its values separated by
// TABs (the background, the gridlines, the three curves, the window frame).
struct ValueLine
{
    const char *comment;
    std::size_t count;
};

constexpr std::array<ValueLine, 6> kValueLines{{
    {"# background RGB color values", 3},
    {"# gridlines RGB color values", 4},
    {"# physical biorhythm RGB color values and line thickness", 4},
    {"# emotional biorhythm RGB color values and line thickness", 4},
    {"# intellectual biorhythm RGB color values and line thickness", 4},
    {"# Window's size and position", 4},
}};

// The counts 3 + 4 + 4 + 4 + 4 + 4 must add up to 23, so that formatPrefs and parsePrefs step
// through exactly the whole array.
static_assert([] {
    std::size_t values = 0;
    for (const ValueLine &line : kValueLines)
        values += line.count;
    return values;
}() == std::tuple_size_v<PrefsValues>);

// Where App keeps the stored value at position i.
App::Integer App::*storedMember(std::size_t i)
{
    // Positions 0 to 18 are rows of kChartSettings, and 19 to 22 fall into kFrame; for example, i
    // = 21 gives kFrame[2], which is winWidth.
    return i < kChartSettings.size() ? kChartSettings[i].member : kFrame[i - kChartSettings.size()];
}

} // namespace

PrefsValues prefsValuesOf(const App &app)
{
    PrefsValues v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = app.*storedMember(i);
    return v;
}

void applyPrefsValues(App &app, const PrefsValues &values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        app.*storedMember(i) = values[i];
}

QByteArray formatPrefs(const PrefsValues &v)
{
    // parsePrefs never checks these two lines; it only counts past them.
    QByteArray out("# Biorhythm's preferences version\n3.0\n");
    std::size_t next = 0;
    for (const ValueLine &line : kValueLines) {
        out += line.comment;
        out += '\n';
        for (std::size_t i = 0; i < line.count; ++i) {
            if (i)
                out += '\t';
            out += QByteArray::number(v[next++]);
        }
        out += '\n';
    }
    out += "# EOF\n";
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
            // A CR LF pair ends one line, not two, so "a\r\nb" splits into "a" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // A final line with no line end is still kept, but an empty one is dropped.
    if (!current.isEmpty())
        lines.append(current);

    PrefsValues out = fallback;
    std::size_t next = 0;
    for (std::size_t group = 0; group < kValueLines.size(); ++group) {
        const qsizetype index = 3 + 2 * qsizetype(group); // 0-based: line 4, 6, ... 14
        const QList<QByteArray> fields = index < lines.size() ? lines[index].split('\t') : QList<QByteArray>();
        // next advances even for a missing field, so later values keep their positions; fields
        // past the group's count are ignored.
        for (std::size_t field = 0; field < kValueLines[group].count; ++field, ++next) {
            if (qsizetype(field) >= fields.size())
                continue;
            bool isNumber = false;
            const std::int32_t value = Val(QString::fromLatin1(fields[qsizetype(field)]), &isNumber);
            if (isNumber)
                out[next] = value;
        }
    }
    return out;
}

} // namespace qv
