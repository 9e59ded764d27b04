// "Open Address Book": which desktop entry of the test's own application folders it
// starts, the command that entry's Exec line gives, that no shell is ever involved, and
// the contacts folder when no application starts; that GNOME's export tool is looked for
// only with a session bus; and, through a stand-in tool, the books GNOME's address books
// give when some are large, when the listing ends badly, and that nothing the tool
// starts outlives its export.
#include "TestSupport.h"

#include "entry/ContactsLauncher.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/ContactsApplication.h"
#include "entry/logic/ContactsExport.h"
#include "entry/logic/ContactsFolder.h"
#include "platform/Window.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <map>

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

// The stand-in for "addressbook-export" of the tests below: its listing is the shell
// code listing; a book is printed by its kind, the part of its id before "#" (see
// standInBooks). Its files are in the folder books.
QString standInTool(const QByteArray &listing, const QByteArray &books)
{
    const QString program = inRoot(QStringLiteral("books/addressbook-export"));
    writeFile(program,
              "#!/bin/sh\ncd '" + inRoot(QStringLiteral("books")).toUtf8() +
                  "'\ncase \"$1\" in\n--list-addressbook-folders) " + listing +
                  " ;;\n'') printf 'BEGIN:VCARD\\r\\nN:Book;Default;;;\\r\\nBDAY:1970-01-01\\r\\nEND:VCARD\\r\\n' "
                  ";;\n--) kind=\"${2%%#*}\"; echo \"$2\" >> asked\n" +
                  books + "\n;;\nesac\n");
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

// Cards of one name, about bytes long, each with a birthday.
QByteArray cardsOf(const QByteArray &name, qsizetype bytes)
{
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + " Book\r\nN:Book;" + name +
                            ";;;\r\nBDAY:1980-01-01\r\nEND:VCARD\r\n";
    return card.repeated(std::max<qsizetype>(1, bytes / card.size()));
}

// What a fill of GNOME's address books gave: the first name of each book read (by its
// place in the listing), and whether it came to its end.
struct Fill
{
    std::map<int, QString> books;
    bool done = false;
};

Fill fillWith(const QString &program, int timeoutMs)
{
    GnomeContactsExport::setExportProgramForTesting(program);
    Fill fill;
    GnomeContactsExport job;
    QObject::connect(&job, &GnomeContactsExport::bookRead, &job,
                     [&fill](const std::shared_ptr<const ContactTable> &rows, int book) {
                         fill.books[book] = rows->isEmpty() ? QString() : rows->text(0, 0).toString();
                     });
    QObject::connect(&job, &GnomeContactsExport::done, &job, [&fill] { fill.done = true; });
    if (job.start())
        fill.done = QTest::qWaitFor([&fill] { return fill.done; }, timeoutMs);
    GnomeContactsExport::setExportProgramForTesting(QString());
    return fill;
}

// Whether a process runs (a zombie, waiting for its parent to read its end, does not).
bool running(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(')') + 2;
    return state < text.size() && text[state] != 'Z' && text[state] != 'X';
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
        GnomeContactsExport::setExportProgramForTesting(QString());
        GnomeContactsExport::setTimeLimitForTesting(0);
        GnomeContactsExport::setSizeLimitForTesting(0);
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

    // With a size limit of 1 MiB, the exports hold 2 MiB together. A book that would pass
    // that waits for room and is read all the same; only books that hang are left out. The
    // books listed last give way: the ones listed first are exported once.
    void largeBooksWaitForRoom_data()
    {
        QTest::addColumn<QStringList>("books"); // kinds, in the listing's order
        QTest::addColumn<QList<int>>("read");   // the places of the books read
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<int>("mostTogether"); // the most books that have printed all at once
        QTest::addColumn<QList<int>>("once");  // the places of the books exported only once
        // Printed at once, all three do not fit: the last waits, and never do more than two
        // hold what they printed at the same time.
        QTest::newRow("three large books")
            << QStringList{"large", "large", "large"} << QList<int>{0, 1, 2} << 60000 << 2 << QList<int>{0, 1};
        // The first prints once the two after it have printed all and hold most of the
        // room: the last of them gives way, not the first.
        QTest::newRow("the first prints last")
            << QStringList{"late", "large", "large"} << QList<int>{0, 1, 2} << 60000 << 2 << QList<int>{0, 1};
        // The two that hold almost all of it hang (the small ones print once they have):
        // the small ones wait for their time limit, no longer.
        QTest::newRow("two large books that hang, six small ones")
            << QStringList{"hangs", "hangs", "small", "small", "small", "small", "small", "small"}
            << QList<int>{2, 3, 4, 5, 6, 7} << 4000 << 6 << QList<int>{0, 1};
    }

    void largeBooksWaitForRoom()
    {
        QFETCH(QStringList, books);
        QFETCH(QList<int>, read);
        QFETCH(int, timeLimitMs);
        QFETCH(int, mostTogether);
        QFETCH(QList<int>, once);
        qputenv("PATH", m_path);
        writeFile(inRoot(QStringLiteral("books/large.vcf")), cardsOf("Large", 800000));
        writeFile(inRoot(QStringLiteral("books/late.vcf")), cardsOf("Late", 800000));
        writeFile(inRoot(QStringLiteral("books/hangs.vcf")), cardsOf("Hangs", 1000000));
        writeFile(inRoot(QStringLiteral("books/small.vcf")), cardsOf("Small", 150000));
        for (const char *file : {"books/together", "books/asked"})
            QFile::remove(inRoot(QString::fromLatin1(file)));
        for (const char *folder : {"books/printed", "books/hung", "books/ever"}) {
            QDir(inRoot(QString::fromLatin1(folder))).removeRecursively();
            QDir().mkpath(inRoot(QString::fromLatin1(folder)));
        }
        QByteArray listing = "printf '";
        for (int i = 0; i < books.size(); ++i)
            listing += '"' + books[i].toUtf8() + '#' + QByteArray::number(i) + "\",\"Book\",1\\n";
        listing += "'";
        // Each that does not hang notes how many books have printed all and not yet exited
        // (nor been killed), itself among them.
        const QString program = standInTool(
            listing,
            "[ \"$kind\" = small ] && while [ $(ls hung | wc -l) -lt 2 ]; do sleep 0.05; done\n"
            "[ \"$kind\" = late ] && while [ $(ls ever | wc -l) -lt 2 ]; do sleep 0.05; done\n"
            "cat \"$kind.vcf\"; [ \"$kind\" = hangs ] && touch hung/$$ && exec sleep 30\n"
            "touch printed/$$ ever/$$; n=0\n"
            "for p in $(ls printed); do case $(cut -d' ' -f3 /proc/$p/stat 2>/dev/null) in [RSD]) n=$((n+1)) ;; esac; "
            "done\n"
            "echo $n >> together; sleep 1; rm printed/$$");
        GnomeContactsExport::setSizeLimitForTesting(1 << 20);
        GnomeContactsExport::setTimeLimitForTesting(timeLimitMs);

        const Fill fill = fillWith(program, 30000);
        QVERIFY(fill.done);
        QList<int> places;
        for (const auto &[place, name] : fill.books)
            places.append(place);
        QCOMPARE(places, read);
        QFile together(inRoot(QStringLiteral("books/together")));
        QVERIFY(together.open(QIODevice::ReadOnly));
        for (const QByteArray &count : together.readAll().split('\n'))
            QVERIFY2(count.trimmed().toInt() <= mostTogether, count.constData());
        QFile asked(inRoot(QStringLiteral("books/asked")));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        const QList<QByteArray> runs = asked.readAll().split('\n');
        for (const int place : std::as_const(once)) {
            const QByteArray id = books[place].toUtf8() + '#' + QByteArray::number(place);
            QVERIFY2(runs.count(id) == 1, id.constData());
        }
    }

    // A listing that ends badly keeps the books it named before; lines end in CR, LF or
    // CRLF; an id that cannot be passed to the tool is left out, never taken for another.
    void listingThatEndsBadlyKeepsItsBooks_data()
    {
        QTest::addColumn<QByteArray>("listing"); // shell code; "junk" is 2 MB of bytes without quotes
        QTest::addColumn<QStringList>("read");   // the books read, by their first names
        QTest::addColumn<QStringList>("warnings");
        const QByteArray ids = "printf '\"a\",\"A\",1\\n\"b\",\"B\",1\\r\\n\"c\",\"C\",1\\n'; ";
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("it hangs after its ids")
            << ids + "exec sleep 30" << abc << QStringList{"ran past its time limit: the 3 address books it named"};
        QTest::newRow("it fails after its ids") << ids + "exit 3" << abc << QStringList{"failed: the 3 address books"};
        QTest::newRow("an overlong line after its ids")
            << ids + "tr -d '\\n' < junk" << abc << QStringList{"printed more than 1 MB: the 3 address books"};
        QTest::newRow("junk after its ids")
            << ids + "cat junk" << abc << QStringList{"printed more than 1 MB: the 3 address books"};
        QTest::newRow("it hangs before it names one")
            << QByteArray("exec sleep 30") << QStringList{"Default"}
            << QStringList{"ran past its time limit before it named one: the default address book is read"};
        QTest::newRow("lines ended by CR alone")
            << QByteArray("printf '\"a\",\"A\",1\\r\"b\",\"B\",1\\r\"c\",\"C\",1\\r'") << abc << QStringList();
        QTest::newRow("ids that differ after a NUL byte")
            << QByteArray("printf '\"a\\000x\",\"A\",1\\n\"a\\000y\",\"A\",1\\n\"b\",\"B\",1\\n'") << QStringList{"b"}
            << QStringList{"lists 2 ids that hold a NUL byte or are not UTF-8 text"};
    }

    void listingThatEndsBadlyKeepsItsBooks()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, read);
        QFETCH(QStringList, warnings);
        qputenv("PATH", m_path);
        QByteArray junk(2000000, '\0');
        QRandomGenerator random(7);
        for (char &c : junk)
            while ((c = char(random.bounded(256))) == '"') {
            }
        writeFile(inRoot(QStringLiteral("books/junk")), junk);
        QFile::remove(inRoot(QStringLiteral("books/asked")));
        const QString program = standInTool(
            listing, "printf 'BEGIN:VCARD\\r\\nN:Book;%s;;;\\r\\nBDAY:1970-01-01\\r\\nEND:VCARD\\r\\n' \"$2\"");
        // The hang is the listing's fault: its limit is short, and the books still have time.
        GnomeContactsExport::setTimeLimitForTesting(1000);
        for (const QString &warning : std::as_const(warnings))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));

        const Fill fill = fillWith(program, 20000);
        QVERIFY(fill.done);
        QStringList names;
        for (const auto &[place, name] : fill.books)
            names.append(name);
        QCOMPARE(names, read);
    }

    // The tool's process group goes with its export: whatever the tool started is ended
    // with it, whether the export is over, past its time limit or deleted (a Refresh, a
    // quit), and the deletion does not wait for them.
    void nothingTheToolStartsOutlivesIt_data()
    {
        QTest::addColumn<QByteArray>("then"); // what the tool does once it started its child
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<bool>("deleted"); // the export is deleted while its tools run
        QTest::newRow("the tool exits, its child runs on") << QByteArray("exit 0") << 60000 << false;
        QTest::newRow("past the time limit") << QByteArray("exec sleep 30") << 500 << false;
        QTest::newRow("the export is deleted") << QByteArray("exec sleep 30") << 60000 << true;
    }

    void nothingTheToolStartsOutlivesIt()
    {
        QFETCH(QByteArray, then);
        QFETCH(int, timeLimitMs);
        QFETCH(bool, deleted);
        qputenv("PATH", m_path);
        QDir(inRoot(QStringLiteral("books/children"))).removeRecursively();
        QDir().mkpath(inRoot(QStringLiteral("books/children")));
        QByteArray listing = "printf '";
        for (int i = 0; i < GnomeContactsExport::kExportsAtOnce; ++i)
            listing += "\"b" + QByteArray::number(i) + "\",\"Book\",1\\n";
        listing += "'";
        // Each tool, deaf to SIGTERM, starts a child that is too and holds its output.
        const QString program =
            standInTool(listing, "trap '' TERM; (trap '' TERM; exec sleep 30) & echo $! > \"children/$2\"\n" + then);
        GnomeContactsExport::setExportProgramForTesting(program);
        GnomeContactsExport::setTimeLimitForTesting(timeLimitMs);
        const auto children = [] {
            QList<qint64> pids;
            QDir dir(inRoot(QStringLiteral("books/children")));
            for (const QString &name : dir.entryList(QDir::Files)) {
                QFile f(dir.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    pids.append(f.readAll().trimmed().toLongLong());
            }
            return pids;
        };
        const auto anyRunning = [&children] {
            const QList<qint64> pids = children();
            return std::any_of(pids.begin(), pids.end(), running);
        };
        const auto killAll = qScopeGuard([&children] {
            for (const qint64 pid : children())
                if (running(pid))
                    ::kill(pid_t(pid), SIGKILL);
        });

        auto job = std::make_unique<GnomeContactsExport>();
        bool done = false;
        connect(job.get(), &GnomeContactsExport::done, this, [&done] { done = true; });
        QVERIFY(job->start());
        QTRY_COMPARE_WITH_TIMEOUT(children().size(), GnomeContactsExport::kExportsAtOnce, 20000);
        QTRY_VERIFY(children().count(0) == 0);
        if (deleted) {
            QVERIFY(anyRunning());
            QElapsedTimer timer;
            timer.start();
            job.reset();
            QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        }
        QTRY_VERIFY(!anyRunning());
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
