#include "entry/ContactList.h"

#include "entry/GnomeContacts.h"
#include "entry/logic/ContactsFolder.h"
#include "entry/logic/ListOrder.h"
#include "entry/logic/ReadWork.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

#include <algorithm>

namespace qv {

namespace {

constexpr int kBirthdayWidth = 100;

qsizetype &rowCapOverride()
{
    static qsizetype rows = 0;
    return rows;
}

// The most rows the list shows.
qsizetype rowCap()
{
    return rowCapOverride() > 0 ? rowCapOverride() : kMaxListedContacts;
}

} // namespace

ContactList::ContactList(Listbox &list)
    : QObject(&list), m_list(list), m_model(new ContactsModel(list.headings(), this))
{
    configure();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ContactList::stop);
}

ContactList::~ContactList()
{
    stop();
}

void ContactList::configure()
{
    Listbox &list = m_list;
    list.setModel(m_model);
    QHeaderView *header = list.horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, kBirthdayWidth);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list.setDragEnabled(false);
    list.setDragDropMode(QAbstractItemView::NoDragDrop);
    list.setGridStyle(Qt::SolidLine);
    list.setWordWrap(false);
    list.setTabKeyNavigation(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setFrameShape(QFrame::StyledPanel);

    // A click on a heading sorts by that column; the list sorts only then, never as rows
    // come in (they come sorted).
    list.setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ContactList::sortBy);
}

void ContactList::setRowCapForTesting(qsizetype rows)
{
    rowCapOverride() = rows;
}

void ContactList::stop()
{
    m_stop->store(true);
    m_stop = std::make_shared<std::atomic<bool>>(false);
    ++m_fill; // whatever is still under way is dropped when it reports
    m_folderPending = false;
    m_exportPending = false;
    m_capTold = false;
    m_sources.clear();
    m_jobs.clear();
    delete m_export;
}

void ContactList::refresh()
{
    stop();
    const int fill = m_fill;
    m_folderPending = true;

    auto *read = new QFutureWatcher<Rows>(this);
    connect(read, &QFutureWatcher<Rows>::finished, this, [this, read, fill] {
        read->deleteLater();
        if (fill == m_fill) { // else overtaken by a later fill
            m_folderPending = false;
            // Taken, not copied: once other rows are shown, the folder's are kept only as
            // its source's.
            QFuture<Rows> future = read->future();
            const Rows rows = future.isValid() && future.resultCount() > 0 ? future.takeResult() : nullptr;
            if (rows) {
                Result folder;
                folder.rows = rows;
                showRows(folder, 0, Qt::AscendingOrder);
            }
            // A folder that cannot be read leaves the rows shown: they stand first.
            sourceRead(0, rows ? rows : m_model->rows(), true);
            keepRowsBySourceOrder();
        }
        runNextJob();
    });
    m_folderRead = QtConcurrent::run([folder = contactsFolder(), stop = m_stop, cap = rowCap()] {
        return sharedRows([&] { return readContactsFolder(folder, stop.get(), cap); },
                          "The contacts folder could not be read: the contact list stays as it is.");
    });
    read->setFuture(m_folderRead);

    // GNOME's address books join the list as each one is read.
    if (GnomeContactsExport::exportProgram().isEmpty())
        return;
    auto *job = new GnomeContactsExport(this);
    job->setObjectName(QStringLiteral("gnomeContactsExport"));
    connect(job, &GnomeContactsExport::bookRead, this, [this](const Rows &rows, int book) {
        Job merge;
        merge.kind = Job::Kind::Merge;
        merge.fresh = rows;
        merge.source = 1 + size_t(book);
        m_jobs.append(merge);
        sourceRead(1 + size_t(book), rows, false);
        runNextJob();
    });
    connect(job, &GnomeContactsExport::done, this, [this, job] {
        job->deleteLater();
        m_exportPending = false;
        keepRowsBySourceOrder();
        runNextJob();
    });
    if (job->start()) {
        m_export = job;
        m_exportPending = true;
    } else {
        delete job;
    }
}

void ContactList::sourceRead(size_t source, const Rows &rows, bool shown)
{
    if (m_sources.size() <= source)
        m_sources.resize(source + 1);
    m_sources[source] = Source{rows, shown, false, false};
}

void ContactList::keepRowsBySourceOrder()
{
    // Decided when the job's turn comes, after the merges of every source.
    if (!m_folderPending && !m_exportPending) {
        Job job;
        job.kind = Job::Kind::KeepBySourceOrder;
        m_jobs.append(job);
    }
}

std::vector<ContactList::Rows> ContactList::sourcesToKeepBy() const
{
    // The merges keep what source order keeps unless a source lost rows at the cap while
    // one after it in source order had rows sorted in.
    const auto firstLeftOut =
        std::find_if(m_sources.begin(), m_sources.end(), [](const Source &s) { return s.leftOut; });
    const bool laterAdded = firstLeftOut != m_sources.end() &&
                            std::any_of(firstLeftOut + 1, m_sources.end(), [](const Source &s) { return s.added; });
    std::vector<Rows> sources;
    if (laterAdded)
        for (const Source &s : m_sources)
            if (s.rows)
                sources.push_back(s.rows);
    return sources;
}

std::optional<Contact> ContactList::contactAt(int row) const
{
    const std::shared_ptr<const ContactTable> rows = m_model->rows();
    if (row < 0 || row >= rows->size())
        return std::nullopt;
    return rows->contact(row);
}

void ContactList::sortBy(int column, Qt::SortOrder order)
{
    Job job;
    job.kind = Job::Kind::Sort;
    job.column = column;
    job.order = order;
    m_jobs.append(job);
    runNextJob();
}

