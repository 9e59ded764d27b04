/*
 * Keeps each row as an offset and three lengths into one shared QString, so columns come out as
 * views and appending or truncating only touches the buffer's end. The free functions cut card
 * texts to list length and feed rows from vCard data, under a guard's stop and cap.
 */
#include "entry/logic/ContactsTable.h"

#include "entry/logic/VCard.h"

#include <QTextBoundaryFinder>

namespace qv {

QStringView ContactTable::text(qsizetype row, int column) const
{
    const Row &r = m_rows[size_t(row)];
    const QStringView all(m_text);
    // Each column starts where the one before ends: with begin 10 and lengths 4, 5 and 10, the
    // last name is characters 14..18 and the birthday 19..28.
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
    // Rows of from index its own buffer, so each begin is moved by the text already held: with 100
    // characters here, a row beginning at 3 now begins at 103.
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
    // Rows lie in the buffer in row order, so the kept rows' text ends where the first dropped row
    // begins.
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
    // A cut inside a character moves back: if a name's characters 1023 and 1024 are a letter and
    // its combining accent, 1024 is no boundary and the text ends at 1023.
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
            // A contact without a birthday is skipped before the cap is checked, so it never uses
            // up room; returning false ends readVCards.
            if (c.birthday.isEmpty())
                return true;
            if (!guard.roomFor(rows.size()))
                return false;
            appendListRow(rows, c);
            return true;
        },
        guard.stopFlag());
}

} // namespace qv
