// Keyboard and window handling as on every Linux desktop: commands bring minimised
// windows back, Tab visits controls only, Return presses the focused button, and the
// program's commands reach it from each of its windows unless a modal dialog is in front.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "datepicker/Calendar.h"
#include "entry/dataWIn.h"
#include "infowindows/aboutWin.h"
#include "infowindows/helpWIn.h"
#include "settings/colorsWin.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

using namespace qv;

namespace {

// Shows and activates the window and reports whether it became active in time; the key and focus
// tests need an active window, so callers verify the result.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool minimised(const QWidget *w)
{
    // Only the minimised flag is tested; other state flags are ignored.
    return w->windowState() & Qt::WindowMinimized;
}

void minimise(QWidget *w)
{
    // Or-ing the flag in keeps any other state, such as maximised.
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
}

// The window a row of the tables below names, opened as a user opens it.
Window *openWindow(const QString &which)
{
    // The names match the data rows of the tests below; any other name gives nullptr.
    if (which == u"data entry")
        return &dataWIn::instance();
    if (which == u"chart")
        return &bioWIn::instance();
    if (which == u"about") {
        Menu::instance().about->trigger();
        return openInstance<aboutWin>();
    }
    if (which == u"help") {
        Menu::instance().helpSomeinformations->trigger();
        return openInstance<helpWIn>();
    }
    if (which == u"colours") { // from the chart's colour button: an ordinary window
        bioWIn::instance().BevelButton1_Action();
        return openInstance<colorsWin>();
    }
    // The menu command opens the colour settings as a modal window; commandsFromEveryWindow
    // expects commands to be blocked only in front of this one.
    if (which == u"colours sheet") {
        Menu::instance().colors->trigger();
        return openInstance<colorsWin>();
    }
    return nullptr;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { test::startApplication(); }
    void cleanup() { test::stopApplication(); }

    // Each row: the command to run twice, and which of the windows it opened is minimised between
    // the runs. "colors" has two rows because it opens both the settings and a chart.
    void commandsBringBackMinimisedWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("minimisedWindow");
        QTest::newRow("New Biorhythm") << "newBio"
                                       << "data entry";
        QTest::newRow("Color settings...: the settings") << "colors"
                                                         << "colours";
        QTest::newRow("Color settings...: the chart") << "colors"
                                                      << "chart";
        QTest::newRow("Some informations ...") << "HelpSomeinformations"
                                               << "help";
        QTest::newRow("About Quorvelant") << "About"
                                          << "about";
        QTest::newRow("colour button: the settings") << "palette"
                                                     << "colours";
    }

    void commandsBringBackMinimisedWindows()
    {
        QFETCH(QString, command);
        QFETCH(QString, minimisedWindow);
        // "palette" is not a menu item, so it stands for the chart's colour button.
        const auto run = [&] {
            if (command == u"palette")
                bioWIn::instance().BevelButton1_Action();
            else
                Menu::instance().item(command)->trigger();
        };
        run(); // opens what the command shows
        // For the chart row the chart the command opened is taken as it is.
        Window *w = minimisedWindow == u"chart" ? openInstance<bioWIn>() : openWindow(minimisedWindow);
        QVERIFY(w && w->isVisible());
        minimise(w);
        QVERIFY(minimised(w));

        // Running the same command again must restore the minimised window, and it must also be
        // visible.
        run();
        QVERIFY(!minimised(w));
        QVERIFY(w->isVisible());
    }

    // Tab and Shift+Tab visit the controls and never stop on a window itself.
    void tabVisitsControlsOnly()
    {
        dataWIn &w = dataWIn::instance();
        QVERIFY(activate(&w));
        QWidget *go = w.findControl(QStringLiteral("goBtn"));
        QWidget *chartDate = w.findControl(QStringLiteral("boCalendar"));
        // Go! is enabled so Tab can stop on it; a disabled button is skipped by the focus chain.
        go->setEnabled(true);
        go->setFocus();
        // Go! and the date button are neighbours in the chain: Tab goes forward to it, Shift+Tab
        // back.
        QTest::keyClick(go, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chartDate);
        QTest::keyClick(chartDate, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), go);

