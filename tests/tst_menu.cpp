// The menu bar: its menus and items, the four commands from either main window, the
// quit shortcut, and the Edit items following the focused text field.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "entry/dataWIn.h"
#include "infowindows/aboutWin.h"
#include "infowindows/helpWIn.h"
#include "settings/colorsWin.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv;

namespace {

// Looks the action up by object name in the shared Menu singleton, so every case here uses the
// names the menu gives its items, such as "EditCopy" or "newBio".
QAction *item(const char *name)
{
    return Menu::instance().item(QString::fromLatin1(name));
}

// Makes window the active one, as a click on it would.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    // The result is whether the window really became active; the shortcut and Edit-item checks
    // only mean something once keys and focus go to that window.
    return QTest::qWaitForWindowActive(window);
}

// Turns a data-row label into a main window: "chart" gives the bioWIn singleton, and any other
// text, "data entry" included, gives the dataWIn singleton.
Window *mainWindow(const QString &which)
{
    if (which == QLatin1String("chart"))
        return &bioWIn::instance();
    return &dataWIn::instance();
}

// A window with the kinds of text field the Edit items serve.
struct EditProbe
{
    // The three fields are made without a parent; the constructor's layout makes them children of
    // this window, so they are freed with it.
    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("button"));
    QLineEdit *line = new QLineEdit;
    QPlainTextEdit *area = new QPlainTextEdit;

    EditProbe()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(line);
        layout->addWidget(area);
        // Read-only and already holding text, so the Copy item can be tested on text that no Edit
        // item may change.
        area->setReadOnly(true);
        area->setPlainText(QStringLiteral("read only text"));
    }
};

