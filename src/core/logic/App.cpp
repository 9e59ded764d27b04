#include "core/logic/App.h"

#include "core/logic/ChartSettings.h"
#include "core/logic/PrefsFormat.h"
#include "platform/logic/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace qv {

namespace {

// One line on standard error: the save failed and the previous file stays as it was.
void saveFailed(const QString &path, const QString &reason)
{
    qWarning("Quorvelant: preferences not saved: %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
}

} // namespace

App &App::instance()
{
    static App app;
    return app;
}

QString App::prefsFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Quorvelant 3.prefs"));
}

void App::Event_Open()
{
    loadPrefs();
    static const char *const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    for (int i = 1; i <= 12; ++i)
        monthNames[i] = QString::fromLatin1(kNames[i - 1]);
}

void App::Event_Close()
{
    savePrefs();
}

void App::setDefaults()
{
    for (const ChartSetting &setting : kChartSettings)
        this->*(setting.member) = setting.byDefault;
    winTop = 60;
    winLeft = 20;
    winWidth = 880;
    winHeight = 560;
}

void App::loadPrefs()
{
    QFile file(prefsFilePath());
    if (!file.exists()) {
        setDefaults();
        return;
    }
    // A value the file lacks, or holds as no number, comes from the defaults, and so does
    // every value of a file that cannot be read; a value it holds is taken as it stands.
    App defaults;
    defaults.setDefaults();
    // Only a regular file is read: a FIFO, device or socket in its place gives the defaults
    // and cannot hold up start-up. The file is a few hundred bytes; any bulk beyond is ignored.
    const QByteArray text = readRegularFile(file.fileName(), 64 * 1024).value_or(QByteArray());
    applyPrefsValues(*this, parsePrefs(text, prefsValuesOf(defaults)));
}

void App::savePrefs()
{
    const QString path = prefsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The save replaces the file, or a link's target, with a new file: never a FIFO, a
    // device, a socket or a folder that stands in its place.
    if (!mayReplaceWithFile(path)) {
        qWarning("Quorvelant: preferences not saved: %s is not a regular file", qUtf8Printable(path));
        return;
    }
    // Written whole to a temporary file and renamed over the old one, so a failed or
    // interrupted save leaves the previous settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        saveFailed(path, file.errorString());
        return;
    }
    const QByteArray text = formatPrefs(prefsValuesOf(*this));
    // A short write (a full disk) must not be committed over the good file.
    if (file.write(text) != text.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        saveFailed(path, reason);
        return;
    }
    if (!file.commit())
        saveFailed(path, file.errorString());
}

} // namespace qv
