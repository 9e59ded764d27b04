// The rows of the contact list held compactly (the texts of all rows in one buffer), and
// the reading of cards into rows as the list shows them.
#pragma once

#include "entry/logic/Contacts.h"
#include "entry/logic/ReadGuard.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

} // namespace qv
