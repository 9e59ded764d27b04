// The about and help windows: layout, hover looks, the links handed to the system, and
// the help window's centred "OK".
#include "ModalDriver.h"
#include "TestSupport.h"

#include "core/Menu.h"
#include "entry/logic/ContactsFolder.h"
#include "infowindows/MakerInfo.h"
#include "infowindows/aboutWin.h"
#include "infowindows/helpWIn.h"
#include "platform/Pictures.h"
#include "platform/Window.h"

#include <QAction>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace qv;

namespace {

// Takes the URLs the windows hand to the system, so that nothing real is opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the system, in the order received; cleanup clears it after each test, so
    // each test compares only the URLs its own clicks produced.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by its name "open" with the URL as its one argument, which is
    // why it is a public slot; it only records the URL, so no browser or mail program is started.
    void open(const QUrl &url) { urls.append(url); }
};

// Sends a synthetic enter or leave event straight to the widget instead of moving the mouse, so
// the hover handling runs on the offscreen platform too. The enter point (1,1) is local, and its
// global position is mapped from it so the event matches where the widget really is.
void hover(QWidget *w, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
}

// The resting look of a label: no underline and black text. The hover tests use it both for the
// label that was left and for the other link, which must not change.
bool looksPlain(StaticText *label)
{
    return !label->underline() && label->textColor() == QColor(0, 0, 0);
}

} // namespace

class TestInfoWindows : public QObject
{
    Q_OBJECT

private:
    // One catcher for the whole test case: initTestCase registers it for the three schemes and
    // cleanupTestCase unregisters them, so it outlives every registration.
    UrlCatcher m_catcher;

    // Whether the URLs handed to the system go to the catcher; without it, the offscreen
    // platform has nothing to open them with.
    void catchUrls(bool on)
    {
        // The windows hand over web links and mailto links, so all three schemes must be caught.
        for (const char *scheme : {"http", "https", "mailto"}) {
            // Turning it off unregisters each scheme, so QDesktopServices falls back to the
            // platform; noProgramToOpenTheAddress uses this to make opening fail.
            if (on)
                QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
            else
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

private Q_SLOTS:
    // Many tests close their only window; without this the application would quit and later tests
    // would have no running application.
    void initTestCase()
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        catchUrls(true);
    }

    void cleanupTestCase() { catchUrls(false); }

    // Stops the application first, closing the windows, then empties the list, so the next data
    // row starts with no windows and no URLs.
    void cleanup()
    {
        test::stopApplication();
        m_catcher.urls.clear();
    }

    // Runs first, before any picture has been loaded (a loaded picture stays cached).
    void aboutWorksWithoutPictures()
    {
        // An empty folder in which no picture file can be found; the QTemporaryDir removes it when
        // the test returns, after the folder has been reset below.
        QTemporaryDir empty;
        setResourcesFolderForTesting(empty.path());
        aboutWin &about = aboutWin::instance();
        auto *canvas = about.control<Canvas>(QStringLiteral("Canvas1"));
        // With no files, neither the canvas backdrop nor the button icon gets a picture; hover,
        // click and painting must still work without them.
        QVERIFY(!canvas->backdrop());
        QVERIFY(!about.control<BevelButton>(QStringLiteral("BevelButton1"))->iconPicture());
        hover(canvas, true);
        hover(canvas, false);
        QTest::mouseClick(about.control<BevelButton>(QStringLiteral("BevelButton1")), Qt::LeftButton);
        // The click still hands over exactly one URL, even without an icon.
        QCOMPARE(m_catcher.urls.size(), 1);
        about.grab(); // paints with no pictures at all
        // Resets to the default folder so later tests load the real pictures; since a loaded
        // picture stays cached, this test must run before any that loads one.
        setResourcesFolderForTesting(QString());
    }

    // One row per control of the about window: its expected geometry and, for labels and buttons,
    // its text; controls that show no text get an empty string.
    void aboutLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        const QString none;
        QTest::newRow("Rectangle1") << "Rectangle1" << QRect(20, 22, 319, 240) << none;
        QTest::newRow("Canvas1") << "Canvas1" << QRect(21, 23, 317, 238) << none;
        QTest::newRow("StaticText1") << "StaticText1" << QRect(356, 14, 197, 43) << "Quorvelant";
        QTest::newRow("PushButton1") << "PushButton1" << QRect(416, 243, 80, 20) << "OK";
        QTest::newRow("StaticText2") << "StaticText2" << QRect(356, 48, 186, 20) << "Version 3.0";
        QTest::newRow("StaticText3") << "StaticText3" << QRect(356, 66, 186, 20) << QString::fromUtf8(maker::kNotice);
        QTest::newRow("StaticText4") << "StaticText4" << QRect(356, 214, 197, 12) << "https://quorvelant.example.org/";
        QTest::newRow("StaticText5") << "StaticText5" << QRect(356, 197, 197, 12) << "quorvelant@example.org";
        QTest::newRow("StaticText6") << "StaticText6" << QRect(356, 104, 209, 26)
                                     << "This application is free,\nbut donate via PayPal if you'd like. ;)";
        QTest::newRow("BevelButton1") << "BevelButton1" << QRect(356, 135, 200, 50) << none;
    }

