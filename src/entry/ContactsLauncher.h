// "Open Address Book": starts the desktop's contacts application, or shows the contacts
// folder in the file manager when there is none.
#pragma once

#include <QList>
#include <QUrl>

#include <functional>

namespace qv {

enum class ContactsOpened {
    Application, // a contacts application was started
    Folder,      // the contacts folder was handed to the file manager
    Nothing,     // neither could be done
};

struct ContactsApplication;

// The installed contacts applications, best first (see contactsApplications), from the
// desktop's application folders. Reads every desktop entry there, which with many
// installed (and GIO to load the first time) takes longer than a window may wait: safe
// to run on a worker thread.
QList<ContactsApplication> installedContactsApplications();

// Tries the applications in their order, each started detached and never through a
// shell, until one starts; with none, makes the contacts folder when it is missing and
// opens it. Never ends the program.
ContactsOpened openContactsApplication(const QList<ContactsApplication> &applications);

// What starts an application (launchContactsApplication) and what opens a folder; tests
// put recorders in their place.
using LaunchFunction = std::function<bool(const ContactsApplication &application)>;
using OpenUrlFunction = std::function<bool(const QUrl &url)>;
void setContactsLaunchFunctions(LaunchFunction launch, OpenUrlFunction open);
void resetContactsLaunchFunctions();

} // namespace qv
