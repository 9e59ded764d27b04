// "Open Address Book": starts the desktop's contacts application, or shows the contacts
// folder in the file manager when there is none.
#pragma once

#include <QUrl>

#include <functional>

namespace qv {

enum class ContactsOpened {
    Application, // a contacts application was started
    Folder,      // the contacts folder was handed to the file manager
    Nothing,     // neither could be done
};

struct ContactsApplication;

// Tries the installed contacts applications best first (see contactsApplications), each
// started detached and never through a shell, until one starts; with none, makes the
// contacts folder when it is missing and opens it. Never ends the program.
ContactsOpened openContactsApplication();

// What starts an application (launchContactsApplication) and what opens a folder; tests
// put recorders in their place.
using LaunchFunction = std::function<bool(const ContactsApplication &application)>;
using OpenUrlFunction = std::function<bool(const QUrl &url)>;
void setContactsLaunchFunctions(LaunchFunction launch, OpenUrlFunction open);
void resetContactsLaunchFunctions();

} // namespace qv
