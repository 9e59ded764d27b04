#include "entry/logic/ContactsApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gio/gdesktopappinfo.h>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

const QString kGnomeContacts = QStringLiteral("org.gnome.Contacts.desktop");
const QString kKAddressBook = QStringLiteral("org.kde.kaddressbook.desktop");
const QString kEvolution = QStringLiteral("org.gnome.Evolution.desktop");

// Desktop id -> the file that defines it; the first folder that holds an id wins.
// GIO's own index of the installed applications is not used: it is made once per
// process and follows later changes only as its file monitors report them.
QMap<QString, QString> desktopFiles(const QStringList &applicationDirs)
{
    QMap<QString, QString> files;
    for (const QString &dir : applicationDirs) {
        const QString base = QDir(dir).absolutePath() + u'/';
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = path.mid(base.size());
            id.replace(u'/', u'-');
            if (!files.contains(id))
                files.insert(id, path);
        }
    }
    return files;
}

// The entry as GIO reads it when it is an installed application that is neither hidden
// nor meant for another desktop; null otherwise.
GDesktopAppInfo *usableEntry(const QString &path)
{
    GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (info && (g_desktop_app_info_get_is_hidden(info) || !g_desktop_app_info_get_show_in(info, nullptr))) {
        g_object_unref(info);
        return nullptr;
    }
    return info;
}

// Evolution opens on its mail view; its "contacts" action, or the component option that
// action stands for, opens the address book.
QString evolutionContactsExec(const QString &path, GDesktopAppInfo *info)
{
    if (g_strv_contains(g_desktop_app_info_list_actions(info), "contacts")) {
        g_autoptr(GKeyFile) file = g_key_file_new();
        if (g_key_file_load_from_file(file, QFile::encodeName(path).constData(), G_KEY_FILE_NONE, nullptr)) {
            g_autofree char *exec = g_key_file_get_string(file, "Desktop Action contacts", "Exec", nullptr);
            if (exec && *exec)
                return QString::fromUtf8(exec);
        }
    }
    const char *exec = g_app_info_get_commandline(G_APP_INFO(info));
    return exec && *exec ? QString::fromUtf8(exec) + QStringLiteral(" --component=contacts") : QString();
}

bool inCategory(GDesktopAppInfo *info, const char *category)
{
    const char *list = g_desktop_app_info_get_categories(info);
    return list && QByteArray(list).split(';').contains(category);
}

} // namespace

QList<ContactsApplication> contactsApplications(const QStringList &applicationDirs)
{
    const QMap<QString, QString> files = desktopFiles(applicationDirs);
    QList<ContactsApplication> out;

    for (const QString &id : {kGnomeContacts, kKAddressBook, kEvolution}) {
        const QString path = files.value(id);
        if (path.isEmpty())
            continue;
        g_autoptr(GDesktopAppInfo) info = usableEntry(path);
        if (!info)
            continue;
        ContactsApplication app{id, path, {}};
        if (id == kEvolution) {
            app.exec = evolutionContactsExec(path, info);
            if (app.exec.isEmpty())
                continue;
        }
        out.append(app);
    }

    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key() == kGnomeContacts || it.key() == kKAddressBook || it.key() == kEvolution)
            continue;
        g_autoptr(GDesktopAppInfo) info = usableEntry(it.value());
        if (info && !g_desktop_app_info_get_nodisplay(info) && inCategory(info, "ContactManagement"))
            out.append(ContactsApplication{it.key(), it.value(), {}});
    }
    return out;
}

bool launchContactsApplication(const ContactsApplication &application)
{
    const QByteArray path = QFile::encodeName(application.path);
    g_autoptr(GDesktopAppInfo) info = nullptr;
    if (application.exec.isEmpty()) {
        info = g_desktop_app_info_new_from_filename(path.constData());
    } else {
        g_autoptr(GKeyFile) file = g_key_file_new();
        if (g_key_file_load_from_file(file, path.constData(), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
            g_key_file_set_string(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                                  application.exec.toUtf8().constData());
            // Activation over D-Bus would start the application, not this command.
            g_key_file_remove_key(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_DBUS_ACTIVATABLE, nullptr);
            info = g_desktop_app_info_new_from_keyfile(file);
        }
    }
    if (!info) {
        qWarning("Could not start %s: not an installed application", qPrintable(application.path));
        return false;
    }

    // The application reads nothing from the terminal this program may have been started in.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    GError *error = nullptr;
    const bool started = g_desktop_app_info_launch_uris_as_manager_with_fds(
        info, nullptr, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, input, -1, -1, &error);
    if (input >= 0)
        ::close(input);
    if (!started) {
        qWarning("Could not start %s: %s", qPrintable(application.path), error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    return started;
}

} // namespace qv
