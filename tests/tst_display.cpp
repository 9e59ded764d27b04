// What the windows show is whole and right: long dates in every locale, the help
// heading at the window's smallest width, and a legend in the colours of the curves.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "infowindows/helpWIn.h"
#include "platform/logic/Date.h"
#include "settings/colorsWin.h"

#include <QAction>
#include <QFontMetrics>
#include <QLocale>

using namespace qv;

namespace {

// Whether the label shows its whole text, in a font of at least 9 pixels: on one line,
// or wrapped when even that size is too wide.
bool showsWhole(const StaticText &label, QString *why)
{
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    int width = metrics.horizontalAdvance(label.text());
    int height = metrics.height();
    if (label.wordWrap()) {
        const QRect r = metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text());
        width = r.width();
        height = r.height();
    }
    const int size = label.font().pixelSize();
    if (width <= room.width() && height <= room.height() && size >= 9)
        return true;
    *why = QStringLiteral("\"%1\": %2 px in %3 px at %4 px")
               .arg(label.text())
               .arg(width)
               .arg(label.contentsRect().width())
               .arg(size);
    return false;
}

QColor swatch(const char *name)
{
    return openInstance<bioWIn>()->control<Rectangle>(QString::fromLatin1(name))->fillColor();
}

// The three swatches against the colours the curves are drawn with.
void compareLegendWithCurves()
{
    const App &app = App::instance();
    QCOMPARE(swatch("coloreFisico"), QColor(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
    QCOMPARE(swatch("coloreEmotivo"), QColor(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
    QCOMPARE(swatch("coloreIntellettuale"), QColor(app.intellColorR, app.intellColorG, app.intellColorB));
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { test::startApplication(); }
    void cleanup()
    {
        QLocale::setDefault(test::pinnedLocale());
        test::stopApplication();
    }

    // For every locale, the longest long date of a year (every month with every
    // weekday), also in the years at both ends of the date picker, shows whole in both
    // labels.
    void longDatesFitTheirLabels()
    {
        dataWIn &w = dataWIn::instance();
        const QList<StaticText *> labels = {w.control<StaticText>(QStringLiteral("bioDateLong")),
                                            w.control<StaticText>(QStringLiteral("birthDateLong"))};
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 100);
        QStringList failures;
        for (const QLocale &locale : locales) {
            QLocale::setDefault(locale);
            for (StaticText *label : labels) {
                // The widest text at the label's full size is the one to fit.
                label->setText(QString());
                const QFontMetrics full(label->font());
                const auto longDate = [](int year, int month, int day) {
                    Date date;
                    date.setYear(year);
                    date.setMonth(month);
                    date.setDay(day);
                    return date.longDate();
                };
                QString widest;
                int widestWidth = -1;
                QDate widestDay;
                // Seven two-digit days of each month meet every weekday.
                for (int month = 1; month <= 12; ++month) {
                    for (int day = 22; day <= 28; ++day) {
                        const QString text = longDate(2026, month, day);
                        if (const int width = full.horizontalAdvance(text); width > widestWidth) {
                            widest = text;
                            widestWidth = width;
                            widestDay = QDate(2026, month, day);
                        }
                    }
                }
                // The same day in the first and last year of the date picker.
                for (int year : {1904, 2039}) {
                    const QString text = longDate(year, widestDay.month(), widestDay.day());
                    if (const int width = full.horizontalAdvance(text); width > widestWidth) {
                        widest = text;
                        widestWidth = width;
                    }
                }
                label->setText(widest);
                QString why;
                if (!showsWhole(*label, &why))
                    failures << locale.name() + QLatin1Char(' ') + label->objectName() + QLatin1String(": ") + why;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // A date that fits today keeps its font and its place.
    void shortDatesKeepTheirFont()
    {
        dataWIn &w = dataWIn::instance();
        auto *chartDate = w.control<StaticText>(QStringLiteral("bioDateLong"));
        chartDate->setText(QStringLiteral("Monday, 1 May 2023"));
        QCOMPARE(chartDate->font().pixelSize(), 12);
        QCOMPARE(chartDate->geometry().center().x(), 370 + 205 / 2);
    }

    void helpHeadingFitsAtTheSmallestWidth()
    {
        Menu::instance().helpSomeinformations->trigger();
        helpWIn *help = openInstance<helpWIn>();
        QVERIFY(help);
        auto *heading = help->control<StaticText>(QStringLiteral("StaticText1"));
        QCOMPARE(heading->font().pixelSize(), 14);
        help->resize(help->minimumSize());
        QString why;
        QVERIFY2(showsWhole(*heading, &why), qPrintable(why));
        QVERIFY(heading->geometry().right() < help->width());
        help->resize(720, help->height());
        QCOMPARE(heading->font().pixelSize(), 14);
        QCOMPARE(heading->width(), 627);
    }

    // A chart made by "Color settings..." before any "Go!" shows the curves' colours.
    void legendOfAChartOpenedForTheSettings()
    {
        Menu::instance().colors->trigger();
        QVERIFY(openInstance<bioWIn>());
        QVERIFY(QTest::qWaitForWindowExposed(openInstance<bioWIn>()));
        compareLegendWithCurves();
    }

    void legendAfterCancelAndDefaults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "PushButton2";
        QTest::newRow("Defaults") << "PushButton3";
    }

    void legendAfterCancelAndDefaults()
    {
        QFETCH(QString, button);
        App &app = App::instance();
        app.fisicoColorR = 10;
        app.emotivoColorG = 20;
        app.intellColorB = 30;
        bioWIn &chart = bioWIn::instance();
        chart.BevelButton1_Action();
        colorsWin *colors = openInstance<colorsWin>();
        for (const char *slider : {"fisicoRed", "emotivoGreen", "intellBlue"})
            colors->control<Slider>(QString::fromLatin1(slider))->setValue(200);
        compareLegendWithCurves();
        QTest::mouseClick(colors->control<PushButton>(button), Qt::LeftButton);
        QVERIFY(app.fisicoColorR != 200);
        compareLegendWithCurves();
    }
};

QV_TEST_MAIN(TestDisplay)
#include "tst_display.moc"
