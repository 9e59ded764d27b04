#include "entry/logic/ListOrder.h"

#include "entry/logic/ReadWork.h"

#include <QHashFunctions>
#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace qv {

namespace {

// A sort works on runs of at most this many rows, each sorted, then merged pairwise; a
// stop is seen between one run or merge and the next, within milliseconds.
constexpr qsizetype kRowsPerRun = qsizetype(1) << 16;

// Runs work(0) ... work(count - 1) on all cores, none once stop is set.
void eachInParallel(qsizetype count, qsizetype items, const std::atomic<bool> *stop,
                    const std::function<void(qsizetype)> &work)
{
    const int parts = int(std::min<qsizetype>(partsFor(items), std::max<qsizetype>(count, 1)));
    inParallel(parts, [&](int k) {
        for (qsizetype i = count * k / parts; i < count * (k + 1) / parts && !stopAsked(stop); ++i)
            work(i);
    });
}

// The sort keys of a column's texts, made on all cores.
std::vector<std::optional<QCollatorSortKey>> columnKeys(const ContactTable &rows, int column,
                                                        const std::atomic<bool> *stop)
{
    const qsizetype n = rows.size();
    std::vector<std::optional<QCollatorSortKey>> keys(static_cast<size_t>(n));
    const int parts = partsFor(n);
    inParallel(parts, [&](int k) {
        const ListCollation collation;
        for (qsizetype r = n * k / parts; r < n * (k + 1) / parts && !stopAsked(stop); ++r)
            keys[size_t(r)] = collation.key(rows.text(r, column));
    });
    return keys;
}

// Row numbers of the table in the order of the column: the keys of the rows made on all
// cores, runs of rows sorted by key on all cores, then merged pairwise. Keys compare as
// plain bytes, many times faster than texts compare in a collation. Nothing once stop is
// set.
std::optional<std::vector<qsizetype>> sortedOrder(const ContactTable &rows, int column, Qt::SortOrder order,
                                                  const std::atomic<bool> *stop)
{
    const qsizetype n = rows.size();
    const std::vector<std::optional<QCollatorSortKey>> keys = columnKeys(rows, column, stop);
    if (stopAsked(stop))
        return std::nullopt;
    std::vector<qsizetype> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), qsizetype(0));
    const bool descending = order == Qt::DescendingOrder;
    const auto less = [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)]->compare(*keys[size_t(b)]);
        return descending ? c > 0 : c < 0;
    };

    const qsizetype runs = std::max<qsizetype>(1, (n + kRowsPerRun - 1) / kRowsPerRun);
    const auto at = [&](qsizetype run) { return index.begin() + std::min(n, run * kRowsPerRun); };
    eachInParallel(runs, n, stop, [&](qsizetype run) { std::stable_sort(at(run), at(run + 1), less); });
    for (qsizetype width = 1; width < runs && !stopAsked(stop); width *= 2) {
        const qsizetype pairs = (runs - width + 2 * width - 1) / (2 * width);
        eachInParallel(pairs, n, stop, [&](qsizetype pair) {
            const qsizetype first = pair * 2 * width;
            std::inplace_merge(at(first), at(first + width), at(first + 2 * width), less);
        });
    }
    if (stopAsked(stop))
        return std::nullopt;
    return index;
}

size_t rowHash(const ContactTable &t, qsizetype row)
{
    return qHashMulti(0, t.text(row, 0), t.text(row, 1), t.text(row, 2));
}

// Rows of tables, found by their texts: a hash table of chains, the rows numbered in the
// order put in. The tables must outlast the index.
class RowIndex
{
public:
    explicit RowIndex(qsizetype rows)
    {
        size_t buckets = 16;
        while (buckets < size_t(rows) * 2)
            buckets *= 2;
        m_heads.assign(buckets, kNone);
        m_entries.reserve(size_t(rows));
    }

