// The contact list of the data-entry window: the contacts folder, the list's fill,
// filter and order, a click, a key and a double-click on a contact, GNOME's address books
// through a stand-in export program, and quitting during a read.
#include "ContactPrinting.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/Startup.h"
#include "core/logic/App.h"
#include "entry/ContactList.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/Contacts.h"
#include "entry/logic/ContactsExport.h"
#include "entry/logic/ContactsFolder.h"
#include "entry/logic/ListOrder.h"
#include "entry/logic/VCard.h"
#include "platform/Window.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;

using Contacts = QList<Contact>;

namespace {

// What is to happen at once (a quit ending every read and export, a sort beside a
// hanging export) hangs when it takes this long; load alone never comes near it.
constexpr int kHangMs = 5000;

const QDate kToday(2026, 12, 14);

Contact person(const char *first, const char *last, const char *birthday = "")
{
    return Contact{QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(birthday)};
}

QByteArray card(const char *first, const char *last, const char *birthday = nullptr)
{
    QByteArray c = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + QByteArray(last) + ';' + first + ";;;\r\n";
    if (birthday)
        c += "BDAY:" + QByteArray(birthday) + "\r\n";
    return c + "END:VCARD\r\n";
}

void writeFile(const QString &path, const QByteArray &data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(data);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

void writeContact(const QString &relativePath, const QByteArray &data)
{
    writeFile(contactsFolder() + u'/' + relativePath, data);
}

// Every row of the list as contacts, top to bottom.
Contacts rowsOf(const Listbox &list)
{
    Contacts rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        auto text = [&](int c) { return list.model()->index(r, c).data().toString(); };
        rows.append(Contact{text(0), text(1), text(2)});
    }
    return rows;
}

Contacts rowsOf(const ContactTable &table)
{
    Contacts rows;
    for (qsizetype r = 0; r < table.size(); ++r)
        rows.append(table.contact(r));
    return rows;
}

ContactTable tableOf(const Contacts &contacts)
{
    ContactTable table;
    for (const Contact &c : contacts)
        table.append(c.firstName, c.lastName, c.birthday);
    return table;
}

// The rows the list shows for these contacts, as a read makes them: each contact's row,
// then the sort by first name.
Contacts listRowsOf(const Contacts &contacts)
{
    ContactTable table;
    for (const Contact &c : contacts)
        appendListRow(table, c);
    return rowsOf(sortedContacts(table, 0, Qt::AscendingOrder));
}

QString longDate(int year, int month, int day)
{
    return Date(year, month, day).longDate();
}

// Where the stand-in programs of a test live.
QString scratch(const QString &name)
{
    return test::tempRoot() + QStringLiteral("/scratch/") + name;
}

// Cards without a birthday: a folder of them is read to its end and lists nothing.
QByteArray cardsWithoutBirthday(int count)
{
    QByteArray cards;
    cards.reserve(qsizetype(count) * 64);
    for (int i = 0; i < count; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name" + QByteArray::number(i) + ";Some;;;\r\nEND:VCARD\r\n";
    return cards;
}

// A stand-in for "addressbook-export": a script that prints a file of cards.
QString standInExport(const QByteArray &cards, const QByteArray &beforeAndAfter = "%1")
{
    const QString cardsFile = scratch(QStringLiteral("export.vcf"));
    writeFile(cardsFile, cards);
    const QString program = scratch(QStringLiteral("addressbook-export"));
    QByteArray body = beforeAndAfter;
    body.replace("%1", QByteArray("cat '" + cardsFile.toUtf8() + "'"));
    writeFile(program, "#!/bin/sh\n" + body + "\n", true);
    return program;
}

// Cards of count people born in 1970, each first name numbered.
QByteArray numberedCards(const char *first, const char *last, int count)
{
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += card(QByteArray(first + QByteArray::number(i)).constData(), last, "1970-01-01");
    return all;
}

// Cards in the huge book of addressBooksTool.
constexpr int kHugeBookCards = 20000;

// A stand-in for "addressbook-export" that lists the books of listing and exports each by
// its id, given after "--": "quick" prints at once, "later" after 0.2 s, "fails" prints
// and fails, "hangs" sleeps (30 s at most), "endless" prints cards without end, "closes"
// closes its output and sleeps, "huge" prints many cards, and an id that begins with
// "--output=" prints Otto Option; "#" and what follows it are not read, so that a kind of
// book can be listed many times. No book id gives the default book; an id given as the
// first argument fails.
QString addressBooksTool(const QByteArray &listing)
{
    const QString dir = scratch(QStringLiteral("books"));
    writeFile(dir + QStringLiteral("/listing"), listing);
    writeFile(dir + QStringLiteral("/quick.vcf"), card("Amy", "Clark", "1990-03-04") + card("No", "Birthday"));
    writeFile(dir + QStringLiteral("/later.vcf"), card("Ann", "Zed", "1971-01-01") +
                                                      card("Amy", "Clark", "1990-03-04") +
                                                      card("Wes", "Work", "1979-05-06"));
    writeFile(dir + QStringLiteral("/default.vcf"), card("Dee", "Default", "1977-07-07"));
    writeFile(dir + QStringLiteral("/option.vcf"), card("Otto", "Option", "1966-06-06"));
    writeFile(dir + QStringLiteral("/huge.vcf"), numberedCards("Huge", "Book", kHugeBookCards));
    const QString program = scratch(QStringLiteral("addressbook-export"));
    writeFile(program,
              "#!/bin/sh\ncd '" + dir.toUtf8() +
                  "'\ncase \"$1\" in\n"
                  "--list-addressbook-folders) cat listing ;;\n"
                  "'') cat default.vcf ;;\n"
                  "--) case \"${2%%#*}\" in\n"
                  "    quick) cat quick.vcf ;;\n"
                  "    later) sleep 0.2; cat later.vcf ;;\n"
                  "    fails) cat quick.vcf; exit 1 ;;\n"
                  "    hangs) exec sleep 30 ;;\n"
                  "    endless) while :; do printf 'BEGIN:VCARD\\r\\nN:Less;End;;;\\r\\nEND:VCARD\\r\\n'; done ;;\n"
                  "    closes) exec >&-; exec sleep 30 ;;\n"
                  "    huge) cat huge.vcf ;;\n"
                  "    --output=*) cat option.vcf ;;\n"
                  "    *) exit 2 ;;\n"
                  "    esac ;;\n"
                  "*) exit 2 ;;\n"
                  "esac\n",
              true);
    return program;
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT

    dataWIn &window() { return dataWIn::instance(); }
    Listbox &list() { return *window().control<Listbox>(QStringLiteral("Listbox1")); }
    QString textOf(const char *name)
    {
        return window().findControl(QString::fromLatin1(name))->property("text").toString();
    }
    bool goEnabled() { return window().control<PushButton>(QStringLiteral("goBtn"))->isEnabled(); }
    ContactList &contacts() { return *list().findChild<ContactList *>(); }
    // A fill, through to the folder's rows in the list.
    void fill()
    {
        window().readAddressBook();
        QTRY_VERIFY(!contacts().isReadingFolder());
    }
    // Every book in, then every merge, sort and rebuild over: each job starts when the one
    // before it reports.
    void waitForTheBooks()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<GnomeContactsExport *>(), 10000);
        do {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        } while (QThreadPool::globalInstance()->activeThreadCount() > 0);
    }

private Q_SLOTS:
    void init()
    {
        // By bytes: the folder may hold names that are not UTF-8.
        std::filesystem::remove_all(QFile::encodeName(contactsFolder()).toStdString());
        QDir(test::tempRoot() + QStringLiteral("/scratch")).removeRecursively();
        // No export program unless a test gives one.
        GnomeContactsExport::setExportProgramForTesting(scratch(QStringLiteral("none")));
        GnomeContactsExport::setTimeLimitForTesting(0);
        Date::setClock([] { return QDateTime(kToday, QTime(9, 30)); });
        test::startApplication();
    }

    void cleanup()
    {
        test::stopApplication();
        Date::setClock({});
        GnomeContactsExport::setExportProgramForTesting(QString());
    }

    void listRows_data()
    {
        QTest::addColumn<Contacts>("contacts");
        QTest::addColumn<Contacts>("rows");

        QTest::newRow("contact without a birthday is left out")
            << Contacts{person("Zoe", "Adams", "1980-01-02"), person("Bob", "Brown"),
                        person("Amy", "Clark", "1990-03-04")}
            << Contacts{person("Amy", "Clark", "1990-03-04"), person("Zoe", "Adams", "1980-01-02")};
        QTest::newRow("no contact has a birthday") << Contacts{person("A", "B"), person("C", "D")} << Contacts{};
        QTest::newRow("user's collation: case and accents do not push names to the end")
            << Contacts{person("Zoë", "", "2000-01-01"), person("émile", "", "2000-01-02"),
                        person("anna", "", "2000-01-03"), person("Bob", "", "2000-01-04"),
                        person("Eva", "", "2000-01-05")}
            << Contacts{person("anna", "", "2000-01-03"), person("Bob", "", "2000-01-04"),
                        person("émile", "", "2000-01-02"), person("Eva", "", "2000-01-05"),
                        person("Zoë", "", "2000-01-01")};
        QTest::newRow("same first name: both kept, in the order they came")
            << Contacts{person("Sam", "Young", "1970-01-01"), person("Ann", "X", "1971-01-01"),
                        person("Sam", "Old", "1960-01-01")}
            << Contacts{person("Ann", "X", "1971-01-01"), person("Sam", "Young", "1970-01-01"),
                        person("Sam", "Old", "1960-01-01")};
        QTest::newRow("no first name sorts first")
            << Contacts{person("Ann", "X", "1971-01-01"), person("", "Curie", "1867-11-07")}
            << Contacts{person("", "Curie", "1867-11-07"), person("Ann", "X", "1971-01-01")};
        QTest::newRow("birthday cut to 10 characters, a shorter one kept whole")
            << Contacts{person("A", "", "1975-03-08T10:00:00"), person("B", "", "1975-3-8")}
            << Contacts{person("A", "", "1975-03-08"), person("B", "", "1975-3-8")};
        // An accent follows its letter at the 1,024th character of the first name, and
        // at the 1,025th of the last name.
        const QString accented = QStringLiteral("e\u0301") + QString(10, u'b');
        QTest::newRow("long names cut to 1,024 characters, never inside a character")
            << Contacts{Contact{QString(1023, u'a') + accented, QString(1022, u'a') + accented,
                                QStringLiteral("2000-01-01")}}
            << Contacts{Contact{QString(1023, u'a'), QString(1022, u'a') + QStringLiteral("e\u0301"),
                                QStringLiteral("2000-01-01")}};
    }

