// The colour settings window: loading the sliders, the nineteen slider handlers, and
// OK, Cancel and Defaults against the open chart.
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/logic/App.h"
#include "settings/colorsWin.h"

#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <iterator>

using namespace qv;

namespace {

using Integer = App::Integer;

// Each slider with the value of App it must write, its echo label and its legend swatch.
struct SliderCase
{
    // Object name of the slider in colorsWin, looked up through sliderOf.
    const char *slider;
    // Pointer to the App member this slider writes. The tests read and set it as app.*(c.setting),
    // so one table drives every check.
    Integer App::*setting;
    const char *echo;
    const char *swatch; // "" for none
    // Always inside [minimum, maximum]. The handler test first moves the slider, with its signals
    // blocked, to the other end of the range, so that the move to this value is a real change.
    int value;          // moved to this value in the handler test
    int minimum;
    int maximum;
    // Index of the TabPanel1 page that holds this slider and its echo label: 0 Background, 1
    // Gridlines, 2 Physical, 3 Emotional, 4 Intellectual, as layoutAndPages checks.
    int page;
};

// Settings arrays follow the order of this table, not kBackupOrder. For example, intellThickness
// is element 11, which is why the Cancel test reads opening[11].
const SliderCase kSliders[] = {
    {"bkgndRed", &App::bkgndColorR, "staticBkgndR", "", 0, 0, 255, 0},
    {"bkgndBlue", &App::bkgndColorB, "staticBkgndB", "", 255, 0, 255, 0},
    {"bkgndGreen", &App::bkgndColorG, "staticBkgndG", "", 90, 0, 255, 0},
    {"fisicoRed", &App::fisicoColorR, "staticFisicoR", "coloreFisico", 255, 0, 255, 2},
    {"fisicoBlue", &App::fisicoColorB, "staticFisicoB", "coloreFisico", 0, 0, 255, 2},
    {"fisicoGreen", &App::fisicoColorG, "staticFisicoG", "coloreFisico", 200, 0, 255, 2},
    {"fisicoThickness", &App::fisicoThickness, "staticFisicoThickness", "", 16, 1, 16, 2},
    {"emotivoRed", &App::emotivoColorR, "staticEmotivoR", "coloreEmotivo", 0, 0, 255, 3},
    {"emotivoBlue", &App::emotivoColorB, "staticEmotivoB", "coloreEmotivo", 255, 0, 255, 3},
    {"emotivoGreen", &App::emotivoColorG, "staticEmotivoG", "coloreEmotivo", 37, 0, 255, 3},
    {"emotivoThickness", &App::emotivoThickness, "staticEmotivoThickness", "", 1, 1, 16, 3},
    {"intellThickness", &App::intellThickness, "staticIntellThickness", "", 16, 1, 16, 4},
    {"intellGreen", &App::intellColorG, "staticIntellG", "coloreIntellettuale", 200, 0, 255, 4},
    {"intellBlue", &App::intellColorB, "staticIntellB", "coloreIntellettuale", 0, 0, 255, 4},
    {"intellRed", &App::intellColorR, "staticIntellR", "coloreIntellettuale", 255, 0, 255, 4},
    {"gridGreen", &App::gridColorG, "staticGridG", "", 0, 0, 255, 1},
    {"gridBlue", &App::gridColorB, "staticGridB", "", 255, 0, 255, 1},
    {"gridRed", &App::gridColorR, "staticGridR", "", 64, 0, 255, 1},
    {"gridThickness", &App::gridThickness, "staticGridThickness", "", 0, 0, 10, 1},
};

// The swatches with the settings whose colour they show.
struct SwatchCase
{
    // Object name of the Rectangle on the chart window (bioWIn), not on colorsWin.
    const char *swatch;
    Integer App::*red;
    Integer App::*green;
    Integer App::*blue;
};

// All three swatches are checked after every handler, so a handler that repaints only the swatch
// of its own slider fails for the other two.
const SwatchCase kSwatches[] = {
    {"coloreFisico", &App::fisicoColorR, &App::fisicoColorG, &App::fisicoColorB},
    {"coloreEmotivo", &App::emotivoColorR, &App::emotivoColorG, &App::emotivoColorB},
    {"coloreIntellettuale", &App::intellColorR, &App::intellColorG, &App::intellColorB},
};

// The settings in the order the window keeps their backups for Cancel (the preferences
// file's order).
Integer App::*const kBackupOrder[] = {
    &App::bkgndColorR,     &App::bkgndColorG,   &App::bkgndColorB,   &App::gridColorR,      &App::gridColorG,
    &App::gridColorB,      &App::gridThickness, &App::fisicoColorR,  &App::fisicoColorG,    &App::fisicoColorB,
    &App::fisicoThickness, &App::emotivoColorR, &App::emotivoColorG, &App::emotivoColorB,   &App::emotivoThickness,
    &App::intellColorR,    &App::intellColorG,  &App::intellColorB,  &App::intellThickness,
};

// The window's backup of a setting.
Integer backupOf(const colorsWin &w, Integer App::*setting)
{
    // A setting's position in kBackupOrder is its index in the window's backups. For example,
    // bkgndColorR gives 0 and intellThickness gives 18.
    const auto at = std::find(std::begin(kBackupOrder), std::end(kBackupOrder), setting);
    return w.backups.at(std::size_t(at - std::begin(kBackupOrder)));
}

using Settings = std::array<Integer, 19>; // in the order of kSliders

// Takes a snapshot of all nineteen values, so one QCOMPARE of two snapshots catches a write to any
// setting.
Settings settingsOf(const App &app)
{
    // Value-initialised, so a row the loop never reaches would read as 0 rather than garbage.
    Settings s{};
    std::size_t i = 0;
    for (const SliderCase &c : kSliders)
        s[i++] = app.*(c.setting);
    return s;
}

// Builds a separate App, so the defaults are read without touching App::instance().
Settings defaultSettings()
{
    App a;
    a.setDefaults();
    return settingsOf(a);
}

// Settings unlike the defaults and unlike one another, so a value written to the wrong
// place shows.
void setDistinctSettings(App &app)
{
    // Worked values: the rows get v = 11, 18, 25, … in table order. The 0–255 rows take v itself.
    // The narrower rows take minimum + v % (maximum − minimum), so fisicoThickness gets 1 + 53 %
    // 15 = 9 and gridThickness gets 0 + 137 % 10 = 7.
    int v = 11;
    for (const SliderCase &c : kSliders) {
        // On the narrow ranges, the modulo keeps results between minimum and maximum − 1, so none
        // lands outside the slider.
        app.*(c.setting) = c.maximum == 255 ? v : c.minimum + (v % (c.maximum - c.minimum));
        v += 7;
    }
}

// Returns null when no control has that name. Callers that need the slider check this with
// QVERIFY2.
Slider *sliderOf(colorsWin &w, const char *name)
{
    return w.control<Slider>(QString::fromLatin1(name));
}

QString echoOf(colorsWin &w, const char *name)
{
    // A missing label yields "<missing>" instead of a null dereference, so the QCOMPARE fails with
    // a readable value.
    StaticText *label = w.control<StaticText>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

Rectangle *swatchOf(const char *name)
{
    // Looks only in a chart that is already open and never makes one. With no chart, every swatch
    // reads as null.
    bioWIn *chart = openInstance<bioWIn>();
    return chart ? chart->control<Rectangle>(QString::fromLatin1(name)) : nullptr;
}

// markSwatches paints the swatches this colour first, so a swatch a handler did not repaint still
// shows it and fails against App's colour.
const QColor kMarker(1, 2, 3);

void markSwatches()
{
    // Swatches that cannot be found are skipped, so marking also works with no chart open.
    for (const SwatchCase &s : kSwatches)
        if (Rectangle *r = swatchOf(s.swatch))
            r->setFillColor(kMarker);
}

// A redraw recomputes the days of the month; this value shows one did not happen.
constexpr Integer kNotRedrawn = -7;

} // namespace

class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Starts with no preferences file, so okKeepsChangesAndDrawsNothing can show that OK
        // writes none.
        QFile::remove(App::prefsFilePath());
        test::startApplication();
        App &app = App::instance();
        // Fixed dates make a redraw produce a known value for maxDaysInMonth.
        app.dayOfBirth = 14;
        app.monthOfBirth = 7;
        app.yearOfBirth = 1980;
        app.dayOfCalc = 10;
        // A redraw sets maxDaysInMonth to 30 for April, so 30 after a handler means a redraw, and
        // kNotRedrawn means none.
        app.monthOfCalc = 4; // April: 30 days
        app.yearOfCalc = 2024;
    }

    void cleanup() { test::stopApplication(); }

    void openingLoadsSettingsWithoutRunningHandlers_data()
    {
        QTest::addColumn<bool>("distinct");
        QTest::newRow("defaults") << false;
        QTest::newRow("stored values, some outside the sliders' ranges") << true;
    }

    void openingLoadsSettingsWithoutRunningHandlers()
    {
        QFETCH(bool, distinct);
        App &app = App::instance();
        if (distinct) {
            setDistinctSettings(app);
            // These lie outside the sliders' ranges: 300 above 255, 40 above 16 and -2 below 0.
            // The sliders must show 255, 16 and 0, while the echo labels show the held numbers.
            app.bkgndColorR = 300;
            app.fisicoThickness = 40;
            app.gridThickness = -2;
        }
        const Settings before = settingsOf(app);

        // The window is made but not shown. Loading must already be complete at this point.
        colorsWin &w = colorsWin::instance();

        for (const SliderCase &c : kSliders) {
            const Integer held = app.*(c.setting);
            Slider *s = sliderOf(w, c.slider);
            QVERIFY2(s, c.slider);
            QCOMPARE(s->minimum(), c.minimum);
            QCOMPARE(s->maximum(), c.maximum);
            QCOMPARE(s->singleStep(), 1);
            QCOMPARE(s->pageStep(), 20);
            // Example: bkgndColorR = 300 gives a slider value of clamp(300, 0, 255) = 255.
            QCOMPARE(s->value(), std::clamp(held, c.minimum, c.maximum));
            QCOMPARE(echoOf(w, c.echo), QString::number(held)); // what App holds, not the slider
        }
        // Each backup is compared in kBackupOrder, the same order backupOf relies on.
        for (std::size_t i = 0; i < std::size(kBackupOrder); ++i)
            QCOMPARE(w.backups.at(i), app.*(kBackupOrder[i]));
        // No handler ran: nothing was written back, and no chart was made to redraw.
        QCOMPARE(settingsOf(app), before);
        // A handler run during loading would have made a chart, because the handlers make one when
        // none is open.
        QVERIFY(!openInstance<bioWIn>());
        QCOMPARE(w.control<TabPanel>(QStringLiteral("TabPanel1"))->currentIndex(), 0);
    }

    void layoutAndPages()
    {
        colorsWin &w = colorsWin::instance();
        w.Show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Biorhythm: Colors"));
        QCOMPARE(w.size(), QSize(480, 277));

        auto *panel = w.control<TabPanel>(QStringLiteral("TabPanel1"));
        QVERIFY(panel);
        QCOMPARE(panel->count(), 5);
        const QStringList pages{"Background", "Gridlines", "Physical", "Emotional", "Intellectual"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(panel->tabText(i), pages[i]);

        const struct
        {
            const char *name;
            const char *text;
        } buttons[] = {{"PushButton1", "OK"}, {"PushButton2", "Cancel"}, {"PushButton3", "Defaults"}};
        for (const auto &b : buttons) {
            auto *button = w.control<PushButton>(QString::fromLatin1(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromLatin1(b.text));
        }

        // Choosing a page shows its sliders only and changes no setting.
        App &app = App::instance();
        const Settings before = settingsOf(app);
        // The pages are chosen out of order, so each page is shown after a different page than the
        // one next to it.
        for (int page : {3, 1, 4, 2, 0}) {
            panel->setCurrentIndex(page);
            for (const SliderCase &c : kSliders) {
                QCOMPARE(sliderOf(w, c.slider)->isVisible(), c.page == page);
                QCOMPARE(w.control<StaticText>(QString::fromLatin1(c.echo))->isVisible(), c.page == page);
            }
            QCOMPARE(settingsOf(app), before);
        }
        QVERIFY(!openInstance<bioWIn>()); // nothing was redrawn
    }

    void sliderHandlers_data()
    {
        // One row per slider, named after the slider, so a failure names the handler at fault.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kSliders); ++i)
            QTest::newRow(kSliders[i].slider) << int(i);
    }

    void sliderHandlers()
    {
        QFETCH(int, row);
        const SliderCase &c = kSliders[row];
        App &app = App::instance();
        // Opens the chart, so the handler redraws it and swatchOf can reach the swatches.
        bioWIn::instance();
        colorsWin &w = colorsWin::instance();
        w.Show();

        // App now differs from what the sliders show: the swatch must follow App.
        setDistinctSettings(app);
        markSwatches();
        app.maxDaysInMonth = kNotRedrawn;
        Settings expected = settingsOf(app);
        // Only this slider's setting may change. Every other value must stay as
        // setDistinctSettings left it.
        expected[std::size_t(row)] = c.value;

        QHash<QString, QString> echoes;
        for (const SliderCase &other : kSliders)
            echoes.insert(QString::fromLatin1(other.echo), echoOf(w, other.echo));

        Slider *s = sliderOf(w, c.slider);
        {
            // The blocker keeps this preparatory move from running the handler. Example:
            // gridThickness has value 0, which equals its minimum, so it is first set to 10.
            // fisicoThickness has value 16, so it is first set to 1.
            const QSignalBlocker quiet(s);
            s->setValue(c.value == c.minimum ? c.maximum : c.minimum);
        }
        // The signal now fires once, because the slider really changes value.
        s->setValue(c.value);

        QCOMPARE(app.*(c.setting), c.value);
        QCOMPARE(settingsOf(app), expected);
        QCOMPARE(echoOf(w, c.echo), QString::number(c.value));
        QCOMPARE(app.maxDaysInMonth, 30); // redrawn
        // Every swatch shows the colour its curve is now drawn in.
        for (const SwatchCase &sw : kSwatches) {
            Rectangle *r = swatchOf(sw.swatch);
            QVERIFY(r);
            // The swatches must follow App, which setDistinctSettings changed, not what the
            // sliders showed before the move.
            QCOMPARE(r->fillColor(), QColor(app.*(sw.red), app.*(sw.green), app.*(sw.blue)));
        }
        // The other echo labels keep their texts.
        for (const SliderCase &other : kSliders)
            if (&other != &c)
                QCOMPARE(echoOf(w, other.echo), echoes.value(QString::fromLatin1(other.echo)));
    }

    void keyboardMovesSliderLive()
    {
        App &app = App::instance();
        colorsWin &w = colorsWin::instance();
        w.Show();
        Slider *s = sliderOf(w, "bkgndRed");
        // The default red background is 0. PageUp adds the page step of 20, Right adds the single
        // step of 1, and End jumps to the maximum, 255.
        QCOMPARE(app.bkgndColorR, 0);
        QTest::keyClick(s, Qt::Key_PageUp);
        QCOMPARE(app.bkgndColorR, 20);
        QTest::keyClick(s, Qt::Key_Right);
        QCOMPARE(app.bkgndColorR, 21);
        QCOMPARE(echoOf(w, "staticBkgndR"), QStringLiteral("21"));
        QTest::keyClick(s, Qt::Key_End);
        QCOMPARE(app.bkgndColorR, 255);
        QVERIFY(openInstance<bioWIn>()); // the chart was made to show the change
    }

    void cancelRestoresSettingsOfTheOpening()
    {
        App &app = App::instance();
        setDistinctSettings(app);
        const Settings opening = settingsOf(app);
        bioWIn &chart = bioWIn::instance();
        colorsWin &w = colorsWin::instance();
        // The window opens through the chart's colour button, which takes the backups at this
        // point.
        chart.BevelButton1_Action(); // the chart's colour button: plain show, then reload

        sliderOf(w, "bkgndBlue")->setValue(200);
        sliderOf(w, "fisicoRed")->setValue(3);
        sliderOf(w, "gridThickness")->setValue(9);
        const QColor fisicoShown = swatchOf("coloreFisico")->fillColor();
        // The swatch follows the slider at once, before any OK or Cancel.
        QCOMPARE(fisicoShown, QColor(3, app.fisicoColorG, app.fisicoColorB));

        // The colour button again: the sliders follow App, the backups stay.
        app.intellThickness = 12;
        // A second press on the button reloads the sliders from App but must not retake the
        // backups. That is why intellThickness shows 12 while its backup keeps the opening value.
        chart.BevelButton1_Action();
        QCOMPARE(openInstance<colorsWin>(), &w);
        QCOMPARE(sliderOf(w, "intellThickness")->value(), 12);
        QCOMPARE(echoOf(w, "staticIntellThickness"), QStringLiteral("12"));
        QCOMPARE(backupOf(w, &App::intellThickness), opening[11]);
        sliderOf(w, "emotivoGreen")->setValue(250);

        app.maxDaysInMonth = kNotRedrawn;
        // Escape on a slider acts as Cancel. All nineteen settings return to their backups, and
        // the chart is redrawn.
        QTest::keyClick(sliderOf(w, "emotivoGreen"), Qt::Key_Escape);

        QCOMPARE(settingsOf(app), opening);
        QCOMPARE(app.maxDaysInMonth, 30);
        QVERIFY(w.isClosed());
        // The swatches show the restored colours, as the curves do.
        QCOMPARE(swatchOf("coloreFisico")->fillColor(), QColor(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
        QCOMPARE(swatchOf("coloreEmotivo")->fillColor(),
                 QColor(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));

        // A new window takes new backups.
        test::settle();
        app.bkgndColorR = 77;
        colorsWin &again = colorsWin::instance();
        QVERIFY(!again.isClosed());
        QCOMPARE(backupOf(again, &App::bkgndColorR), 77);
        QCOMPARE(again.control<TabPanel>(QStringLiteral("TabPanel1"))->currentIndex(), 0);
    }

    void okKeepsChangesAndDrawsNothing()
    {
        App &app = App::instance();
        colorsWin &w = colorsWin::instance();
        w.Show();
        sliderOf(w, "intellRed")->setValue(99);
        app.maxDaysInMonth = kNotRedrawn;
        // Return acts as OK. The changed value stays, maxDaysInMonth keeps kNotRedrawn because
        // nothing is redrawn, and no preferences file is written.
        QTest::keyClick(sliderOf(w, "intellRed"), Qt::Key_Return);
        QVERIFY(w.isClosed());
        QCOMPARE(app.intellColorR, 99);
        QCOMPARE(app.maxDaysInMonth, kNotRedrawn);
        QVERIFY(!QFile::exists(App::prefsFilePath()));
    }

    void defaultsResetSettingsAndStoredFrameOnly()
    {
        App &app = App::instance();
        bioWIn &chart = bioWIn::instance();
        chart.Show();
        // The chart is moved by hand, and the stored frame in App is set to match, so a reset of
        // the stored frame shows up in App alone.
        chart.setFrame(150, 130, 900, 600);
        test::settle();
        const QRect chartFrame = chart.geometry();
        setDistinctSettings(app);
        app.winTop = 150;
        app.winLeft = 130;
        app.winWidth = 900;
        app.winHeight = 600;

        colorsWin &w = colorsWin::instance();
        w.Show();
        sliderOf(w, "intellBlue")->setValue(9);
        markSwatches();
        app.maxDaysInMonth = kNotRedrawn;

        // PushButton3 is Defaults.
        QTest::mouseClick(w.control<PushButton>(QStringLiteral("PushButton3")), Qt::LeftButton);

        QCOMPARE(settingsOf(app), defaultSettings());
        // The stored frame takes its defaults too, until the chart is next moved; the open
        // chart stays where it is.
        const QList<Integer> frame{app.winTop, app.winLeft, app.winWidth, app.winHeight};
        // The stored frame takes the default values: top 60, left 20, width 880 and height 560.
        QCOMPARE(frame, (QList<Integer>{60, 20, 880, 560}));
        QCOMPARE(app.maxDaysInMonth, 30);
        QVERIFY(w.isClosed());
        test::settle();
        QCOMPARE(chart.geometry(), chartFrame);
        // Still 20 after settling. The open chart was not moved, so nothing wrote its frame back
        // into App.
        QCOMPARE(app.winLeft, 20);
        // The legend shows the colours the curves are now drawn in: the defaults.
        QCOMPARE(swatchOf("coloreFisico")->fillColor(), QColor(255, 0, 0));
        QCOMPARE(swatchOf("coloreIntellettuale")->fillColor(), QColor(0, 0, 255));

        // Opened again, the window shows the defaults.
        colorsWin &again = colorsWin::instance();
        // A new window loads the default values: fisicoRed 255, emotivoGreen 200 and
        // fisicoThickness 10.
        QCOMPARE(sliderOf(again, "fisicoRed")->value(), 255);
        QCOMPARE(echoOf(again, "staticEmotivoG"), QStringLiteral("200"));
        QCOMPARE(echoOf(again, "staticFisicoThickness"), QStringLiteral("10"));
    }

    void withoutChartTheHandlersMakeOne()
    {
        App &app = App::instance();
        colorsWin &w = colorsWin::instance();
        w.Show();
        QVERIFY(!openInstance<bioWIn>());
        // The handler made a chart when none was open, and redrew it.
        sliderOf(w, "emotivoRed")->setValue(40);
        QVERIFY(openInstance<bioWIn>());
        QCOMPARE(swatchOf("coloreEmotivo")->fillColor(), QColor(40, app.emotivoColorG, app.emotivoColorB));
        QCOMPARE(app.maxDaysInMonth, 30);

        // Cancel with the chart closed makes and draws a new one too.
        openInstance<bioWIn>()->close();
        test::settle();
        QVERIFY(!openInstance<bioWIn>());
        app.maxDaysInMonth = kNotRedrawn;
        // PushButton2 is Cancel. It restores emotivoColorR from its backup of 0, and it makes and
        // draws a new chart.
        QTest::mouseClick(w.control<PushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
        QVERIFY(openInstance<bioWIn>());
        QCOMPARE(app.emotivoColorR, 0);
        QCOMPARE(app.maxDaysInMonth, 30);
    }
};

// Supplies the test program's main function for TestColors.
QV_TEST_MAIN(TestColors)
#include "tst_colors.moc"
