#include "entry/logic/ContactsTable.h"

#include "entry/logic/VCard.h"

#include <QCollator>
#include <QHashFunctions>
#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

namespace qv {

namespace {

// Rows handed to one thread at least: below that, starting threads costs more than it gives.
constexpr qsizetype kRowsPerThread = 4096;

int threadsFor(qsizetype items)
{
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<qsizetype>(items / kRowsPerThread, 1, cores));
}

// The order of rows by one column, for one thread (each has a collator of its own).
class RowOrder
{
public:
    RowOrder(int column, Qt::SortOrder order, const QLocale &locale, const std::atomic<bool> *stop)
        : m_collator(locale), m_stop(stop), m_column(column), m_descending(order == Qt::DescendingOrder)
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Whether row a of ta goes strictly before row b of tb. Once a stop is asked every
    // row counts as equal, which ends a sort at once.
    bool before(const ContactTable &ta, qsizetype a, const ContactTable &tb, qsizetype b) const
    {
        if (m_stop && m_stop->load(std::memory_order_relaxed))
            return false;
        const int c = m_collator.compare(ta.text(a, m_column), tb.text(b, m_column));
        return m_descending ? c > 0 : c < 0;
    }

private:
    QCollator m_collator;
    const std::atomic<bool> *m_stop;
    int m_column;
    bool m_descending;
};

// Row numbers of the table in the order of the column: the collation keys of the rows
// made on all cores, runs of rows sorted by key on all cores, then merged pairwise. Keys
// compare as plain bytes, many times faster than texts compare in a collation. They are
// made of the case-folded texts: a collation that ignores case gives the same keys, and
// the plain "C" collation, whose keys are the texts' bytes, then ignores case too.
std::vector<qsizetype> sortedOrder(const ContactTable &rows, int column, Qt::SortOrder order,
                                   const std::atomic<bool> *stop)
{
    const qsizetype n = rows.size();
    std::vector<qsizetype> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), qsizetype(0));
    const QLocale locale;
    const int parts = threadsFor(n);
    std::vector<qsizetype> bounds(size_t(parts) + 1);
    for (int k = 0; k <= parts; ++k)
        bounds[size_t(k)] = n * k / parts;
    const auto at = [&](int k) { return index.begin() + bounds[size_t(std::min(k, parts))]; };

    std::vector<std::optional<QCollatorSortKey>> keys(static_cast<size_t>(n));
    const bool descending = order == Qt::DescendingOrder;
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    // Once a stop is asked every row counts as equal, which ends a sort at once.
    const auto less = [&](qsizetype a, qsizetype b) {
        if (stopped())
            return false;
        const int c = keys[size_t(a)]->compare(*keys[size_t(b)]);
        return descending ? c > 0 : c < 0;
    };
    inParallel(parts, [&](int k) {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        for (qsizetype r = bounds[size_t(k)]; r < bounds[size_t(k) + 1] && !stopped(); ++r)
            keys[size_t(r)] = collator.sortKey(rows.text(r, column).toString().toCaseFolded());
        if (!stopped())
            std::stable_sort(at(k), at(k + 1), less);
    });
    for (int width = 1; width < parts && !stopped(); width *= 2) {
        std::vector<int> starts;
        for (int k = 0; k + width < parts; k += 2 * width)
            starts.push_back(k);
        inParallel(int(starts.size()), [&](int i) {
            const int k = starts[size_t(i)];
            std::inplace_merge(at(k), at(k + width), at(k + 2 * width), less);
        });
    }
    return index;
}

size_t rowHash(const ContactTable &t, qsizetype row)
{
    return qHashMulti(0, t.text(row, 0), t.text(row, 1), t.text(row, 2));
}

} // namespace

void inParallel(int parts, const std::function<void(int)> &work)
{
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(0, parts - 1)));
    for (int p = 1; p < parts; ++p)
        threads.emplace_back(work, p);
    if (parts > 0)
        work(0);
    for (std::thread &t : threads)
        t.join();
}

QStringView ContactTable::text(qsizetype row, int column) const
{
    const Row &r = m_rows[size_t(row)];
    const QStringView all(m_text);
    switch (column) {
    case 0:
        return all.sliced(r.begin, r.firstName);
    case 1:
        return all.sliced(r.begin + r.firstName, r.lastName);
    case 2:
        return all.sliced(r.begin + r.firstName + r.lastName, r.birthday);
    default:
        return {};
    }
}

