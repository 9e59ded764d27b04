/*
 * Opens the user's contacts: each installed contacts application is tried in turn, and if none
 * launches, the contacts folder is created when missing and opened by the desktop. The launch and
 * open functions sit in function-local statics, which setContactsLaunchFunctions replaces.
 */
#include "entry/ContactsLauncher.h"

#include "entry/logic/ContactsApplication.h"
#include "entry/logic/ContactsFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

namespace qv {

namespace {

bool openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

LaunchFunction &launchFunction()
{
    static LaunchFunction f = launchContactsApplication;
    return f;
}

OpenUrlFunction &openFunction()
{
    static OpenUrlFunction f = openUrl;
    return f;
}

} // namespace

void setContactsLaunchFunctions(LaunchFunction launch, OpenUrlFunction open)
{
    // An empty function restores the default, which is how resetContactsLaunchFunctions works by
    // passing two empty ones.
    launchFunction() = launch ? std::move(launch) : LaunchFunction(launchContactsApplication);
    openFunction() = open ? std::move(open) : OpenUrlFunction(openUrl);
}

void resetContactsLaunchFunctions()
{
    setContactsLaunchFunctions({}, {});
}

QList<ContactsApplication> installedContactsApplications()
{
    return contactsApplications(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

ContactsOpened openContactsApplication(const QList<ContactsApplication> &applications)
{
    for (const ContactsApplication &application : applications)
        if (launchFunction()(application))
            return ContactsOpened::Application;

    const QString folder = contactsFolder();
    QDir().mkpath(folder);
    // Checked again because mkpath can fail; the folder is handed to the desktop only if it
    // exists.
    if (QDir(folder).exists() && openFunction()(QUrl::fromLocalFile(folder)))
        return ContactsOpened::Folder;
    return ContactsOpened::Nothing;
}

} // namespace qv
