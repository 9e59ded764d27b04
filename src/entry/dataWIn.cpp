#include "entry/dataWIn.h"

#include "core/Menu.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Biorhythm", 640, 510, 640, 350, 1900, 1200, WindowRecord::Document, true, true, false,
                           false};
} // namespace

dataWIn::dataWIn() : Window(kLayout)
{
    setMenuBar(Menu::instance().menuBarFor(this));
}

void dataWIn::boCalendar_Action() {}
void dataWIn::birthCalendar_Action() {}
void dataWIn::goBtn_Action() {}
void dataWIn::Event_Open() {}
void dataWIn::goBio() {}

} // namespace qv
