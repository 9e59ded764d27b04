#include "entry/ContactList.h"

namespace qv {

void configureContactList(Listbox &) {}

} // namespace qv
