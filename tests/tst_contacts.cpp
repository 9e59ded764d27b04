// The contact list of the data-entry window: the contacts folder, the list's fill,
// filter and order, a click and a double-click on a contact, and GNOME's address book
// through a stand-in export program.
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/logic/App.h"
#include "entry/GnomeContacts.h"
#include "entry/dataWIn.h"
#include "entry/logic/Contacts.h"
#include "entry/logic/ContactsFolder.h"
#include "platform/Window.h"

#include <QHeaderView>

#include <sys/stat.h>

using namespace qv;

using Contacts = QList<Contact>;

namespace {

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
        auto text = [&](int c) { return list.item(r, c) ? list.item(r, c)->text() : QString(); };
        rows.append(Contact{text(0), text(1), text(2)});
    }
    return rows;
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

} // namespace

namespace QTest {
template<>
char *toString(const Contact &c)
{
    return qstrdup(QStringLiteral("(%1 | %2 | %3)").arg(c.firstName, c.lastName, c.birthday).toUtf8().constData());
}
} // namespace QTest

class TestContacts : public QObject
{
    Q_OBJECT

    dataWIn &window() { return dataWIn::instance(); }
    Listbox &list() { return *window().control<Listbox>(QStringLiteral("Listbox1")); }
    QString textOf(const char *name) { return window().findControl(QString::fromLatin1(name))->property("text").toString(); }
    bool goEnabled() { return window().control<PushButton>(QStringLiteral("goBtn"))->isEnabled(); }

private Q_SLOTS:
    void init()
    {
        QDir(contactsFolder()).removeRecursively();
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
            << Contacts{person("Zoe", "Adams", "1980-01-02"), person("Bob", "Brown"), person("Amy", "Clark", "1990-03-04")}
            << Contacts{person("Amy", "Clark", "1990-03-04"), person("Zoe", "Adams", "1980-01-02")};
        QTest::newRow("no contact has a birthday") << Contacts{person("A", "B"), person("C", "D")} << Contacts{};
        QTest::newRow("user's collation: case and accents do not push names to the end")
            << Contacts{person("Zoë", "", "2000-01-01"), person("émile", "", "2000-01-02"), person("anna", "", "2000-01-03"),
                        person("Bob", "", "2000-01-04"), person("Eva", "", "2000-01-05")}
            << Contacts{person("anna", "", "2000-01-03"), person("Bob", "", "2000-01-04"), person("émile", "", "2000-01-02"),
                        person("Eva", "", "2000-01-05"), person("Zoë", "", "2000-01-01")};
        QTest::newRow("same first name: both kept, in the order they came")
            << Contacts{person("Sam", "Young", "1970-01-01"), person("Ann", "X", "1971-01-01"), person("Sam", "Old", "1960-01-01")}
            << Contacts{person("Ann", "X", "1971-01-01"), person("Sam", "Young", "1970-01-01"), person("Sam", "Old", "1960-01-01")};
        QTest::newRow("no first name sorts first")
            << Contacts{person("Ann", "X", "1971-01-01"), person("", "Curie", "1867-11-07")}
            << Contacts{person("", "Curie", "1867-11-07"), person("Ann", "X", "1971-01-01")};
        QTest::newRow("birthday cut to 10 characters, a shorter one kept whole")
            << Contacts{person("A", "", "1975-03-08T10:00:00"), person("B", "", "1975-3-8")}
            << Contacts{person("A", "", "1975-03-08"), person("B", "", "1975-3-8")};
    }

    void listRows()
    {
        QFETCH(Contacts, contacts);
        QFETCH(Contacts, rows);
        QCOMPARE(contactListRows(contacts), rows);
    }

    void folderSkipsWhatItCannotRead()
    {
        writeContact(QStringLiteral("a.vcf"), card("Ada", "Lovelace", "1815-12-10"));
        writeContact(QStringLiteral("sub/deeper/b.vcard"), card("Bea", "Bond", "1990-05-06"));
        writeContact(QStringLiteral("C.VCF"), card("Cy", "Cole", "1991-05-06") + card("Di", "Dean", "1992-05-06"));
        writeContact(QStringLiteral("notes.txt"), card("Not", "Listed", "1993-05-06"));
        writeContact(QStringLiteral("junk.vcf"), QByteArray("\x00\xff\x13\x37\xde\xad\xbe\xef", 8));
        writeContact(QStringLiteral("open.vcf"), "BEGIN:VCARD\r\nN:Open;Card\r\nBDAY:1960-01-01\r\n");
        writeContact(QStringLiteral("long.vcf"), "NOTE:" + QByteArray(10 << 20, 'x') + "\r\n" + card("Long", "Line", "1994-05-06"));
        writeContact(QStringLiteral("utf8.vcf"), card("Br\xc3\x28ken", "Bytes", "1995-05-06"));
        writeContact(QStringLiteral("dates.vcf"), card("Foo", "Date", "foo") + card("Feb", "Thirty", "1975-02-30"));
        QDir().mkpath(contactsFolder() + QStringLiteral("/folder.vcf"));
        QFile::link(contactsFolder() + QStringLiteral("/gone.vcf"), contactsFolder() + QStringLiteral("/dangling.vcf"));
        // A pipe named like a card would block a read until someone writes to it.
        QCOMPARE(mkfifo(QFile::encodeName(contactsFolder() + QStringLiteral("/pipe.vcf")).constData(), 0600), 0);

        const Contacts read = readContactsFolder(contactsFolder()).value();
        const Contacts rows = contactListRows(read);
        QCOMPARE(rows, (Contacts{person("Ada", "Lovelace", "1815-12-10"), person("Bea", "Bond", "1990-05-06"),
                                 person("Br\xef\xbf\xbd(ken", "Bytes", "1995-05-06"), person("Cy", "Cole", "1991-05-06"),
                                 person("Di", "Dean", "1992-05-06"), person("Long", "Line", "1994-05-06")}));
        QVERIFY(read.contains(person("Foo", "Date")));
        QVERIFY(read.contains(person("Feb", "Thirty")));

        QCOMPARE(readContactsFolder(test::tempRoot() + QStringLiteral("/no/such/folder")), Contacts{});
    }

