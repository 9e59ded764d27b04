// The application object at start-up and quit: the defaults without a file, and the file
// written at quit.
#include "TestSupport.h"

#include "core/logic/App.h"
#include "core/logic/PrefsFormat.h"
#include "entry/dataWIn.h"
#include "platform/Window.h"

#include <QFile>

using namespace qv;

// Each slot runs on a fresh application: init deletes the preferences file and resets App before
// every test, and cleanup stops whatever the test started.
class TestApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Removing the file first makes every test start from the no-file defaults, since a file
        // left by an earlier test's quit would otherwise be read at start-up.
        test::removeAnything(App::prefsFilePath());
        test::resetApp();
    }

    void cleanup() { test::stopApplication(); }

    void startUpWithoutFileGivesDefaults()
    {
        App &app = App::instance();
        // Before start-up all 13 month names are empty; afterwards index 0 stays empty so that
        // month 1 is January and month 12 is December.
        QCOMPARE(app.monthNames.size(), 13);
        for (const QString &name : app.monthNames)
            QVERIFY(name.isEmpty());

        test::startApplication();

        QCOMPARE(prefsValuesOf(app), test::defaultPrefsValues());
        QCOMPARE(app.monthNames[0], QString());
        QCOMPARE(app.monthNames[1], QStringLiteral("January"));
        QCOMPARE(app.monthNames[12], QStringLiteral("December"));
        QCOMPARE(app.dayOfBirth, 0);
        QCOMPARE(app.daysOfLife, 0);
        QCOMPARE(app.maxDaysInMonth, 0);
        QVERIFY(app.bioName.isEmpty());
        // The default window is the data-entry window, made by start-up.
        QVERIFY(openInstance<dataWIn>());
        QVERIFY(!QFile::exists(App::prefsFilePath())); // written at quit only
    }

    void quitWritesDefaultFile()
    {
        test::startApplication();
        // Event_Close is the quit path, and it is what writes the preferences file read on the
        // next line.
        App::instance().Event_Close();
        QCOMPARE(test::readFile(App::prefsFilePath()), test::defaultPrefsFile());
    }

    void twoUnchangedRunsLeaveIdenticalFiles()
    {
        test::startApplication();
        App::instance().Event_Close();
        const QByteArray first = test::readFile(App::prefsFilePath());
        // Stopping and starting again makes the second run read the file the first one wrote, so
        // identical bytes show that a read followed by a write changes nothing.
        test::stopApplication();
        test::startApplication();
        App::instance().Event_Close();
        QCOMPARE(test::readFile(App::prefsFilePath()), first);
    }
};

QV_TEST_MAIN(TestApp)
#include "tst_app.moc"