// Gives the enabled Edit items in menu order, with the four-letter "Edit" prefix cut off and
// joined by spaces: EditCut and EditCopy on give "Cut Copy", and none on gives an empty string,
// which compares equal to QString(). The separator is not in the list.
QString enabledEditItems()
{
    QStringList on;
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        if (item(name)->isEnabled())
            on << QString::fromLatin1(name).mid(4);
    return on.join(QLatin1Char(' '));
}

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each case starts without a preferences file, so the value the quit case saves cannot
        // reach a later case.
        QFile::remove(App::prefsFilePath());
        test::startApplication();
    }

    void cleanup() { test::stopApplication(); }

    // Releasing the menus (at exit) while one of them is open and holds the focus: the
    // focus leaving the deleted menu must not reach the half-released menu bar.
    void releasingWithAnOpenMenuIsSafe()
    {
        // The last menu: the ones before it are freed first.
        QMenu *info = Menu::instance().menu(QStringLiteral("Info"));
        dataWIn &window = dataWIn::instance();
        // The window is activated first so that the pop-up opens over the active window and can
        // take the focus.
        window.activateWindow();
        info->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(info));
        info->setFocus();
        QCOMPARE(QApplication::focusWidget(), info);
        test::stopApplication(); // releases the windows and the menus
        QVERIFY(!QApplication::activePopupWidget());
        test::startApplication(); // for cleanup()
    }
    void menusAndItems()
    {
        struct Expected
        {
            const char *menu;
            const char *text;
            const char *letter; // the menu's keyboard letter, with Alt
            QStringList items;  // name|text shown|shortcut
        };
        // Rows follow the bar's left-to-right order: File, Edit, Info. A separator has neither
        // text nor shortcut, so it appears as "UntitledMenu1||".
        const Expected expected[] = {
            {"UntitledMenu2",
             "File",
             "Alt+F",
             {"newBio|New Biorhythm|Ctrl+N", "colors|Color settings...|Ctrl+K", "FileQuit|Quit|Ctrl+Q",
              "About|About Quorvelant|"}},
            {"UntitledMenu0",
             "Edit",
             "Alt+E",
             {"EditUndo|Undo|Ctrl+Z", "UntitledMenu1||", "EditCut|Cut|Ctrl+X", "EditCopy|Copy|Ctrl+C",
              "EditPaste|Paste|Ctrl+V", "EditClear|Clear|"}},
            {"Info", "Info", "Alt+I", {"HelpSomeinformations|Some informations ...|F1"}},
        };

        QMenuBar *bar = dataWIn::instance().menuBar();
        QVERIFY(bar);
        const QList<QAction *> menus = bar->actions();
        // Exactly three menus, since the loop below pairs each one with the row of expected at the
        // same index.
        QCOMPARE(menus.size(), 3);
        for (int m = 0; m < 3; ++m) {
            QMenu *menu = menus[m]->menu();
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), QString::fromLatin1(expected[m].menu));
            // The '&' marks the keyboard letter and is never shown.
            const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
            QCOMPARE(shown(menu->title()), QString::fromLatin1(expected[m].text));
            // mnemonic() reads the letter after the '&' in the title and returns it with Alt;
            // "&File" would give "Alt+F".
            QCOMPARE(QKeySequence::mnemonic(menu->title()).toString(), QString::fromLatin1(expected[m].letter));
            QStringList items;
            // Each item is flattened to name|text|shortcut; an item with no shortcut ends in an
            // empty field, as About and Clear do.
            for (QAction *a : menu->actions())
                items << a->objectName() + QLatin1Char('|') + shown(a->text()) + QLatin1Char('|') +
                             a->shortcut().toString();
            QCOMPARE(items, expected[m].items);
        }
        QVERIFY(item("UntitledMenu1")->isSeparator());
    }

    void bothWindowsShareOneMenuBar()
    {
        Menu *menu = &Menu::instance();
        QMenuBar *entryBar = dataWIn::instance().menuBar();
        QMenuBar *chartBar = bioWIn::instance().menuBar();
        QVERIFY(entryBar && chartBar);
        // Each window has its own QMenuBar object, yet both list the same QAction pointers, so one
        // item's state and triggers serve both windows.
        QVERIFY(entryBar != chartBar);
        QCOMPARE(chartBar->actions(), entryBar->actions()); // the same menus and actions
        QCOMPARE(&Menu::instance(), menu);                  // built once
    }

    void shortcutsFromEitherWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("itemName");
        // Four rows: each main window crossed with Ctrl+N and Ctrl+K.
        for (const QString &window : {QStringLiteral("data entry"), QStringLiteral("chart")}) {
            QTest::newRow(qPrintable(window + QStringLiteral(": Ctrl+N"))) << window << int(Qt::Key_N) << "newBio";
            QTest::newRow(qPrintable(window + QStringLiteral(": Ctrl+K"))) << window << int(Qt::Key_K) << "colors";
        }
    }

    void shortcutsFromEitherWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, itemName);

        Window *w = mainWindow(window);
        QVERIFY(activate(w));
        // The spy is attached before the key is sent, so a count of exactly 1 shows that the
        // shortcut reached the shared action from the active window and fired once.
        QSignalSpy chosen(Menu::instance().item(itemName), &QAction::triggered);
        QTest::keyClick(w, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(chosen.count(), 1);

        if (itemName == QLatin1String("newBio")) {
            QVERIFY(dataWIn::instance().isVisible());
        } else {
            colorsWin *colors = openInstance<colorsWin>();
            QVERIFY(colors);
            QVERIFY(colors->isVisible());
            // In the data entry row no chart exists before the key; the settings window still ends
            // up parented to the chart that openInstance finds.
            QCOMPARE(colors->parentWidget(), openInstance<bioWIn>());
        }
    }

    void quitShortcutFromEitherWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("data entry") << QStringLiteral("data entry");
        QTest::newRow("chart") << QStringLiteral("chart");
    }

    void quitShortcutFromEitherWindow()
    {
        QFETCH(QString, window);
        Window *w = mainWindow(window);
        QVERIFY(activate(w));
        // A marker value that the preferences file written on the way out must then contain.
        App::instance().bkgndColorG = 42;

        // The key click is queued so that it runs inside the exec() loop below; the quit it causes
        // then ends that loop instead of arriving before any loop runs.
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); });
        QTimer guard; // ends the loop if the quit never comes
        guard.setSingleShot(true);
        // The guard exits with 3, not 0, so a quit that never comes fails the comparison below
        // instead of hanging the test.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
        guard.start(5000);
        const int rc = QCoreApplication::exec();
        guard.stop();
        QCOMPARE(rc, 0);

        // The application's Close event saved the preferences on the way out.
        QFile prefs(App::prefsFilePath());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        // The marker 42 must appear in the file as the middle of three tab-separated values on a
        // line of its own.
        QVERIFY(prefs.readAll().contains("\n0\t42\t0\n"));
    }

    void colorSettingsWithoutChartMakesOne()
    {
        // Precondition: no chart is open yet, so the command has to create one.
        QVERIFY(!openInstance<bioWIn>());
        item("colors")->trigger();

        bioWIn *chart = openInstance<bioWIn>();
        colorsWin *colors = openInstance<colorsWin>();
        QVERIFY(chart && colors);
        // The settings window is asked for first, so it is made first.
        QVERIFY(Window::openWindows().indexOf(colors) < Window::openWindows().indexOf(chart));
        QVERIFY(!dataWIn::instance().isVisible()); // the new chart hid the data entry
        QVERIFY(colors->isVisible());
        QCOMPARE(colors->parentWidget(), chart);
        // Window-modal blocks only the chart it belongs to, not the whole application.
        QCOMPARE(colors->windowModality(), Qt::WindowModal);
        // It hangs from the top of the chart's content, centred over it.
        QVERIFY(std::abs(colors->frameGeometry().center().x() - chart->geometry().center().x()) <= 1);
        QCOMPARE(colors->frameGeometry().top(), chart->Top());
    }

    void commandsTwiceLeaveOneWindow_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::newRow("New Biorhythm") << "newBio";
        QTest::newRow("Color settings...") << "colors";
        QTest::newRow("About Quorvelant") << "About";
        QTest::newRow("Some informations ...") << "HelpSomeinformations";
    }

    // Each command is triggered twice. The counts then show that the second trigger reuses the
    // window the first one opened: the data entry stays single, Color settings makes one chart and
    // one settings window, and About and help make one window each.
    void commandsTwiceLeaveOneWindow()
    {
        QFETCH(QString, itemName);
        QAction *a = Menu::instance().item(itemName);
        a->trigger();
        a->trigger();
        QCOMPARE(test::openCount<dataWIn>(), 1);
        QCOMPARE(test::openCount<bioWIn>(), itemName == QLatin1String("colors") ? 1 : 0);
        QCOMPARE(test::openCount<colorsWin>(), itemName == QLatin1String("colors") ? 1 : 0);
        QCOMPARE(test::openCount<aboutWin>(), itemName == QLatin1String("About") ? 1 : 0);
        QCOMPARE(test::openCount<helpWIn>(), itemName == QLatin1String("HelpSomeinformations") ? 1 : 0);
    }

    void newBiorhythmBringsBackTheDataEntry()
    {
        // The QPointer turns null when the window is deleted, which lets the check after close()
        // and settle() show the window was destroyed, so the next New Biorhythm has to build a new
        // one.
        QPointer<dataWIn> entry = &dataWIn::instance();
        bioWIn::instance(); // hides the data entry
        QVERIFY(!entry->isVisible());
        item("newBio")->trigger();
        QCOMPARE(openInstance<dataWIn>(), entry.data()); // the same window, shown again
        QVERIFY(entry->isVisible());

        entry->close();
        test::settle();
        QVERIFY(!entry);
        item("newBio")->trigger();
        QVERIFY(openInstance<dataWIn>());
        QVERIFY(openInstance<dataWIn>()->isVisible());
    }

    void editItemsOnLineEdit()
    {
        EditProbe probe;
        QVERIFY(activate(&probe.window));
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

        probe.button->setFocus();
        QCOMPARE(enabledEditItems(), QString()); // no text field: nothing to act on

        probe.line->setText(QStringLiteral("hello world"));
        probe.line->setFocus();
        QCOMPARE(Menu::instance().editTarget(), probe.line);
        // setText() clears QLineEdit's undo history and nothing is selected, so the only item on
        // is Paste, which is on because the clipboard holds text.
        QCOMPARE(enabledEditItems(), QStringLiteral("Paste"));

        probe.line->selectAll();
        QCOMPARE(enabledEditItems(), QStringLiteral("Cut Copy Paste Clear"));
        item("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello world"));

        // Selects the six characters "hello " (space included), so Clear leaves "world".
        probe.line->setSelection(0, 6);
        item("EditClear")->trigger();
        QCOMPARE(probe.line->text(), QStringLiteral("world"));
        // The Clear is an undoable edit, so Undo comes on; no selection remains, so Cut, Copy and
        // Clear go off.
        QCOMPARE(enabledEditItems(), QStringLiteral("Undo Paste"));
        item("EditUndo")->trigger();
        QCOMPARE(probe.line->text(), QStringLiteral("hello world"));

        // Selects "world" at offset 6. Cut leaves "hello " and puts "world" on the clipboard, and
        // Paste at position 0 then gives "worldhello ".
        probe.line->setSelection(6, 5);
        item("EditCut")->trigger();
        QCOMPARE(probe.line->text(), QStringLiteral("hello "));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
        probe.line->setCursorPosition(0);
        item("EditPaste")->trigger();
        QCOMPARE(probe.line->text(), QStringLiteral("worldhello "));

        probe.line->setReadOnly(true);
        probe.line->selectAll();
        // On a read-only field only Copy stays on, even with text selected and the clipboard full.
        QCOMPARE(enabledEditItems(), QStringLiteral("Copy"));

        probe.button->setFocus();
        QCOMPARE(enabledEditItems(), QString());
    }

    void clicksBesideTheFieldKeepItsSelection()
    {
        // A click on the menu bar (on its way to the Edit menu) or on the window's
        // background must not take the focus, and with it the selection, from the field.
        const WindowRecord record{"Probe", 300, 120, 100, 100, 32000, 32000};
        const ControlRecord fieldRecord{"field", Kind::EditField, nullptr, 10, 10, 200, 24};
        Window w(record);
        // The cast relies on a Kind::EditField record producing an EditField control.
        auto *field = static_cast<EditField *>(w.addControl(fieldRecord));
        w.setMenuBar(Menu::instance().menuBarFor(&w));
        QVERIFY(activate(&w));
        // The clipboard is emptied so that Paste stays off and the expected set is exactly "Cut
        // Copy Clear".
        QGuiApplication::clipboard()->clear();
        field->setText(QStringLiteral("Ada"));
        field->setFocus();
        field->selectAll();
        QCOMPARE(enabledEditItems(), QStringLiteral("Cut Copy Clear"));

        QMenuBar *bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, bar->height() / 2));
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(250, 100));
        // Focus and selection both survive the two clicks, so the Edit items are left as they
        // were.
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(field->hasSelectedText());
        QCOMPARE(enabledEditItems(), QStringLiteral("Cut Copy Clear"));
    }

    void editItemsOnReadOnlyText()
    {
        EditProbe probe;
        QVERIFY(activate(&probe.window));
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        probe.area->setFocus();
        // Read-only and nothing selected: every item is off, Paste included, although the
        // clipboard holds text.
        QCOMPARE(enabledEditItems(), QString());

        probe.area->selectAll();
        QCOMPARE(enabledEditItems(), QStringLiteral("Copy"));
        item("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("read only text"));
        item("EditClear")->trigger(); // disabled: must change nothing
        QCOMPARE(probe.area->toPlainText(), QStringLiteral("read only text"));
    }
};

QV_TEST_MAIN(TestMenu)
#include "tst_menu.moc"
