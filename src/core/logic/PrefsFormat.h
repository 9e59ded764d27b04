// The text format of the preferences file: 15 lines, comments and TAB-separated values
// read by line position.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace qv {

class App;

// The 23 stored values, in file order: background RGB; grid RGB and thickness;
// physical, emotional and intellectual RGB and thickness; window top, left, width, height.
using PrefsValues = std::array<std::int32_t, 23>;

PrefsValues prefsValuesOf(const App &app);
void applyPrefsValues(App &app, const PrefsValues &values);

// The file's text as the writer writes it.
QByteArray formatPrefs(const PrefsValues &values);

// Reads a file's text by line position. A value whose line or field is missing, or whose
// field does not start with a number, keeps its value from fallback.
PrefsValues parsePrefs(const QByteArray &text, const PrefsValues &fallback);

} // namespace qv
