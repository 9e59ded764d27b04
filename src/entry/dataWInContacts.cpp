// The contact list of the data-entry window: filling it, a click and a double-click on
// a contact, "Refresh list" and "Open Address Book".
#include "entry/dataWIn.h"

#include "entry/ContactList.h"
#include "entry/ContactsLauncher.h"
#include "entry/logic/ContactsApplication.h"
#include "entry/logic/ContactsFolder.h"
#include "platform/Notice.h"
#include "platform/logic/Numbers.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace qv {

void dataWIn::readAddressBook()
{
    if (m_contacts)
        m_contacts->refresh();
}

bool dataWIn::Listbox1_CellClick(int row, int, int, int)
{
    const std::optional<Contact> contact = m_contacts ? m_contacts->contactAt(row) : std::nullopt;
    if (!contact)
        return false;
    const QString &birthday = contact->birthday;

    m_bioName->setText(contact->firstName + u' ' + contact->lastName);
    m_bioName->home(false); // a name longer than the field shows its start

    // Year, month and day by position in "YYYY-MM-DD", set in this order on today.
    Date date;
    date.setYear(Val(QStringView(birthday).left(4)));
    date.setMonth(Val(QStringView(birthday).mid(5, 2)));
    date.setDay(Val(QStringView(birthday).right(2)));
    takeBirthDate(date);

    if (shownChartDate().day > 0)
        updateDateFld(calcTheDays());
    return false;
}

void dataWIn::Listbox1_DoubleClick()
{
    if (m_goBtn->isEnabled())
        goBio();
}

void dataWIn::BevelButton1_Action()
{
    readAddressBook();
}

void dataWIn::BevelButton2_Action()
{
    // The desktop entries are read on a worker thread; the application starts from the
    // event loop once they are, even when this window has closed meanwhile. When nothing
    // opens, a message gives the folder, so that the user can open it by hand.
    using Found = QList<ContactsApplication>;
    auto *scan = new QFutureWatcher<Found>(qApp);
    connect(scan, &QFutureWatcher<Found>::finished, scan, [scan, self = QPointer<dataWIn>(this)] {
        scan->deleteLater();
        if (openContactsApplication(scan->result()) == ContactsOpened::Nothing)
            showNotOpened(self ? self.data() : nullptr,
                          QStringLiteral("Neither a contacts application nor a file manager could be started. "
                                         "The contacts are read from this folder:"),
                          contactsFolder());
    });
    scan->setFuture(QtConcurrent::run([]() -> Found {
        try {
            return installedContactsApplications();
        } catch (...) { // memory ran out: no application, so the folder is opened
            return {};
        }
    }));
}

} // namespace qv
