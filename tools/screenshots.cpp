// Makes the README's screenshots from the real windows: starts the program as it starts
// itself, with a fixed date and a few contacts, walks the road of one request (a contact
// click, "Go!", the colour settings) and saves each window as a PNG.
// Usage: screenshots <output folder>   (run by scripts/screenshots under Xvfb)
#include "chart/bioWIn.h"
#include "core/AppCommands.h"
#include "core/Startup.h"
#include "core/logic/App.h"
#include "datepicker/Calendar.h"
#include "entry/dataWIn.h"
#include "platform/logic/Date.h"
#include "settings/colorsWin.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace qv;

namespace {

bool save(QWidget &window, const QString &path)
{
    // Let the window show and paint before it is grabbed.
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec();
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    // A home of its own, so the user's settings and contacts stay out of the pictures.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/data/contacts"));
    QFile cards(home.path() + QStringLiteral("/data/contacts/friends.vcf"));
    if (!cards.open(QIODevice::WriteOnly))
        return 1;
    cards.write(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace;Ada;;;\r\nBDAY:1975-03-08\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Hopper;Grace;;;\r\nBDAY:1982-12-09\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Turing;Alan;;;\r\nBDAY:19690623\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Curie;Marie;;;\r\nBDAY:1990-11-07\r\nEND:VCARD\r\n");
    cards.close();

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Date::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvelant"));
    QCursor::setPos(0, 0); // no hover effects in the pictures
    _Startup();
    App::instance().Event_Open();

    dataWIn &entry = dataWIn::instance();
    auto *list = entry.control<Listbox>(QStringLiteral("Listbox1"));
    while (list->rowCount() == 0) // the folder is read in the background
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    entry.Listbox1_CellClick(0, 0, 0, 0); // Ada Lovelace
    list->selectRow(0);
    bool ok = save(entry, out + QStringLiteral("/data-entry.png"));

    // The date picker, on the month of the birth date.
    QTimer::singleShot(0, [&] {
        if (Calendar *picker = openInstance<Calendar>()) {
            ok = save(*picker, out + QStringLiteral("/date-picker.png")) && ok;
            picker->close();
        }
    });
    Calendar::instance().GetDate(Date(1975, 3, 8, 36000));

    entry.goBio();
    bioWIn &chart = bioWIn::instance();
    ok = save(chart, out + QStringLiteral("/chart.png")) && ok;

    _colors_Action();
    colorsWin &colors = colorsWin::instance();
    colors.control<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(2); // Physical
    ok = save(colors, out + QStringLiteral("/colors.png")) && ok;

    releaseInstances();
    return ok ? 0 : 1;
}