std::optional<ContactList::Job> ContactList::takeNextJob()
{
    // Rows to sort in wait for the folder's rows, which replace those shown.
    if (m_jobRunning || m_folderPending)
        return std::nullopt;
    while (!m_jobs.isEmpty()) {
        Job job = m_jobs.takeFirst();
        switch (job.kind) {
        case Job::Kind::Sort:
            return job;
        case Job::Kind::Merge:
            // Cut with the sources merged before it: one whose merge waits is held whole
            // by its job until then, and cut by it.
            job.sources.clear();
            for (size_t s = 0; s < m_sources.size(); ++s)
                job.sources.push_back(m_sources[s].merged || s == job.source ? m_sources[s].rows : nullptr);
            return job;
        case Job::Kind::KeepBySourceOrder:
            // Decided after the merges of every source; the sources are of no more use.
            // A job put back to run again keeps what was decided.
            if (job.sources.empty()) {
                job.sources = sourcesToKeepBy();
                m_sources.clear();
            }
            if (!job.sources.empty())
                return job;
            break;
        }
    }
    return std::nullopt;
}

void ContactList::runNextJob()
{
    std::optional<Job> next = takeNextJob();
    if (!next)
        return;
    const Job job = std::move(*next);
    m_jobRunning = true;
    const int fill = m_fill;
    const quint64 version = m_model->version();
    const bool rowsIn = job.kind != Job::Kind::Sort;
    const int column = rowsIn ? m_model->sortColumn() : job.column;
    const Qt::SortOrder order = rowsIn ? m_model->sortOrder() : job.order;

    auto *work = new QFutureWatcher<Result>(this);
    connect(work, &QFutureWatcher<Result>::finished, this, [this, work, job, fill, version, column, order] {
        work->deleteLater();
        m_jobRunning = false;
        // A job of an older fill is dropped; the new fill's jobs wait for it to end, so
        // the next job runs on every way out of here.
        if (fill == m_fill) {
            const Result result = work->result();
            if (version != m_model->version()) {
                m_jobs.prepend(job); // the rows changed meanwhile: again, on the rows now shown
            } else if (result.rows) {
                if (job.kind == Job::Kind::Merge)
                    mergeDone(job, result);
                showRows(result, column, order);
            } else {
                showSortIndicator(m_model->sortColumn(), m_model->sortOrder()); // the sort failed
            }
        }
        runNextJob();
    });
    work->setFuture(QtConcurrent::run([shown = m_model->rows(), job, column, order, stop = m_stop, cap = rowCap()] {
        Result r;
        try {
            switch (job.kind) {
            case Job::Kind::KeepBySourceOrder:
                r.rows = std::make_shared<const ContactTable>(
                    firstRowsBySource(job.sources, cap, column, order, *shown, &r.newRowOfOld, stop.get()));
                break;
            case Job::Kind::Merge:
                r.rows = std::make_shared<const ContactTable>(
                    mergedContacts(*shown, *job.fresh, column, order, &r.newRowOfOld, cap, stop.get(), &r.leftOut));
                r.added = r.rows->size() - shown->size();
                r.keepable = keepableRows(job.sources, cap, stop.get());
                break;
            case Job::Kind::Sort:
                r.rows = std::make_shared<const ContactTable>(
                    sortedContacts(*shown, column, order, &r.newRowOfOld, stop.get()));
                break;
            }
        } catch (...) {
            // The rows shown stay; the rows to sort in, or the order asked for, are lost.
            qWarning("The contact list could not be sorted: it stays as it is.");
            r = Result();
        }
        return r;
    }));
}

void ContactList::mergeDone(const Job &job, const Result &result)
{
    if (job.source < m_sources.size()) {
        Source &merged = m_sources[job.source];
        merged.merged = true;
        merged.added = merged.added || result.added > 0;
        merged.leftOut = merged.leftOut || result.leftOut > 0;
    }
    if (result.leftOut > 0 && !m_capTold) {
        m_capTold = true;
        qWarning("The contact list holds at most %lld contacts: the rest of the address books is left out.",
                 qlonglong(rowCap()));
    }
    // The rows of the sources that source order can no longer keep go; a source read
    // meanwhile, or merged after the job began, is cut by a merge after.
    if (result.keepable.size() == job.sources.size())
        for (size_t s = 0; s < job.sources.size() && s < m_sources.size(); ++s)
            if (m_sources[s].rows == job.sources[s])
                m_sources[s].rows = result.keepable[s];
}

void ContactList::showRows(const Result &result, int column, Qt::SortOrder order)
{
    // The selection and the current row stay on their contact.
    const auto newRow = [&result](int old) -> int {
        return old >= 0 && size_t(old) < result.newRowOfOld.size() ? int(result.newRowOfOld[size_t(old)]) : -1;
    };
    QItemSelectionModel *selection = m_list.selectionModel();
    const QModelIndex current = m_list.currentIndex();
    const QModelIndexList selected = selection ? selection->selectedRows() : QModelIndexList();
    const int currentRow = newRow(current.row());
    const int selectedRow = selected.isEmpty() ? -1 : newRow(selected.first().row());

    m_model->setRows(result.rows, column, order);
    showSortIndicator(column, order);
    selection = m_list.selectionModel();
    if (currentRow >= 0)
        selection->setCurrentIndex(m_model->index(currentRow, current.column()), QItemSelectionModel::NoUpdate);
    if (selectedRow >= 0)
        selection->select(m_model->index(selectedRow, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ContactList::showSortIndicator(int column, Qt::SortOrder order)
{
    const QSignalBlocker quiet(m_list.horizontalHeader());
    m_list.horizontalHeader()->setSortIndicator(column, order);
}

} // namespace qv
