// A contact as the contact list sees it, and the rows the list shows: contacts with a
// birthday, in first-name order.
#pragma once

#include <QList>
#include <QString>

namespace qv {

// One person from a contacts source. The birthday is "YYYY-MM-DD", or empty when the
// contact has none (or only a day and month, which gives no age).
struct Contact
{
    QString firstName;
    QString lastName;
    QString birthday;

    friend bool operator==(const Contact &, const Contact &) = default;
};

// The most rows the contact list holds; the contacts beyond are left out, with a word on
// standard error.
constexpr qsizetype kMaxListedContacts = 1'000'000;

// The most bytes of cards read from one file or one address book: a source that holds
// more is left out, with a word on standard error.
constexpr qint64 kMaxCardBytes = qint64(256) << 20;

// The rows of the contact list: one per contact that has a birthday, the birthday cut to
// its first 10 characters, ordered by first name in the user's collation (case does not
// count). Contacts with the same first name keep the order they came in.
QList<Contact> contactListRows(const QList<Contact> &contacts);

// Compares two texts of the list (names, birthdays) as the list orders them: the user's
// collation, case not counting. < 0, 0 or > 0. Safe on any thread.
int compareListTexts(QStringView a, QStringView b);

} // namespace qv
