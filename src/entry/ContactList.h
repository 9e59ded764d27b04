// The contact list of the data-entry window: its columns and look.
#pragma once

#include "platform/Controls.h"

namespace qv {

// Gives the list its three columns ("*,*,100"), headings, selection and grid lines.
void configureContactList(Listbox &list);

} // namespace qv
