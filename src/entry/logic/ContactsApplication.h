// Finding the desktop's contacts application from the installed desktop entries
// (freedesktop.org Desktop Entry files), and the command that starts it.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qv {

struct DesktopEntry
{
    QString id;   // "org.gnome.Contacts.desktop"
    QString path; // the file it was read from
    QString type;
    QString name;
    QString icon;
    QString exec;
    QString tryExec;
    QStringList categories;
    bool hidden = false;    // Hidden=true: the entry counts as deleted
    bool noDisplay = false; // NoDisplay=true: not shown in menus
    QMap<QString, QString> actionExec; // desktop action name -> its Exec line
};

// Reads the [Desktop Entry] group and the Exec lines of its [Desktop Action ...] groups.
// Values are unescaped (\s \n \t \r \\). False when the file cannot be read.
bool readDesktopEntry(const QString &path, const QString &id, DesktopEntry &entry);

// Splits an Exec line into the program and its arguments by the Desktop Entry
// rules (double quotes with \" \` \$ \\ escapes inside), with its field
// codes expanded for a start without files: %f %F %u %U are dropped, %i gives
// "--icon <Icon>", %c the name, %k the entry's path and %% a percent sign. Empty when
// the line is empty or its quotes do not close.
QStringList splitDesktopExec(const QString &exec, const DesktopEntry &entry);

// A program to start, with its arguments.
struct LaunchCommand
{
    QString program; // absolute path of the executable
    QStringList arguments;
    QString desktopId;

    friend bool operator==(const LaunchCommand &, const LaunchCommand &) = default;
};

// The installed contacts applications, best first: GNOME Contacts, KAddressBook,
// Evolution's contacts view, then any other application in the ContactManagement
// category (by desktop id). applicationDirs are searched in order; the first file of a
// desktop id wins. Entries that are hidden, not applications or whose program is not
// installed are left out; so are menu-hidden entries outside the three named ones.
QList<LaunchCommand> contactsApplicationCommands(const QStringList &applicationDirs);

} // namespace qv