    // How many rows are in.
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // Puts a row in, as the next.
    void add(const ContactTable &table, qsizetype row)
    {
        if (m_tables.empty() || m_tables.back() != &table)
            m_tables.push_back(&table);
        const auto h = quint32(rowHash(table, row));
        quint32 &head = m_heads[h & (m_heads.size() - 1)];
        m_entries.push_back(Entry{h, head, quint32(m_tables.size() - 1), quint32(row)});
        head = quint32(m_entries.size() - 1);
    }
    // Puts a table's rows in, from the first not yet in (rows put in so far all of it) up
    // to row count rows.
    void addUpTo(const ContactTable &table, qsizetype rows)
    {
        while (size() < rows)
            add(table, size());
    }
    // The number of a row in that holds the same texts as a row of a table, or -1; of rows
    // alike, the one put in last.
    qsizetype find(const ContactTable &other, qsizetype otherRow) const
    {
        const auto h = quint32(rowHash(other, otherRow));
        for (quint32 e = m_heads[h & (m_heads.size() - 1)]; e != kNone; e = m_entries[e].next) {
            const Entry &entry = m_entries[e];
            if (entry.hash == h && m_tables[entry.table]->sameRow(entry.row, other, otherRow))
                return qsizetype(e);
        }
        return -1;
    }

private:
    static constexpr quint32 kNone = quint32(-1);
    struct Entry
    {
        quint32 hash;
        quint32 next; // the row put in before it in its bucket
        quint32 table;
        quint32 row;
    };
    std::vector<const ContactTable *> m_tables;
    std::vector<quint32> m_heads; // of each bucket, its latest row
    std::vector<Entry> m_entries;
};

} // namespace