Contact ContactTable::contact(qsizetype row) const
{
    return Contact{text(row, 0).toString(), text(row, 1).toString(), text(row, 2).toString()};
}

bool ContactTable::sameRow(qsizetype row, const ContactTable &other, qsizetype otherRow) const
{
    for (int column = 0; column < 3; ++column)
        if (text(row, column) != other.text(otherRow, column))
            return false;
    return true;
}

void ContactTable::append(QStringView firstName, QStringView lastName, QStringView birthday)
{
    m_rows.push_back(Row{m_text.size(), int(firstName.size()), int(lastName.size()), int(birthday.size())});
    m_text.append(firstName);
    m_text.append(lastName);
    m_text.append(birthday);
}

void ContactTable::appendRow(const ContactTable &from, qsizetype row)
{
    append(from.text(row, 0), from.text(row, 1), from.text(row, 2));
}

void ContactTable::appendAll(const ContactTable &from)
{
    const qsizetype shift = m_text.size();
    m_text.append(from.m_text);
    m_rows.reserve(m_rows.size() + from.m_rows.size());
    for (Row r : from.m_rows) {
        r.begin += shift;
        m_rows.push_back(r);
    }
}

void ContactTable::reserve(qsizetype rows, qsizetype characters)
{
    m_rows.reserve(size_t(rows));
    m_text.reserve(characters);
}

bool ReadGuard::takeRow()
{
    if (m_taken.fetch_add(1, std::memory_order_relaxed) >= m_cap) {
        m_capReached.store(true, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool appendListRows(QByteArrayView cards, ContactTable &rows, ReadGuard &guard)
{
    return readVCards(cards, [&rows, &guard](Contact &&c) {
        if (guard.stopAsked())
            return false;
        if (c.birthday.isEmpty())
            return true;
        if (!guard.takeRow())
            return false;
        rows.append(c.firstName, c.lastName, QStringView(c.birthday).left(10));
        return true;
    });
}

ContactTable sortedContacts(const ContactTable &rows, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld, const std::atomic<bool> *stop)
{
    const std::vector<qsizetype> index = sortedOrder(rows, column, order, stop);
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
                            std::vector<qsizetype> *newRowOfOld, qsizetype cap, const std::atomic<bool> *stop)
{
    // The fresh rows that are not shown yet, found by their hash and then compared.
    std::vector<std::pair<size_t, qsizetype>> hashes;
    hashes.reserve(size_t(shown.size()));
    for (qsizetype r = 0; r < shown.size(); ++r)
        hashes.emplace_back(rowHash(shown, r), r);
    std::sort(hashes.begin(), hashes.end());
    ContactTable unseen;
    const qsizetype room = std::max<qsizetype>(0, cap - shown.size());
    qsizetype dropped = 0;
    for (qsizetype r = 0; r < fresh.size(); ++r) {
        const size_t h = rowHash(fresh, r);
        auto it = std::lower_bound(hashes.begin(), hashes.end(), std::pair<size_t, qsizetype>(h, -1));
        bool seen = false;
        for (; it != hashes.end() && it->first == h && !seen; ++it)
            seen = shown.sameRow(it->second, fresh, r);
        if (seen)
            continue;
        if (unseen.size() < room)
            unseen.appendRow(fresh, r);
        else
            ++dropped;
    }
    if (dropped > 0)
        qWarning("The contact list holds at most %lld contacts: %lld more are left out.", qlonglong(cap),
                 qlonglong(dropped));
    const ContactTable added = sortedContacts(unseen, column, order, nullptr, stop);

    // Where each new row goes: after the shown rows that do not come after it.
    std::vector<qsizetype> place(size_t(added.size()));
    const QLocale locale;
    const int parts = threadsFor(added.size());
    inParallel(parts, [&](int k) {
        const RowOrder less(column, order, locale, stop);
        for (qsizetype j = added.size() * k / parts; j < added.size() * (k + 1) / parts; ++j) {
            qsizetype lo = 0;
            qsizetype hi = shown.size();
            while (lo < hi) {
                const qsizetype mid = lo + (hi - lo) / 2;
                if (less.before(added, j, shown, mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            place[size_t(j)] = lo;
        }
    });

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

} // namespace qv
