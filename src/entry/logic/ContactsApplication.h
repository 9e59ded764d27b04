// Finding the desktop's contacts application among the installed desktop entries
// (freedesktop.org Desktop Entry files) and starting it, both through GIO.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// A contacts application to start: a desktop entry, or a variant of its command.
struct ContactsApplication
{
    QString desktopId; // "org.gnome.Contacts.desktop"
    QString path;      // the desktop entry file
    QString exec;      // an Exec line to start instead of the entry's own (one of its
                       // actions), with the entry's other keys; empty for the entry itself

    friend bool operator==(const ContactsApplication &, const ContactsApplication &) = default;
};

// The installed contacts applications, best first: GNOME Contacts, KAddressBook,
// Evolution's contacts view, then any other application in the ContactManagement
// category (by desktop id). applicationDirs are searched in order; the first file of a
// desktop id wins. Left out: entries GIO does not take as applications (an Exec line that
// does not parse, a program or TryExec that is not installed), hidden ones, ones not
// shown in this desktop (OnlyShowIn, NotShowIn) and, outside the three named ones,
// entries kept out of menus (NoDisplay).
QList<ContactsApplication> contactsApplications(const QStringList &applicationDirs);

// Starts the application as the Desktop Entry rules say (field codes expanded for a
// start without files, Terminal=true in a terminal, D-Bus activation where the entry
// asks for it), detached and never through a shell. False, with a message on standard
// error, when GIO reports that it could not be started.
bool launchContactsApplication(const ContactsApplication &application);

} // namespace qv
