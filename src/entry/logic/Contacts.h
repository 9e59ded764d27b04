// A contact as the contact list sees it, and the most rows the list holds.
#pragma once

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

} // namespace qv
