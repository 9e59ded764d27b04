// "Open Address Book": which desktop entry of the test's own application folders it
// starts, the command that entry's Exec line gives, that no shell is ever involved, and
// the contacts folder when no application starts; and that GNOME's export tool is looked
// for only with a session bus.
#include "TestSupport.h"

#include "entry/ContactsLauncher.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/ContactsApplication.h"
#include "entry/logic/ContactsExport.h"
#include "entry/logic/ContactsFolder.h"
#include "platform/Window.h"

#include <QMessageBox>
#include <QRegularExpression>

using namespace qv;

namespace {

QString inRoot(const QString &relative)
{
    return test::tempRoot() + u'/' + relative;
}

QString binDir()
{
    return inRoot(QStringLiteral("bin"));
}

// Where the stand-in applications write the command line they were started with.
QString startedFile()
{
    return inRoot(QStringLiteral("started"));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(data);
}

// The desktop entries every row picks from ("@" stands for the folder of stand-ins).
const QString kGnome = QStringLiteral(
    "sys|org.gnome.Contacts.desktop|[Desktop Entry]\nType=Application\nName=Contacts\n"
    "Exec=@/gnome-contacts %U\nCategories=GNOME;GTK;Office;ContactManagement;\n");
const QString kKde = QStringLiteral(
    "sys|org.kde.kaddressbook.desktop|[Desktop Entry]\nType=Application\nName=KAddressBook\n"
    "Exec=@/kaddressbook -qwindowtitle %c %U\nCategories=Qt;KDE;Office;ContactManagement;\n");
const QString kEvolution = QStringLiteral(
    "sys|org.gnome.Evolution.desktop|[Desktop Entry]\nType=Application\nName=Evolution\nExec=@/evolution %U\n"
    "Categories=GNOME;Office;Email;ContactManagement;\nActions=new-window;contacts;\n\n"
    "[Desktop Action new-window]\nName=New Window\nExec=@/evolution -c current\n\n"
    "[Desktop Action contacts]\nName=Contacts\nExec=@/evolution -c contacts\n");
const QString kOther = QStringLiteral(
    "sys|vendor/rolodex.desktop|[Desktop Entry]\nType=Application\nName=Rolodex\n"
    "Exec=\"@/rolodex\" --start\nCategories=Office;ContactManagement;\n");
const QString kNotContacts = QStringLiteral(
    "sys|aaa.editor.desktop|[Desktop Entry]\nType=Application\nName=Editor\nExec=@/editor\nCategories=Office;\n");
const QString kMenuHidden = QStringLiteral(
    "sys|aaa.importer.desktop|[Desktop Entry]\nType=Application\nName=Importer\n"
    "Exec=@/importer\nNoDisplay=true\nCategories=ContactManagement;\n");

QString with(QString entry, const char *from, const char *to)
{
    return entry.replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

// An entry whose Exec line holds field codes and shell syntax, and the command it gives.
const QString kShellSyntax = with(with(kOther, "Exec=\"@/rolodex\" --start",
                                       "Icon=rolodex-icon\nExec=@/rolodex %f --title=%c %i %k \"a;b|c&d >x\" "
                                       "\"\\\\$(/usr/bin/touch @/pwned)\" \"\\\\`id\\\\`\" 100%% %U"),
                                  "Name=Rolodex", "Name=Rolo's \"Dex\" $HOME");
const QStringList kShellSyntaxCommand{"@/rolodex",  "--title=Rolo's \"Dex\" $HOME", "--icon", "rolodex-icon", "{k}",
                                      "a;b|c&d >x", "$(/usr/bin/touch @/pwned)",    "`id`",   "100%"};

// Writes the desktop entries ("folder|file name|contents", "@" standing for the folder
// of stand-ins); returns the file of the one named vendor/rolodex.desktop.
QString writeEntries(const QStringList &entries)
{
    QString otherFile;
    for (const QString &entry : entries) {
        const QString name = entry.section(u'|', 1, 1);
        const QString file = inRoot(entry.section(u'|', 0, 0) + QStringLiteral("/applications/") + name);
        writeFile(file, entry.section(u'|', 2).replace(u'@', binDir()).toUtf8());
        if (name == QLatin1String("vendor/rolodex.desktop"))
            otherFile = file;
    }
    return otherFile;
}

// The command line a stand-in application was started with, once one has written it.
QStringList startedCommand()
{
    QFile started(startedFile());
    if (!started.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(started.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool gioLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libgio-2.0.so");
}

} // namespace

class TestAddressBook : public QObject
{
    Q_OBJECT

    QByteArray m_path;   // PATH outside the tests
    QStringList m_tried; // the desktop ids handed to the launch, in order
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        // Desktop entries come from the test's folders only, never the machine's; the
        // desktop is GNOME; programs, a terminal above all, come from the test's folder.
        qputenv("XDG_DATA_DIRS", inRoot(QStringLiteral("sys")).toLocal8Bit());
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("QV_TEST_STARTED", startedFile().toLocal8Bit());
        m_path = qgetenv("PATH");

        // GIO is loaded by the first press, not at start-up.
        GnomeContactsExport::setExportProgramForTesting(inRoot(QStringLiteral("none")));
        test::startApplication();
        test::stopApplication();
        GnomeContactsExport::setExportProgramForTesting(QString());
        QVERIFY(!gioLoaded());
    }

    void init()
    {
        for (const char *dir : {"sys", "data/applications", "bin"})
            QDir(inRoot(QString::fromLatin1(dir))).removeRecursively();
        QFile::remove(startedFile());
        QDir(contactsFolder()).removeRecursively();
        QDir().mkpath(binDir());
        for (const char *name : {"gnome-contacts", "kaddressbook", "evolution", "rolodex", "editor", "importer"})
            QVERIFY(QFile::copy(QStringLiteral(QV_ARGV_RECORDER), binDir() + u'/' + QString::fromLatin1(name)));
        qputenv("PATH", binDir().toLocal8Bit());
        m_tried.clear();
        m_opened.clear();
        setContactsLaunchFunctions(
            [this](const ContactsApplication &application) {
                m_tried.append(application.desktopId);
                return launchContactsApplication(application);
            },
            [this](const QUrl &url) {
                m_opened.append(url);
                return true;
            });
    }

    void cleanup()
    {
        resetContactsLaunchFunctions();
        qputenv("PATH", m_path);
    }

    void openAddressBook_data()
    {
        // Each row: desktop entries as "folder|file name|contents" ("sys" is XDG_DATA_DIRS,
        // "data" XDG_DATA_HOME), whether a terminal is installed, the command line the
        // started application gets ("@" its folder, "{k}" the entry's file; none: the
        // contacts folder is opened instead) and how many launches were tried.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("attempts");

        using L = QStringList;
        QTest::newRow("GNOME Contacts first")
            << L{kOther, kEvolution, kKde, kGnome} << false << L{"@/gnome-contacts"} << 1;
        QTest::newRow("KAddressBook next, field codes expanded")
            << L{kOther, kEvolution, kKde} << false << L{"@/kaddressbook", "-qwindowtitle", "KAddressBook"} << 1;
        QTest::newRow("Evolution on its contacts view")
            << L{kOther, kEvolution} << false << L{"@/evolution", "-c", "contacts"} << 1;
        QTest::newRow("Evolution without the contacts action")
            << L{with(kEvolution, "new-window;contacts;", "new-window;")} << false
            << L{"@/evolution", "--component=contacts"} << 1;
        QTest::newRow("any contact manager shown in menus")
            << L{kNotContacts, kMenuHidden, kOther} << false << L{"@/rolodex", "--start"} << 1;
        QTest::newRow("TryExec not installed") << L{with(kGnome, "Name=Contacts", "Name=C\nTryExec=@/gone"), kKde}
                                               << false << L{"@/kaddressbook", "-qwindowtitle", "KAddressBook"} << 1;
        QTest::newRow("program not installed")
            << L{with(kGnome, "gnome-contacts", "gone"), kOther} << false << L{"@/rolodex", "--start"} << 1;
        QTest::newRow("hidden by the user's own entry")
            << L{kGnome, kOther,
                 "data|org.gnome.Contacts.desktop|[Desktop "
                 "Entry]\nType=Application\nName=C\nExec=@/gnome-contacts\nHidden=true\n"}
            << false << L{"@/rolodex", "--start"} << 1;
        QTest::newRow("shown only in another desktop, or not in this one")
            << L{with(kGnome, "Name=Contacts", "Name=C\nOnlyShowIn=KDE;"),
                 with(kKde, "Name=K", "NotShowIn=GNOME;\nName=K"), kEvolution}
            << false << L{"@/evolution", "-c", "contacts"} << 1;
        QTest::newRow("invalid Exec line") << L{with(kGnome, "%U", "\"%U"), kKde} << false
                                           << L{"@/kaddressbook", "-qwindowtitle", "KAddressBook"} << 1;
        QTest::newRow("field codes and shell syntax") << L{kShellSyntax} << false << kShellSyntaxCommand << 1;
        QTest::newRow("terminal program") << L{with(kGnome, "Name=Contacts", "Name=C\nTerminal=true"), kKde} << true
                                          << L{"@/xterm", "-e", "@/gnome-contacts"} << 1;
        QTest::newRow("terminal program without a terminal: the next one")
            << L{with(kGnome, "Name=Contacts", "Name=C\nTerminal=true"), kKde} << false
            << L{"@/kaddressbook", "-qwindowtitle", "KAddressBook"} << 2;
        QTest::newRow("none: the contacts folder") << L{kNotContacts, kMenuHidden} << false << L{} << 0;
        QTest::newRow("none that starts: the contacts folder")
            << L{with(kGnome, "Name=Contacts", "Name=C\nTerminal=true")} << false << L{} << 1;
    }

    void openAddressBook()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, terminal);
        QFETCH(QStringList, expected);
        QFETCH(int, attempts);

        if (terminal)
            QVERIFY(QFile::copy(QStringLiteral(QV_ARGV_RECORDER), binDir() + QStringLiteral("/xterm")));
        const QString otherFile = writeEntries(entries);

        const ContactsOpened opened = openContactsApplication(installedContactsApplications());

        QCOMPARE(m_tried.size(), attempts);
        if (expected.isEmpty()) {
            QCOMPARE(opened, ContactsOpened::Folder);
            QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(contactsFolder())});
            QVERIFY(QFileInfo(contactsFolder()).isDir()); // made when missing
            QVERIFY(!QFile::exists(startedFile()));
            return;
        }
        QCOMPARE(opened, ContactsOpened::Application);
        QVERIFY(m_opened.isEmpty());
        QTRY_VERIFY(QFile::exists(startedFile()));
        expected.replaceInStrings(QStringLiteral("@"), binDir()).replaceInStrings(QStringLiteral("{k}"), otherFile);
        QCOMPARE(startedCommand(), expected);
        QVERIFY(!QFile::exists(binDir() + QStringLiteral("/pwned")));
    }

    void theButtonStartsTheApplication()
    {
        // "Open Address Book" in the data-entry window, with no export program to run.
        const QString file = writeEntries({kShellSyntax});
        GnomeContactsExport::setExportProgramForTesting(inRoot(QStringLiteral("none")));
        test::startApplication();
        QTest::mouseClick(dataWIn::instance().control<BevelButton>(QStringLiteral("BevelButton2")), Qt::LeftButton);
        // The entries are read in the background; the start follows in the event loop.
        QTRY_VERIFY(!m_tried.isEmpty());
        test::stopApplication();
        GnomeContactsExport::setExportProgramForTesting(QString());

        QVERIFY(gioLoaded());
        QCOMPARE(m_tried, QStringList{"vendor-rolodex.desktop"});
        QTRY_VERIFY(QFile::exists(startedFile()));
        QCOMPARE(startedCommand(), QStringList(kShellSyntaxCommand)
                                       .replaceInStrings(QStringLiteral("@"), binDir())
                                       .replaceInStrings(QStringLiteral("{k}"), file));
    }

    // When neither an application nor the folder opens, a message says so and gives the
    // folder as selectable text; when something opens, no message.
    void theButtonSaysWhenNothingOpens_data()
    {
        QTest::addColumn<bool>("launches");
        QTest::addColumn<bool>("opensFolders");
        QTest::addColumn<bool>("message");
        QTest::newRow("nothing opens") << false << false << true;
        QTest::newRow("the folder opens") << false << true << false;
        QTest::newRow("an application starts") << true << false << false;
    }

    void theButtonSaysWhenNothingOpens()
    {
        QFETCH(bool, launches);
        QFETCH(bool, opensFolders);
        QFETCH(bool, message);
        writeEntries({kOther});
        bool asked = false; // whether the program has tried to open anything yet
        setContactsLaunchFunctions(
            [launches, &asked](const ContactsApplication &) {
                asked = true;
                return launches;
            },
            [opensFolders, &asked](const QUrl &) {
                asked = true;
                return opensFolders;
            });
        GnomeContactsExport::setExportProgramForTesting(inRoot(QStringLiteral("none")));
        test::startApplication();
        dataWIn &w = dataWIn::instance();
        QTest::mouseClick(w.control<BevelButton>(QStringLiteral("BevelButton2")), Qt::LeftButton);
        // The entries are read in the background; what opens follows in the event loop.
        QTRY_VERIFY(asked);
        const QList<QMessageBox *> shown = test::shownMessages();
        QCOMPARE(shown.size(), message ? 1 : 0);
        if (message) {
            QMessageBox *box = shown.first();
            QVERIFY(box->text().endsWith(u'\n' + contactsFolder()));
            QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
            QVERIFY(!box->isModal()); // the program goes on behind it
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(test::shownMessages().isEmpty());
        }
        test::stopApplication();
        GnomeContactsExport::setExportProgramForTesting(QString());
    }

    void neverStartsAShell()
    {
        const QString strace =
            QStandardPaths::findExecutable(QStringLiteral("strace"), QString::fromLocal8Bit(m_path).split(u':'));
        if (strace.isEmpty())
            QSKIP("strace is not installed");

        // This test program again, pressing the button on the entry with field codes and
        // shell syntax, with every program it starts (and they start) traced.
        const QString log = inRoot(QStringLiteral("execve.log"));
        QProcess traced;
        traced.setProgram(strace);
        traced.setArguments({"-f", "-qq", "-z", "-s", "4096", "-e", "trace=execve", "-e", "signal=none", "-o", log,
                             QCoreApplication::applicationFilePath(), "theButtonStartsTheApplication"});
        traced.start();
        QVERIFY(traced.waitForFinished(60000));
        QVERIFY2(traced.exitStatus() == QProcess::NormalExit && traced.exitCode() == 0,
                 traced.readAllStandardOutput().constData());

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray trace = file.readAll();
        QStringList programs;
        static const QRegularExpression execve(QStringLiteral("^(\\d+ +)?execve\\(\"([^\"]*)\""));
        for (const QByteArray &line : trace.split('\n')) {
            const QRegularExpressionMatch m = execve.match(QString::fromUtf8(line));
            if (m.hasMatch())
                programs.append(m.captured(2));
        }
        // The test program, GIO's launch helper when it has one, and the entry's program.
        QVERIFY2(programs.size() >= 2, trace.constData());
        QCOMPARE(programs.takeFirst(), QCoreApplication::applicationFilePath());
        programs.removeIf([](const QString &p) { return p.endsWith(QLatin1String("/gio-launch-desktop")); });
        QVERIFY2(programs.size() == 1 && programs[0].endsWith(QLatin1String("/bin/rolodex")),
                 qPrintable(programs.join(u' ')));
    }

    // GNOME's export tool reads the books through the session bus and is looked for only
    // when there is one; the pinned environment has none, so no test runs the machine's tool.
    void theExportToolNeedsASessionBus_data()
    {
        QTest::addColumn<QByteArray>("address"); // DBUS_SESSION_BUS_ADDRESS; empty: unset
        QTest::addColumn<bool>("busInRuntime");  // $XDG_RUNTIME_DIR/bus exists
        QTest::addColumn<bool>("bus");
        QTest::newRow("the pinned environment") << QByteArray() << false << false;
        QTest::newRow("an address") << QByteArray("unix:path=/nowhere") << false << true;
        QTest::newRow("the bus in the runtime folder") << QByteArray() << true << true;
    }

    void theExportToolNeedsASessionBus()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, busInRuntime);
        QFETCH(bool, bus);
        const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
        if (busInRuntime)
            writeFile(runtimeBus, {});
        if (!address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        const bool found = hasSessionBus();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QFile::remove(runtimeBus);
        QCOMPARE(found, bus);
        if (!bus)
            QCOMPARE(GnomeContactsExport::exportProgram(), QString());
    }
};

QV_TEST_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
