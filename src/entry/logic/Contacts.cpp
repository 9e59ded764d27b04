#include "entry/logic/Contacts.h"

#include "entry/logic/ContactsTable.h"

#include <QCollator>
#include <QLocale>

namespace qv {

namespace {

// Names are compared in the collation of the locale the list was last sorted in. Each
// thread has a collator of its own: one collator is not to be used by two at once.
const QCollator &nameCollator()
{
    thread_local QCollator collator = [] {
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

int compareListTexts(QStringView a, QStringView b)
{
    return nameCollator().compare(a, b);
}

QList<Contact> contactListRows(const QList<Contact> &contacts)
{
    ContactTable table;
    for (const Contact &c : contacts)
        if (!c.birthday.isEmpty())
            table.append(c.firstName, c.lastName, QStringView(c.birthday).left(10));
    table = sortedContacts(table, 0, Qt::AscendingOrder);
    QList<Contact> rows;
    rows.reserve(table.size());
    for (qsizetype r = 0; r < table.size(); ++r)
        rows.append(table.contact(r));
    return rows;
}

} // namespace qv
