#include "datepicker/Calendar.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Choose a Date", 332, 341, 64, 64, 32000, 32000, WindowRecord::MovableModal, false, true,
                           false, false, false};
} // namespace

Calendar::Calendar() : Window(kLayout) {}

void Calendar::PopupMonth_Change() {}
void Calendar::PopupYear_Change() {}
void Calendar::BevelButton1_Action(int) {}
void Calendar::PushButton1_Action() {}
void Calendar::PushButton2_Action() {}
void Calendar::PushButton3_Action() {}
void Calendar::Event_Open() {}
double Calendar::GetDate(const Date &inDate) { return inDate.totalSeconds(); }
void Calendar::update() {}

} // namespace qv