ListCollation::ListCollation() : m_collator(QLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey ListCollation::key(QStringView text) const
{
    return m_collator.sortKey(text.toString().toCaseFolded());
}

ContactTable sortedContacts(const ContactTable &rows, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld, const std::atomic<bool> *stop)
{
    const std::optional<std::vector<qsizetype>> sortedIndex = sortedOrder(rows, column, order, stop);
    if (!sortedIndex)
        return {};
    const std::vector<qsizetype> &index = *sortedIndex;
    ContactTable sorted;
    sorted.reserve(rows.size(), rows.characters());
    if (newRowOfOld)
        newRowOfOld->assign(index.size(), -1);
    for (size_t i = 0; i < index.size(); ++i) {
        sorted.appendRow(rows, index[i]);
        if (newRowOfOld)
            (*newRowOfOld)[size_t(index[i])] = qsizetype(i);
    }
    return sorted;
}

ContactTable mergedContacts(const ContactTable &shown, const ContactTable &fresh, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld, qsizetype cap, const std::atomic<bool> *stop,
                            qsizetype *leftOut)
{
    // The fresh rows that are not shown yet.
    RowIndex shownRows(shown.size());
    shownRows.addUpTo(shown, shown.size());
    ContactTable unseen;
    const qsizetype room = std::max<qsizetype>(0, cap - shown.size());
    qsizetype dropped = 0;
    for (qsizetype r = 0; r < fresh.size(); ++r) {
        if (shownRows.find(fresh, r) >= 0)
            continue;
        if (unseen.size() < room)
            unseen.appendRow(fresh, r);
        else
            ++dropped;
    }
    if (leftOut)
        *leftOut = dropped;
    const ContactTable added = sortedContacts(unseen, column, order, nullptr, stop);

    // Where each new row goes: after the shown rows that do not come after it, by the keys
    // the sort compares. When few rows come in, only the keys a search looks at are made.
    std::vector<qsizetype> place(size_t(added.size()));
    const bool manyAdded = double(added.size()) * std::log2(double(shown.size()) + 1) > double(shown.size());
    const std::vector<std::optional<QCollatorSortKey>> shownKeys =
        manyAdded ? columnKeys(shown, column, stop) : std::vector<std::optional<QCollatorSortKey>>();
    const bool descending = order == Qt::DescendingOrder;
    const int parts = partsFor(added.size());
    inParallel(parts, [&](int k) {
        const ListCollation collation;
        for (qsizetype j = added.size() * k / parts; j < added.size() * (k + 1) / parts && !stopAsked(stop); ++j) {
            const QCollatorSortKey key = collation.key(added.text(j, column));
            qsizetype lo = 0;
            qsizetype hi = shown.size();
            while (lo < hi) {
                const qsizetype mid = lo + (hi - lo) / 2;
                const int c = manyAdded ? key.compare(*shownKeys[size_t(mid)])
                                        : key.compare(collation.key(shown.text(mid, column)));
                if (descending ? c > 0 : c < 0)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            place[size_t(j)] = lo;
        }
    });
    if (stopAsked(stop))
        return {};

    ContactTable merged;
    merged.reserve(shown.size() + added.size(), shown.characters() + added.characters());
    if (newRowOfOld)
        newRowOfOld->assign(size_t(shown.size()), -1);
    qsizetype s = 0;
    const auto takeShown = [&](qsizetype until) {
        for (; s < until; ++s) {
            if (newRowOfOld)
                (*newRowOfOld)[size_t(s)] = merged.size();
            merged.appendRow(shown, s);
        }
    };
    for (qsizetype j = 0; j < added.size(); ++j) {
        takeShown(place[size_t(j)]);
        merged.appendRow(added, j);
    }
    takeShown(shown.size());
    return merged;
}

ContactTable firstRowsBySource(const std::vector<std::shared_ptr<const ContactTable>> &sources, qsizetype cap,
                               int column, Qt::SortOrder order, const ContactTable &shown,
                               std::vector<qsizetype> *newRowOfOld, const std::atomic<bool> *stop)
{
    qsizetype all = 0;
    qsizetype characters = 0;
    for (const std::shared_ptr<const ContactTable> &source : sources) {
        if (source) {
            all += source->size();
            characters += source->characters();
        }
    }
    const qsizetype rows = std::min(all, cap);
    ContactTable kept;
    kept.reserve(rows, all > 0 ? qsizetype(double(characters) * double(rows) / double(all)) : 0);
    RowIndex earlier(rows); // the rows kept of the sources before the one read
    for (const std::shared_ptr<const ContactTable> &source : sources) {
        if (!source)
            continue;
        for (qsizetype r = 0; r < source->size() && kept.size() < cap; ++r) {
            if (r % 4096 == 0 && stopAsked(stop))
                return {};
            if (earlier.find(*source, r) < 0)
                kept.appendRow(*source, r);
        }
        earlier.addUpTo(kept, kept.size());
        if (kept.size() >= cap)
            break;
    }

    std::vector<qsizetype> sortedRowOfKept;
    ContactTable sorted = sortedContacts(kept, column, order, &sortedRowOfKept, stop);
    if (stopAsked(stop))
        return {};
    if (newRowOfOld) {
        newRowOfOld->assign(size_t(shown.size()), -1);
        for (qsizetype s = 0; s < shown.size(); ++s)
            if (const qsizetype k = earlier.find(shown, s); k >= 0)
                (*newRowOfOld)[size_t(s)] = sortedRowOfKept[size_t(k)];
    }
    return sorted;
}

std::vector<std::shared_ptr<const ContactTable>>
keepableRows(const std::vector<std::shared_ptr<const ContactTable>> &sources, qsizetype cap,
             const std::atomic<bool> *stop)
{
    std::vector<std::shared_ptr<const ContactTable>> cut = sources;
    qsizetype all = 0;
    for (const std::shared_ptr<const ContactTable> &source : sources)
        if (source)
            all += source->size();
    if (all <= cap)
        return cut; // together no more than the cap could take

    // The rows of the sources before the one read, each once; a source's rows go in as it
    // is read, so that its repeats are told from rows of the sources before it.
    RowIndex seen(std::min(all, cap));
    for (size_t s = 0; s < sources.size(); ++s) {
        if (!sources[s])
            continue;
        const ContactTable &source = *sources[s];
        const qsizetype before = seen.size();
        std::vector<quint32> kept;
        bool whole = true;
        for (qsizetype r = 0; r < source.size(); ++r) {
            if (r % 4096 == 0 && stopAsked(stop))
                return sources;
            // Once the rows before it and its own so far are cap distinct ones, source
            // order keeps none further, whatever the sources not in yet hold.
            if (seen.size() >= cap) {
                whole = false;
                break;
            }
            const qsizetype at = seen.find(source, r);
            if (at >= 0 && at < before) {
                whole = false; // a row of a source before it stands first
                continue;
            }
            kept.push_back(quint32(r));
            if (at < 0)
                seen.add(source, r);
        }
        if (whole)
            continue;
        if (kept.empty()) {
            cut[s] = nullptr;
            continue;
        }
        ContactTable rows;
        rows.reserve(qsizetype(kept.size()),
                     qsizetype(double(source.characters()) * double(kept.size()) / double(source.size())));
        for (const quint32 r : kept)
            rows.appendRow(source, r);
        cut[s] = std::make_shared<const ContactTable>(std::move(rows));
    }
    return cut;
}

} // namespace qv