        // Twenty presses go around the chain; no press may rest on the window itself.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != &w);
        }

        // The date picker likewise.
        QStringList visited;
        // GetDate below blocks while the picker is modal, so the driver's callback does the
        // tabbing inside it and closes the picker to let GetDate return.
        test::ModalDriver<Calendar> driver([&visited](Calendar &c) {
            c.findControl(QStringLiteral("PopupMonth"))->setFocus();
            for (int i = 0; i < 12; ++i) {
                QWidget *focus = QApplication::focusWidget();
                visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
                // With nothing focused, Tab goes to the picker itself so the loop goes on, and
                // "(none)" records it.
                QTest::keyClick(focus ? focus : &c, Qt::Key_Tab);
            }
            c.close();
        });
        Calendar::instance().GetDate(Date());
        // An empty name would be a stop on an unnamed widget such as the picker window.
        QVERIFY(!visited.contains(QString()));
        QVERIFY(!visited.contains(QStringLiteral("(none)")));
    }

    // A default button looks different when Tab brings the focus to it.
    void focusedDefaultButtonShows_data()
    {
        // Each row: the window to open and its default button.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Go!") << "data entry"
                             << "goBtn";
        QTest::newRow("help OK") << "help"
                                 << "okBtn";
        QTest::newRow("colours OK") << "colours"
                                    << "PushButton1";
    }

    void focusedDefaultButtonShows()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        Window *w = openWindow(window);
        QVERIFY(activate(w));
        auto *b = w->control<PushButton>(button);
        QVERIFY(b && b->isDefault());
        // Enabled so Tab can give it the focus.
        b->setEnabled(true);
        // The control that Shift+Tab goes to from the button.
        QWidget *before = b->previousInFocusChain();
        // Walks back to the first widget that Tab can reach: one with tab focus that is visible
        // and enabled; it stops at the button itself if there is none.
        while (before != b && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() && before->isEnabled()))
            before = before->previousInFocusChain();
        // Tab focus reason, so the state matches having tabbed there.
        before->setFocus(Qt::TabFocusReason);
        QVERIFY(!b->hasFocus());
        // A picture of the button before the focus; a different picture after Tab shows the
        // focused look is drawn.
        const QImage unfocused = b->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(b->grab().toImage() != unfocused);
    }

    // A click on the window's background keeps the focus and selection in the name.
    void backgroundClickKeepsTheTextSelection()
    {
        dataWIn &w = dataWIn::instance();
        QVERIFY(activate(&w));
        auto *name = w.control<EditField>(QStringLiteral("bioName"));
        name->setText(QStringLiteral("Ada"));
        name->setFocus();
        name->selectAll();
        // 5 px from the left and bottom edges, on the background, away from any control.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, w.height() - 5));
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("Ada"));
    }

    // Alt+E opens the Edit menu on the field that had the focus, its selection kept; an
    // item chosen by its letter acts on that field.
    void editMenuByKeyboard_data()
    {
        // Each row: the item's letter, the field text after it, and the clipboard after it.
        // "before" means the clipboard was not touched: Clear and Undo empty the field without it.
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("Cut") << QChar(u't') << ""
                             << "Ada";
        QTest::newRow("Copy") << QChar(u'c') << "Ada"
                              << "Ada";
        QTest::newRow("Clear") << QChar(u'l') << ""
                               << "before";
        QTest::newRow("Undo") << QChar(u'u') << ""
                              << "before";
    }

    void editMenuByKeyboard()
    {
        QFETCH(QChar, letter);
        QFETCH(QString, name);
        QFETCH(QString, clipboard);
        // A known clipboard value, so rows that must not touch the clipboard can be checked.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        dataWIn &w = dataWIn::instance();
        QVERIFY(activate(&w));
        auto *field = w.control<EditField>(QStringLiteral("bioName"));
        field->setFocus();
        // Typed key by key, so the Undo row has typing to undo.
        QTest::keyClicks(field, QStringLiteral("Ada"));
        field->selectAll();

        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        Menu &menu = Menu::instance();
        QTRY_COMPARE(QApplication::activePopupWidget(), menu.editMenu);
        // With a selection in the focused field, all four items are enabled.
        QVERIFY(menu.editUndo->isEnabled() && menu.editCut->isEnabled() && menu.editCopy->isEnabled() &&
                menu.editClear->isEnabled());
        // The letter as a plain character key, sent to the open menu.
        QTest::keyClick(menu.editMenu, letter.toLatin1());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(field->text(), name);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // Waits because the focus returns through events after the menu closes.
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    // Escape closes a menu opened by its letter and gives the focus back, so what is typed
    // next reaches the field; in the chart, the arrow keys step it again. (The offscreen
    // platform gives a menu the window focus; a window manager keeps it on the window.)
    void escapeFromAMenuGivesTheFocusBack()
    {
        dataWIn &w = dataWIn::instance();
        QVERIFY(activate(&w));
        auto *field = w.control<EditField>(QStringLiteral("bioName"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Menu::instance().editMenu);
        QTest::keyClick(Menu::instance().editMenu, Qt::Key_Escape);
        QTRY_COMPARE(w.focusWidget(), field);
        // The window is activated again before typing, so the keys reach the field.
        w.activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zed"));
        QCOMPARE(field->text(), QStringLiteral("Zed"));

        bioWIn &chart = bioWIn::instance();
        QVERIFY(activate(&chart));
        App &app = App::instance();
        // A known month, so one step can be checked: March 2009 goes to April.
        app.monthOfCalc = 3;
        app.yearOfCalc = 2009;
        QTest::keyClick(&chart, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Menu::instance().infoMenu);
        QTest::keyClick(Menu::instance().infoMenu, Qt::Key_Escape);
        // The chart has no focused control, so keys go to the chart window itself.
        QTRY_COMPARE(chart.focusWidget(), nullptr);
        chart.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &chart);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(&chart, Qt::Key_Right);
        // The Right arrow stepped the month from 3 to 4, so it reached the chart after the menu
        // closed.
        QCOMPARE(app.monthOfCalc, 4);
    }

    // Each row: the button focused before Return, and the expected background red. Cancel restores
    // the 7 set before opening, Defaults gives 0; with no button the slider is focused and Return
    // presses OK, keeping 99.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expectedRed"); // the background red after Return
        QTest::newRow("Cancel restores the colours") << "PushButton2" << 7;
        QTest::newRow("Defaults resets them") << "PushButton3" << 0;
        QTest::newRow("none focused: OK keeps the change") << "" << 99;
    }

    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, expectedRed);
        App &app = App::instance();
        // Set before the window opens, so Cancel has a known value to go back to.
        app.bkgndColorR = 7;
        Window *colors = openWindow(QStringLiteral("colours"));
        QVERIFY(activate(colors));
        colors->control<Slider>(QStringLiteral("bkgndRed"))->setValue(99);
        // The slider writes into App at once, before any button is pressed.
        QCOMPARE(app.bkgndColorR, 99);

        QWidget *target =
            button.isEmpty() ? colors->control<Slider>(QStringLiteral("bkgndRed")) : colors->findControl(button);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(app.bkgndColorR, expectedRed);
        // Whichever button Return pressed, the colours window closes.
        QVERIFY(!openInstance<colorsWin>());
    }

    // Each command from each window: it acts unless a modal dialog is in front.
    void commandsFromEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("acts");
        // Each command: the row name, its key and the menu item it triggers.
        const struct
        {
            const char *name;
            int key;
            const char *command;
        } commands[] = {{"Ctrl+N", Qt::Key_N, "newBio"},
                        {"Ctrl+K", Qt::Key_K, "colors"},
                        {"F1", Qt::Key_F1, "HelpSomeinformations"}};
        // Every command from every window; acts is false only in front of the modal colour sheet.
        for (const char *window : {"about", "help", "colours", "colours sheet"}) {
            for (const auto &c : commands) {
                QTest::addRow("%s: %s", window, c.name)
                    << QString::fromLatin1(window) << c.key << QString::fromLatin1(c.command)
                    << (QLatin1String(window) != QLatin1String("colours sheet"));
            }
        }
    }

    void commandsFromEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, command);
        QFETCH(bool, acts);
        if (window == u"about" || window == u"help")
            bioWIn::instance(); // the data-entry window is hidden behind the chart
        // Made after the chart, so in the about and help rows it is the window in front.
        Window *w = openWindow(window);
        QVERIFY(activate(w));
        // F1 is pressed alone; the other keys with Ctrl.
        const Qt::KeyboardModifiers mods = key == Qt::Key_F1 ? Qt::NoModifier : Qt::ControlModifier;

        // Counts the item's triggered signal, to check one key press fires it at most once.
        QSignalSpy triggered(Menu::instance().item(command), &QAction::triggered);
        // The state before the key, to check that a blocked command changes nothing.
        const bool entryShown = dataWIn::instance().isVisible();
        const int colours = test::openCount<colorsWin>();
        const int help = test::openCount<helpWIn>();
        QTest::keyClick(w, Qt::Key(key), mods);

        // New Biorhythm shows the data entry window; when blocked, it stays as it was before.
        if (command == u"newBio")
            QCOMPARE(dataWIn::instance().isVisible(), acts || entryShown);
        else if (command == u"colors")
            QCOMPARE(openInstance<colorsWin>() && openInstance<colorsWin>()->isModal(),
                     acts || window == u"colours sheet");
        else
            QCOMPARE(test::openCount<helpWIn>(), acts ? 1 : help);
        if (!acts) {
            QCOMPARE(test::openCount<colorsWin>(), colours);
            QCOMPARE(dataWIn::instance().isVisible(), entryShown);
        }
        QVERIFY(triggered.count() <= 1);
    }

    // The date picker blocks every command while it is open.
    void datePickerBlocksCommands()
    {
        dataWIn &w = dataWIn::instance();
        QVERIFY(activate(&w));
        // Runs while the picker is modal: F1, Ctrl+K and Ctrl+Q are sent to it, and neither help
        // nor colours may open.
        test::ModalDriver<Calendar> driver([](Calendar &c) {
            QVERIFY(QTest::qWaitForWindowActive(&c));
            QTest::keyClick(&c, Qt::Key_F1);
            QTest::keyClick(&c, Qt::Key_K, Qt::ControlModifier);
            QTest::keyClick(&c, Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(test::openCount<helpWIn>(), 0);
            QCOMPARE(test::openCount<colorsWin>(), 0);
            c.close();
        });
        // The date button opens the picker; the click returns once the callback has closed it.
        QTest::mouseClick(w.control<BevelButton>(QStringLiteral("boCalendar")), Qt::LeftButton);
        QVERIFY(!driver.timedOut());
    }

    // Quit from a window without a menu bar ends the program and saves the settings.
    void quitFromTheHelpWindow()
    {
        // The chart is made first, so the help window is not the only window open.
        bioWIn::instance();
        Window *help = openWindow(QStringLiteral("help"));
        QVERIFY(activate(help));
        // A distinct value to look for in the saved settings.
        App::instance().bkgndColorG = 42;
        // Posted with a zero-delay timer, so the key press happens inside exec() below; Ctrl+Q
        // must end that loop with 0.
        QTimer::singleShot(0, help, [help] { QTest::keyClick(help, Qt::Key_Q, Qt::ControlModifier); });
        // If Quit never ends the loop, the guard ends it with 3 after five seconds, so the test
        // fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QFile prefs(App::prefsFilePath());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        // The saved settings must hold a tab-separated line with 42, the green set above, between
        // two zeros.
        QVERIFY(prefs.readAll().contains("\n0\t42\t0\n"));
    }
};

QV_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