    void listRows()
    {
        QFETCH(Contacts, contacts);
        QFETCH(Contacts, rows);
        QCOMPARE(listRowsOf(contacts), rows);
    }

    void plainLocaleStillIgnoresCase()
    {
        QLocale::setDefault(QLocale::c());
        const Contacts rows = listRowsOf({person("Bob", "", "2000-01-01"), person("anna", "", "2000-01-02")});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(rows, (Contacts{person("anna", "", "2000-01-02"), person("Bob", "", "2000-01-01")}));
    }

    void folderSkipsWhatItCannotRead()
    {
        writeContact(QStringLiteral("a.vcf"), card("Ada", "Lovelace", "1815-12-10"));
        writeContact(QStringLiteral("sub/deeper/b.vcard"), card("Bea", "Bond", "1990-05-06"));
        writeContact(QStringLiteral("C.VCF"), card("Cy", "Cole", "1991-05-06") + card("Di", "Dean", "1992-05-06"));
        writeContact(QStringLiteral("notes.txt"), card("Not", "Listed", "1993-05-06"));
        writeContact(QStringLiteral(".hidden.vcf"), card("Not", "Hidden", "1993-05-06"));
        writeContact(QStringLiteral("junk.vcf"), QByteArray("\x00\xff\x13\x37\xde\xad\xbe\xef", 8));
        writeContact(QStringLiteral("open.vcf"), "BEGIN:VCARD\r\nN:Open;Card\r\nBDAY:1960-01-01\r\n");
        writeContact(QStringLiteral("long.vcf"),
                     "NOTE:" + QByteArray(10 << 20, 'x') + "\r\n" + card("Long", "Line", "1994-05-06"));
        writeContact(QStringLiteral("utf8.vcf"), card("Br\xc3\x28ken", "Bytes", "1995-05-06"));
        writeContact(QStringLiteral("dates.vcf"), card("Foo", "Date", "foo") + card("Feb", "Thirty", "1975-02-30"));
        QDir().mkpath(contactsFolder() + QStringLiteral("/folder.vcf"));
        QFile::link(contactsFolder() + QStringLiteral("/gone.vcf"), contactsFolder() + QStringLiteral("/dangling.vcf"));
        // A pipe named like a card would block a read until someone writes to it.
        QCOMPARE(mkfifo(QFile::encodeName(contactsFolder() + QStringLiteral("/pipe.vcf")).constData(), 0600), 0);

        QCOMPARE(rowsOf(readContactsFolder(contactsFolder()).value()),
                 (Contacts{person("Ada", "Lovelace", "1815-12-10"), person("Bea", "Bond", "1990-05-06"),
                           person("Br\xef\xbf\xbd(ken", "Bytes", "1995-05-06"), person("Cy", "Cole", "1991-05-06"),
                           person("Di", "Dean", "1992-05-06"), person("Long", "Line", "1994-05-06")}));
        QVERIFY(readContactsFolder(test::tempRoot() + QStringLiteral("/no/such/folder")).value().isEmpty());
    }

    void namesThatAreNotUtf8AreRead()
    {
        // Names in an older single-byte encoding, as disks copied from older systems hold.
        const QByteArray folder = QFile::encodeName(contactsFolder());
        QVERIFY(QDir().mkpath(contactsFolder()));
        QCOMPARE(::mkdir(QByteArray(folder + "/d\xe9j\xe0").constData(), 0700), 0);
        const auto put = [](const QByteArray &path, const QByteArray &data) {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
            ::close(fd);
        };
        put(folder + "/caf\xe9.vcf", card("Ana", "Caf\xc3\xa9", "1981-01-01"));
        put(folder + "/d\xe9j\xe0/vu.vcf", card("Vu", "Deja", "1982-02-02"));
        put(folder + "/d\xe9j\xe0/\xff\xfe.VCARD", card("Bo", "Bytes", "1983-03-03"));

        QCOMPARE(rowsOf(readContactsFolder(contactsFolder()).value()),
                 (Contacts{person("Ana", "Caf\xc3\xa9", "1981-01-01"), person("Bo", "Bytes", "1983-03-03"),
                           person("Vu", "Deja", "1982-02-02")}));
    }

    void folderReadStopsAtTheCap()
    {
        writeContact(QStringLiteral("many.vcf"), card("A", "One", "1981-01-01") + card("B", "Two", "1982-01-01") +
                                                     card("C", "Three") + card("D", "Four", "1984-01-01"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("at most 2 contacts")));
        QCOMPARE(rowsOf(readContactsFolder(contactsFolder(), nullptr, 2).value()),
                 (Contacts{person("A", "One", "1981-01-01"), person("B", "Two", "1982-01-01")}));

        // A stop asked gives nothing, so that the list keeps what it shows.
        const std::atomic<bool> stop{true};
        QVERIFY(!readContactsFolder(contactsFolder(), &stop));
    }

