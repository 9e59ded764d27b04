// The rows of the contact list held compactly (the texts of all rows in one buffer), and
// the work on them that a list of a million rows needs off the window's thread: reading
// cards into rows, sorting by a column and merging new rows in, on all cores.
#pragma once

#include "entry/logic/Contacts.h"

#include <QByteArrayView>
#include <QCollator>
#include <QString>
#include <QStringView>
#include <Qt>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class ContactTable
{
public:
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // The characters of all texts together.
    qsizetype characters() const { return m_text.size(); }

    // The text of a column: 0 first name, 1 last name, 2 birthday.
    QStringView text(qsizetype row, int column) const;
    Contact contact(qsizetype row) const;
    // Whether a row of this table and one of another hold the same three texts.
    bool sameRow(qsizetype row, const ContactTable &other, qsizetype otherRow) const;

    void append(QStringView firstName, QStringView lastName, QStringView birthday);
    void appendRow(const ContactTable &from, qsizetype row);
    void appendAll(const ContactTable &from);
    void reserve(qsizetype rows, qsizetype characters);
    // Keeps the first rows only.
    void truncate(qsizetype rows);

private:
    struct Row
    {
        qsizetype begin; // of the first name in m_text; the last name and birthday follow
        int firstName;
        int lastName;
        int birthday;
    };
    std::vector<Row> m_rows;
    QString m_text;
};

// How far a read into one table may go: it ends when asked to (from any thread) and once
// the table holds as many rows as the read may list.
class ReadGuard
{
public:
    explicit ReadGuard(const std::atomic<bool> *stop = nullptr, qsizetype cap = kMaxListedContacts)
        : m_stop(stop), m_cap(cap)
    {}
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;
    virtual ~ReadGuard() = default;

    const std::atomic<bool> *stopFlag() const { return m_stop; }
    bool stopAsked() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    // Whether a table of this many rows may take one more; once it may not, the cap is
    // reached.
    bool roomFor(qsizetype rows)
    {
        if (rows < cap())
            return true;
        m_capReached = true;
        return false;
    }
    bool capReached() const { return m_capReached; }
    // Whether the read is to end: stop asked or cap reached.
    bool ended() const { return stopAsked() || capReached(); }

protected:
    // The most rows the table may hold.
    virtual qsizetype cap() const { return m_cap; }

private:
    const std::atomic<bool> *m_stop;
    qsizetype m_cap;
    bool m_capReached = false;
};

// Runs work(0) ... work(parts - 1) at once, one of them on the calling thread, and
// returns when all are done. An exception that ends a part is thrown again here, on the
// calling thread, once all are done (the first one, when several parts fail).
void inParallel(int parts, const std::function<void(int)> &work);

// The rows a read gives, to share between threads; null when it gives none, or when it
// fails (memory runs out), which costs only these rows and is told on standard error
// with the words of failure.
std::shared_ptr<const ContactTable> sharedRows(const std::function<std::optional<ContactTable>()> &read,
                                               const char *failure);

// The most characters the list takes of a name: a card may give megabytes, which no
// one reads and every repaint of the list would lay out again.
constexpr qsizetype kMaxListTextLength = 1024;

// Appends a contact that has a birthday to rows as the list shows it: each name cut to
// kMaxListTextLength characters (never inside a character), the birthday to its first
// 10. False, appending nothing, for a contact without a birthday: the list leaves it out.
bool appendListRow(ContactTable &rows, const Contact &contact);

// Appends the cards of the data that have a birthday to rows (appendListRow), in file
// order, until the guard ends the read. False when it ended early.
bool appendListRows(QByteArrayView cards, ContactTable &rows, ReadGuard &guard);

// The order of the list's texts: the user's collation, case not counting. A text stands
// for the sort key of its case-folded form, so that every sort and merge orders alike,
// in the plain "C" locale too, whose keys are the texts' UTF-8 bytes. One per thread.
class ListCollation
{
public:
    ListCollation();
    QCollatorSortKey key(QStringView text) const;

private:
    QCollator m_collator;
};

// The rows in the order of a column (stable: equal texts keep their order), by the keys
// of ListCollation. newRowOfOld, when given, receives for each row its place in the
// result. Once stop is set the work ends soon, its order unspecified.
ContactTable sortedContacts(const ContactTable &rows, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, const std::atomic<bool> *stop = nullptr);

// The shown rows (already in the order of column) with the fresh rows sorted in; a fresh
// row equal to a shown one is left out, and so is any fresh row beyond the cap on rows
// (with a word on standard error). Among equal texts the shown rows come first. Once
// stop is set the work ends soon, its result unspecified.
ContactTable mergedContacts(const ContactTable &shown, const ContactTable &fresh, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, qsizetype cap = kMaxListedContacts,
                            const std::atomic<bool> *stop = nullptr);

} // namespace qv
