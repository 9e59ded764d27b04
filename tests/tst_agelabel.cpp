// What the data-entry window shows for an age: the text, its colour, and "Go!".
#include "TestSupport.h"

#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "platform/logic/Date.h"

using namespace qv;

class TestAgeLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { test::stopApplication(); }

    void ageLabel_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("error");
        QTest::newRow("0") << 0 << "0 days old" << false;
        QTest::newRow("1") << 1 << "1 day old" << false;
        QTest::newRow("2") << 2 << "2 days old" << false;
        QTest::newRow("10000") << 10000 << "10000 days old" << false;
        QTest::newRow("-1 is the range error") << -1 << "Date range error!" << true;
        QTest::newRow("-2 is not") << -2 << "-2 days old" << false;
    }

    // The label turns red with the range error and "Go!" follows; the next age turns it
    // back to black and enables "Go!" again.
    void ageLabel()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(bool, error);
        test::startApplication();
        dataWIn &w = dataWIn::instance();
        if (!w.control<StaticText>(QStringLiteral("days")))
            w.addControl({"days", Kind::StaticText, nullptr, 10, 10, 200, 20});
        if (!w.control<PushButton>(QStringLiteral("goBtn")))
            w.addControl({"goBtn", Kind::PushButton, nullptr, 10, 40, 80, 20, LockNone, "Go!", 0, Disabled});
        auto *days = w.control<StaticText>(QStringLiteral("days"));
        auto *go = w.control<PushButton>(QStringLiteral("goBtn"));

        w.updateDateFld(error ? 5 : -1); // start from the other state
        w.updateDateFld(n);
        QCOMPARE(days->text(), text);
        QCOMPARE(days->textColor(), error ? QColor(255, 0, 0) : QColor(0, 0, 0));
        QCOMPARE(go->isEnabled(), !error);
    }

    // The window's own computation counts from the birth date in App to the chart date
    // the window shows, not to one a chart step left in App; the range error keeps the
    // age stored before.
    void windowCountsToTheChartDateItShows()
    {
        Date::setClock([] { return QDateTime(QDate(1981, 1, 1), QTime(9, 30)); });
        test::startApplication();
        Date::setClock({});
        App &app = App::instance();
        app.dayOfBirth = 1;
        app.monthOfBirth = 1;
        app.yearOfBirth = 1980;
        app.yearOfCalc = 1980; // as a step back by a year leaves it
        QCOMPARE(dataWIn::instance().calcTheDays(), 366);
        QCOMPARE(app.daysOfLife, 366);

        app.yearOfBirth = 1982;
        QCOMPARE(dataWIn::instance().calcTheDays(), -1);
        QCOMPARE(app.daysOfLife, 366);
    }
};

QV_TEST_MAIN(TestAgeLabel)
#include "tst_agelabel.moc"
