#include "entry/ContactsLauncher.h"

#include "entry/logic/ContactsApplication.h"
#include "entry/logic/ContactsFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

namespace {

bool startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

bool openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

StartDetachedFunction &startFunction()
{
    static StartDetachedFunction f = startDetached;
    return f;
}

OpenUrlFunction &openFunction()
{
    static OpenUrlFunction f = openUrl;
    return f;
}

} // namespace

void setContactsLaunchFunctions(StartDetachedFunction start, OpenUrlFunction open)
{
    startFunction() = start ? std::move(start) : StartDetachedFunction(startDetached);
    openFunction() = open ? std::move(open) : OpenUrlFunction(openUrl);
}

void resetContactsLaunchFunctions()
{
    setContactsLaunchFunctions({}, {});
}

ContactsOpened openContactsApplication()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const LaunchCommand &cmd : contactsApplicationCommands(dirs))
        if (startFunction()(cmd.program, cmd.arguments))
            return ContactsOpened::Application;

    const QString folder = contactsFolder();
    QDir().mkpath(folder);
    if (QDir(folder).exists() && openFunction()(QUrl::fromLocalFile(folder)))
        return ContactsOpened::Folder;
    return ContactsOpened::Nothing;
}

} // namespace qv
