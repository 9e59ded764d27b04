// GNOME's address book, read through Evolution Data Server's "addressbook-export" tool.
// The tool may first have to start its service, which takes seconds, so it runs in the
// background and its contacts arrive later.
#pragma once

#include "entry/logic/Contacts.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace qv {

class GnomeContactsExport : public QObject
{
    Q_OBJECT
public:
    explicit GnomeContactsExport(QObject *parent = nullptr);
    ~GnomeContactsExport() override;

    // The installed export tool, looked for in the usual libexec folders; empty when
    // Evolution Data Server is not installed.
    static QString exportProgram();

    // Starts the export of the default address book, without a shell. False when there
    // is no export tool or it cannot be started; contactsRead then never comes.
    bool start();
    bool isRunning() const;

    // Tests put a stand-in program (one that is not executable: none at all) and a
    // shorter time limit in place; an empty program (the default) looks for the real tool.
    static void setExportProgramForTesting(const QString &program);
    static void setTimeLimitForTesting(int milliseconds); // 0: the usual 10 seconds

Q_SIGNALS:
    // The export ended well; every card it printed. Not sent when the tool failed,
    // crashed or ran past the time limit.
    void contactsRead(const QList<qv::Contact> &contacts);
    // The export is over, read or not.
    void done();

private:
    void finish(int exitCode, QProcess::ExitStatus status);
    void fail();

    QProcess *m_process = nullptr;
    QTimer m_limit;
};

} // namespace qv