    void capKeepsTheFirstFilesOnEveryRead()
    {
        // Files read on several threads; the cap keeps the cards of the first files by path,
        // whichever thread gets there first.
        for (int i = 0; i < 300; ++i)
            writeContact(QStringLiteral("f%1.vcf").arg(i, 3, 10, QLatin1Char('0')),
                         card(QByteArray("N" + QByteArray::number(999 - i)).constData(), "File", "1970-01-01"));
        Contacts expected;
        for (int i = 50 - 1; i >= 0; --i)
            expected.append(person(QByteArray("N" + QByteArray::number(999 - i)).constData(), "File", "1970-01-01"));
        for (int read = 0; read < 5; ++read) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("at most 50 contacts")));
            QCOMPARE(rowsOf(readContactsFolder(contactsFolder(), nullptr, 50).value()), expected);
        }
    }

    void folderHoldsUnderHostileFiles_data()
    {
        // What stands beside a good card, what the read must still list and what it says
        // on standard error.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Contacts>("rows");
        QTest::addColumn<QString>("warning");

        const Contact good = person("Gina", "Good", "1980-02-03");
        const QString tooLarge = QStringLiteral("left out of the contact list: card files over 256 MB");
        QTest::newRow("a sparse card file of 64 GB") << QStringLiteral("huge") << Contacts{good} << tooLarge;
        QTest::newRow("a link to a file of 64 GB") << QStringLiteral("link") << Contacts{good} << tooLarge;
        // The name is cut where an emoji's two halves meet: before the emoji.
        QTest::newRow("a name of 10 MB") << QStringLiteral("long")
                                         << Contacts{good, Contact{QString(1023, u'x'), QStringLiteral("Long"),
                                                                   QStringLiteral("1970-01-01")}}
                                         << QString();
        QTest::newRow("a name of 64 MB on one line")
            << QStringLiteral("line")
            << Contacts{good, Contact{QString(1024, u'x'), QStringLiteral("Line"), QStringLiteral("1970-01-01")}}
            << QString();
    }

    void folderHoldsUnderHostileFiles()
    {
        QFETCH(QString, kind);
        QFETCH(Contacts, rows);
        QFETCH(QString, warning);

        writeContact(QStringLiteral("good.vcf"), card("Gina", "Good", "1980-02-03"));
        const QString big = scratch(QStringLiteral("big"));
        if (kind == QLatin1String("huge") || kind == QLatin1String("link")) {
            const QString path = kind == QLatin1String("huge") ? contactsFolder() + QStringLiteral("/huge.vcf") : big;
            writeFile(path, {});
            QVERIFY(QFile(path).resize(qint64(64) << 30)); // sparse: no disk space taken
            if (kind == QLatin1String("link"))
                QVERIFY(QFile::link(big, contactsFolder() + QStringLiteral("/link.vcf")));
        } else if (kind == QLatin1String("long")) {
            writeContact(QStringLiteral("long.vcf"),
                         "BEGIN:VCARD\r\nN:Long;" + QByteArray(1023, 'x') +
                             QByteArray((10 << 20) / 4, '\0').replace(QByteArray(1, '\0'), "\xf0\x9f\x98\x80") +
                             ";;;\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n");
        } else {
            writeContact(QStringLiteral("line.vcf"),
                         "BEGIN:VCARD\r\nN:Line;" + QByteArray(64 << 20, 'x') + "\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n");
        }
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));

        std::optional<ContactTable> read;
        try {
            read = readContactsFolder(contactsFolder());
        } catch (...) {
            QFAIL("the read threw");
        }
        QCOMPARE(rowsOf(read.value()), rows);
    }

    void readStopsWhereverItIs_data()
    {
        // Cards around a long stretch of data; the stop is looked at every 4,096 lines and
        // every 4 MB, inside a line too, so at least this often.
        QTest::addColumn<QByteArray>("middle");
        QTest::addColumn<int>("looks");
        QByteArray lines;
        for (int i = 0; i < 20000; ++i)
            lines += "NOTE:line " + QByteArray::number(i) + "\r\n";
        QTest::newRow("many short lines") << lines << 20000 / 4096;
        QTest::newRow("one line of 40 MB") << "NOTE:" + QByteArray(40 << 20, 'x') + "\r\n" << 40 / 4;
        QByteArray folded = "N:Long;";
        for (int i = 0; i < 40; ++i)
            folded += QByteArray(1 << 20, 'x') + "\r\n ";
        QTest::newRow("a name of 40 MB, folded") << folded + "\r\n" << 40 / 4;
        QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray(20 << 20, '\0');
        for (qsizetype i = 2; i < utf16.size(); i += 2)
            utf16[i] = 'x';
        QTest::newRow("UTF-16 data of 20 MB, before its cards") << utf16 << 20 / 4;
    }

    void readStopsWhereverItIs()
    {
        QFETCH(QByteArray, middle);
        QFETCH(int, looks);
        const bool utf16 = middle.startsWith("\xFF\xFE");
        const QByteArray before = card("Ann", "Before", "1970-01-01");
        const QByteArray after = card("Al", "After", "1971-01-01");
        QByteArray data;
        if (utf16) {
            data = middle;
            for (const char c : QByteArray(before + "BEGIN:VCARD\r\n" + after))
                data += QByteArray(1, c) + '\0';
        } else {
            data = before + "BEGIN:VCARD\r\n" + middle + "END:VCARD\r\n" + after;
        }

        // Read through: every card, and how often the stop was looked at.
        int looked = 0;
        Contacts taken;
        const auto take = [&taken](Contact &&c) {
            taken.append(std::move(c));
            return true;
        };
        QVERIFY(readVCards(data, take, [&looked] { return ++looked < 0; }));
        QCOMPARE(taken.last(), person("Al", "After", "1971-01-01"));
        QVERIFY2(looked >= looks, qPrintable(QString::number(looked)));

        // Stopped at the first look, halfway and at the last: the read ends there, and the
        // card after the long stretch is never taken.
        for (const int stopAt : {1, looked / 2, looked}) {
            taken.clear();
            int n = 0;
            QVERIFY(!readVCards(data, take, [&n, stopAt] { return ++n >= stopAt; }));
            QCOMPARE(n, stopAt);
            QVERIFY(!taken.contains(person("Al", "After", "1971-01-01")));
        }
        // A stop flag set before the read: an address book gives no rows.
        const std::atomic<bool> stop{true};
        QVERIFY(!addressBookRows({data}, &stop));
    }

    void rowsAreSortedAndMergedIn_data()
    {
        QTest::addColumn<Contacts>("shown");
        QTest::addColumn<Contacts>("fresh");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<Contacts>("merged");
        QTest::addColumn<QList<qsizetype>>("newRowOfOld");

        const Contact ann = person("Ann", "Young", "1970-01-01");
        const Contact bob = person("bob", "Adams", "1980-01-01");
        const Contact bob2 = person("Bob", "Zed", "1990-01-01");
        const Contact eve = person("Eve", "Moss", "1960-01-01");
        QTest::newRow("sorted in by first name, a row shown already left out")
            << Contacts{ann, eve} << Contacts{eve, bob} << 0 << false << Contacts{ann, bob, eve}
            << QList<qsizetype>{0, 2};
        QTest::newRow("equal names: the shown row first")
            << Contacts{ann, bob} << Contacts{bob2} << 0 << false << Contacts{ann, bob, bob2} << QList<qsizetype>{0, 1};
        QTest::newRow("by last name, descending") << Contacts{ann, eve, bob} << Contacts{bob2} << 1 << true
                                                  << Contacts{bob2, ann, eve, bob} << QList<qsizetype>{1, 2, 3};
        QTest::newRow("by birthday, into an empty list") << Contacts{} << Contacts{bob2, ann, eve, bob} << 2 << false
                                                         << Contacts{eve, ann, bob, bob2} << QList<qsizetype>{};
    }

    void rowsAreSortedAndMergedIn()
    {
        QFETCH(Contacts, shown);
        QFETCH(Contacts, fresh);
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(Contacts, merged);
        QFETCH(QList<qsizetype>, newRowOfOld);

        std::vector<qsizetype> moved;
        const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
        QCOMPARE(rowsOf(mergedContacts(tableOf(shown), tableOf(fresh), column, order, &moved)), merged);
        QCOMPARE(QList<qsizetype>(moved.begin(), moved.end()), newRowOfOld);

        // A sort of many runs on many threads keeps equal rows in their order, as a plain
        // stable sort does.
        Contacts many;
        for (int i = 0; i < 35000; ++i) // more rows than one run holds
            many += merged;
        const ListCollation collation;
        std::vector<std::pair<QCollatorSortKey, qsizetype>> keyed;
        for (qsizetype i = 0; i < many.size(); ++i) {
            const Contact &c = many[i];
            keyed.emplace_back(collation.key(column == 0 ? c.firstName : column == 1 ? c.lastName : c.birthday), i);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
            const int c = a.first.compare(b.first);
            return descending ? c > 0 : c < 0;
        });
        Contacts expected;
        for (const auto &k : keyed)
            expected.append(many[k.second]);
        QCOMPARE(rowsOf(sortedContacts(tableOf(many), column, order)), expected);

        // Once the stop is set, a sort or a merge ends with no rows.
        const std::atomic<bool> stop(true);
        QVERIFY(sortedContacts(tableOf(many), column, order, nullptr, &stop).isEmpty());
        QVERIFY(
            mergedContacts(tableOf(shown), tableOf(many), column, order, nullptr, kMaxListedContacts, &stop).isEmpty());
    }

    void mergeStopsAtTheCap()
    {
        const Contacts shown{person("Ann", "A", "1970-01-01"), person("Cy", "C", "1970-01-01")};
        const Contacts fresh{person("Bo", "B", "1970-01-01"), person("Di", "D", "1970-01-01")};
        qsizetype leftOut = 0;
        QCOMPARE(rowsOf(mergedContacts(tableOf(shown), tableOf(fresh), 0, Qt::AscendingOrder, nullptr, 3, nullptr,
                                       &leftOut)),
                 (Contacts{person("Ann", "A", "1970-01-01"), person("Bo", "B", "1970-01-01"),
                           person("Cy", "C", "1970-01-01")}));
        QCOMPARE(leftOut, 1);
    }

    void keptRowsAreTheFirstBySourceOrder()
    {
        // Sources with repeats among and within them, kept in one pass: the same rows, in
        // the same order, as each source merged into those before it.
        QRandomGenerator random(7);
        const auto someRows = [&random](int count) {
            Contacts rows;
            for (int i = 0; i < count; ++i)
                rows.append(Contact{QStringLiteral("N%1").arg(random.bounded(30)),
                                    QStringLiteral("L%1").arg(random.bounded(3)),
                                    QStringLiteral("1970-01-%1").arg(1 + random.bounded(2), 2, 10, QLatin1Char('0'))});
            return rows;
        };
        for (int round = 0; round < 40; ++round) {
            std::vector<std::shared_ptr<const ContactTable>> sources;
            for (int s = 0; s < 5; ++s)
                sources.push_back(s == 2 ? nullptr
                                         : std::make_shared<const ContactTable>(tableOf(someRows(random.bounded(40)))));
            const qsizetype cap = std::array<qsizetype, 4>{1, 10, 50, 1000}[size_t(round % 4)];
            const int column = round % 3;
            const Qt::SortOrder order = round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
            ContactTable bySource;
            ContactTable arrived; // as the list may show them: the sources merged last first
            for (const auto &source : sources)
                if (source)
                    bySource = mergedContacts(bySource, *source, column, order, nullptr, cap);
            for (auto source = sources.rbegin(); source != sources.rend(); ++source)
                if (*source)
                    arrived = mergedContacts(arrived, **source, column, order, nullptr, cap);

            std::vector<qsizetype> newRowOfOld;
            const ContactTable kept = firstRowsBySource(sources, cap, column, order, arrived, &newRowOfOld);
            QCOMPARE(rowsOf(kept), rowsOf(bySource));
            // Each row shown is found where it went, or nowhere when it is not kept.
            QCOMPARE(qsizetype(newRowOfOld.size()), arrived.size());
            const Contacts keptRows = rowsOf(kept);
            for (qsizetype r = 0; r < arrived.size(); ++r) {
                const qsizetype to = newRowOfOld[size_t(r)];
                if (to >= 0)
                    QCOMPARE(kept.contact(to), arrived.contact(r));
                else
                    QVERIFY(!keptRows.contains(arrived.contact(r)));
            }

            // The sources come in one by one, in an order of their own, and as each comes
            // those in are cut to the rows source order may keep of them. Once all are in,
            // the same rows are kept of them; and they hold at most cap distinct rows, and
            // past the cap no row in two sources.
            std::vector<size_t> comes{0, 1, 3, 4};
            QRandomGenerator shuffled{quint32(round)};
            std::shuffle(comes.begin(), comes.end(), shuffled);
            std::vector<std::shared_ptr<const ContactTable>> in(sources.size());
            for (const size_t s : comes) {
                in[s] = sources[s];
                in = keepableRows(in, cap);
            }
            QCOMPARE(rowsOf(firstRowsBySource(in, cap, column, order, ContactTable())), rowsOf(bySource));
            Contacts distinct;
            qsizetype rows = 0;
            bool inTwo = false;
            for (const auto &source : in) {
                const Contacts before = distinct;
                for (qsizetype r = 0; source && r < source->size(); ++r, ++rows) {
                    inTwo = inTwo || before.contains(source->contact(r));
                    if (!distinct.contains(source->contact(r)))
                        distinct.append(source->contact(r));
                }
            }
            QVERIFY2(distinct.size() <= cap, qPrintable(QString::number(distinct.size())));
            QVERIFY(rows <= cap || !inTwo);
        }
        const std::atomic<bool> stop{true};
        QVERIFY(firstRowsBySource({std::make_shared<const ContactTable>(tableOf(someRows(10)))}, 5, 0,
                                  Qt::AscendingOrder, ContactTable(), nullptr, &stop)
                    .isEmpty());
    }

    void mergeOrdersAsTheSortInThePlainLocale()
    {
        // Names whose order differs between code units and code points (U+FFFD, which bad
        // UTF-8 becomes, and emoji), cases and accents: the rows merged in land where a
        // sort of all rows puts them.
        QLocale::setDefault(QLocale::c());
        const QStringList names{QStringLiteral("\uFFFD(ken"),
                                QStringLiteral("\U0001F600 Smile"),
                                QStringLiteral("zoë"),
                                QStringLiteral("Zoe"),
                                QStringLiteral("émile"),
                                QStringLiteral("Émile"),
                                QString(),
                                QStringLiteral("\U0001D504lpha"),
                                QStringLiteral("\uFB01 ligature"),
                                QStringLiteral("ANNA"),
                                QStringLiteral("anna"),
                                QStringLiteral("\u00DFa"),
                                QStringLiteral("ssa")};
        Contacts shown;
        Contacts fresh;
        for (qsizetype i = 0; i < names.size(); ++i)
            (i % 2 ? fresh : shown).append(Contact{names[i], QString::number(i), QStringLiteral("2000-01-01")});
        for (const bool descending : {false, true}) {
            const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
            const ContactTable shownRows = sortedContacts(tableOf(shown), 0, order);
            const Contacts merged = rowsOf(mergedContacts(shownRows, tableOf(fresh), 0, order));
            const Contacts sorted = rowsOf(sortedContacts(tableOf(rowsOf(shownRows) + fresh), 0, order));
            QCOMPARE(merged, sorted);
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void unreadableFolderKeepsTheList()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        fill();
        QDir(contactsFolder()).removeRecursively();
        writeFile(contactsFolder(), "not a folder");
        QVERIFY(!readContactsFolder(contactsFolder()));
        fill();
        QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));

        // A folder that is gone has no contacts.
        QFile::remove(contactsFolder());
        fill();
        QCOMPARE(rowsOf(list()), Contacts{});
    }

    void backgroundReadOvertakenByARefreshIsDropped()
    {
        test::stopApplication();
        writeContact(QStringLiteral("old.vcf"), card("Zoe", "Adams", "1980-01-02"));
        test::startApplication(); // starts the background read of the folder
        QVERIFY(QFile::remove(contactsFolder() + QStringLiteral("/old.vcf")));
        writeContact(QStringLiteral("new.vcf"), card("Amy", "Clark", "1990-03-04"));
        fill(); // "Refresh list" before the background read reports
        const Contacts expected{person("Amy", "Clark", "1990-03-04")};
        QCOMPARE(rowsOf(list()), expected);
        QTest::qWait(200);
        QCOMPARE(rowsOf(list()), expected);
    }

    void listIsFilledFilteredAndSortedWhenTheWindowOpens()
    {
        test::stopApplication();
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        writeContact(QStringLiteral("2.vcf"), card("Bob", "Brown"));
        writeContact(QStringLiteral("3.vcf"), card("Amy", "Clark", "1990-03-04"));
        test::startApplication();

        // The window opens at once; its folder is read in the background.
        Listbox &l = list();
        QTRY_COMPARE(rowsOf(l), (Contacts{person("Amy", "Clark", "1990-03-04"), person("Zoe", "Adams", "1980-01-02")}));
        for (const auto &[column, heading] : {std::pair(0, "First name"), {1, "Last name"}, {2, "Birthday"}})
            QCOMPARE(l.model()->headerData(column, Qt::Horizontal).toString(), QString::fromLatin1(heading));
        QCOMPARE(l.horizontalHeader()->sortIndicatorSection(), 0);

        // "*,*,100": two shares of what the 100-pixel Birthday column leaves.
        QHeaderView *h = l.horizontalHeader();
        QCOMPARE(h->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(h->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(h->sectionResizeMode(2), QHeaderView::Fixed);
        QCOMPARE(h->sectionSize(2), 100);
        QVERIFY(qAbs(h->sectionSize(0) - h->sectionSize(1)) <= 1);
        QCOMPARE(l.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(l.showGrid());
        QCOMPARE(l.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // The user sorts by last name: its first click sorts descending.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        QTRY_COMPARE(contacts().model().sortOrder(), Qt::DescendingOrder);
        QCOMPARE(contacts().model().sortColumn(), 1);
        QCOMPARE(rowsOf(l).first().lastName, QStringLiteral("Clark"));
        // The next click ascends.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
        QTRY_COMPARE(rowsOf(l).first().lastName, QStringLiteral("Adams"));
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void refreshShowsNewContactsAndKeepsTheFields()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        fill();
        QVERIFY(window().Listbox1_CellClick(0, 0, 3, 4) == false);
        list().selectRow(0);

        writeContact(QStringLiteral("2.vcf"), card("Amy", "Clark", "1990-03-04"));
        QTest::mouseClick(window().control<BevelButton>(QStringLiteral("BevelButton1")), Qt::LeftButton);
        // The list is read in the background: the old rows stay until the new are there.
        QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));

        QTRY_COMPARE(rowsOf(list()),
                     (Contacts{person("Amy", "Clark", "1990-03-04"), person("Zoe", "Adams", "1980-01-02")}));
        QVERIFY(!list().selectionModel()->hasSelection());
        QCOMPARE(textOf("bioName"), QStringLiteral("Zoe Adams"));
        QCOMPARE(App::instance().yearOfBirth, 1980);
    }

    void clickTakesNameBirthdayAndAge()
    {
        writeContact(QStringLiteral("1.vcf"), card("Maria", "Rossi", "1975-03-08") + card("", "Curie", "1867-11-07"));
        fill();
        QCOMPARE(rowsOf(list()).last(), person("Maria", "Rossi", "1975-03-08"));

        // A real click on the row's cell.
        Listbox &l = list();
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualRect(l.model()->index(1, 2)).center());

        App &app = App::instance();
        QCOMPARE(textOf("bioName"), QStringLiteral("Maria Rossi"));
        QCOMPARE(textOf("birthDateLong"), longDate(1975, 3, 8));
        QCOMPARE(app.dayOfBirth, 8);
        QCOMPARE(app.monthOfBirth, 3);
        QCOMPARE(app.yearOfBirth, 1975);
        const int age = int(QDate(1975, 3, 8).daysTo(kToday));
        QCOMPARE(app.daysOfLife, age);
        QCOMPARE(textOf("days"), QString::number(age) + QStringLiteral(" days old"));
        QVERIFY(goEnabled());
        QCOMPARE(app.bioName, QString()); // taken at "Go!" or a double-click

        // No first name: the name starts with the blank.
        window().Listbox1_CellClick(0, 1, 0, 0);
        QCOMPARE(textOf("bioName"), QStringLiteral(" Curie"));
        QCOMPARE(app.yearOfBirth, 1867);
    }

    void doubleClickChartsOnlyAValidAge()
    {
        writeContact(QStringLiteral("1.vcf"),
                     card("Future", "Kid", "2030-01-01") + card("Maria", "Rossi", "1975-03-08"));
        fill();

        window().Listbox1_CellClick(0, 0, 0, 0);
        QCOMPARE(textOf("days"), QStringLiteral("Date range error!"));
        QVERIFY(!goEnabled());
        window().Listbox1_DoubleClick();
        QVERIFY(!openInstance<bioWIn>());

        window().Listbox1_CellClick(1, 0, 0, 0);
        window().Listbox1_DoubleClick();
        bioWIn *chart = openInstance<bioWIn>();
        QVERIFY(chart);
        QCOMPARE(App::instance().bioName, QStringLiteral("Maria Rossi"));
        QCOMPARE(chart->control<StaticText>(QStringLiteral("name"))->text(), QStringLiteral("Maria Rossi"));
        QCOMPARE(App::instance().daysOfLife, int(QDate(1975, 3, 8).daysTo(kToday)));
    }

    void handlersWithoutTheListDoNothing()
    {
        // A window whose list is not there must not fail.
        dataWIn &w = window();
        delete w.control<Listbox>(QStringLiteral("Listbox1"));
        w.readAddressBook();
        QCOMPARE(w.Listbox1_CellClick(0, 0, 0, 0), false);
        QCOMPARE(w.Listbox1_CellClick(-1, 0, 0, 0), false);
        w.Listbox1_DoubleClick();
    }

    void keyboardTakesTheContactItSelects()
    {
        const char *const names[] = {"Ada", "Bea", "Cy",  "Di",  "Eve", "Fay",  "Gus", "Hal",  "Ida",
                                     "Jo",  "Kim", "Lou", "Max", "Ned", "Olga", "Pia", "Quin", "Rob",
                                     "Sue", "Tom", "Uma", "Vic", "Wes", "Xia",  "Yul", "Zed"};
        QByteArray cards;
        for (int i = 0; i < int(std::size(names)); ++i)
            cards += card(names[i], "Test", QByteArray(QByteArray::number(1950 + i) + "-01-02").constData());
        writeContact(QStringLiteral("all.vcf"), cards);
        fill();

        // Real key presses on the list; each selects a row, and the row's contact is taken
        // as a click on it takes it.
        Listbox &l = list();
        const auto press = [&l](Qt::Key key) { QTest::keyClick(&l, key); };
        const auto takenIsSelected = [&] {
            return textOf("bioName") == rowsOf(l).value(l.selectedRow()).firstName + QStringLiteral(" Test");
        };
        press(Qt::Key_Home);
        QCOMPARE(textOf("bioName"), QStringLiteral("Ada Test"));
        press(Qt::Key_End);
        QCOMPARE(textOf("bioName"), QStringLiteral("Zed Test"));
        QCOMPARE(App::instance().yearOfBirth, 1975);
        QCOMPARE(textOf("birthDateLong"), longDate(1975, 1, 2));
        press(Qt::Key_Up);
        QCOMPARE(textOf("bioName"), QStringLiteral("Yul Test"));
        press(Qt::Key_Home);
        QCOMPARE(textOf("bioName"), QStringLiteral("Ada Test"));
        press(Qt::Key_Down);
        QCOMPARE(textOf("bioName"), QStringLiteral("Bea Test"));
        press(Qt::Key_PageDown);
        QVERIFY(l.selectedRow() > 1);
        QVERIFY(takenIsSelected());
        press(Qt::Key_PageUp);
        QVERIFY(takenIsSelected());
        QTest::keyClicks(&l, QStringLiteral("ol"));
        QCOMPARE(textOf("bioName"), QStringLiteral("Olga Test"));
        QCOMPARE(App::instance().yearOfBirth, 1964);
        QCOMPARE(App::instance().daysOfLife, int(QDate(1964, 1, 2).daysTo(kToday)));

        // Return charts the contact selected.
        press(Qt::Key_Return);
        bioWIn *chart = openInstance<bioWIn>();
        QVERIFY(chart);
        QCOMPARE(App::instance().bioName, QStringLiteral("Olga Test"));
    }

    // Typing finds a name in the column the list is sorted by, whichever cell a click,
    // Home or End made current.
    void typingSearchesTheSortedColumn_data()
    {
        QTest::addColumn<int>("sortedColumn");
        QTest::addColumn<QString>("before"); // "End", or the text of a cell to click
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("End, then b") << 0 << "End"
                                     << "b"
                                     << "Bert Cole";
        QTest::newRow("click on a last name, then z") << 0 << "Cole"
                                                      << "z"
                                                      << "Zoe Able";
        QTest::newRow("click on a birthday, then an") << 0 << "1990-02-02"
                                                      << "an"
                                                      << "Anna Zed";
        QTest::newRow("by last name: click on a first name, then a") << 1 << "Anna"
                                                                     << "a"
                                                                     << "Zoe Able";
        QTest::newRow("by last name: End, then c") << 1 << "End"
                                                   << "c"
                                                   << "Bert Cole";
    }

    void typingSearchesTheSortedColumn()
    {
        QFETCH(int, sortedColumn);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        writeContact(QStringLiteral("1.vcf"), card("Anna", "Zed", "1980-01-01") + card("Bert", "Cole", "1990-02-02") +
                                                  card("Zoe", "Able", "1985-03-03"));
        fill();
        Listbox &l = list();
        if (sortedColumn != 0) {
            l.horizontalHeader()->setSortIndicator(sortedColumn, Qt::AscendingOrder);
            QTRY_COMPARE(rowsOf(l).first().lastName, QStringLiteral("Able"));
        }

        // The list takes a current cell, in the first column, as it takes the focus.
        l.setCurrentIndex(l.model()->index(0, 0));
        if (before == u"End") {
            QTest::keyClick(&l, Qt::Key_End);
            QCOMPARE(l.currentIndex().column(), 0); // the column stays
        } else {
            QModelIndex clicked;
            for (int r = 0; r < l.rowCount(); ++r)
                for (int c = 0; c < l.columnCount(); ++c)
                    if (l.model()->index(r, c).data().toString() == before)
                        clicked = l.model()->index(r, c);
            QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualRect(clicked).center());
            QCOMPARE(l.currentIndex(), clicked);
        }
        QTest::keyClicks(&l, typed);
        QCOMPARE(textOf("bioName"), taken);
        const Contact selected = rowsOf(l).value(l.selectedRow());
        QCOMPARE(selected.firstName + u' ' + selected.lastName, taken);
    }

    // A long name shows its start in the name field, and ends in "…" in the chart.
    void longNameShowsItsStart()
    {
        const QString first = QStringLiteral("Maximiliana");
        const QString last = QStringLiteral("Konstantinopolitanische-Donaudampfschifffahrtsgesellschaft");
        writeContact(QStringLiteral("1.vcf"), card("Maximiliana", last.toUtf8().constData(), "1980-01-01"));
        fill();
        Listbox &l = list();
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualRect(l.model()->index(0, 1)).center());
        auto *field = window().control<EditField>(QStringLiteral("bioName"));
        QCOMPARE(field->text(), first + u' ' + last);
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
        QCOMPARE(field->cursorPosition(), 0);

        window().goBio();
        auto *name = bioWIn::instance().control<StaticText>(QStringLiteral("name"));
        QVERIFY2(name->text().startsWith(first + u' ') && name->text().endsWith(u'…'), qPrintable(name->text()));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());
    }

    void gnomeContactsJoinWhenTheExportEnds()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02") + card("Bob", "Brown", "1985-01-01"));
        GnomeContactsExport::setExportProgramForTesting(standInExport(
            card("Amy", "Clark", "1990-03-04") + card("Bob", "Brown", "1985-01-01") + card("No", "Birthday"),
            "sleep 0.3\n%1"));
        fill();

        // The folder is listed first, before the export is over.
        QCOMPARE(rowsOf(list()),
                 (Contacts{person("Bob", "Brown", "1985-01-01"), person("Zoe", "Adams", "1980-01-02")}));
        QTRY_COMPARE(rowsOf(list()).size(), 3);
        QCOMPARE(rowsOf(list()), (Contacts{person("Amy", "Clark", "1990-03-04"), person("Bob", "Brown", "1985-01-01"),
                                           person("Zoe", "Adams", "1980-01-02")}));
        QTRY_VERIFY(!window().findChild<GnomeContactsExport *>());

        // Sorted in by the column the user sorts by; the selection stays on its contact.
        GnomeContactsExport::setExportProgramForTesting(
            standInExport(card("Yan", "Able", "1970-01-01"), "sleep 0.3\n%1"));
        fill();
        list().sortByColumn(1, Qt::AscendingOrder);
        QTRY_COMPARE(contacts().model().sortColumn(), 1);
        list().selectRow(1);
        QCOMPARE(rowsOf(list()).value(list().selectedRow()), person("Bob", "Brown", "1985-01-01"));
        QTRY_COMPARE(rowsOf(list()).size(), 3);
        QCOMPARE(rowsOf(list()).first(), person("Yan", "Able", "1970-01-01"));
        QCOMPARE(rowsOf(list()).value(list().selectedRow()), person("Bob", "Brown", "1985-01-01"));
    }

    void refreshDuringAMergeKeepsWhatComesNext()
    {
        // A large book merged into many rows, which takes a while; "Refresh list" is
        // pressed just after the merge began, and a heading is clicked. The new fill's
        // folder is gone and its book small: both are over before the merge of the older
        // fill ends.
        writeContact(QStringLiteral("many.vcf"), numberedCards("Folder", "Many", 200000));
        const QString dir = scratch(QStringLiteral("books"));
        writeFile(dir + QStringLiteral("/large.vcf"), numberedCards("Book", "Large", 200000));
        writeFile(dir + QStringLiteral("/small.vcf"), card("Amy", "Clark", "1990-03-04") +
                                                          card("Bob", "Young", "1985-01-01") +
                                                          card("Cy", "Moss", "1991-05-06"));
        // The large book comes once the folder is listed and the gate is open; the next
        // export prints the small one.
        const QString program = scratch(QStringLiteral("addressbook-export"));
        writeFile(program,
                  "#!/bin/sh\ncd '" + dir.toUtf8() +
                      "'\n[ \"$1\" = --list-addressbook-folders ] && exit 0\n"
                      "if [ -e second ]; then cat small.vcf; exit 0; fi\n"
                      "i=0; while [ ! -e gate ] && [ $i -lt 3000 ]; do sleep 0.02; i=$((i+1)); done\n"
                      "touch second\ncat large.vcf\n",
                  true);
        GnomeContactsExport::setExportProgramForTesting(program);
        GnomeContactsExport::setTimeLimitForTesting(60000);
        window().readAddressBook();
        QTRY_VERIFY_WITH_TIMEOUT(!contacts().isReadingFolder(), 60000);
        QCOMPARE(list().rowCount(), 200000);
        auto *firstExport = window().findChild<GnomeContactsExport *>();
        QVERIFY(firstExport);
        bool pressed = false;
        connect(firstExport, &GnomeContactsExport::bookRead, this, [&] {
            QMetaObject::invokeMethod(
                this,
                [&] {
                    pressed = true;
                    QDir(contactsFolder()).removeRecursively();
                    QTest::mouseClick(window().control<BevelButton>(QStringLiteral("BevelButton1")), Qt::LeftButton);
                    QHeaderView *h = list().horizontalHeader();
                    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
                },
                Qt::QueuedConnection);
        });
        writeFile(dir + QStringLiteral("/gate"), {});
        QTRY_VERIFY_WITH_TIMEOUT(pressed, 60000);

        // The new fill's book is sorted in, by last name, descending, as the click asked.
        const Contacts expected{person("Bob", "Young", "1985-01-01"), person("Cy", "Moss", "1991-05-06"),
                                person("Amy", "Clark", "1990-03-04")};
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(list()), expected, 10000);
        QCOMPARE(contacts().model().sortColumn(), 1);
        QCOMPARE(contacts().model().sortOrder(), Qt::DescendingOrder);
        QCOMPARE(list().horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(list().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void hangingExportsDoNotHoldTheSorts()
    {
        // Two books whose export hangs, on a machine with two cores: a click on a heading
        // still sorts at once.
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(2);
        const auto restore = qScopeGuard([threads] { QThreadPool::globalInstance()->setMaxThreadCount(threads); });
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02") + card("Amy", "Clark", "1990-03-04"));
        const QString program = scratch(QStringLiteral("addressbook-export"));
        writeFile(
            program,
            "#!/bin/sh\ncase \"$1\" in\n--list-addressbook-folders) printf '\"a\",\"A\",1\\n\"b\",\"B\",1\\n' ;;\n"
            "*) exec sleep 30 ;;\nesac\n",
            true);
        GnomeContactsExport::setExportProgramForTesting(program);
        // A sort held by the exports would wait for their time limit, far past kHangMs.
        GnomeContactsExport::setTimeLimitForTesting(4 * kHangMs);
        fill();
        QTest::qWait(300); // the books' exports are under way

        QElapsedTimer timer;
        timer.start();
        list().sortByColumn(1, Qt::AscendingOrder);
        QTRY_COMPARE_WITH_TIMEOUT(contacts().model().sortColumn(), 1, 2 * kHangMs);
        QVERIFY2(timer.elapsed() < 2 * kHangMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(rowsOf(list()).first().lastName, QStringLiteral("Adams"));
        QVERIFY(window().findChild<GnomeContactsExport *>()->isRunning());
    }

    void everyAddressBookIsRead_data()
    {
        // The stand-in tool lists its books and prints each (see addressBooksTool).
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<Contacts>("rows");

        const Contacts folder{person("Zoe", "Adams", "1980-01-02")};
        const Contact amy = person("Amy", "Clark", "1990-03-04");
        const Contact annZed = person("Ann", "Zed", "1971-01-01");
        const Contact wes = person("Wes", "Work", "1979-05-06");
        QTest::newRow("two good books sharing a contact, one failing")
            << QByteArray("\"quick\",\"Personal\",2\n\"later\",\"Work\",2\n\"fails\",\"B, \"old\"\",0\n")
            << Contacts{amy, annZed, wes, folder[0]};
        QTest::newRow("a tool that lists no books: the default one")
            << QByteArray("") << Contacts{person("Dee", "Default", "1977-07-07"), folder[0]};
        // Given as the tool's first argument, the id would be its option.
        QTest::newRow("an id shaped like an option is passed after \"--\"")
            << QByteArray("\"--output=stolen.vcf\",\"Odd\",1\n")
            << Contacts{person("Otto", "Option", "1966-06-06"), folder[0]};
    }

    void everyAddressBookIsRead()
    {
        QFETCH(QByteArray, listing);
        QFETCH(Contacts, rows);
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        GnomeContactsExport::setExportProgramForTesting(addressBooksTool(listing));
        // No book here hangs: only a hang of the program reaches either limit.
        GnomeContactsExport::setTimeLimitForTesting(60000);
        fill();
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<GnomeContactsExport *>(), 30000);
        QTRY_COMPARE(rowsOf(list()), rows);
    }

    void quickBooksAreShownAtOnce_data()
    {
        // Books that print at once, fail, hang and print many cards, in every place of the
        // listing; the hanging one runs on past the end of the test.
        QTest::addColumn<QStringList>("books");
        QStringList books{QStringLiteral("quick"), QStringLiteral("fails"), QStringLiteral("hangs"),
                          QStringLiteral("huge"), QStringLiteral("later")};
        for (int i = 0; i < books.size(); ++i) {
            QTest::newRow(qPrintable(books.join(u','))) << books;
            books.move(0, books.size() - 1);
        }
    }

    void quickBooksAreShownAtOnce()
    {
        QFETCH(QStringList, books);
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        QByteArray listing;
        for (const QString &book : books)
            listing += '"' + book.toUtf8() + "\",\"" + book.toUtf8() + "\",1\n";
        GnomeContactsExport::setExportProgramForTesting(addressBooksTool(listing));
        GnomeContactsExport::setTimeLimitForTesting(60000);
        fill();

        // The folder, Amy Clark (in two books), Ann Zed, Wes Work and the huge book's cards.
        QTRY_COMPARE_WITH_TIMEOUT(list().rowCount(), 4 + kHugeBookCards, 10000);
        const Contacts shown = rowsOf(list());
        for (const Contact &c : {person("Zoe", "Adams", "1980-01-02"), person("Amy", "Clark", "1990-03-04"),
                                 person("Ann", "Zed", "1971-01-01"), person("Wes", "Work", "1979-05-06")})
            QVERIFY2(shown.contains(c), qPrintable(c.firstName + u' ' + c.lastName));
        const GnomeContactsExport *job = window().findChild<GnomeContactsExport *>();
        QVERIFY(job && job->isRunning()); // the hanging book still holds its export
    }

    void rowsPastTheCapAreKeptBySourceOrder()
    {
        // A cap of 3 rows: the folder's 2, then the first card of the book listed first,
        // which is read last.
        ContactList::setRowCapForTesting(3);
        const auto restore = qScopeGuard([] { ContactList::setRowCapForTesting(0); });
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02") + card("Yan", "Able", "1970-01-01"));
        GnomeContactsExport::setExportProgramForTesting(
            addressBooksTool("\"later\",\"Slow\",2\n\"quick\",\"Quick\",1\n\"fails\",\"F\",0\n"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("at most 3 contacts")));
        fill();
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<GnomeContactsExport *>(), 10000);
        QTRY_COMPARE(rowsOf(list()), (Contacts{person("Ann", "Zed", "1971-01-01"), person("Yan", "Able", "1970-01-01"),
                                               person("Zoe", "Adams", "1980-01-02")}));
    }

    void listPastTheCapIsMadeAnewOnlyWhenRowsWouldChange_data()
    {
        // The cap, the folder's cards, the books listed, the contact selected once the
        // folder is shown, the rows in the end, and how often the rows were put in place
        // (the folder's, each book's merge and a rebuild; -1: as the books' timing has it).
        QTest::addColumn<int>("cap");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<Contact>("selected");
        QTest::addColumn<Contacts>("rows");
        QTest::addColumn<int>("resets");
        QTest::addColumn<QStringList>("warnings");
        const Contact zoe = person("Zoe", "Adams", "1980-01-02");
        const Contact yan = person("Yan", "Able", "1970-01-01");
        const Contact amy = person("Amy", "Clark", "1990-03-04");
        // The book listed first is read last: its rows left out make way for them.
        QTest::newRow("a book lost rows to one listed after it")
            << 3 << card("Zoe", "Adams", "1980-01-02") + card("Yan", "Able", "1970-01-01")
            << QByteArray("\"later\",\"Slow\",2\n\"quick\",\"Q\",1\n") << zoe
            << Contacts{person("Ann", "Zed", "1971-01-01"), yan, zoe} << -1
            << QStringList{QStringLiteral("at most 3 contacts")};
        QTest::newRow("the folder alone fills the list")
            << 2
            << card("Zoe", "Adams", "1980-01-02") + card("Yan", "Able", "1970-01-01") + card("Xia", "Xu", "1975-01-01")
            << QByteArray("\"quick\",\"Q\",1\n") << yan << Contacts{yan, zoe} << 2
            << QStringList{QStringLiteral("at most 2 contacts: the rest"),
                           QStringLiteral("at most 2 contacts: the rest of the address books")};
        QTest::newRow("more rows than the cap, but repeats")
            << 2 << card("Amy", "Clark", "1990-03-04") + card("Yan", "Able", "1970-01-01")
            << QByteArray("\"quick\",\"Q\",1\n") << yan << Contacts{amy, yan} << 2 << QStringList{};
    }

    void listPastTheCapIsMadeAnewOnlyWhenRowsWouldChange()
    {
        QFETCH(int, cap);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, listing);
        QFETCH(Contact, selected);
        QFETCH(Contacts, rows);
        QFETCH(int, resets);
        QFETCH(QStringList, warnings);
        ContactList::setRowCapForTesting(cap);
        const auto restore = qScopeGuard([] { ContactList::setRowCapForTesting(0); });
        writeContact(QStringLiteral("1.vcf"), folder);
        GnomeContactsExport::setExportProgramForTesting(addressBooksTool(listing));
        for (const QString &warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QSignalSpy reset(&contacts().model(), &QAbstractItemModel::modelReset);
        fill();
        const qsizetype row = rowsOf(list()).indexOf(selected);
        QVERIFY(row >= 0);
        list().selectRow(int(row));

        waitForTheBooks();

        QCOMPARE(rowsOf(list()), rows);
        const QModelIndexList selection = list().selectionModel()->selectedRows();
        QCOMPARE(selection.size(), 1);
        QCOMPARE(rowsOf(list()).value(selection.first().row()), selected);
        QCOMPARE(list().currentIndex().row(), selection.first().row());
        if (resets >= 0)
            QCOMPARE(reset.size(), resets);
    }

    void fillPastTheCapSaysSoOnceAndLetsTheFolderGo()
    {
        // A cap of 1 row, the folder's: each of three books leaves rows out, and the list
        // says so once a fill. Once the books are in, the folder's rows are held nowhere
        // but where they are shown.
        ContactList::setRowCapForTesting(1);
        const auto restore = qScopeGuard([] { ContactList::setRowCapForTesting(0); });
        static int told = 0;
        static QtMessageHandler previous = nullptr;
        told = 0;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text.contains(QLatin1String("holds at most 1 contacts")))
                ++told;
            else
                previous(type, context, text);
        });
        const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(previous); });
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        GnomeContactsExport::setExportProgramForTesting(
            addressBooksTool("\"quick\",\"Q\",1\n\"later\",\"L\",1\n\"huge\",\"H\",1\n"));
        GnomeContactsExport::setTimeLimitForTesting(60000);
        for (int fills = 1; fills <= 2; ++fills) {
            // The first rows a fill shows are the folder's.
            std::weak_ptr<const ContactTable> folderRows;
            bool folderShown = false;
            const QMetaObject::Connection shown =
                connect(&contacts().model(), &QAbstractItemModel::modelReset, this, [&] {
                    if (!std::exchange(folderShown, true))
                        folderRows = contacts().model().rows();
                });
            fill();
            waitForTheBooks();
            disconnect(shown);
            QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));
            QCOMPARE(told, fills);
            QVERIFY(folderShown);
            QTRY_VERIFY(folderRows.expired()); // once the finished jobs are deleted
        }
    }

    void hostileListingsAreBounded_data()
    {
        // A listing, the books it leaves to export and what standard error says.
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("books");
        QTest::addColumn<QString>("warning");
        QByteArray thousands;
        for (int i = 0; i < 3000; ++i)
            thousands += "\"book" + QByteArray::number(i) + "\",\"Book\",1\n";
        QTest::newRow("thousands of books: the first read")
            << thousands << int(GnomeContactsExport::kMaxAddressBooks)
            << QStringLiteral("lists more than 100 address books: the contact list reads the first 100");
        QRandomGenerator random(24);
        QByteArray noise(2 << 20, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char(random.bounded(256));
        noise.replace('"', '\''); // no id to be read: the ids of a listing cut short are kept
        QTest::newRow("megabytes of random bytes: too long a listing, the default book")
            << noise << 1 << QStringLiteral("printed more than 1 MB");
    }

    void hostileListingsAreBounded()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, books);
        QFETCH(QString, warning);
        // Each export notes how many run beside it, and prints a card named by its book.
        const QString dir = scratch(QStringLiteral("books"));
        writeFile(dir + QStringLiteral("/listing"), listing);
        QDir().mkpath(dir + QStringLiteral("/running"));
        const QString program = scratch(QStringLiteral("addressbook-export"));
        writeFile(program,
                  "#!/bin/sh\ncd '" + dir.toUtf8() +
                      "'\n[ \"$1\" = --list-addressbook-folders ] && exec cat listing\n"
                      "touch running/$$; ls running | wc -l >> beside; sleep 0.05; rm running/$$\n"
                      "printf 'BEGIN:VCARD\\r\\nN:Book;%s;;;\\r\\nBDAY:1970-01-01\\r\\nEND:VCARD\\r\\n' \"$2\"\n",
                  true);
        GnomeContactsExport::setExportProgramForTesting(program);
        GnomeContactsExport::setTimeLimitForTesting(60000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        fill();
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<GnomeContactsExport *>(), 30000);
        QTRY_COMPARE(list().rowCount(), books);
        QFile beside(dir + QStringLiteral("/beside"));
        QVERIFY(beside.open(QIODevice::ReadOnly));
        const QList<QByteArray> counts = beside.readAll().split('\n');
        QCOMPARE(counts.size() - 1, books);
        for (const QByteArray &count : counts)
            QVERIFY2(count.trimmed().toInt() <= GnomeContactsExport::kExportsAtOnce, count.constData());
    }

    void failedExportKeepsTheFolder_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("fails") << QByteArray("%1\nexit 1");
        QTest::newRow("crashes") << QByteArray("%1\nkill -9 $$");
        QTest::newRow("runs past the time limit") << QByteArray("%1\nexec sleep 30");
        QTest::newRow("prints nothing") << QByteArray("exit 0");
    }

    void failedExportKeepsTheFolder()
    {
        QFETCH(QByteArray, script);
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        GnomeContactsExport::setExportProgramForTesting(standInExport(card("Amy", "Clark", "1990-03-04"), script));
        GnomeContactsExport::setTimeLimitForTesting(500);
        QElapsedTimer timer;
        timer.start();
        fill();
        QTRY_VERIFY(!window().findChild<GnomeContactsExport *>());
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));
    }

    // A tool hangs once it prints nothing for the time limit; one that keeps printing has
    // more, up to kLongestRunLimits time limits from its own start.
    void timeLimitCountsFromTheLastOutput_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<bool>("exported");
        const QByteArray card = "printf 'BEGIN:VCARD\\r\\nN:Steady;Sam;;;\\r\\nBDAY:1980-01-01\\r\\nEND:VCARD\\r\\n'";
        QTest::newRow("prints steadily for longer than the limit")
            << "i=0; while [ $i -lt 15 ]; do " + card + "; sleep 0.2; i=$((i+1)); done" << 2000 << true;
        QTest::newRow("prints, then hangs") << card + "; exec sleep 30" << 300 << false;
        QTest::newRow("prints without end") << QByteArray("while :; do printf x; sleep 0.05; done") << 300 << false;
    }

    void timeLimitCountsFromTheLastOutput()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, timeLimitMs);
        QFETCH(bool, exported);
        const QString program = scratch(QStringLiteral("tool"));
        writeFile(program, "#!/bin/sh\n" + script + "\n", true);
        ExportLimits limits;
        limits.timeLimitMs = timeLimitMs;
        ExportToolRun run(program, {QStringLiteral("book")}, limits);
        std::optional<std::optional<ExportOutput>> output;
        connect(&run, &ExportToolRun::finished, this, [&output](const std::optional<ExportOutput> &o) { output = o; });
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(output, 20000);
        QCOMPARE(bool(*output), exported);
        QCOMPARE(run.outcome(), exported ? ExportToolRun::Outcome::Exported : ExportToolRun::Outcome::TimedOut);
        if (exported)
            QCOMPARE(output->value().join().count("BEGIN:VCARD"), 15);
    }

    void exportOutputIsCapped()
    {
        // A tool that prints without end is cut off at the cap, and its book left out.
        const QString program = scratch(QStringLiteral("endless"));
        writeFile(program, "#!/bin/sh\nexec timeout 30 yes BEGIN:VCARD\n", true);
        ExportLimits limits;
        limits.maxBytes = 1 << 20;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("more than 1 MB")));
        ExportToolRun run(program, {QStringLiteral("book")}, limits);
        std::optional<std::optional<ExportOutput>> output;
        connect(&run, &ExportToolRun::finished, this, [&output](const std::optional<ExportOutput> &o) { output = o; });
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(output, 5000);
        QVERIFY(!*output);

        QCOMPARE(addressBookIds("\"a\",\"A\",1\r\nnoise\n\"b-2\",\"B, \"x\"\",0\n\"a\",\"again\",1\n\"\",\"\",0\n"),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b-2")}));
    }

    void quickBooksAreReadWhateverIsListedBeforeThem_data()
    {
        // Books that hold their export to its time limit (they hang, print without end or
        // close their output and go on), before, among and after quick ones, and more of
        // them than exports run at once.
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<Contacts>("rows");
        const Contact zoe = person("Zoe", "Adams", "1980-01-02");
        const Contact amy = person("Amy", "Clark", "1990-03-04");
        // By first name, as the list shows them.
        const Contacts quickAndLater{amy, person("Ann", "Zed", "1971-01-01"), person("Wes", "Work", "1979-05-06"), zoe};
        const auto repeated = [](const QStringList &books, int times) {
            QStringList all;
            for (int i = 0; i < times; ++i)
                all += books;
            return all;
        };
        const QString hangs = QStringLiteral("hangs");
        const QString quick = QStringLiteral("quick");
        const QStringList held{hangs, QStringLiteral("endless"), QStringLiteral("closes")};
        QTest::newRow("seven hanging books, then a quick one")
            << repeated({hangs}, 7) + QStringList{quick} << Contacts{amy, zoe};
        QTest::newRow("more held books than exports at once, then quick ones")
            << repeated(held, 4) + QStringList{quick, QStringLiteral("later")} << quickAndLater;
        QTest::newRow("quick ones before, among and after held books")
            << QStringList{quick} + repeated(held, 3) + QStringList{QStringLiteral("later")} + repeated(held, 2)
            << quickAndLater;
    }

    void quickBooksAreReadWhateverIsListedBeforeThem()
    {
        QFETCH(QStringList, books);
        QFETCH(Contacts, rows);
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        QByteArray listing;
        for (int i = 0; i < books.size(); ++i) // each under an id of its own
            listing += '"' + books[i].toUtf8() + '#' + QByteArray::number(i) + "\",\"Book\",1\n";
        GnomeContactsExport::setExportProgramForTesting(addressBooksTool(listing));
        // Time enough for a quick book on a busy machine, so that a book behind as many
        // held ones as run at once waits a while, never in vain.
        GnomeContactsExport::setTimeLimitForTesting(2000);
        fill();
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(list()), rows, 30000);
    }

    void listingIsReadPieceByPiece_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<int>("maxIds");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("full");
        QTest::newRow("noise, quotes in a name, a repeat and an empty id")
            << QByteArray("\"a\",\"A\",1\r\nnoise\n  \"b-2\",\"B, \"x\"\",0\n\"a\",\"again\",1\n\"\",\"\",0\n") << 100
            << QStringList{QStringLiteral("a"), QStringLiteral("b-2")} << false;
        QTest::newRow("a last line without a line break")
            << QByteArray("\"a\",\"A\",1\n\"\xc3\xa9t\xc3\xa9\",\"B\",1") << 100
            << QStringList{QStringLiteral("a"), QString::fromUtf8("\xc3\xa9t\xc3\xa9")} << false;
        QTest::newRow("repeats do not fill it")
            << QByteArray("\"a\"\n\"b\"\n\"a\"\n\"b\"\n\"c\"\n\"c\"\n") << 3
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << false;
        QTest::newRow("one id more fills it")
            << QByteArray("\"a\"\n\"b\"\n\"a\"\n\"c\"\n\"d\"\n\"e\"\n") << 3
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << true;
        QTest::newRow("the id past the limit on a last line without a line break")
            << QByteArray("\"a\"\n\"b\"") << 1 << QStringList{QStringLiteral("a")} << true;
    }

    void listingIsReadPieceByPiece()
    {
        QFETCH(QByteArray, listing);
        QFETCH(int, maxIds);
        QFETCH(QStringList, ids);
        QFETCH(bool, full);
        QCOMPARE(addressBookIds(listing, maxIds), ids);
        // Cut anywhere, and a byte at a time: the same ids.
        for (qsizetype cut = 0; cut <= listing.size(); ++cut) {
            AddressBookListing read(maxIds);
            if (read.add(QByteArrayView(listing).first(cut)))
                read.add(QByteArrayView(listing).sliced(cut));
            read.finish();
            QCOMPARE(read.ids(), ids);
            QCOMPARE(read.full(), full);
        }
        AddressBookListing read(maxIds);
        for (const char c : std::as_const(listing))
            read.add(QByteArrayView(&c, 1));
        read.finish();
        QCOMPARE(read.ids(), ids);
    }

    void listingIsReadOnlyToTheBookLimit()
    {
        // A megabyte of ids, after which the tool hangs: the books are exported once it
        // lists more than are read, and the tool is ended there. Each export notes its
        // book and hangs too.
        const QString dir = scratch(QStringLiteral("books"));
        QByteArray listing;
        for (int i = 0; listing.size() < kMaxListingBytes - 100; ++i)
            listing += "\"b" + QByteArray::number(i) + "\",\"B\",1\n";
        writeFile(dir + QStringLiteral("/listing"), listing);
        const QString program = scratch(QStringLiteral("addressbook-export"));
        writeFile(program,
                  "#!/bin/sh\ncd '" + dir.toUtf8() +
                      "'\nif [ \"$1\" = --list-addressbook-folders ]; then\n"
                      "  echo $$ > listing.pid; cat listing; echo listed > listed; exec sleep 30\nfi\n"
                      "echo \"$2\" >> started\nexec sleep 30\n",
                  true);
        GnomeContactsExport::setExportProgramForTesting(program);
        GnomeContactsExport::setTimeLimitForTesting(60000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lists more than 100 address books")));
        fill();
        const auto lines = [&dir](const char *name) {
            QFile f(dir + u'/' + QLatin1String(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
        };
        // Else the books wait for the listing's time limit, past the end of the hang.
        QTRY_COMPARE_WITH_TIMEOUT(lines("started").size() - 1, GnomeContactsExport::kExportsAtOnce, 20000);
        QList<QByteArray> started = lines("started");
        started.removeLast();
        std::sort(started.begin(), started.end());
        QList<QByteArray> first;
        for (int book = 0; book < GnomeContactsExport::kExportsAtOnce; ++book)
            first.append("b" + QByteArray::number(book));
        std::sort(first.begin(), first.end());
        QCOMPARE(started, first);
        const pid_t listingPid = lines("listing.pid").value(0).toInt();
        QVERIFY(listingPid > 0);
        QTRY_VERIFY(::kill(listingPid, 0) != 0);

        // A Refresh ends the listing under way, and no book of it is exported.
        QFile::remove(dir + QStringLiteral("/started"));
        QFile::remove(dir + QStringLiteral("/listing.pid"));
        writeFile(dir + QStringLiteral("/listing"), "\"b0\",\"B\",1\n");
        writeFile(dir + QStringLiteral("/listed"), {});
        window().readAddressBook();
        QTRY_COMPARE(lines("listed").value(0), QByteArray("listed"));
        const pid_t hangingPid = lines("listing.pid").value(0).toInt();
        QVERIFY(hangingPid > 0);
        contacts().stop();
        QVERIFY(!window().findChild<GnomeContactsExport *>());
        QTRY_VERIFY(::kill(hangingPid, 0) != 0);
        QVERIFY(!QFile::exists(dir + QStringLiteral("/started")));
    }

    void exportsRunningTogetherHoldABoundedAmount()
    {
        // A budget of a megabyte, shared: a run that holds 700 kB leaves room for another
        // of 200 kB, not for one of 700 kB; what a run held is given back when it ends,
        // however it ends.
        const auto budget = std::make_shared<ExportBudget>(1 << 20);
        const auto printing = [](const QString &name, int kilobytes, const char *then) {
            const QString program = scratch(name);
            writeFile(program + QStringLiteral(".txt"), QByteArray(qsizetype(kilobytes) * 1000, 'x'));
            writeFile(program, "#!/bin/sh\ncat \"$0.txt\"\n" + QByteArray(then) + "\n", true);
            return program;
        };
        ExportLimits limits;
        limits.budget = budget;
        auto holding = std::make_unique<ExportToolRun>(printing(QStringLiteral("holds"), 700, "exec sleep 30"),
                                                       QStringList(), limits);
        holding->start();
        QTRY_COMPARE(budget->held(), 700000);

        std::optional<std::optional<ExportOutput>> small;
        ExportToolRun smallRun(printing(QStringLiteral("small"), 200, "exit 0"), {}, limits);
        connect(&smallRun, &ExportToolRun::finished, this,
                [&small](const std::optional<ExportOutput> &o) { small = o; });
        smallRun.start();
        QTRY_VERIFY_WITH_TIMEOUT(small, kHangMs);
        QVERIFY(*small);
        QCOMPARE(small->value().join().size(), 200000);
        QCOMPARE(budget->held(), 700000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("would hold more than 1 MB")));
        std::optional<std::optional<ExportOutput>> large;
        ExportToolRun largeRun(printing(QStringLiteral("large"), 700, "exit 0"), {}, limits);
        connect(&largeRun, &ExportToolRun::finished, this,
                [&large](const std::optional<ExportOutput> &o) { large = o; });
        largeRun.start();
        QTRY_VERIFY_WITH_TIMEOUT(large, kHangMs);
        QVERIFY(!*large);
        QCOMPARE(budget->held(), 700000);

        holding.reset();
        QCOMPARE(budget->held(), 0);
    }

    void closingTheWindowEndsARunningExport()
    {
        GnomeContactsExport::setExportProgramForTesting(
            standInExport(card("Amy", "Clark", "1990-03-04"), "exec sleep 30"));
        window().readAddressBook();
        QPointer<GnomeContactsExport> job = window().findChild<GnomeContactsExport *>();
        QVERIFY(job && job->isRunning());
        window().close();
        test::settle();
        QVERIFY(!job);
        QElapsedTimer timer;
        timer.start();
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY2(timer.elapsed() < kHangMs, qPrintable(QString::number(timer.elapsed())));
    }

    void quittingDoesNotWaitForContacts_data()
    {
        QTest::addColumn<bool>("slowFolder");
        QTest::addColumn<bool>("hangingExport");
        QTest::newRow("slow folder read") << true << false;
        QTest::newRow("running export") << false << true;
    }

    void quittingDoesNotWaitForContacts()
    {
        QFETCH(bool, slowFolder);
        QFETCH(bool, hangingExport);
        test::stopApplication();
        // Cards enough to keep a read busy for a good part of a second.
        if (slowFolder)
            writeContact(QStringLiteral("big.vcf"), cardsWithoutBirthday(1500000));
        if (hangingExport)
            GnomeContactsExport::setExportProgramForTesting(standInExport({}, "exec sleep 30"));

        // The program's own run: started, its event loop, Ctrl+Q.
        test::startApplication();
        bool busy = false;
        QFuture<std::shared_ptr<const ContactTable>> folderRead;
        QElapsedTimer timer;
        QTimer::singleShot(50, &window(), [&] {
            const GnomeContactsExport *job = window().findChild<GnomeContactsExport *>();
            folderRead = contacts().folderRead();
            busy = slowFolder ? folderRead.isRunning() : job && job->isRunning();
            timer.start();
            quitApplication();
        });
        QApplication::exec();
        QVERIFY(busy); // the read or the export was under way at the quit
        releaseInstances();
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY2(timer.elapsed() < kHangMs, qPrintable(QString::number(timer.elapsed())));
        // The quit's stop ended the folder read: it gave no rows (read through, it gives an
        // empty list).
        if (slowFolder)
            QVERIFY(!folderRead.result());
    }
};

QV_TEST_MAIN(TestContacts)
#include "tst_contacts.moc"
