// The rows of the contact list held compactly (the texts of all rows in one buffer), and
// the work on them that a list of a million rows needs off the window's thread: reading
// cards into rows, sorting by a column and merging new rows in, on all cores.
#pragma once

#include "entry/logic/Contacts.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <Qt>

#include <atomic>
#include <functional>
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

// How far a read may go: it stops when asked to (from any thread) and once it has listed
// as many rows as the cap allows. Shared by the threads of one read.
class ReadGuard
{
public:
    explicit ReadGuard(const std::atomic<bool> *stop = nullptr, qsizetype cap = kMaxListedContacts)
        : m_stop(stop), m_cap(cap)
    {
    }
    bool stopAsked() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    // Counts one more row; false when the cap is reached (the row is not to be listed).
    bool takeRow();
    bool capReached() const { return m_capReached.load(std::memory_order_relaxed); }
    // Whether the read is to end: stop asked or cap reached.
    bool ended() const { return stopAsked() || capReached(); }

private:
    const std::atomic<bool> *m_stop;
    qsizetype m_cap;
    std::atomic<qsizetype> m_taken{0};
    std::atomic<bool> m_capReached{false};
};

// Runs work(0) ... work(parts - 1) at once, one of them on the calling thread, and
// returns when all are done.
void inParallel(int parts, const std::function<void(int)> &work);

// Appends the cards of the data that have a birthday to rows, as the list shows them
// (birthday cut to 10 characters), in file order, until the guard ends the read. False
// when it ended early.
bool appendListRows(QByteArrayView cards, ContactTable &rows, ReadGuard &guard);

// The rows in the order of a column (stable: equal texts keep their order), in the
// user's collation as compareListTexts. newRowOfOld, when given, receives for each row
// its place in the result. Once stop is set the work ends soon, its order unspecified.
ContactTable sortedContacts(const ContactTable &rows, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, const std::atomic<bool> *stop = nullptr);

// The shown rows (already in the order of column) with the fresh rows sorted in; a fresh
// row equal to a shown one is left out, and so is any fresh row beyond the cap on rows
// (with a word on standard error). Among equal texts the shown rows come first.
ContactTable mergedContacts(const ContactTable &shown, const ContactTable &fresh, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, qsizetype cap = kMaxListedContacts,
                            const std::atomic<bool> *stop = nullptr);

} // namespace qv
