// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then exports each, a few at a time. The tool may first have to
// start its service, which takes seconds, so the contacts arrive later, book by book, each
// as soon as it is read. Each export has its own time limit, counted from its own start,
// and enough run at once that a few hanging books leave room for the others: a book that
// fails, hangs or prints too much costs only its own contacts, and the books listed after
// it wait at most for its time limit.
#pragma once

#include "entry/logic/ContactsExport.h"
#include "entry/logic/ContactsTable.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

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

    // Lists the address books and exports each, without a shell, at most kExportsAtOnce
    // at a time and the first kMaxAddressBooks listed (the listing is read as it comes and
    // ended there, with a word on standard error when more are listed); when the tool
    // lists no book (an old tool), the default book is exported. Every run of the tool
    // has the time limit to itself, and the exports running at once hold at most
    // kMaxExportBytesTogether. False when there is no export tool or a run is under way;
    // bookRead and done then never come.
    bool start();
    bool isRunning() const { return m_running > 0; }

    // Tests put a stand-in program (one that is not executable: none at all) and a
    // shorter time limit in place; an empty program (the default) looks for the installed tool.
    static void setExportProgramForTesting(const QString &program);
    static void setTimeLimitForTesting(int milliseconds); // 0: the usual 10 seconds

    static constexpr int kExportsAtOnce = 8;
    static constexpr int kMaxAddressBooks = 100;

Q_SIGNALS:
    // One book was exported well: its contacts that have a birthday, as list rows, and its
    // place in the tool's listing (0 for the first book listed). Each comes as soon as its
    // book is read, whatever the books listed before it do.
    void bookRead(std::shared_ptr<const qv::ContactTable> rows, int book);
    // Every book is over, read or not.
    void done();

private:
    using Rows = std::shared_ptr<const ContactTable>;
    void listed(const QStringList &books);
    void startBooks();
    void startBook(int book, const QString &bookId);
    void finishOne();

    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<ExportBudget> m_budget = std::make_shared<ExportBudget>(kMaxExportBytesTogether);
    QString m_program;
    int m_timeLimitMs = 0; // of each run of the tool
    // Work under way: the listing, the exports running and the books being read.
    int m_running = 0;
    int m_exporting = 0;
    QStringList m_books; // in the tool's order
    int m_nextBook = 0;
};

} // namespace qv
