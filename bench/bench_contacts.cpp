// Times the contact list's fill from a contacts folder of 10,000 vCard files (one card
// each): reading the folder, keeping the contacts with a birthday, sorting them by first
// name and putting the rows into the data-entry window's list. Prints medians.
#include "entry/ContactList.h"
#include "entry/dataWIn.h"
#include "entry/logic/Contacts.h"
#include "entry/logic/ContactsFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qv;

namespace {

constexpr int kContacts = 10000;
constexpr int kRuns = 9;

const char *const kFirst[] = {"Ada", "émile", "Zoë", "anna", "Bob", "Chidi", "José Luis", "Ayşe", "Kenji", "Leila",
                              "Maria", "Sven", "Tomás", "Jürgen", "Yan", "Óscar", "Wei", "Priya", "Nils", "Fatima"};
const char *const kLast[] = {"Lovelace", "Rossi", "Okafor", "Núñez", "Berg", "Ferreira", "Müller", "Öztürk",
                             "Watanabe", "Haddad", "Lindqvist", "Clark", "Adams", "Young"};

void writeFolder(const QString &folder)
{
    QRandomGenerator rng(42);
    for (int i = 0; i < kContacts; ++i) {
        const QString dir = folder + QStringLiteral("/book%1").arg(i % 10);
        if (i < 10)
            QDir().mkpath(dir);
        QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + QByteArray::number(i) + "\r\nN:";
        card += QByteArray(kLast[rng.bounded(int(std::size(kLast)))]) + ';' + kFirst[rng.bounded(int(std::size(kFirst)))] +
                ' ' + QByteArray::number(rng.bounded(1000)) + ";;;\r\nFN:Someone\r\n";
        card += "EMAIL;TYPE=INTERNET:someone" + QByteArray::number(i) + "@example.org\r\n";
        if (i % 10 != 0) // one in ten has no birthday
            card += "BDAY:" + QByteArray::number(1930 + rng.bounded(90)) + '-' +
                    QByteArray::number(1 + rng.bounded(12)).rightJustified(2, '0') + '-' +
                    QByteArray::number(1 + rng.bounded(28)).rightJustified(2, '0') + "\r\n";
        card += "NOTE:A line of notes to give the card an ordinary size\\, as address books write them.\r\n";
        card += "END:VCARD\r\n";
        QFile f(dir + QStringLiteral("/%1.vcf").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(card);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    writeFolder(contactsFolder());

    std::vector<double> read, rows, fill, whole;
    Listbox list;
    list.setColumnCount(3);
    list.setHorizontalHeaderLabels({QStringLiteral("First name"), QStringLiteral("Last name"), QStringLiteral("Birthday")});
    configureContactList(list);
    for (int run = 0; run < kRuns; ++run) {
        QList<Contact> contacts;
        QList<Contact> sorted;
        read.push_back(timeMs([&] { contacts = readContactsFolder(contactsFolder()).value_or(QList<Contact>()); }));
        rows.push_back(timeMs([&] { sorted = contactListRows(contacts); }));
        fill.push_back(timeMs([&] { setContactRows(list, sorted); }));
    }

    // The whole fill as the window runs it (no GNOME address book on the bench).
    dataWIn &w = dataWIn::instance();
    for (int run = 0; run < kRuns; ++run)
        whole.push_back(timeMs([&] { w.readAddressBook(); }));
    const int shown = w.control<Listbox>(QStringLiteral("Listbox1"))->rowCount();

    std::printf("contacts: %d files, %d rows listed, median of %d runs\n", kContacts, shown, kRuns);
    std::printf("  read the folder (10,000 files)         %8.1f ms\n", median(read));
    std::printf("  filter and sort by first name          %8.1f ms\n", median(rows));
    std::printf("  put the rows into the list             %8.1f ms\n", median(fill));
    std::printf("  readAddressBook (all of the above)     %8.1f ms\n", median(whole));
    w.close();
    return shown == kContacts - kContacts / 10 ? 0 : 1;
}