    void aboutLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        aboutWin &about = aboutWin::instance();
        // Checked in every row because each row gets a fresh window after cleanup; equal minimum
        // and maximum sizes mean the user cannot resize it.
        QCOMPARE(about.size(), QSize(574, 283));
        QCOMPARE(about.minimumSize(), about.maximumSize()); // fixed size
        // A missing control fails here instead of crashing on the geometry check.
        QWidget *w = about.control(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), rect);
        // Labels must also start in the plain look, and the push button must be the default so
        // Return presses it; the other controls are checked for geometry only.
        if (auto *label = qobject_cast<StaticText *>(w)) {
            QCOMPARE(label->text(), text);
            QVERIFY(looksPlain(label));
        } else if (auto *button = qobject_cast<PushButton *>(w)) {
            QCOMPARE(button->text(), text);
            QVERIFY(button->isDefault());
        }
    }

    // Uses each label's font and size as the layouts set them, at each window's made size; a label
    // whose advance or ascent plus descent exceeds its box fails.
    void textsFitTheirBoxes()
    {
        // One-line labels must show their whole text, at the sizes the layouts give.
        const QList<QPair<Window *, QStringList>> windows{
            {&aboutWin::instance(),
             {QStringLiteral("StaticText1"), QStringLiteral("StaticText2"), QStringLiteral("StaticText3"),
              QStringLiteral("StaticText4"), QStringLiteral("StaticText5")}},
            {&helpWIn::instance(),
             {QStringLiteral("StaticText1"), QStringLiteral("StaticText2"), QStringLiteral("StaticText3")}},
        };
        for (const auto &[window, names] : windows) {
            for (const QString &name : names) {
                auto *label = window->control<StaticText>(name);
                const QFontMetrics fm(label->font());
                // The control's name is the failure message, so the report says which label is too
                // small.
                QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width(), qPrintable(name));
                QVERIFY2(fm.ascent() + fm.descent() <= label->height(), qPrintable(name));
            }
        }
    }

    void aboutPicturesAndHover()
    {
        aboutWin &about = aboutWin::instance();
        // All three pictures must load from the default folder; a null picture would make the
        // comparisons below meaningless.
        QVERIFY(bioGraph() && torvi05() && paypal());
        auto *canvas = about.control<Canvas>(QStringLiteral("Canvas1"));
        QCOMPARE(canvas->backdrop(), bioGraph());
        QCOMPARE(about.control<BevelButton>(QStringLiteral("BevelButton1"))->iconPicture(), paypal());
        hover(canvas, true);
        // Hovering swaps the backdrop to the second picture, and leaving swaps it back to the
        // first.
        QCOMPARE(canvas->backdrop(), torvi05());
        hover(canvas, false);
        QCOMPARE(canvas->backdrop(), bioGraph());
    }

    // The two link labels of the about window: web address and mail address.
    void linkHover_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("web") << "StaticText4";
        QTest::newRow("mail") << "StaticText5";
    }

    void linkHover()
    {
        QFETCH(QString, name);
        aboutWin &about = aboutWin::instance();
        auto *link = about.control<StaticText>(name);
        // The other link is picked so the test can check that hovering one leaves the other plain.
        auto *other = about.control<StaticText>(name == QLatin1String("StaticText4") ? QStringLiteral("StaticText5")
                                                                                     : QStringLiteral("StaticText4"));
        hover(link, true);
        QVERIFY(link->underline());
        // The hover look is underlined pure red text.
        QCOMPARE(link->textColor(), QColor(255, 0, 0));
        QVERIFY(looksPlain(other));
        hover(link, false);
        // Leaving restores exactly the plain look, with no underline or colour left behind.
        QVERIFY(looksPlain(link));
    }

    void linkClick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web") << "StaticText4" << QUrl(QStringLiteral("https://quorvelant.example.org/"));
        QTest::newRow("mail") << "StaticText5" << QUrl(QStringLiteral("mailto:quorvelant@example.org"));
    }

    void linkClick()
    {
        QFETCH(QString, name);
        QFETCH(QUrl, url);
        aboutWin *about = &aboutWin::instance();
        auto *link = about->control<StaticText>(name);
        // Hovered first, as a real pointer would be, so the click comes in the hovered state.
        hover(link, true);
        QTest::mouseClick(link, Qt::LeftButton);
        // Exactly one URL: the web label's text as it is, the mail label's text with a mailto
        // scheme.
        QCOMPARE(m_catcher.urls, QList<QUrl>{url});
        // A link click closes the about window; settle lets the closed window go away before a new
        // one is made.
        QVERIFY(!openInstance<aboutWin>());
        test::settle();

        // The next one is a fresh window with the initial look.
        aboutWin &again = aboutWin::instance();
        QVERIFY(looksPlain(again.control<StaticText>(name)));
        QCOMPARE(again.control<Canvas>(QStringLiteral("Canvas1"))->backdrop(), bioGraph());
        // A count of one shows the old window is gone, not merely hidden.
        QCOMPARE(test::openCount<aboutWin>(), 1);
    }

    // The mailto URL is built from the label's text at click time, so changing the text changes
    // the address handed over.
    void linkUsesItsCurrentText()
    {
        aboutWin &about = aboutWin::instance();
        auto *mail = about.control<StaticText>(QStringLiteral("StaticText5"));
        mail->setText(QStringLiteral("someone.else@example.org"));
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:someone.else@example.org"))});
    }

    void donationKeepsWindowOpen()
    {
        aboutWin &about = aboutWin::instance();
        auto *donate = about.control<BevelButton>(QStringLiteral("BevelButton1"));
        // Clicked twice to show the window survives the first click and hands over the same page
        // again.
        QTest::mouseClick(donate, Qt::LeftButton);
        QTest::mouseClick(donate, Qt::LeftButton);
        const QUrl page(QStringLiteral("https://quorvelant.example.org/paypal.php?app=Quorvelant"));
        QCOMPARE(m_catcher.urls, (QList<QUrl>{page, page}));
        // donationPage() is the one place the page comes from; noProgramToOpenTheAddress takes its
        // expected address from it as well.
        QCOMPARE(maker::donationPage(), page);
        QCOMPARE(openInstance<aboutWin>(), &about);
        QVERIFY(about.isVisible());
    }

    // With no program to open an address, a message gives it as selectable text; the
    // about window closes after a link as always, and stays open for the donation page.
    void noProgramToOpenTheAddress_data()
    {
        // Each row: the control to click, the address the message must end with, and whether the
        // about window stays open. The mail row expects the bare address, without the mailto
        // scheme.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("aboutStaysOpen");
        QTest::newRow("web page") << "StaticText4"
                                  << "https://quorvelant.example.org/" << false;
        QTest::newRow("mail") << "StaticText5"
                              << "quorvelant@example.org" << false;
        QTest::newRow("donation page") << "BevelButton1" << maker::donationPage().toString() << true;
    }

    void noProgramToOpenTheAddress()
    {
        QFETCH(QString, control);
        QFETCH(QString, address);
        QFETCH(bool, aboutStaysOpen);
        aboutWin &about = aboutWin::instance();
        // The handlers are removed only around the click, so the platform's own opener is used and
        // fails offscreen; they are restored at once so later tests never reach a real opener.
        catchUrls(false);
        QTest::mouseClick(about.findControl(control), Qt::LeftButton);
        catchUrls(true);
        // Lets pending events run so the message box is shown before it is looked for.
        test::settle();

        const QList<QMessageBox *> shown = test::shownMessages();
        QCOMPARE(shown.size(), 1);
        // The address is the message's last line, after a newline, and selectable so the user can
        // copy it.
        QVERIFY(shown.first()->text().endsWith(u'\n' + address));
        QVERIFY(shown.first()->textInteractionFlags() & Qt::TextSelectableByMouse);
        // A failed link still closes the about window; the donation button leaves it open.
        QCOMPARE(openInstance<aboutWin>() != nullptr, aboutStaysOpen);
        shown.first()->close();
        test::settle();
        // Once closed, no message remains for the next row.
        QVERIFY(test::shownMessages().isEmpty());
    }

    // Both windows, each closed by a click on OK and by Return.
    void okAndReturnClose_data()
    {
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("about, OK") << false << false;
        QTest::newRow("about, Return") << false << true;
        QTest::newRow("help, OK") << true << false;
        QTest::newRow("help, Return") << true << true;
    }

    void okAndReturnClose()
    {
        QFETCH(bool, help);
        QFETCH(bool, byKey);
        // The cast gives both branches of the conditional the type Window*.
        Window *w = help ? static_cast<Window *>(&helpWIn::instance()) : &aboutWin::instance();
        auto *ok = w->control<PushButton>(help ? QStringLiteral("okBtn") : QStringLiteral("PushButton1"));
        // In the help window Return goes to the read-only text the user reads; it must still close
        // the window rather than be taken by the text.
        if (byKey) // in the help window, from inside the text the user reads
            QTest::keyClick(help ? w->control(QStringLiteral("EditField2")) : w, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // The window closed and no instance of either window is left.
        QVERIFY(w->isClosed());
        QVERIFY(!openInstance<aboutWin>() && !openInstance<helpWIn>());
        // Closing hands no URL to the system.
        QVERIFY(m_catcher.urls.isEmpty());
    }

    void menusOpenOneWindowEach_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("About Quorvelant") << "About";
        QTest::newRow("Some informations ...") << "HelpSomeinformations";
    }

    void menusOpenOneWindowEach()
    {
        QFETCH(QString, item);
        // This test case has no init, so the application is started here for the menu to exist.
        test::startApplication();
        QAction *action = Menu::instance().item(item);
        QVERIFY(action);
        action->trigger();
        // Triggering twice must reuse the first window; the summed count of one also means only
        // one kind of window is open.
        action->trigger();
        QCOMPARE(test::openCount<aboutWin>() + test::openCount<helpWIn>(), 1);
        // Exactly one of the two is open, so when no about window is, the help window is.
        Window *shown =
            openInstance<aboutWin>() ? static_cast<Window *>(openInstance<aboutWin>()) : openInstance<helpWIn>();
        QVERIFY(shown->isVisible());

        // After a close the command makes a new one.
        shown->close();
        // settle lets the closed window be destroyed, so the next trigger must make a new one.
        test::settle();
        action->trigger();
        QCOMPARE(test::openCount<aboutWin>() + test::openCount<helpWIn>(), 1);
    }

    void helpLayout()
    {
        helpWIn &help = helpWIn::instance();
        QCOMPARE(help.windowTitle(), QStringLiteral("Biorhythm: some informations..."));
        QCOMPARE(help.size(), QSize(720, 523));
        // The smallest size the window allows; helpCannotShrinkBelowMinimum checks it is enforced.
        QCOMPARE(help.minimumSize(), QSize(360, 340));
        QCOMPARE(help.control(QStringLiteral("okBtn"))->geometry(), QRect(320, 483, 80, 20));
        QCOMPARE(help.control(QStringLiteral("EditField1"))->geometry(), QRect(20, 62, 680, 121));
        QCOMPARE(help.control(QStringLiteral("EditField2"))->geometry(), QRect(26, 255, 680, 216));
        QCOMPARE(help.control(QStringLiteral("StaticText1"))->geometry(), QRect(26, 21, 627, 20));
        QCOMPARE(help.control(QStringLiteral("StaticText3"))->geometry(), QRect(20, 223, 282, 20));
        QCOMPARE(help.control<StaticText>(QStringLiteral("StaticText3"))->text(),
                 QStringLiteral("What are biorhythms?"));
        QVERIFY(help.control<PushButton>(QStringLiteral("okBtn"))->isDefault());
    }

    // Each text must already contain paragraphs, and typing, Backspace and Delete must leave it
    // exactly as it was.
    void helpTextsAreReadOnly()
    {
        helpWIn &help = helpWIn::instance();
        for (const char *name : {"EditField1", "EditField2"}) {
            auto *field = help.control<TextArea>(QString::fromLatin1(name));
            QVERIFY(field);
            const QString before = field->toPlainText();
            QVERIFY(before.contains(QStringLiteral("\n\n"))); // paragraphs, not one block
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("xyz"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Delete);
            QCOMPARE(field->toPlainText(), before);
        }
    }

    // The how-to text names the contacts folder that is read, "~/..." inside the home folder.
    void helpNamesTheContactsFolder_data()
    {
        QTest::addColumn<QString>("dataHome"); // "<home>" stands for the home folder
        QTest::addColumn<QString>("named");
        QTest::newRow("in the home folder") << "<home>/data"
                                            << "~/data/contacts";
        // An empty XDG_DATA_HOME counts as not set, giving the default folder under home.
        QTest::newRow("not set") << ""
                                 << "~/.local/share/contacts";
        QTest::newRow("elsewhere") << "/srv/people"
                                   << "/srv/people/contacts";
        // The home path is only a character prefix of "<home>2", not a parent folder, so it must
        // not be shortened to "~": with home /home/a, the folder /home/a2/data is named in full.
        QTest::newRow("beside the home folder, its name longer") << "<home>2/data"
                                                                 << "<home>2/data/contacts";
    }

    void helpNamesTheContactsFolder()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, named);
        const QString home = QDir::homePath();
        // Only the expected name is filled in here; dataHome is filled in inside the qputenv call
        // below.
        named.replace(QStringLiteral("<home>"), home);
        const QByteArray pinned = qgetenv("XDG_DATA_HOME");
        // Restores the variable however the test ends, including an early return from a failed
        // check.
        const auto restore = qScopeGuard([&pinned] { qputenv("XDG_DATA_HOME", pinned); });
        // QString::replace changes dataHome in place and returns it, which is then converted for
        // the environment.
        qputenv("XDG_DATA_HOME", dataHome.replace(QStringLiteral("<home>"), home).toLocal8Bit());

        // Cleanup stopped the application after the previous row, so this is a fresh help window
        // made after the variable was set.
        const QString howTo = helpWIn::instance().control<TextArea>(QStringLiteral("EditField1"))->toPlainText();
        // The name must stand between " contacts folder " and a semicolon, so a longer folder name
        // containing it does not pass.
        QVERIFY2(howTo.contains(QStringLiteral(" contacts folder ") + named + u';'), qPrintable(howTo));
        // The folder the list reads.
        QCOMPARE(named.startsWith(u'~') ? home + named.mid(1) : named, contactsFolder());
    }

    // The OK button is 80 px wide and centred by integer division: (720 - 80) / 2 = 320, (360 -
    // 80) / 2 = 140, and the odd width 721 gives 320.5, rounded down to 320.
    void helpOkStaysCentred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("okLeft");
        QTest::newRow("720 (made)") << QSize(720, 523) << 320;
        QTest::newRow("1000") << QSize(1000, 523) << 460;
        QTest::newRow("minimum 360") << QSize(360, 340) << 140;
        QTest::newRow("odd 721") << QSize(721, 600) << 320;
        QTest::newRow("wide and tall") << QSize(1400, 900) << 660;
    }

    void helpOkStaysCentred()
    {
        QFETCH(QSize, size);
        QFETCH(int, okLeft);
        helpWIn &help = helpWIn::instance();
        help.resize(size);
        // Waits until the window reports the requested size before reading its controls.
        QTRY_COMPARE(help.size(), size);
        QWidget *ok = help.control(QStringLiteral("okBtn"));
        QCOMPARE(ok->x(), okLeft);
        // bottom() is the last pixel row, hence the minus one: at height 523 the button ends at
        // row 502, and 523 - 502 - 1 = 20.
        QCOMPARE(size.height() - ok->geometry().bottom() - 1, 20); // kept above the bottom edge
        // The how-to text widens only; the biorhythm text widens and grows.
        QCOMPARE(help.control(QStringLiteral("EditField1"))->geometry(), QRect(20, 62, size.width() - 40, 121));
        // At height 523 this gives 216, as in helpLayout: the text ends at 255 + 216 = 471,
        // leaving room above OK at 483.
        QCOMPARE(help.control(QStringLiteral("EditField2"))->geometry(),
                 QRect(26, 255, size.width() - 40, size.height() - 307));
        // The heading above the growing text keeps its place.
        QCOMPARE(help.control(QStringLiteral("StaticText3"))->pos(), QPoint(20, 223));
    }

    void helpCannotShrinkBelowMinimum()
    {
        helpWIn &help = helpWIn::instance();
        // A size below the minimum is clamped to 360x340, where OK sits at (360 - 80) / 2 = 140.
        help.resize(200, 100);
        QTest::qWait(10);
        QCOMPARE(help.size(), QSize(360, 340));
        QCOMPARE(help.control(QStringLiteral("okBtn"))->x(), 140);
    }
};

QV_TEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
