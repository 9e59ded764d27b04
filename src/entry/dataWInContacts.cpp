// The contact list of the data-entry window.
#include "entry/dataWIn.h"

namespace qv {

void dataWIn::readAddressBook() {}
bool dataWIn::Listbox1_CellClick(int, int, int, int) { return false; }
void dataWIn::Listbox1_DoubleClick() {}
void dataWIn::BevelButton1_Action() {}
void dataWIn::BevelButton2_Action() {}

} // namespace qv
