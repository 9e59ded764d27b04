// "Open Address Book": starts the desktop's contacts application, or shows the contacts
// folder in the file manager when there is none.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace qv {

enum class ContactsOpened {
    Application, // a contacts application was started
    Folder,      // the contacts folder was handed to the file manager
    Nothing,     // neither could be done
};

// Tries the installed contacts applications best first (see contactsApplicationCommands),
// each started detached and never through a shell, until one starts; with none, makes
// the contacts folder when it is missing and opens it. Never ends the program.
ContactsOpened openContactsApplication();

// What starts a program and what opens a folder; tests put recorders in their place.
using StartDetachedFunction = std::function<bool(const QString &program, const QStringList &arguments)>;
using OpenUrlFunction = std::function<bool(const QUrl &url)>;
void setContactsLaunchFunctions(StartDetachedFunction start, OpenUrlFunction open);
void resetContactsLaunchFunctions();

} // namespace qv
