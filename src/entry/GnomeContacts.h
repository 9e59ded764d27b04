// GNOME's address books, read through Evolution Data Server's "addressbook-export" tool:
// the tool lists the books, then exports each, a few at a time. The tool may first have to
// start its service, which takes seconds, so the contacts arrive later, book by book, each
// as soon as it is read. Each export has its own time limit: it hangs once it prints
// nothing for 10 seconds from its own start or its last piece, and one that keeps printing
// ends within a minute of its own start. Enough run at once that a few hanging books leave
// room for the others: a book that fails, hangs or prints too much costs only its own
// contacts, and the books listed after a hanging one wait at most for its time limit. What the exports hold, from a
// book's first byte until its rows are built, is bounded: when it would be passed, the books listed last give way to
// the ones listed first, wait for room and are exported anew, so that every fill of the same books reads the same ones.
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
    // lists no book (an old tool), the default book is exported. A listing that ends
    // badly (it fails, hangs or prints too much) keeps the books it named before, with a
    // word on standard error. Every run of the tool has the time limit to itself, from its
    // own start (see ExportLimits).
    //
    // The books' output, from its first byte until the book's rows are built, holds at
    // most kMaxExportBytesTogether (twice the most a book may print, kMaxCardBytes). When
    // an export's next piece would pass it, the export listed last among those running is
    // ended, the asking one itself when none listed after it runs, and the next while
    // there is still no room: the work listed first always goes on, and the first export
    // running has room once the books being read into rows are (it fits alone). An export
    // so ended waits, ahead of the books listed after it, until the others hold so little
    // that twice what it printed fits (at most kMaxCardBytes); then it runs anew with that
    // much held for it. Once the books listed before it are over and read, it is ended
    // only by itself, a few times at most, as what is held for it doubles each time. Only a book
    // that prints more than kMaxCardBytes, fails, runs past its time limit, or for which
    // memory runs out is left out. False when there is no export tool or a run is under
    // way; bookRead and done then never come.
    bool start();
    bool isRunning() const { return m_running > 0; }

    // Tests put a stand-in program (one that is not executable: none at all) and a
    // shorter time limit in place; an empty program (the default) looks for the installed tool.
    static void setExportProgramForTesting(const QString &program);
    static void setTimeLimitForTesting(int milliseconds); // 0: the usual 10 seconds
    // The most a book may print, and the exports hold twice that; 0: kMaxCardBytes.
    // budgeted false gives the exports no bound together (to show that a test sees it).
    static void setSizeLimitForTesting(qint64 bytes, bool budgeted = true);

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
    void startBook(int book);
    void exported(ExportToolRun *run, int book, const std::optional<ExportOutput> &cards);
    // Ends the export listed last among those running, if it is listed after asker; false
    // when there is none.
    bool makeRoom(int asker);
    void finishOne();

    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<ExportBudget> m_budget;
    QString m_program;
    int m_timeLimitMs = 0;     // of each run of the tool
    qint64 m_maxBookBytes = 0; // the most one book may print
    // Work under way: the listing, and the books not over yet (waiting, exported or read).
    int m_running = 0;
    int m_exporting = 0;
    QStringList m_books;           // in the tool's order
    QList<qint64> m_held;          // of each book: what is held for it when it runs (anew)
    QList<int> m_waiting;          // the books to export, in the tool's order
    QList<ExportToolRun *> m_runs; // of each book: its export under way, or none
};

} // namespace qv
