#include "entry/logic/ContactsTable.h"

#include "entry/logic/VCard.h"

#include <QHashFunctions>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

namespace qv {

namespace {

// Rows handed to one thread at least: below that, starting threads costs more than it gives.
constexpr qsizetype kRowsPerThread = 4096;

bool stopped(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

int threadsFor(qsizetype items)
{
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<qsizetype>(items / kRowsPerThread, 1, cores));
}

// The sort keys of a column's texts, made on all cores.
std::vector<std::optional<QCollatorSortKey>> columnKeys(const ContactTable &rows, int column,
                                                        const std::atomic<bool> *stop)
{
    const qsizetype n = rows.size();
    std::vector<std::optional<QCollatorSortKey>> keys(static_cast<size_t>(n));
    const int parts = threadsFor(n);
    inParallel(parts, [&](int k) {
        const ListCollation collation;
        for (qsizetype r = n * k / parts; r < n * (k + 1) / parts && !stopped(stop); ++r)
            keys[size_t(r)] = collation.key(rows.text(r, column));
    });
    return keys;
}

// Row numbers of the table in the order of the column: the keys of the rows made on all
// cores, runs of rows sorted by key on all cores, then merged pairwise. Keys compare as
// plain bytes, many times faster than texts compare in a collation.
std::vector<qsizetype> sortedOrder(const ContactTable &rows, int column, Qt::SortOrder order,
                                   const std::atomic<bool> *stop)
{
    const qsizetype n = rows.size();
    std::vector<qsizetype> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), qsizetype(0));
    const std::vector<std::optional<QCollatorSortKey>> keys = columnKeys(rows, column, stop);
    const int parts = threadsFor(n);
    std::vector<qsizetype> bounds(size_t(parts) + 1);
    for (int k = 0; k <= parts; ++k)
        bounds[size_t(k)] = n * k / parts;
    const auto at = [&](int k) { return index.begin() + bounds[size_t(std::min(k, parts))]; };

    const bool descending = order == Qt::DescendingOrder;
    // Once a stop is asked every row counts as equal, which ends a sort at once.
    const auto less = [&](qsizetype a, qsizetype b) {
        if (stopped(stop))
            return false;
        const int c = keys[size_t(a)]->compare(*keys[size_t(b)]);
        return descending ? c > 0 : c < 0;
    };
    if (stopped(stop))
        return index;
    inParallel(parts, [&](int k) { std::stable_sort(at(k), at(k + 1), less); });
    for (int width = 1; width < parts && !stopped(stop); width *= 2) {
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
    // An exception may not leave a thread of its own: that would end the program.
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto part = [&](int p) {
        try {
            work(p);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(0, parts - 1)));
    for (int p = 1; p < parts; ++p)
        threads.emplace_back(part, p);
    if (parts > 0)
        part(0);
    for (std::thread &t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<const ContactTable> sharedRows(const std::function<std::optional<ContactTable>()> &read,
                                               const char *failure)
{
    try {
        std::optional<ContactTable> rows = read();
        return rows ? std::make_shared<const ContactTable>(std::move(*rows)) : nullptr;
    } catch (...) {
        qWarning("%s", failure);
        return nullptr;
    }
}

ListCollation::ListCollation() : m_collator(QLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey ListCollation::key(QStringView text) const
{
    return m_collator.sortKey(text.toString().toCaseFolded());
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

void ContactTable::truncate(qsizetype rows)
{
    if (rows >= size())
        return;
    m_text.truncate(m_rows[size_t(rows)].begin);
    m_rows.resize(size_t(rows));
}

namespace {

// The first characters of a text, at most kMaxListTextLength, ending on the boundary of a
// character as the reader sees it (a letter with its accents, an emoji with its joiners).
QStringView listText(QStringView text)
{
    if (text.size() <= kMaxListTextLength)
        return text;
    // The boundary at the cut depends only on what comes before it and the next character.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.first(kMaxListTextLength + 1));
    characters.setPosition(kMaxListTextLength);
    qsizetype end = characters.isAtBoundary() ? kMaxListTextLength : characters.toPreviousBoundary();
    if (end <= 0) // one endless character: at least never between the halves of a surrogate pair
        end = text[kMaxListTextLength].isLowSurrogate() ? kMaxListTextLength - 1 : kMaxListTextLength;
    return text.first(end);
}

} // namespace

bool appendListRow(ContactTable &rows, const Contact &contact)
{
    if (contact.birthday.isEmpty())
        return false;
    rows.append(listText(contact.firstName), listText(contact.lastName), QStringView(contact.birthday).left(10));
    return true;
}

bool appendListRows(QByteArrayView cards, ContactTable &rows, ReadGuard &guard)
{
    return readVCards(
        cards,
        [&rows, &guard](Contact &&c) {
            if (guard.stopAsked())
                return false;
            if (c.birthday.isEmpty())
                return true;
            if (!guard.roomFor(rows.size()))
                return false;
            appendListRow(rows, c);
            return true;
        },
        guard.stopFlag());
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

    // Where each new row goes: after the shown rows that do not come after it, by the keys
    // the sort compares. When few rows come in, only the keys a search looks at are made.
    std::vector<qsizetype> place(size_t(added.size()));
    const bool manyAdded = double(added.size()) * std::log2(double(shown.size()) + 1) > double(shown.size());
    const std::vector<std::optional<QCollatorSortKey>> shownKeys =
        manyAdded ? columnKeys(shown, column, stop) : std::vector<std::optional<QCollatorSortKey>>();
    const bool descending = order == Qt::DescendingOrder;
    const int parts = threadsFor(added.size());
    inParallel(parts, [&](int k) {
        const ListCollation collation;
        for (qsizetype j = added.size() * k / parts; j < added.size() * (k + 1) / parts && !stopped(stop); ++j) {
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
    if (stopped(stop))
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

} // namespace qv
