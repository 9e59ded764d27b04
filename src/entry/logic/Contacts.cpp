#include "entry/logic/Contacts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace qv {

namespace {

// Names are compared in the collation of the locale the list was last sorted in.
const QCollator &nameCollator()
{
    static QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (collator.locale() != QLocale()) {
        collator.setLocale(QLocale());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return collator;
}

} // namespace

int compareListTexts(const QString &a, const QString &b)
{
    return nameCollator().compare(a, b);
}

QList<Contact> contactListRows(QList<Contact> contacts)
{
    QList<Contact> rows;
    rows.reserve(contacts.size());
    for (Contact &c : contacts) {
        if (c.birthday.isEmpty())
            continue;
        c.birthday.truncate(10);
        rows.append(std::move(c));
    }
    const QCollator &collator = nameCollator();
    std::stable_sort(rows.begin(), rows.end(),
                     [&collator](const Contact &a, const Contact &b) {
                         return collator.compare(a.firstName, b.firstName) < 0;
                     });
    return rows;
}

} // namespace qv
