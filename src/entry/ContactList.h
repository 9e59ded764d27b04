// The contact list of the data-entry window: its columns and look, and its rows, which
// come from the contacts folder and GNOME's address books. All reading, sorting and
// merging runs on worker threads; the window only swaps in finished rows, so it stays
// responsive with a million contacts.
#pragma once

#include "entry/logic/Contacts.h"
#include "entry/logic/ContactsModel.h"
#include "platform/Controls.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class GnomeContactsExport;

class ContactList : public QObject
{
    Q_OBJECT
public:
    // Gives the list its three columns ("*,*,100": the first two share what the 100-pixel
    // Birthday column leaves), no column resizing, the sort by a heading's click and the
    // model of contacts. Lives as long as the list.
    explicit ContactList(Listbox &list);
    ~ContactList() override;

    // A new fill: stops the one under way, reads the folder in the background and puts
    // its rows in place of those shown (sorted by first name) when the read ends; a
    // folder that cannot be read leaves the rows as they are. GNOME's address books are
    // sorted in as each one is read, leaving out contacts already shown. When the list
    // is full (kMaxListedContacts) and a book's rows are left out while a book listed
    // after it was sorted in, the rows kept are decided again once all are in: the first
    // by source order (the folder, then the books in the order listed), so that every fill
    // of the same sources shows the same rows; the selection stays on its contact. Until
    // then each merge lets go of the rows that source order can no longer keep (those of a
    // source once the sources before it hold kMaxListedContacts distinct rows, and those
    // equal to a row of a source before it). Standard error hears of rows left out once a
    // fill.
    void refresh();
    // Stops every read, export and sort under way (the list closes, or the program quits).
    void stop();

    // The contact on a row; nothing for a row that is not there.
    std::optional<Contact> contactAt(int row) const;
    const ContactsModel &model() const { return *m_model; }
    // Whether the folder read of the latest fill is still under way.
    bool isReadingFolder() const { return m_folderPending; }
    // The folder read of the latest fill, under way or over: its rows, null when it gave
    // none (the folder could not be read, or a stop ended the read). Once the list has
    // taken them the future holds them no more (isValid() is false), so that the folder's
    // rows are not kept beside those shown.
    QFuture<std::shared_ptr<const ContactTable>> folderRead() const { return m_folderRead; }

    // Tests put a smaller cap on the rows in place; 0 (the default) is kMaxListedContacts.
    static void setRowCapForTesting(qsizetype rows);

private:
    // Work on the rows that runs on a worker thread, one at a time, in the order asked.
    using Rows = std::shared_ptr<const ContactTable>;
    struct Job
    {
        enum class Kind {
            Sort,  // the rows shown, by a column
            Merge, // a source's rows sorted in
            // The list made anew of the sources in their order, when rows were left out
            // that the order keeps.
            KeepBySourceOrder,
        };
        Kind kind = Kind::Sort;
        // Of a sort: the column and order asked for.
        int column = 0;
        Qt::SortOrder order = Qt::AscendingOrder;
        // Of a merge: the rows to sort in, and their source.
        Rows fresh;
        size_t source = 0;
        // The rows kept of the sources (null for one not in, or with none to keep), taken
        // when the job's turn comes: a merge cuts those merged and its own to what source
        // order may keep, the list is made anew of them.
        std::vector<Rows> sources;
    };
    struct Result
    {
        std::shared_ptr<const ContactTable> rows;
        std::vector<qsizetype> newRowOfOld;
        // Of a merge: the rows sorted in, those the cap left out, and the job's sources cut
        // to what source order may keep of them (keepableRows).
        qsizetype added = 0;
        qsizetype leftOut = 0;
        std::vector<Rows> keepable;
    };
    // A source of this fill: the rows of it that source order may keep, and what its merge
    // into the list did.
    struct Source
    {
        Rows rows;
        bool merged = false;  // its merge is over, or it is the rows shown (the folder)
        bool added = false;   // rows of it were sorted in
        bool leftOut = false; // rows of it were left out at the cap
    };

    void configure();
    // A source's rows are in: source 0 is the folder, source 1 + n the n-th book listed;
    // shown when they are the rows shown, with no merge to wait for.
    void sourceRead(size_t source, const Rows &rows, bool shown);
    // The folder and the books are all in: once their merges are over, the rows kept are
    // made anew when rows were left out that source order keeps.
    void keepRowsBySourceOrder();
    // The sources to make the rows anew of; none when source order would keep the rows
    // shown (no row left out, or none of a source listed before one sorted in).
    std::vector<Rows> sourcesToKeepBy() const;
    void sortBy(int column, Qt::SortOrder order);
    // The next job to run, with what it needs of the sources; none while one runs, while
    // the folder is read, or when none is left.
    std::optional<Job> takeNextJob();
    void runNextJob();
    void mergeDone(const Job &job, const Result &result);
    void showRows(const Result &result, int column, Qt::SortOrder order);
    // The heading's arrow, set without asking for a sort.
    void showSortIndicator(int column, Qt::SortOrder order);

    Listbox &m_list;
    ContactsModel *m_model;
    int m_fill = 0;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    bool m_folderPending = false;
    QFuture<Rows> m_folderRead;
    bool m_exportPending = false;
    // The sources of this fill, in source order.
    std::vector<Source> m_sources;
    bool m_capTold = false; // that this fill's books leave rows out
    bool m_jobRunning = false;
    QList<Job> m_jobs;
    QPointer<GnomeContactsExport> m_export;
};

} // namespace qv
