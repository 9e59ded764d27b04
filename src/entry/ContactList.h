// The contact list of the data-entry window: its columns and look, and its rows.
#pragma once

#include "entry/logic/Contacts.h"
#include "platform/Controls.h"

namespace qv {

// Gives the list its three columns ("*,*,100": the first two share what the 100-pixel
// Birthday column leaves), single selection, no column resizing and grid lines.
void configureContactList(Listbox &list);

// Replaces the rows with these (already in first-name order) and leaves the list
// sorted by first name.
void setContactRows(Listbox &list, const QList<Contact> &rows);

// Adds rows to those shown and sorts them in by the column the list is sorted by;
// rows equal to one already shown are left out. The selection stays on its row.
void addContactRows(Listbox &list, const QList<Contact> &rows);

} // namespace qv
