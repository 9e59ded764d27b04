// The contact list of the data-entry window: filling it, a click and a double-click on
// a contact, "Refresh list" and "Open Address Book".
#include "entry/dataWIn.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "core/logic/App.h"
#include "entry/ContactList.h"
#include "entry/ContactsLauncher.h"
#include "entry/GnomeContacts.h"
#include "entry/logic/ContactsFolder.h"
#include "entry/logic/DateFields.h"
#include "platform/logic/Numbers.h"

namespace qv {

void dataWIn::readAddressBook()
{
    Listbox *list = m_listbox1;
    if (!list)
        return;

    const int fill = ++m_contactFill;
    if (isVisible()) {
        // The contacts folder is listed at once; a folder that cannot be read leaves the
        // list as it was.
        if (const auto contacts = readContactsFolder(contactsFolder()))
            setContactRows(*list, contactListRows(*contacts));
    } else {
        // The fill made while the window opens reads the folder in the background, so
        // that the window shows at once however many contacts there are; the rows join
        // the (empty) list when the read ends.
        setContactRows(*list, {});
        using Result = std::optional<QList<Contact>>;
        auto *read = new QFutureWatcher<Result>(this);
        connect(read, &QFutureWatcher<Result>::finished, this, [this, read, fill] {
            read->deleteLater();
            const Result contacts = read->result();
            if (fill != m_contactFill || !contacts)
                return;
            if (m_listbox1)
                addContactRows(*m_listbox1, contactListRows(*contacts));
        });
        read->setFuture(QtConcurrent::run(readContactsFolder, contactsFolder()));
    }

    // GNOME's address book joins the list when its export ends; an export still running
    // from an earlier fill is given up.
    const QString exportName = QStringLiteral("gnomeContactsExport");
    delete findChild<GnomeContactsExport *>(exportName, Qt::FindDirectChildrenOnly);
    if (GnomeContactsExport::exportProgram().isEmpty())
        return;
    auto *job = new GnomeContactsExport(this);
    job->setObjectName(exportName);
    connect(job, &GnomeContactsExport::contactsRead, this, [this](const QList<Contact> &contacts) {
        if (m_listbox1)
            addContactRows(*m_listbox1, contactListRows(contacts));
    });
    connect(job, &GnomeContactsExport::done, job, &QObject::deleteLater);
    if (!job->start())
        delete job;
}

bool dataWIn::Listbox1_CellClick(int row, int, int, int)
{
    Listbox *list = m_listbox1;
    if (!list || row < 0 || row >= list->rowCount())
        return false;
    const auto cell = [list, row](int column) {
        const QTableWidgetItem *item = list->item(row, column);
        return item ? item->text() : QString();
    };
    const QString birthday = cell(2);

    m_bioName->setText(cell(0) + u' ' + cell(1));

    // Year, month and day by position in "YYYY-MM-DD", set in this order on today.
    Date date;
    date.setYear(Val(QStringView(birthday).left(4)));
    date.setMonth(Val(QStringView(birthday).mid(5, 2)));
    date.setDay(Val(QStringView(birthday).right(2)));
    m_birthDateLong->setText(date.longDate());

    const DateFields f = dateToFields(date);
    App &app = App::instance();
    app.dayOfBirth = f.dayValue();
    app.monthOfBirth = f.monthValue();
    app.yearOfBirth = f.yearValue();

    if (app.dayOfCalc > 0)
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
    openContactsApplication();
}

} // namespace qv
