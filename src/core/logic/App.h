// The application object: every value the windows share, the defaults, the month
// names, and the preferences load and save. One instance for the whole run.
#pragma once

#include "platform/logic/Date.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qv {

class App
{
public:
    using Integer = std::int32_t;

    // The one application object; exists from start-up to exit.
    static App &instance();

    Integer daysOfLife = 0;
    Integer monthOfBirth = 0;
    Integer dayOfBirth = 0;
    Integer yearOfBirth = 0;
    Integer dayOfCalc = 0;
    Integer monthOfCalc = 0;
    Integer yearOfCalc = 0;
    Integer maxDaysInMonth = 0;
    QString bioName;
    Integer bkgndColorR = 0;
    Integer bkgndColorG = 0;
    Integer bkgndColorB = 0;
    Integer fisicoColorR = 0;
    Integer fisicoColorG = 0;
    Integer fisicoColorB = 0;
    Integer emotivoColorB = 0;
    Integer emotivoColorR = 0;
    Integer intellColorG = 0;
    Integer intellColorB = 0;
    Integer fisicoThickness = 0;
    Integer emotivoThickness = 0;
    Integer intellThickness = 0;
    Integer emotivoColorG = 0;
    Integer intellColorR = 0;
    Integer gridThickness = 0;
    Integer gridColorR = 0;
    Integer gridColorG = 0;
    Integer gridColorB = 0;
    QStringList monthNames = QStringList(13); // index 1..12; index 0 stays empty
    Integer winTop = 0;
    Integer winLeft = 0;
    Integer winWidth = 0;
    Integer winHeight = 0;

    // The birth date and the chart date above, each as one value.
    CivilDate birthDate() const { return {dayOfBirth, monthOfBirth, yearOfBirth}; }
    CivilDate chartDate() const { return {dayOfCalc, monthOfCalc, yearOfCalc}; }
    // Whether a birth date was ever chosen: until then its fields are 0.
    bool hasBirthDate() const { return dayOfBirth > 0; }

    // Application events.
    void Event_Open();  // loads the preferences, fills the month names
    void Event_Close(); // saves the preferences

    void loadPrefs();
    void savePrefs();
    // The 19 chart settings and the chart window frame back to their defaults.
    void setDefaults();

    // The preferences file: "Quorvelant 3.prefs" in $XDG_CONFIG_HOME (else ~/.config).
    static QString prefsFilePath();
};

} // namespace qv
