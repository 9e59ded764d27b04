#include "entry/logic/ContactsApplication.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace qv {

namespace {

const QString kGnomeContacts = QStringLiteral("org.gnome.Contacts.desktop");
const QString kKAddressBook = QStringLiteral("org.kde.kaddressbook.desktop");
const QString kEvolution = QStringLiteral("org.gnome.Evolution.desktop");

QString unescapeValue(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar c = v[++i];
            switch (c.unicode()) {
            case 's': out += u' '; break;
            case 'n': out += u'\n'; break;
            case 't': out += u'\t'; break;
            case 'r': out += u'\r'; break;
            case '\\': out += u'\\'; break;
            default: out += u'\\'; out += c; break; // left for the Exec quoting rules
            }
        } else {
            out += v[i];
        }
    }
    return out;
}

bool isTrue(const QString &v)
{
    return v.trimmed() == QLatin1String("true");
}

// An executable named by an Exec or TryExec line: an absolute path that can be run, or
// a name found on PATH. Empty when there is none.
QString findProgram(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute()) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool commandFor(const DesktopEntry &entry, const QString &exec, LaunchCommand &out)
{
    if (entry.hidden || entry.type != QLatin1String("Application"))
        return false;
    if (!entry.tryExec.isEmpty() && findProgram(entry.tryExec).isEmpty())
        return false;
    QStringList args = splitDesktopExec(exec, entry);
    if (args.isEmpty())
        return false;
    const QString program = findProgram(args.takeFirst());
    if (program.isEmpty())
        return false;
    out = LaunchCommand{program, args, entry.id};
    return true;
}

} // namespace

bool readDesktopEntry(const QString &path, const QString &id, DesktopEntry &entry)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    entry = DesktopEntry();
    entry.id = id;
    entry.path = path;

    enum { Other, Main, Action } group = Other;
    QString action;
    bool seenMain = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QString name = line.mid(1, line.lastIndexOf(u']') - 1);
            if (name == QLatin1String("Desktop Entry") && !seenMain) {
                group = Main;
                seenMain = true;
            } else if (name.startsWith(QLatin1String("Desktop Action "))) {
                group = Action;
                action = name.mid(15);
            } else {
                group = Other;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || group == Other)
            continue;
        const QString key = line.first(eq).trimmed();
        const QString value = unescapeValue(QStringView(line).sliced(eq + 1).trimmed());
        if (group == Action) {
            if (key == QLatin1String("Exec"))
                entry.actionExec.insert(action, value);
            continue;
        }
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.tryExec = value;
        else if (key == QLatin1String("Categories"))
            entry.categories = value.split(u';', Qt::SkipEmptyParts);
        else if (key == QLatin1String("Hidden"))
            entry.hidden = isTrue(value);
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = isTrue(value);
    }
    return seenMain;
}

QStringList splitDesktopExec(const QString &exec, const DesktopEntry &entry)
{
    // Arguments are built character by character; a field code alone in an unquoted one may
    // stand for no argument (%f with no file) or for two (%i).
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    bool fieldOnly = true; // the argument so far is made of field codes only
    bool dropped = false;  // a field code that gives nothing was seen in it

    auto endArgument = [&] {
        if (inArgument && !(fieldOnly && dropped && current.isEmpty()))
            args.append(current);
        current.clear();
        inArgument = false;
        fieldOnly = true;
        dropped = false;
    };

    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
            fieldOnly = false;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            endArgument();
            continue;
        }
        inArgument = true;
        if (c == u'"') {
            quoted = true;
            fieldOnly = false;
            continue;
        }
        if (c == u'%' && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            switch (code.unicode()) {
            case '%':
                current += u'%';
                fieldOnly = false;
                break;
            case 'i':
                if (!entry.icon.isEmpty() && current.isEmpty()) {
                    args.append(QStringLiteral("--icon"));
                    current = entry.icon;
                    fieldOnly = false;
                } else {
                    dropped = true;
                }
                break;
            case 'c':
                current += entry.name;
                fieldOnly = false;
                break;
            case 'k':
                current += entry.path;
                fieldOnly = false;
                break;
            default: // %f %F %u %U, the deprecated codes and unknown ones give nothing
                dropped = true;
                break;
            }
            continue;
        }
        current += c;
        fieldOnly = false;
    }
    if (quoted)
        return {};
    endArgument();
    return args;
}

QList<LaunchCommand> contactsApplicationCommands(const QStringList &applicationDirs)
{
    // Desktop id -> entry; the first directory that holds an id wins.
    QMap<QString, DesktopEntry> entries;
    for (const QString &dir : applicationDirs) {
        const QString base = QDir(dir).absolutePath() + u'/';
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = path.mid(base.size());
            id.replace(u'/', u'-');
            if (entries.contains(id))
                continue;
            DesktopEntry e;
            if (readDesktopEntry(path, id, e))
                entries.insert(id, e);
        }
    }

    QList<LaunchCommand> out;
    auto add = [&out](const DesktopEntry &e, const QString &exec) {
        LaunchCommand cmd;
        if (commandFor(e, exec, cmd))
            out.append(cmd);
    };
    if (entries.contains(kGnomeContacts))
        add(entries[kGnomeContacts], entries[kGnomeContacts].exec);
    if (entries.contains(kKAddressBook))
        add(entries[kKAddressBook], entries[kKAddressBook].exec);
    if (entries.contains(kEvolution)) {
        // Evolution opens on its mail view; its "contacts" action (or the component
        // option it stands for) opens the address book.
        const DesktopEntry &e = entries[kEvolution];
        add(e, e.actionExec.value(QStringLiteral("contacts"), e.exec + QStringLiteral(" --component=contacts")));
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const DesktopEntry &e = it.value();
        if (it.key() == kGnomeContacts || it.key() == kKAddressBook || it.key() == kEvolution)
            continue;
        if (e.noDisplay || !e.categories.contains(QLatin1String("ContactManagement")))
            continue;
        add(e, e.exec);
    }
    return out;
}

} // namespace qv
