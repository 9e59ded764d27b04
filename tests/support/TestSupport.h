// What every test program shares: a pinned environment that never touches the user's
// real folders, and helpers to start and tear down the application between cases.
#pragma once

#include <QString>
#include <QtTest/QtTest>

namespace qv::test {

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh temporary folders, selects the
// offscreen platform with one screen of 1920 x 1080 and an English locale. Runs before
// main.
void pinEnvironment();

// The temporary folder of this test run.
QString tempRoot();

// Starts the application as the program does (start-up sequence and the application's
// Open event), on a fresh application object, without entering the event loop.
void startApplication();

// Closes and frees every window and the menu bar, lets deferred deletes run, and resets
// the application object.
void stopApplication();

// Processes events until the queued deletes of closed windows have run.
void settle();

} // namespace qv::test

#define QV_TEST_MAIN(TestClass)                                                                                        \
    static void qvPinEnvironment() { qv::test::pinEnvironment(); }                                                     \
    Q_CONSTRUCTOR_FUNCTION(qvPinEnvironment)                                                                           \
    QTEST_MAIN(TestClass)
