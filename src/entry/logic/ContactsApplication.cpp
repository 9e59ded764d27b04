#include "entry/logic/ContactsApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gio/gdesktopappinfo.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <type_traits>

namespace qv {

namespace {

const QString kGnomeContacts = QStringLiteral("org.gnome.Contacts.desktop");
const QString kKAddressBook = QStringLiteral("org.kde.kaddressbook.desktop");
const QString kEvolution = QStringLiteral("org.gnome.Evolution.desktop");

// GIO is loaded when first needed: linked in, its libraries cost every start-up memory
// for a button most sessions never press. GLib itself is loaded with Qt anyway.
struct Gio
{
    decltype(&g_desktop_app_info_new_from_filename) newFromFilename = nullptr;
    decltype(&g_desktop_app_info_new_from_keyfile) newFromKeyfile = nullptr;
    decltype(&g_desktop_app_info_get_is_hidden) isHidden = nullptr;
    decltype(&g_desktop_app_info_get_show_in) showIn = nullptr;
    decltype(&g_desktop_app_info_get_nodisplay) noDisplay = nullptr;
    decltype(&g_desktop_app_info_get_categories) categories = nullptr;
    decltype(&g_desktop_app_info_list_actions) listActions = nullptr;
    decltype(&g_app_info_get_commandline) commandLine = nullptr;
    decltype(&g_desktop_app_info_launch_uris_as_manager_with_fds) launch = nullptr;
    decltype(&g_object_unref) unref = nullptr;
};

// Null, after a message on standard error, when GIO cannot be loaded.
const Gio *gio()
{
    static const Gio *const loaded = []() -> const Gio * {
        void *library = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qWarning("Could not load GIO: %s", ::dlerror());
            return nullptr;
        }
        static Gio g;
        bool complete = true;
        auto bind = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
            complete = complete && function;
        };
        bind(g.newFromFilename, "g_desktop_app_info_new_from_filename");
        bind(g.newFromKeyfile, "g_desktop_app_info_new_from_keyfile");
        bind(g.isHidden, "g_desktop_app_info_get_is_hidden");
        bind(g.showIn, "g_desktop_app_info_get_show_in");
        bind(g.noDisplay, "g_desktop_app_info_get_nodisplay");
        bind(g.categories, "g_desktop_app_info_get_categories");
        bind(g.listActions, "g_desktop_app_info_list_actions");
        bind(g.commandLine, "g_app_info_get_commandline");
        bind(g.launch, "g_desktop_app_info_launch_uris_as_manager_with_fds");
        bind(g.unref, "g_object_unref");
        if (!complete)
            qWarning("Could not load GIO: a function is missing");
        return complete ? &g : nullptr;
    }();
    return loaded;
}

struct Unref
{
    void operator()(GDesktopAppInfo *info) const { gio()->unref(info); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, Unref>;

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
AppInfo usableEntry(const QString &path)
{
    AppInfo info(gio()->newFromFilename(QFile::encodeName(path).constData()));
    if (info && (gio()->isHidden(info.get()) || !gio()->showIn(info.get(), nullptr)))
        info.reset();
    return info;
}

// Evolution opens on its mail view; its "contacts" action, or the component option that
// action stands for, opens the address book.
QString evolutionContactsExec(const QString &path, GDesktopAppInfo *info)
{
    if (g_strv_contains(gio()->listActions(info), "contacts")) {
        g_autoptr(GKeyFile) file = g_key_file_new();
        if (g_key_file_load_from_file(file, QFile::encodeName(path).constData(), G_KEY_FILE_NONE, nullptr)) {
            g_autofree char *exec = g_key_file_get_string(file, "Desktop Action contacts", "Exec", nullptr);
            if (exec && *exec)
                return QString::fromUtf8(exec);
        }
    }
    const char *exec = gio()->commandLine(reinterpret_cast<GAppInfo *>(info));
    return exec && *exec ? QString::fromUtf8(exec) + QStringLiteral(" --component=contacts") : QString();
}

bool inCategory(GDesktopAppInfo *info, const char *category)
{
    const char *list = gio()->categories(info);
    return list && QByteArray(list).split(';').contains(category);
}

} // namespace

QList<ContactsApplication> contactsApplications(const QStringList &applicationDirs)
{
    if (!gio())
        return {};
    const QMap<QString, QString> files = desktopFiles(applicationDirs);
    QList<ContactsApplication> out;

    for (const QString &id : {kGnomeContacts, kKAddressBook, kEvolution}) {
        const QString path = files.value(id);
        if (path.isEmpty())
            continue;
        const AppInfo info = usableEntry(path);
        if (!info)
            continue;
        ContactsApplication app{id, path, {}};
        if (id == kEvolution) {
            app.exec = evolutionContactsExec(path, info.get());
            if (app.exec.isEmpty())
                continue;
        }
        out.append(app);
    }

    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key() == kGnomeContacts || it.key() == kKAddressBook || it.key() == kEvolution)
            continue;
        const AppInfo info = usableEntry(it.value());
        if (info && !gio()->noDisplay(info.get()) && inCategory(info.get(), "ContactManagement"))
            out.append(ContactsApplication{it.key(), it.value(), {}});
    }
    return out;
}

bool launchContactsApplication(const ContactsApplication &application)
{
    if (!gio())
        return false;
    const QByteArray path = QFile::encodeName(application.path);
    AppInfo info;
    if (application.exec.isEmpty()) {
        info.reset(gio()->newFromFilename(path.constData()));
    } else {
        g_autoptr(GKeyFile) file = g_key_file_new();
        if (g_key_file_load_from_file(file, path.constData(), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
            g_key_file_set_string(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                                  application.exec.toUtf8().constData());
            // Activation over D-Bus would start the application, not this command.
            g_key_file_remove_key(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_DBUS_ACTIVATABLE, nullptr);
            info.reset(gio()->newFromKeyfile(file));
        }
    }
    if (!info) {
        qWarning("Could not start %s: not an installed application", qPrintable(application.path));
        return false;
    }

    // The application reads nothing from the terminal this program may have been started in.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    GError *error = nullptr;
    const bool started = gio()->launch(info.get(), nullptr, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                       nullptr, input, -1, -1, &error);
    if (input >= 0)
        ::close(input);
    if (!started) {
        qWarning("Could not start %s: %s", qPrintable(application.path), error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    return started;
}

} // namespace qv
