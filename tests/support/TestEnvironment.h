// What every test program shares, the logic tests included: a pinned environment that
// never touches the user's real folders. Needs no widgets.
#pragma once

#include "core/logic/PrefsFormat.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QtTest/QtTest>

namespace qv::test {

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR, XDG_DATA_DIRS and
// XDG_CONFIG_DIRS at fresh temporary folders and leaves no session bus, so that no test
// and no program a test starts reaches the machine's desktop entries, URL handlers or
// address books. Selects the offscreen platform (which hands URLs to nothing) with one
// screen of 1920 x 1080 and an English locale. Runs before main.
void pinEnvironment();

// The default locale pinEnvironment sets; a test that changes the default puts it back.
QLocale pinnedLocale();

// The temporary folder of this test run, which holds the folders above. It goes, with
// whatever the tests left in it, when the test program ends.
QString tempRoot();

// Puts a fresh object in place of the one application object, so that each case starts
// from it.
void resetApp();

// The preferences file as the program writes it with the default settings, and the
// values it holds.
QByteArray defaultPrefsFile();
PrefsValues defaultPrefsValues();

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Removes whatever stands at path: a file, a link, a FIFO, a socket or a folder.
void removeAnything(const QString &path);

} // namespace qv::test

// For tests of the logic library that need no graphics at all: they run on a
// QCoreApplication and link no widgets.
#define QV_LOGIC_TEST_MAIN(TestClass)                                                                                  \
    static void qvPinEnvironment()                                                                                     \
    {                                                                                                                  \
        qv::test::pinEnvironment();                                                                                    \
    }                                                                                                                  \
    Q_CONSTRUCTOR_FUNCTION(qvPinEnvironment)                                                                           \
    QTEST_GUILESS_MAIN(TestClass)

// For tests of the logic library that draw text or pictures: they run on a
// QGuiApplication and link no widgets.
#define QV_LOGIC_GUI_TEST_MAIN(TestClass)                                                                              \
    static void qvPinEnvironment()                                                                                     \
    {                                                                                                                  \
        qv::test::pinEnvironment();                                                                                    \
    }                                                                                                                  \
    Q_CONSTRUCTOR_FUNCTION(qvPinEnvironment)                                                                           \
    QTEST_MAIN(TestClass)
