// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then exports each, all at once. The tool may first have to
// start its service, which takes seconds, so the contacts arrive later, book by book, in
// the order the tool lists the books. One time limit holds for the whole run; a book that
// fails, hangs or prints too much costs only its own contacts.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QDeadlineTimer>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class GnomeContactsExport : public QObject
{
    Q_OBJECT
public:
    explicit GnomeContactsExport(QObject *parent = nullptr);
    // Kills the tool's runs still under way and stops the reading of their cards.
    ~GnomeContactsExport() override;

    // The installed export tool, looked for in the usual libexec folders; empty when
    // Evolution Data Server is not installed or there is no session bus (hasSessionBus).
    static QString exportProgram();

    // Lists the address books and exports each, without a shell; when the tool lists no
    // book (an old tool), the default book is exported. False when there is no export
    // tool or a run is under way; bookRead and done then never come.
    bool start();
    bool isRunning() const { return m_running > 0; }

    // Tests put a stand-in program (one that is not executable: none at all) and a
    // shorter time limit in place; an empty program (the default) looks for the installed tool.
    static void setExportProgramForTesting(const QString &program);
    static void setTimeLimitForTesting(int milliseconds); // 0: the usual 10 seconds

Q_SIGNALS:
    // One book was exported well: its contacts that have a birthday, as list rows. Books
    // come in the order the tool lists them.
    void bookRead(std::shared_ptr<const qv::ContactTable> rows);
    // Every book is over, read or not.
    void done();

private:
    using Rows = std::shared_ptr<const ContactTable>;
    void startBook(const QString &program, const QString &bookId);
    void bookOver(size_t book, const Rows &rows);
    void finishOne();

    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    QDeadlineTimer m_deadline;
    int m_running = 0;
    // The books in the tool's order: each one's rows once it is over (null when it failed),
    // until the books before it are handed on too.
    std::vector<std::optional<Rows>> m_books;
    size_t m_handedOn = 0;
};

} // namespace qv
