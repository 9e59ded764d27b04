// What the tests of the windows share: the pinned environment, and helpers to start and
// tear down the application between cases.
#pragma once

#include "TestEnvironment.h"

#include <QList>

class QMessageBox;

namespace qv::test {

// Starts the application as the program does (start-up sequence and the application's
// Open event), on a fresh application object, without entering the event loop.
void startApplication();

// Closes and frees every window and the menu bar, lets deferred deletes run, and resets
// the application object.
void stopApplication();

// Processes events until the queued deletes of closed windows have run.
void settle();

// The message windows on the screen, such as the word that something could not be opened.
QList<QMessageBox *> shownMessages();

} // namespace qv::test

#define QV_TEST_MAIN(TestClass)                                                                                        \
    static void qvPinEnvironment()                                                                                     \
    {                                                                                                                  \
        qv::test::pinEnvironment();                                                                                    \
    }                                                                                                                  \
    Q_CONSTRUCTOR_FUNCTION(qvPinEnvironment)                                                                           \
    QTEST_MAIN(TestClass)