    void unreadableFolderKeepsTheList()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        window().readAddressBook();
        QDir(contactsFolder()).removeRecursively();
        writeFile(contactsFolder(), "not a folder");
        QVERIFY(!readContactsFolder(contactsFolder()));
        window().readAddressBook();
        QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));

        // A folder that is gone has no contacts.
        QFile::remove(contactsFolder());
        window().readAddressBook();
        QCOMPARE(rowsOf(list()), Contacts{});
    }

    void backgroundReadOvertakenByARefreshIsDropped()
    {
        test::stopApplication();
        writeContact(QStringLiteral("old.vcf"), card("Zoe", "Adams", "1980-01-02"));
        test::startApplication(); // starts the background read of the folder
        QVERIFY(QFile::remove(contactsFolder() + QStringLiteral("/old.vcf")));
        writeContact(QStringLiteral("new.vcf"), card("Amy", "Clark", "1990-03-04"));
        window().readAddressBook(); // "Refresh list" before the background read reports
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
        QCOMPARE(l.horizontalHeaderItem(0)->text(), QStringLiteral("First name"));
        QCOMPARE(l.horizontalHeaderItem(1)->text(), QStringLiteral("Last name"));
        QCOMPARE(l.horizontalHeaderItem(2)->text(), QStringLiteral("Birthday"));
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
        QCOMPARE(rowsOf(l).first().lastName, QStringLiteral("Clark"));
    }

    void refreshShowsNewContactsAndKeepsTheFields()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02"));
        window().readAddressBook();
        QVERIFY(window().Listbox1_CellClick(0, 0, 3, 4) == false);
        list().selectRow(0);

        writeContact(QStringLiteral("2.vcf"), card("Amy", "Clark", "1990-03-04"));
        QTest::mouseClick(window().control<BevelButton>(QStringLiteral("BevelButton1")), Qt::LeftButton);

        QCOMPARE(rowsOf(list()), (Contacts{person("Amy", "Clark", "1990-03-04"), person("Zoe", "Adams", "1980-01-02")}));
        QVERIFY(list().selectedItems().isEmpty());
        QCOMPARE(textOf("bioName"), QStringLiteral("Zoe Adams"));
        QCOMPARE(App::instance().yearOfBirth, 1980);
    }

    void clickTakesNameBirthdayAndAge()
    {
        writeContact(QStringLiteral("1.vcf"), card("Maria", "Rossi", "1975-03-08") + card("", "Curie", "1867-11-07"));
        window().readAddressBook();
        QCOMPARE(rowsOf(list()).last(), person("Maria", "Rossi", "1975-03-08"));

        // A real click on the row's cell.
        Listbox &l = list();
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(1, 2)).center());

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
        writeContact(QStringLiteral("1.vcf"), card("Future", "Kid", "2030-01-01") + card("Maria", "Rossi", "1975-03-08"));
        window().readAddressBook();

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

    void gnomeContactsJoinWhenTheExportEnds()
    {
        writeContact(QStringLiteral("1.vcf"), card("Zoe", "Adams", "1980-01-02") + card("Bob", "Brown", "1985-01-01"));
        GnomeContactsExport::setExportProgramForTesting(standInExport(
            card("Amy", "Clark", "1990-03-04") + card("Bob", "Brown", "1985-01-01") + card("No", "Birthday"),
            "sleep 0.3\n%1"));
        window().readAddressBook();

        // The folder is listed at once, before the export is over.
        QCOMPARE(rowsOf(list()), (Contacts{person("Bob", "Brown", "1985-01-01"), person("Zoe", "Adams", "1980-01-02")}));
        QTRY_COMPARE(rowsOf(list()).size(), 3);
        QCOMPARE(rowsOf(list()), (Contacts{person("Amy", "Clark", "1990-03-04"), person("Bob", "Brown", "1985-01-01"),
                                           person("Zoe", "Adams", "1980-01-02")}));
        QTRY_VERIFY(!window().findChild<GnomeContactsExport *>());

        // Sorted in by the column the user sorts by.
        list().sortByColumn(1, Qt::AscendingOrder);
        GnomeContactsExport::setExportProgramForTesting(standInExport(card("Yan", "Able", "1970-01-01")));
        window().readAddressBook();
        list().sortByColumn(1, Qt::AscendingOrder);
        QTRY_COMPARE(rowsOf(list()).size(), 3);
        QCOMPARE(rowsOf(list()).first(), person("Yan", "Able", "1970-01-01"));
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
        window().readAddressBook();
        QTRY_VERIFY(!window().findChild<GnomeContactsExport *>());
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(rowsOf(list()), (Contacts{person("Zoe", "Adams", "1980-01-02")}));
    }

    void closingTheWindowEndsARunningExport()
    {
        GnomeContactsExport::setExportProgramForTesting(standInExport(card("Amy", "Clark", "1990-03-04"), "exec sleep 30"));
        window().readAddressBook();
        QPointer<GnomeContactsExport> job = window().findChild<GnomeContactsExport *>();
        QVERIFY(job && job->isRunning());
        window().close();
        test::settle();
        QVERIFY(!job);
    }
};

QV_TEST_MAIN(TestContacts)
#include "tst_contacts.moc"
